// The operator's turnout actions: throw a turnout, reserve it. Each check changes nothing; each
// action runs its check, then acts.
#pragma once

#include <span>

#include "model/command.h"

// A turnout to position 0 or 1; refused while a movement or a route has it reserved.
CommandResult aig_throw_check(const System& sys, int n, int pos);
CommandResult aig_throw(System& sys, int n, int pos);
// A turnout to its other position (0 becomes 1, anything else 0), with the same check.
CommandResult aig_toggle(System& sys, int n);
// The turnout screen's Cmd: the other position whatever the reservation (a forced variant).
CommandResult aig_toggle_forced(System& sys, int n);
// Reserves (1) or frees (0) a turnout by hand, as the turnout screen's column does.
CommandResult aig_reserve_check(const System& sys, int n, int reserved);
CommandResult aig_reserve(System& sys, int n, int reserved);

std::span<const CommandRow> aig_command_rows();
