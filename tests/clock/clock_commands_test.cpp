// The operator's controls of the clock, the timetable, the external actions and the vibrator:
// each refusal gives its reason and text and changes nothing of theirs, nor any movement.
#include "clock/clock_commands.h"

#include <gtest/gtest.h>

#include <tuple>

#include "model/system.h"
#include "support/operator_state.h"
#include "support/temp_dir.h"

namespace {

auto clock_tables(const System& s) {
  const ClockState& c = s.clock;
  return std::make_tuple(c.horo, c.day, c.hour, c.minute, c.tic_par_min, c.countdown, c.running,
                         c.cleaning, s.vib.vib_on, s.vib.time_before, s.vib.time_after, s.exe.exe,
                         s.depl.depl_record);
}

TEST(ClockCommands, RefusalsKeepTheClockAndItsTablesAsTheyWere) {
  using R = CommandReason;
  using F = ClockField;
  const char* const kUndescribed = "L'action horaire 9 n'est pas décrite dans la section #horo";
  // Action 0 at 05:01, the only one; external action 0 with its text; movement 3 under way.
  const auto layout = [](System& sys) {
    sys.clock.horo[0][HORO_HD_H] = 5;
    sys.clock.horo[0][HORO_HD_M] = 1;
    sys.exe.text[0] = "\"gare.wav\"";
    sys.depl.depl_record[3][DEPL_START] = 12;
    sys.depl.depl_record[3][DEPL_STATE] = DEPL_WAIT_ARRIVAL;
  };
  expect_refusals(
      layout,
      {
          {nullptr, CHECK_AND_ACT(clock_set, F::Day, 7), R::OutOfRange,
           "Le jour vaut 0 à 6, pas 7"},
          {nullptr, CHECK_AND_ACT(clock_set, F::Hour, -1), R::OutOfRange,
           "L'heure vaut 0 à 23, pas -1"},
          {nullptr, CHECK_AND_ACT(clock_set, F::Minute, 60), R::OutOfRange,
           "La minute vaut 0 à 59, pas 60"},
          {nullptr, CHECK_AND_ACT(clock_set, F::TicParMin, 0), R::OutOfRange,
           "Le nombre de tics par minute vaut 1 à 10000, pas 0"},
          {nullptr, CHECK_AND_ACT(clock_set, F::TicParMin, 10001), R::OutOfRange,
           "Le nombre de tics par minute vaut 1 à 10000, pas 10001"},
          {nullptr, CHECK_AND_ACT(clock_cleaning, 2), R::OutOfRange,
           "Le nettoyage vaut 0 ou 1, pas 2"},
          {nullptr, CHECK_AND_ACT(clock_jump, 255), R::OutOfRange,
           "L'action horaire 255 n'existe pas (0 à 254)"},
          {nullptr, CHECK_AND_ACT(clock_jump, 9), R::NotDefined, kUndescribed},
          {nullptr, CHECK_AND_ACT(horo_inhibit, 0, 2), R::OutOfRange,
           "L'inhibition vaut 0 ou 1, pas 2"},
          {nullptr, [](const System& s) { return horo_inhibit_check(s, 9, 1); },
           [](System& s) { return horo_toggle_inhibit(s, 9); }, R::NotDefined, kUndescribed},
          {nullptr, CHECK_AND_ACT(exe_start, 100), R::OutOfRange,
           "L'action externe 100 n'existe pas (0 à 99)"},
          {nullptr, CHECK_AND_ACT(exe_start, 1), R::NotDefined,
           "L'action externe 1 n'a pas de texte dans la section #exe"},
          {nullptr, CHECK_AND_ACT(vib_set_time_before, -1), R::OutOfRange,
           "Le temps avant déclenchement ne peut pas être négatif, pas -1"},
          {nullptr, CHECK_AND_ACT(vib_set_time_after, -5), R::OutOfRange,
           "Le temps après rétablissement ne peut pas être négatif, pas -5"},
      },
      clock_tables);
}

// A start time from #horo may lie beyond 23 hours (the section takes hours up to 59): the
// day's buttons still work, and the hour's bring it back within 0..23.
TEST(ClockCommands, StepsWorkFromAnHourBeyondTheDay) {
  TestSystem t;
  t.sys.clock.hour = 30;
  EXPECT_TRUE(clock_step(t.sys, ClockField::Day, 1).done());
  EXPECT_EQ(t.sys.clock.day, 1);
  EXPECT_EQ(t.sys.clock.hour, 30);
  EXPECT_TRUE(clock_step(t.sys, ClockField::Hour, 1).done());
  EXPECT_EQ(t.sys.clock.hour, 23);
  EXPECT_EQ(clock_set(t.sys, ClockField::Hour, 30).reason, CommandReason::OutOfRange);
}

}  // namespace
