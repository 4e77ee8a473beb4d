// The operator's controls of the clock, the timetable, the external actions and the vibrator,
// checked then done, and their rows for the surfaces that call them by name.
#include "clock/clock_commands.h"

#include <algorithm>

#include "model/system.h"
#include "model/var_bus.h"
#include "moves/depl_commands.h"

namespace {

constexpr size_t at(int n) {
  return static_cast<size_t>(n);
}

// Each entry holds a label, inclusive bounds and a pointer to the ClockState member that the field
// governs; clock_set and clock_step read and write that member through the pointer.
struct FieldRange {
  const char* what;
  int lo, hi;
  int32_t ClockState::*value;
};

// By ClockField; tic_par_min up to the reader's own limit.
constexpr FieldRange kFields[] = {
    {"Le jour", 0, 6, &ClockState::day},
    {"L'heure", 0, 23, &ClockState::hour},
    {"La minute", 0, 59, &ClockState::minute},
    {"Le nombre de tics par minute", 1, 10000, &ClockState::tic_par_min},
};

// kFields is indexed by the enum's value, so it must stay in ClockField's order: Day, Hour,
// Minute, TicParMin.
const FieldRange& range_of(ClockField field) {
  return kFields[static_cast<size_t>(field)];
}

// The speed changes; the countdown moves just past the evaluation point (tic_par_min - 1) when
// it would meet it again.
void set_speed(ClockState& c, int ticks) {
  c.tic_par_min = ticks;
  // At speed 30 the evaluation point is 29: a countdown of 50 becomes 28, while one of 12 is kept.
  // At speeds 1 and 2 any countdown at or past the point drops to 0.
  if (c.countdown >= c.tic_par_min - 1) c.countdown = std::max(c.tic_par_min - 2, 0);
}

CommandResult not_negative(int ticks, const char* what) {
  if (ticks >= 0) return CommandResult::ok();
  return CommandResult::refused(
      CommandReason::OutOfRange,
      std::string(what) + " ne peut pas être négatif, pas " + std::to_string(ticks));
}

CommandResult described_action(const System& sys, int n) {
  // The range check comes first, so defined() is only asked about a valid action number.
  if (CommandResult r = command_in_range(n, kHoroActions, "L'action horaire"); !r.done()) return r;
  if (sys.clock.defined(n)) return CommandResult::ok();
  return CommandResult::refused(
      CommandReason::NotDefined,
      "L'action horaire " + std::to_string(n) + " n'est pas décrite dans la section #horo");
}

// Every action idle, not inhibited, without block time.
void reset_actions(ClockState& c) {
  for (HoroAction& a : c.horo) {
    a[HORO_STATE] = 0;
    a[HORO_INHIBITED] = 0;
    a[HORO_BLOCK_H] = -1;
    a[HORO_BLOCK_M] = -1;
  }
}

// The VibState member named by the pointer is written only when the tick count passes the check;
// the result is returned either way.
CommandResult set_vib_time(System& sys, int32_t VibState::*time, int ticks, const char* what) {
  CommandResult r = answered(sys, not_negative(ticks, what));
  if (r.done()) sys.vib.*time = ticks;
  return r;
}

// An on/off setting the operator switches: always done.
CommandResult switched(int32_t& flag, int32_t value) {
  flag = value;
  return CommandResult::ok();
}

constexpr const char* kTimeBefore = "Le temps avant déclenchement";
constexpr const char* kTimeAfter = "Le temps après rétablissement";

}  // namespace

// ---- The clock ---------------------------------------------------------------------------

CommandResult clock_set_check(const System&, ClockField field, int value) {
  const FieldRange& f = range_of(field);
  // Bounds are inclusive: minute 60 is refused with "La minute vaut 0 à 59, pas 60".
  if (value >= f.lo && value <= f.hi) return CommandResult::ok();
  return CommandResult::refused(CommandReason::OutOfRange,
                                std::string(f.what) + " vaut " + std::to_string(f.lo) + " à " +
                                    std::to_string(f.hi) + ", pas " + std::to_string(value));
}

CommandResult clock_set(System& sys, ClockField field, int value) {
  CommandResult r = answered(sys, clock_set_check(sys, field, value));
  if (!r.done()) return r;
  // A new speed goes through set_speed so that the countdown is adjusted; day, hour and minute are
  // written through the table's member pointer.
  if (field == ClockField::TicParMin)
    set_speed(sys.clock, value);
  else
    sys.clock.*range_of(field).value = value;
  return r;
}

CommandResult clock_step(System& sys, ClockField field, int step) {
  const FieldRange& f = range_of(field);
  // The value is clamped before clock_set, so its check always passes: minute 58 stepped by +5
  // becomes 59, with nothing carried into the hour.
  return clock_set(sys, field, std::clamp(sys.clock.*f.value + step, f.lo, f.hi));
}

CommandResult clock_run(System& sys) {
  return switched(sys.clock.running, 1);
}

CommandResult clock_stop(System& sys) {
  return switched(sys.clock.running, 0);
}

CommandResult clock_toggle_running(System& sys) {
  return sys.clock.running ? clock_stop(sys) : clock_run(sys);
}

CommandResult clock_init(System& sys) {
  ClockState& c = sys.clock;
  c.day = c.start_day;
  c.hour = c.start_hour;
  c.minute = c.start_minute;
  c.countdown = c.tic_par_min;
  reset_actions(c);
  // The command's result is the result of stopping every movement.
  return depl_stop_all(sys);
}

CommandResult clock_cleaning_check(const System&, int on) {
  return command_binary(on, "Le nettoyage");
}

CommandResult clock_cleaning(System& sys, int on) {
  CommandResult r = answered(sys, clock_cleaning_check(sys, on));
  if (!r.done()) return r;
  ClockState& c = sys.clock;
  c.cleaning = on;
  // The result of clock_init is dropped. Running and countdown are set after it because it resets
  // the countdown to a whole minute; a countdown of 0 makes the first minute due at once.
  clock_init(sys);
  c.running = on;
  if (on) c.countdown = 0;
  return r;
}

CommandResult clock_toggle_cleaning(System& sys) {
  return clock_cleaning(sys, sys.clock.cleaning ? 0 : 1);
}

CommandResult clock_jump_check(const System& sys, int action) {
  return described_action(sys, action);
}

CommandResult clock_jump(System& sys, int action) {
  CommandResult r = answered(sys, clock_jump_check(sys, action));
  if (!r.done()) return r;
  ClockState& c = sys.clock;
  const HoroAction& a = c.horo[at(action)];
  const int32_t day = a[HORO_DAY];
  // Days 0..6 are kept, HORO_WEEKEND maps to day 5, and any other value maps to day 0.
  c.day = day >= 0 && day <= 6 ? day : day == HORO_WEEKEND ? 5 : 0;
  // Cleaning mode follows the action: it is on only for HORO_CLEANING and off otherwise.
  c.cleaning = day == HORO_CLEANING ? 1 : 0;
  c.hour = a[HORO_HD_H];
  // The clock is set one minute before the start: 8:15 becomes 8:14, and 8:00 becomes 7:59 through
  // the borrow below.
  c.minute = a[HORO_HD_M] - 1;
  if (c.minute < 0) {
    c.minute = 59;
    --c.hour;
  }
  c.running = 1;
  c.countdown = 1;
  return r;
}

// ---- The timetable -------------------------------------------------------------------------

CommandResult horo_inhibit_check(const System& sys, int action, int inhibited) {
  if (CommandResult r = described_action(sys, action); !r.done()) return r;
  return command_binary(inhibited, "L'inhibition");
}

CommandResult horo_inhibit(System& sys, int action, int inhibited) {
  CommandResult r = answered(sys, horo_inhibit_check(sys, action, inhibited));
  if (!r.done()) return r;
  // Clearing the inhibition only drops the flag; setting it also idles the action.
  HoroAction& a = sys.clock.horo[at(action)];
  a[HORO_INHIBITED] = inhibited;
  if (!inhibited) return r;
  a[HORO_STATE] = 0;
  const int movement = movement_started_by(a[HORO_VF_VAR]);
  // A movement is stopped only when the action's block variable is a movement's start request and
  // also equals the action's entry HORO_ENTRIES + 1.
  if (movement >= 0 && a[HORO_VF_VAR] == a[HORO_ENTRIES + 1]) depl_stop_forced(sys, movement);
  return r;
}

CommandResult horo_toggle_inhibit(System& sys, int action) {
  // The action is checked here because horo[action] is read below, before horo_inhibit's own check
  // could run.
  if (CommandResult r = described_action(sys, action); !r.done()) return answered(sys, r);
  return horo_inhibit(sys, action, sys.clock.horo[at(action)][HORO_INHIBITED] ? 0 : 1);
}

int movement_started_by(int32_t var) {
  // Start requests are consecutive from kDeplStartRun0: kDeplStartRun0 + 3 gives movement 3, while
  // anything below the first request or from kMovements on gives -1.
  const int n = var - kDeplStartRun0;
  return n >= 0 && n < kMovements ? n : -1;
}

// ---- External actions and the vibrator ---------------------------------------------------

CommandResult exe_start_check(const System& sys, int n) {
  if (CommandResult r = command_in_range(n, kExternalActions, "L'action externe"); !r.done())
    return r;
  // Only an action with non-empty #exe text may run.
  if (!sys.exe.text[at(n)].empty()) return CommandResult::ok();
  return CommandResult::refused(
      CommandReason::NotDefined,
      "L'action externe " + std::to_string(n) + " n'a pas de texte dans la section #exe");
}

CommandResult exe_start(System& sys, int n) {
  CommandResult r = answered(sys, exe_start_check(sys, n));
  if (r.done()) sys.exe.exe[at(n)] = 1;
  return r;
}

CommandResult vib_start(System& sys) {
  return switched(sys.vib.vib_on, 1);
}

CommandResult vib_stop(System& sys) {
  return switched(sys.vib.vib_on, 0);
}

CommandResult vib_toggle(System& sys) {
  // Only exactly 1 counts as on; any other value starts the vibrator.
  return sys.vib.vib_on == 1 ? vib_stop(sys) : vib_start(sys);
}

CommandResult vib_set_time_before_check(const System&, int ticks) {
  return not_negative(ticks, kTimeBefore);
}

CommandResult vib_set_time_before(System& sys, int ticks) {
  return set_vib_time(sys, &VibState::time_before, ticks, kTimeBefore);
}

CommandResult vib_set_time_after_check(const System&, int ticks) {
  return not_negative(ticks, kTimeAfter);
}

CommandResult vib_set_time_after(System& sys, int ticks) {
  return set_vib_time(sys, &VibState::time_after, ticks, kTimeAfter);
}

std::span<const CommandRow> clock_command_rows() {
  using Args = std::span<const int>;
  // The array is static so the returned span stays valid. Each row gives a name, an argument hint,
  // an argument count and a lambda that reads that many arguments from the span.
  static const CommandRow rows[] = {
      {"clock_set_day", "D", 1,
       [](System& s, Args a) { return clock_set(s, ClockField::Day, a[0]); }},
      {"clock_set_hour", "H", 1,
       [](System& s, Args a) { return clock_set(s, ClockField::Hour, a[0]); }},
      {"clock_set_minute", "M", 1,
       [](System& s, Args a) { return clock_set(s, ClockField::Minute, a[0]); }},
      {"clock_set_tic_par_min", "N", 1,
       [](System& s, Args a) { return clock_set(s, ClockField::TicParMin, a[0]); }},
      {"clock_run", "", 0, [](System& s, Args) { return clock_run(s); }},
      {"clock_stop", "", 0, [](System& s, Args) { return clock_stop(s); }},
      {"clock_toggle_running", "", 0, [](System& s, Args) { return clock_toggle_running(s); }},
      {"clock_init", "", 0, [](System& s, Args) { return clock_init(s); }},
      {"clock_cleaning", "0|1", 1, [](System& s, Args a) { return clock_cleaning(s, a[0]); }},
      {"clock_toggle_cleaning", "", 0, [](System& s, Args) { return clock_toggle_cleaning(s); }},
      {"clock_jump", "ACTION", 1, [](System& s, Args a) { return clock_jump(s, a[0]); }},
      {"horo_inhibit", "ACTION 0|1", 2,
       [](System& s, Args a) { return horo_inhibit(s, a[0], a[1]); }},
      {"horo_toggle_inhibit", "ACTION", 1,
       [](System& s, Args a) { return horo_toggle_inhibit(s, a[0]); }},
      {"exe_start", "N", 1, [](System& s, Args a) { return exe_start(s, a[0]); }},
      {"vib_start", "", 0, [](System& s, Args) { return vib_start(s); }},
      {"vib_stop", "", 0, [](System& s, Args) { return vib_stop(s); }},
      {"vib_toggle", "", 0, [](System& s, Args) { return vib_toggle(s); }},
      {"vib_set_time_before", "TICS", 1,
       [](System& s, Args a) { return vib_set_time_before(s, a[0]); }},
      {"vib_set_time_after", "TICS", 1,
       [](System& s, Args a) { return vib_set_time_after(s, a[0]); }},
  };
  return rows;
}
