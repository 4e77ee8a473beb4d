// The operator's route actions: start a route, stop it, stop every route under way. A direct
// route (turnouts set without locking) is at rest again once set: it can be started, never
// stopped; an on/off route (turnouts locked) is stopped to free its turnouts. Each check changes
// nothing; each action runs its check, then acts.
#pragma once

#include <span>

#include "model/command.h"

// Asks the route engine to start route n; refused unless #iti describes it and it is at rest.
CommandResult iti_start_check(const System& sys, int n);
CommandResult iti_start(System& sys, int n);
// Asks the route engine to stop route n; refused unless it is under way.
CommandResult iti_stop_check(const System& sys, int n);
CommandResult iti_stop(System& sys, int n);
// The route screen's "Start" and "Stop": each click toggles the request (a second click before
// the engine has taken it takes it back), with the same checks.
CommandResult iti_toggle_start(System& sys, int n);
CommandResult iti_toggle_stop(System& sys, int n);
// Stops every route under way: the panels' route block.
CommandResult iti_stop_all(System& sys);

std::span<const CommandRow> iti_command_rows();
