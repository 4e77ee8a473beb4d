// The operator's movement actions, checked then done, and their rows for the surfaces that call
// them by name.
#include "moves/depl_commands.h"

#include "model/system.h"

namespace {

constexpr size_t at(int n) {
  return static_cast<size_t>(n);
}

CommandResult movement_exists(int n) {
  return command_in_range(n, kMovements, "Le déplacement");
}

// Start and stop both need a movement that #depl gives a start (the bus asks the same).
CommandResult movement_with_start(const System& sys, int n) {
  // The range check comes first, so has_start is never asked about a number outside
  // 0..kMovements-1.
  if (CommandResult r = movement_exists(n); !r.done()) return r;
  if (sys.depl.has_start(n)) return CommandResult::ok();
  return CommandResult::refused(CommandReason::NotDefined,
                                "Le déplacement " + std::to_string(n) +
                                    " n'a pas de départ ('start:') dans la section #depl");
}

// Runs the check through answered and raises the request flag in the movement's record only when
// the result is done, so a refused call leaves the record untouched.
CommandResult set_request(System& sys, int n, DeplField request) {
  CommandResult r = answered(sys, movement_with_start(sys, n));
  if (r.done()) sys.depl.depl_record[at(n)][request] = 1;
  return r;
}

}  // namespace

CommandResult depl_start_check(const System& sys, int n) {
  return movement_with_start(sys, n);
}

CommandResult depl_start(System& sys, int n) {
  return set_request(sys, n, DEPL_START_REQUEST);
}

CommandResult depl_stop_check(const System& sys, int n) {
  return movement_with_start(sys, n);
}

CommandResult depl_stop(System& sys, int n) {
  return set_request(sys, n, DEPL_STOP_REQUEST);
}

// Skips the start check: any movement in range gets its stop flag, even one that #depl gives no
// start.
CommandResult depl_stop_forced(System& sys, int n) {
  CommandResult r = answered(sys, movement_exists(n));
  if (r.done()) sys.depl.depl_record[at(n)][DEPL_STOP_REQUEST] = 1;
  return r;
}

// Only movements whose DEPL_STATE is not DEPL_IDLE are flagged; each n is in range, so no forced
// stop is refused, and the result is always ok.
CommandResult depl_stop_all(System& sys) {
  for (int n = 0; n < kMovements; ++n)
    if (sys.depl.depl_record[at(n)][DEPL_STATE] != DEPL_IDLE) depl_stop_forced(sys, n);
  return CommandResult::ok();
}

std::span<const CommandRow> depl_command_rows() {
  // Static, so the returned span stays valid; each lambda reads a[0] only where the row declares
  // one argument.
  static const CommandRow rows[] = {
      {"depl_start", "N", 1, [](System& s, std::span<const int> a) { return depl_start(s, a[0]); }},
      {"depl_stop", "N", 1, [](System& s, std::span<const int> a) { return depl_stop(s, a[0]); }},
      {"depl_stop_forced", "N", 1,
       [](System& s, std::span<const int> a) { return depl_stop_forced(s, a[0]); }},
      {"depl_stop_all", "", 0, [](System& s, std::span<const int>) { return depl_stop_all(s); }},
  };
  return rows;
}
