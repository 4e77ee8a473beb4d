// The operator's siding actions: isolate a siding (its train parked there) or connect it again
// to its canton. The siding engine does it at the next tick, or drops a request it cannot do.
// Each check changes nothing; each action runs its check, then acts.
#pragma once

#include <span>

#include "model/command.h"

// Flips the isolation command of siding g, as the siding screen's "Cmd_I" and the panels'
// siding block do; refused while a movement holds the siding. A siding #garage does not
// describe takes the command too (the engine leaves it alone).
CommandResult garage_toggle_check(const System& sys, int g);
CommandResult garage_toggle(System& sys, int g);
// Asks for a described siding to be isolated, or connected, with the same refusals.
CommandResult garage_isolate_check(const System& sys, int g);
CommandResult garage_isolate(System& sys, int g);
CommandResult garage_connect_check(const System& sys, int g);
CommandResult garage_connect(System& sys, int g);

std::span<const CommandRow> garage_command_rows();
