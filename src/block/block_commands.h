// The operator's automatic block actions: inhibit its halts, inhibit its block stops. Each check
// changes nothing; each action runs its check, then acts.
#pragma once

#include <span>

#include "model/command.h"

// While on (1), no halt rule stops a train at once; off (0) they stop trains again.
CommandResult halt_inhibit_check(const System& sys, int on);
CommandResult halt_inhibit(System& sys, int on);
// While on (1), no block stop holds a train; off (0) they hold trains again.
CommandResult block_inhibit_check(const System& sys, int on);
CommandResult block_inhibit(System& sys, int on);

std::span<const CommandRow> block_command_rows();
