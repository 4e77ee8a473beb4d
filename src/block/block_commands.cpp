// The operator's automatic block actions, checked then done, and their rows for the surfaces
// that call them by name.
#include "block/block_commands.h"

#include "model/system.h"

CommandResult halt_inhibit_check(const System&, int on) {
  return command_binary(on, "L'inhibition des haltes");
}

// The flag changes only when the result of answered() reports done, so a refused value leaves
// halt_inhibit as it was.
CommandResult halt_inhibit(System& sys, int on) {
  CommandResult r = answered(sys, halt_inhibit_check(sys, on));
  if (r.done()) sys.block.halt_inhibit = on;
  return r;
}

CommandResult block_inhibit_check(const System&, int on) {
  return command_binary(on, "L'inhibition du blocage");
}

// Same pattern as halt_inhibit: the check's result passes through answered(), and block_inhibit is
// written only when done.
CommandResult block_inhibit(System& sys, int on) {
  CommandResult r = answered(sys, block_inhibit_check(sys, on));
  if (r.done()) sys.block.block_inhibit = on;
  return r;
}

std::span<const CommandRow> block_command_rows() {
  using Args = std::span<const int>;
  // Static, so the span returned below stays valid after the call; each row's lambda reads one
  // argument, a[0], matching its count of 1.
  static const CommandRow rows[] = {
      {"halt_inhibit", "0|1", 1, [](System& s, Args a) { return halt_inhibit(s, a[0]); }},
      {"block_inhibit", "0|1", 1, [](System& s, Args a) { return block_inhibit(s, a[0]); }},
  };
  return rows;
}
