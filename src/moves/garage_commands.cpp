// The operator's siding actions, checked then done, and their rows for the surfaces that call
// them by name.
#include "moves/garage_commands.h"

#include "model/system.h"

namespace {

// Turns a siding number into an index; every caller indexes only after its check has passed, and
// each check starts with the range test against kSidings.
constexpr size_t at(int g) {
  return static_cast<size_t>(g);
}

// Runs the toggle's checks first (range, then not held by a movement) and adds one more: #garage
// must describe the siding. Isolate and connect therefore refuse a siding that toggle would
// accept.
CommandResult described_siding(const System& sys, int g) {
  if (CommandResult r = garage_toggle_check(sys, g); !r.done()) return r;
  if (sys.garage.defined(g)) return CommandResult::ok();
  return CommandResult::refused(
      CommandReason::NotDefined,
      "Le garage " + std::to_string(g) + " n'est pas décrit dans la section #garage");
}

// The isolation command set to `value` once `Check` passes.
template <auto Check>
CommandResult set_command(System& sys, int g, int32_t value) {
  // A refused check leaves cmd_lock untouched; the command is written only when the answered
  // result is done.
  CommandResult r = answered(sys, Check(sys, g));
  // A fixed value, not a flip, so asking twice for the same thing changes nothing. garage_tick
  // acts on it only while state_lock differs.
  if (r.done()) sys.garage.cmd_lock[at(g)] = value;
  return r;
}

}  // namespace

CommandResult garage_toggle_check(const System& sys, int g) {
  if (CommandResult r = command_in_range(g, kSidings, "Le garage"); !r.done()) return r;
  if (sys.garage.free(g)) return CommandResult::ok();
  return CommandResult::refused(CommandReason::Reserved, "Le garage " + std::to_string(g) +
                                                             " est réservé par un déplacement");
}

CommandResult garage_toggle(System& sys, int g) {
  CommandResult r = answered(sys, garage_toggle_check(sys, g));
  // Any nonzero command reads as set and becomes 0; 0 becomes 1. garage_tick isolates when
  // cmd_lock is 1 over state_lock 0 and connects when cmd_lock is 0 over state_lock 1.
  if (r.done()) sys.garage.cmd_lock[at(g)] = sys.garage.cmd_lock[at(g)] == 0 ? 1 : 0;
  return r;
}

CommandResult garage_isolate_check(const System& sys, int g) {
  return described_siding(sys, g);
}

CommandResult garage_isolate(System& sys, int g) {
  return set_command<garage_isolate_check>(sys, g, 1);
}

CommandResult garage_connect_check(const System& sys, int g) {
  return described_siding(sys, g);
}

CommandResult garage_connect(System& sys, int g) {
  return set_command<garage_connect_check>(sys, g, 0);
}

std::span<const CommandRow> garage_command_rows() {
  // Each row takes one argument, the siding number, read from a[0]. The table is a function-local
  // static, so the returned span stays valid after the call.
  static const CommandRow rows[] = {
      {"garage_toggle", "G", 1,
       [](System& s, std::span<const int> a) { return garage_toggle(s, a[0]); }},
      {"garage_isolate", "G", 1,
       [](System& s, std::span<const int> a) { return garage_isolate(s, a[0]); }},
      {"garage_connect", "G", 1,
       [](System& s, std::span<const int> a) { return garage_connect(s, a[0]); }},
  };
  return rows;
}
