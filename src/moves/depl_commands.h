// The operator's movement actions: start a movement, stop it, stop every movement under way.
// Each check changes nothing; each action runs its check, then acts.
#pragma once

#include <span>

#include "model/command.h"

// Asks the movement engine to start movement n; refused when #depl gives it no start. A
// movement already asked for is asked again (its request stays set while it runs).
CommandResult depl_start_check(const System& sys, int n);
CommandResult depl_start(System& sys, int n);
// Asks the engine to cancel movement n, whatever its state (an idle one stays idle).
CommandResult depl_stop_check(const System& sys, int n);
CommandResult depl_stop(System& sys, int n);
// The timetable's stop: movement n is cancelled whatever its start (a forced variant).
CommandResult depl_stop_forced(System& sys, int n);
// Cancels every movement under way, as the forced variant does: the panels' movement block, the
// clock's initialisation.
CommandResult depl_stop_all(System& sys);

std::span<const CommandRow> depl_command_rows();
