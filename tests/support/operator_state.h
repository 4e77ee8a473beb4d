// What the train, canton, siding and block actions of an operator may change, as one value, so
// that a test shows a refused action (or its check) changed none of it; the refusal tables of
// every owner of operator actions.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>

#include "model/command.h"
#include "model/system.h"
#include "tools/sim/recording_host.h"

inline auto operator_state(const System& sys) {
  const TrainTable& t = sys.trains;
  const CantonTable& c = sys.cantons;
  const GarageTable& g = sys.garage;
  return std::make_tuple(t.en, t.name, t.cmd, t.en_auto, t.inv, t.vmin, t.vmax, t.acc, t.dec,
                         t.frein, t.color, t.train_garage, t.clav_level, c.num_train, c.ResvMANU,
                         c.Inverse, c.Res2MANU, c.sens_perm, c.pb_capt_t, g.cmd_lock, g.state_lock,
                         g.num_train, g.res_auto, sys.ticks.arret_urg_state, sys.block.halt_inhibit,
                         sys.block.block_inhibit);
}

// One refusal: the state it is met in, the check and the action with the same arguments, and
// what the operator is told.
struct Refusal {
  void (*setup)(System& sys);
  CommandResult (*check)(const System& sys);
  CommandResult (*act)(System& sys);
  CommandReason reason;
  const char* text;
};

// The check and the action of NAME with the same arguments, for a Refusal.
#define CHECK_AND_ACT(NAME, ...)                                \
  [](const System& s) { return NAME##_check(s, __VA_ARGS__); }, \
      [](System& s) { return NAME(s, __VA_ARGS__); }

// Each refusal, met in a fresh System laid out by `layout` then its own setup, gives its reason
// and text from the check and from the action, and neither changes what `state` gives (by
// default, what the train, canton, siding and block actions may change).
template <typename State>
void expect_refusals(void (*layout)(System& sys), std::initializer_list<Refusal> refusals,
                     State state) {
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.text);
    RecordingHost host;
    System sys{host};
    layout(sys);
    if (r.setup) r.setup(sys);
    const auto before = state(sys);
    const CommandResult check = r.check(sys);
    EXPECT_EQ(check.reason, r.reason);
    EXPECT_EQ(check.text, r.text);
    EXPECT_TRUE(state(sys) == before) << "the check changed the state";
    const CommandResult act = r.act(sys);
    EXPECT_EQ(act.reason, r.reason);
    EXPECT_EQ(act.text, r.text);
    EXPECT_TRUE(state(sys) == before) << "the refused action changed the state";
  }
}

inline void expect_refusals(void (*layout)(System& sys), std::initializer_list<Refusal> refusals) {
  expect_refusals(layout, refusals, operator_state);
}
