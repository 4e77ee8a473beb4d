// The operator's route actions: each refusal gives its reason and text and changes no route;
// the bus and the operator agree on which routes start and stop; the screen's toggles take a
// request back; stopping every route touches only those under way.
#include "moves/iti_commands.h"

#include <gtest/gtest.h>

#include "model/system.h"
#include "model/var_bus.h"
#include "moves/iti_engine.h"
#include "support/operator_state.h"
#include "support/temp_dir.h"

namespace {

ItiRecord& route(System& sys, int n) {
  return sys.iti.iti_record[static_cast<size_t>(n)];
}

// Route 2 direct and idle, route 7 on/off and established, route 9 on/off and idle.
void three_routes(System& sys) {
  for (int n : {2, 7, 9}) route(sys, n)[ITI_DEFINED] = 1;
  route(sys, 7)[ITI_MODE] = route(sys, 9)[ITI_MODE] = 1;
  route(sys, 7)[ITI_STATE] = ITI_ESTABLISHED;
}

TEST(ItiCommands, RefusalsKeepEveryRouteAsItWas) {
  using R = CommandReason;
  expect_refusals(three_routes,
                  {
                      {nullptr, CHECK_AND_ACT(iti_start, 50), R::OutOfRange,
                       "L'itinéraire 50 n'existe pas (0 à 49)"},
                      {nullptr, CHECK_AND_ACT(iti_stop, -1), R::OutOfRange,
                       "L'itinéraire -1 n'existe pas (0 à 49)"},
                      {nullptr, CHECK_AND_ACT(iti_start, 4), R::NotDefined,
                       "L'itinéraire 4 n'est pas décrit dans la section #iti"},
                      {nullptr, [](const System& s) { return iti_start_check(s, 7); },
                       [](System& s) { return iti_toggle_start(s, 7); }, R::Busy,
                       "L'itinéraire 7 est déjà en cours"},
                      {nullptr, [](const System& s) { return iti_stop_check(s, 9); },
                       [](System& s) { return iti_toggle_stop(s, 9); }, R::Busy,
                       "L'itinéraire 9 n'est pas en cours"},
                      {nullptr, CHECK_AND_ACT(iti_stop, 2), R::Busy,
                       "L'itinéraire 2 est direct : il ne s'arrête pas"},
                  },
                  [](const System& sys) { return sys.iti.iti_record; });
}

// iti_start_ and iti_stop_ take a write exactly when the operator's start or stop is done.
TEST(ItiCommands, TheBusAndTheOperatorAgree) {
  for (int n : {2, 4, 7, 9}) {
    SCOPED_TRACE(n);
    TestSystem bus;
    TestSystem op;
    three_routes(bus.sys);
    three_routes(op.sys);
    var_write(bus.sys, 6000 + n, 1);
    var_write(bus.sys, 6100 + n, 1);
    iti_start(op.sys, n);
    iti_stop(op.sys, n);
    EXPECT_EQ(op.sys.iti.iti_record, bus.sys.iti.iti_record);
  }
}

TEST(ItiCommands, ToggleTakesARequestBackAndStopAllStopsOnlyRoutesUnderWay) {
  TestSystem t;
  three_routes(t.sys);
  route(t.sys, 11)[ITI_STATE] = 3;  // not described: #iti says nothing of route 11
  EXPECT_TRUE(iti_toggle_start(t.sys, 9).done());
  EXPECT_EQ(route(t.sys, 9)[ITI_START_REQUEST], 1);
  EXPECT_TRUE(iti_toggle_start(t.sys, 9).done());
  EXPECT_EQ(route(t.sys, 9)[ITI_START_REQUEST], 0);
  EXPECT_TRUE(iti_stop_all(t.sys).done());
  EXPECT_EQ(route(t.sys, 7)[ITI_STOP_REQUEST], 1);
  for (int n : {2, 9, 11}) EXPECT_EQ(route(t.sys, n)[ITI_STOP_REQUEST], 0) << n;
}

}  // namespace
