// The operator's turnout actions, checked then done, and their rows for the surfaces that call
// them by name.
#include "turnouts/aig_commands.h"

#include "model/system.h"

namespace {

// Turns an already checked turnout number into an index for the state arrays.
constexpr size_t at(int n) {
  return static_cast<size_t>(n);
}

// Position 0 becomes 1, and any other value becomes 0.
int other_position(int32_t cmd) {
  return cmd == 0 ? 1 : 0;
}

CommandResult turnout_exists(int n) {
  return command_in_range(n, kTurnouts, "L'aiguillage");
}

}  // namespace

// Checks run in order (turnout range, binary position, then whether the turnout is free) and the
// first refusal is returned.
CommandResult aig_throw_check(const System& sys, int n, int pos) {
  if (CommandResult r = turnout_exists(n); !r.done()) return r;
  if (CommandResult r = command_binary(pos, "La position"); !r.done()) return r;
  if (!sys.aig.free(n))
    return CommandResult::refused(
        CommandReason::Reserved,
        "L'aiguillage " + std::to_string(n) + " est réservé par un déplacement ou un itinéraire");
  return CommandResult::ok();
}

CommandResult aig_throw(System& sys, int n, int pos) {
  // aig_cmd is written only when the answered check succeeds.
  CommandResult r = answered(sys, aig_throw_check(sys, n, pos));
  if (r.done()) sys.aig.aig_cmd[at(n)] = pos;
  return r;
}

CommandResult aig_toggle(System& sys, int n) {
  // The range is checked before aig_cmd is read, so an out-of-range number never indexes it. The
  // throw then applies the reservation check.
  if (CommandResult r = turnout_exists(n); !r.done()) return answered(sys, r);
  return aig_throw(sys, n, other_position(sys.aig.aig_cmd[at(n)]));
}

CommandResult aig_toggle_forced(System& sys, int n) {
  // Skips the reservation check that aig_toggle applies.
  CommandResult r = answered(sys, turnout_exists(n));
  if (r.done()) sys.aig.aig_cmd[at(n)] = other_position(sys.aig.aig_cmd[at(n)]);
  return r;
}

CommandResult aig_reserve_check(const System&, int n, int reserved) {
  if (CommandResult r = turnout_exists(n); !r.done()) return r;
  return command_binary(reserved, "La réservation");
}

CommandResult aig_reserve(System& sys, int n, int reserved) {
  CommandResult r = answered(sys, aig_reserve_check(sys, n, reserved));
  if (r.done()) sys.aig.aig_reserved[at(n)] = reserved;
  return r;
}

// Each row gives a name, its argument text, an argument count, and a lambda that reads that many
// arguments. The static array outlives the returned span.
std::span<const CommandRow> aig_command_rows() {
  static const CommandRow rows[] = {
      {"aig_throw", "N POS", 2,
       [](System& s, std::span<const int> a) { return aig_throw(s, a[0], a[1]); }},
      {"aig_toggle", "N", 1, [](System& s, std::span<const int> a) { return aig_toggle(s, a[0]); }},
      {"aig_toggle_forced", "N", 1,
       [](System& s, std::span<const int> a) { return aig_toggle_forced(s, a[0]); }},
      {"aig_reserve", "N 0|1", 2,
       [](System& s, std::span<const int> a) { return aig_reserve(s, a[0], a[1]); }},
  };
  return rows;
}
