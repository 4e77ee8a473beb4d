// The operator's siding actions: each refusal gives its reason and text and changes no siding;
// the bus and the operator agree on which sidings take the isolation command.
#include "moves/garage_commands.h"

#include <gtest/gtest.h>

#include "model/system.h"
#include "model/var_bus.h"
#include "support/operator_state.h"
#include "support/temp_dir.h"

namespace {

TEST(GarageCommands, RefusalsKeepEverySidingAsItWas) {
  using R = CommandReason;
  const char* const kHeld = "Le garage 1 est réservé par un déplacement";
  // Siding 1 on canton 105, isolated, held by a movement.
  expect_refusals(
      [](System& sys) {
        GarageTable& g = sys.garage;
        g.ass_canton[1] = 105;
        g.res_auto[1] = 1;
        g.state_lock[1] = g.cmd_lock[1] = 1;
      },
      {
          {nullptr, CHECK_AND_ACT(garage_toggle, 32), R::OutOfRange,
           "Le garage 32 n'existe pas (0 à 31)"},
          {nullptr, CHECK_AND_ACT(garage_isolate, -1), R::OutOfRange,
           "Le garage -1 n'existe pas (0 à 31)"},
          {nullptr, CHECK_AND_ACT(garage_toggle, 1), R::Reserved, kHeld},
          {nullptr, CHECK_AND_ACT(garage_connect, 1), R::Reserved, kHeld},
          {nullptr, CHECK_AND_ACT(garage_isolate, 6), R::NotDefined,
           "Le garage 6 n'est pas décrit dans la section #garage"},
      });
}

// garage_lock_cmd_ takes a write exactly when the operator's toggle is done; a siding #garage
// does not describe takes it too, as the panels' siding block always did.
TEST(GarageCommands, TheBusAndTheOperatorAgreeOnTheToggle) {
  for (const int held : {0, 1}) {
    for (const int canton : {-1, 105}) {
      SCOPED_TRACE(testing::Message() << "held " << held << ", canton " << canton);
      TestSystem bus;
      TestSystem op;
      for (System* s : {&bus.sys, &op.sys}) {
        s->garage.res_auto[4] = held;
        s->garage.ass_canton[4] = canton;
      }
      var_write(bus.sys, 6904, 1);
      EXPECT_EQ(garage_toggle(op.sys, 4).done(), held == 0);
      EXPECT_EQ(op.sys.garage.cmd_lock, bus.sys.garage.cmd_lock);
    }
  }
}

TEST(GarageCommands, IsolateAndConnectSetTheCommandWhateverItWas) {
  TestSystem t;
  t.sys.garage.ass_canton[3] = 12;
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_TRUE(garage_isolate(t.sys, 3).done());
    EXPECT_EQ(t.sys.garage.cmd_lock[3], 1);
  }
  EXPECT_TRUE(garage_connect(t.sys, 3).done());
  EXPECT_EQ(t.sys.garage.cmd_lock[3], 0);
}

}  // namespace
