// The operator's presses on the panel blocks that act on the bus: each refusal gives its reason
// and text and changes neither the panels nor the variables; a write the bus refuses is told.
#include "panels/panel_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "model/system.h"
#include "panels/tile_catalogue.h"
#include "support/operator_state.h"
#include "support/temp_dir.h"

namespace {

TcoCell& put(System& sys, int column, int family, int variant) {
  TcoCell& c = sys.panels.cell(0, column, 0);
  c.f[CELL_FAMILY] = family;
  c.f[CELL_VARIANT] = variant;
  return c;
}

// Along row 0 of panel 0: a push button without variables (0), switches without V1 (1) and on
// a variable that cannot be read (2), servo commands on a speed (3) and with no usable #1, #2
// (4), a locked route button (5), a route button without variables (6).
void blocks(System& sys) {
  put(sys, 0, FAMILY_CONTROL, 0);
  put(sys, 1, FAMILY_CONTROL, 1);
  put(sys, 2, FAMILY_CONTROL, 1).f[CELL_V1] = 6000;  // iti_start_0, written only
  put(sys, 3, FAMILY_CONTROL, 8).f[CELL_V1] = 8010;  // srv_cmd_10: servo 0's speed
  TcoCell& servo = put(sys, 4, FAMILY_CONTROL, 8);
  servo.f[CELL_V1] = 8000;
  servo.f[CELL_P1] = 10;
  servo.f[CELL_P2] = 20;
  servo.f[CELL_V1 + 1] = 5410;
  TcoCell& locked = put(sys, 5, FAMILY_CONTROL, 2);
  locked.f[CELL_V1] = 5410;
  locked.f[CELL_OPT] = 1;
  put(sys, 6, FAMILY_CONTROL, 2);
}

auto panel_tables(const System& s) {
  return std::make_tuple(s.panels.cells, s.panels.held_button.var, s.logic.var, s.io.srv_cmd);
}

TEST(PanelCommands, RefusalsKeepThePanelsAndTheVariablesAsTheyWere) {
  using R = CommandReason;
  const char* const kLocked = "La case (5, 0) du TCO 0 est un bouton d'itinéraire verrouillé";
  expect_refusals(
      blocks,
      {
          {nullptr, CHECK_AND_ACT(panel_switch, 8, 0, 0), R::OutOfRange,
           "Le TCO 8 n'existe pas (0 à 7)"},
          {nullptr, CHECK_AND_ACT(panel_push_button, 0, 32, 0), R::OutOfRange,
           "La colonne 32 n'existe pas (0 à 31)"},
          {nullptr, CHECK_AND_ACT(panel_servo, 0, 0, -1), R::OutOfRange,
           "La ligne -1 n'existe pas (0 à 24)"},
          {nullptr, CHECK_AND_ACT(panel_switch, 0, 8, 0), R::NotDefined,
           "La case (8, 0) du TCO 0 n'est pas un interrupteur"},
          {nullptr, CHECK_AND_ACT(panel_route_start, 0, 1, 0), R::NotDefined,
           "La case (1, 0) du TCO 0 n'est pas un bouton d'itinéraire"},
          {nullptr, CHECK_AND_ACT(panel_push_button, 0, 0, 0), R::NotDefined,
           "La case (0, 0) du TCO 0 n'a pas de variable (V1, V2, V3)"},
          {nullptr, CHECK_AND_ACT(panel_switch, 0, 1, 0), R::NotDefined,
           "La case (1, 0) du TCO 0 n'a pas de variable V1"},
          {nullptr, CHECK_AND_ACT(panel_switch, 0, 2, 0), R::Forbidden,
           "La variable iti_start_0 ne se lit pas"},
          {nullptr, CHECK_AND_ACT(panel_servo, 0, 3, 0), R::NotDefined,
           "La case (3, 0) du TCO 0 n'a pas de consigne de servo en V1 (srv_cmd_ 0 à 4 d'une "
           "carte)"},
          {nullptr, CHECK_AND_ACT(panel_servo, 0, 4, 0), R::NotDefined,
           "La case (4, 0) du TCO 0 n'a pas de réglage #1, #2 utilisable"},
          {nullptr, CHECK_AND_ACT(panel_route_start, 0, 5, 0), R::Forbidden, kLocked},
          {nullptr, CHECK_AND_ACT(panel_route_stop, 0, 5, 0), R::Forbidden, kLocked},
          {nullptr, CHECK_AND_ACT(panel_route_start, 0, 6, 0), R::NotDefined,
           "La case (6, 0) du TCO 0 n'a pas de variable V1"},
          {nullptr, CHECK_AND_ACT(panel_route_stop, 0, 6, 0), R::NotDefined,
           "La case (6, 0) du TCO 0 n'a ni variable V2 ni variable V1"},
      },
      panel_tables);
}

// The bus refuses a reserved turnout's command: the switch says so rather than done.
TEST(PanelCommands, AWriteTheBusRefusesIsARefusal) {
  TestSystem t;
  put(t.sys, 0, FAMILY_CONTROL, 1).f[CELL_V1] = 5003;  // aig_cmd_3
  t.sys.aig.aig_reserved[3] = 1;
  const CommandResult r = panel_switch(t.sys, 0, 0, 0);
  EXPECT_EQ(r.reason, CommandReason::Forbidden);
  EXPECT_EQ(r.text, "La variable aig_cmd_3 refuse l'écriture");
  EXPECT_EQ(t.sys.aig.aig_cmd[3], 0);
}

TEST(PanelCommands, APushButtonStaysDownUntilReleased) {
  TestSystem t;
  TcoCell& b = put(t.sys, 0, FAMILY_CONTROL, 0);
  b.f[CELL_V1] = 5410;      // var_10
  b.f[CELL_V1 + 2] = 5411;  // var_11
  t.sys.logic.var[11] = 1;
  ASSERT_TRUE(panel_push_button(t.sys, 0, 0, 0).done());
  EXPECT_EQ(t.sys.logic.var[10], 1);
  EXPECT_EQ(t.sys.logic.var[11], 0);
  EXPECT_TRUE(panel_release(t.sys).done());
  EXPECT_EQ(t.sys.logic.var[10], 0);
}

// A step as large as the panel file can hold takes the servo to its end, never past the
// integers.
TEST(PanelCommands, AHugeStepStopsAtTheServosEnd) {
  for (const int32_t step : {INT32_MAX, INT32_MIN}) {
    SCOPED_TRACE(step);
    TestSystem t;
    TcoCell& servo = put(t.sys, 0, FAMILY_CONTROL, 8);
    servo.f[CELL_V1] = 8000;  // srv_cmd_0
    servo.f[CELL_P1] = step;
    servo.f[CELL_SENS] = step < 0 ? 1 : 0;  // backwards takes the step away
    t.sys.io.srv_cmd[0] = 5;
    ASSERT_TRUE(panel_servo(t.sys, 0, 0, 0).done());
    EXPECT_EQ(t.sys.io.srv_cmd[0], 1023);
  }
}

}  // namespace
