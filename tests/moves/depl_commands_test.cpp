// The operator's movement actions: each refusal gives its reason and text and changes no
// movement; the bus and the operator agree on which movements may be asked; the timetable's
// forced stop; stopping every movement touches only those under way.
#include "moves/depl_commands.h"

#include <gtest/gtest.h>

#include "model/system.h"
#include "model/var_bus.h"
#include "support/operator_state.h"
#include "support/temp_dir.h"

namespace {

DeplRecord& movement(System& sys, int n) {
  return sys.depl.depl_record[static_cast<size_t>(n)];
}

TEST(DeplCommands, RefusalsKeepEveryMovementAsItWas) {
  using R = CommandReason;
  const char* const kNoStart =
      "Le déplacement 4 n'a pas de départ ('start:') dans la section #depl";
  expect_refusals([](System& sys) { movement(sys, 3)[DEPL_START] = 12; },
                  {
                      {nullptr, CHECK_AND_ACT(depl_start, -1), R::OutOfRange,
                       "Le déplacement -1 n'existe pas (0 à 199)"},
                      {nullptr, CHECK_AND_ACT(depl_stop, 200), R::OutOfRange,
                       "Le déplacement 200 n'existe pas (0 à 199)"},
                      {nullptr, CHECK_AND_ACT(depl_start, 4), R::NotDefined, kNoStart},
                      {nullptr, CHECK_AND_ACT(depl_stop, 4), R::NotDefined, kNoStart},
                  },
                  [](const System& sys) { return sys.depl.depl_record; });
}

// depl_start_run_ and depl_stop_ take a write exactly when the operator's action is done.
TEST(DeplCommands, TheBusAndTheOperatorAgree) {
  for (const int start : {-1, 12}) {
    SCOPED_TRACE(start);
    TestSystem bus;
    TestSystem op;
    for (System* s : {&bus.sys, &op.sys}) movement(*s, 7)[DEPL_START] = start;
    var_write(bus.sys, 6507, 1);
    var_write(bus.sys, 6707, 1);
    EXPECT_EQ(depl_start(op.sys, 7).done(), start != -1);
    EXPECT_EQ(depl_stop(op.sys, 7).done(), start != -1);
    EXPECT_EQ(op.sys.depl.depl_record, bus.sys.depl.depl_record);
  }
}

TEST(DeplCommands, StopAllCancelsOnlyMovementsUnderWay) {
  TestSystem t;
  for (int n : {3, 5, 7}) movement(t.sys, n)[DEPL_START] = 12;
  movement(t.sys, 3)[DEPL_STATE] = DEPL_WAIT_ARRIVAL;
  movement(t.sys, 5)[DEPL_STATE] = DEPL_WAIT_RESOURCES;
  EXPECT_TRUE(depl_stop_all(t.sys).done());
  EXPECT_EQ(movement(t.sys, 3)[DEPL_STOP_REQUEST], 1);
  EXPECT_EQ(movement(t.sys, 5)[DEPL_STOP_REQUEST], 1);
  EXPECT_EQ(movement(t.sys, 7)[DEPL_STOP_REQUEST], 0);
}

// The timetable stops the movement it started whatever #depl gives it; only the number counts.
TEST(DeplCommands, TheForcedStopIgnoresTheStart) {
  TestSystem t;
  EXPECT_EQ(depl_stop(t.sys, 4).reason, CommandReason::NotDefined);
  EXPECT_TRUE(depl_stop_forced(t.sys, 4).done());
  EXPECT_EQ(movement(t.sys, 4)[DEPL_STOP_REQUEST], 1);
  const CommandResult r = depl_stop_forced(t.sys, 200);
  EXPECT_EQ(r.reason, CommandReason::OutOfRange);
  EXPECT_EQ(r.text, "Le déplacement 200 n'existe pas (0 à 199)");
}

}  // namespace
