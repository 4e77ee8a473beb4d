// The program's own operator actions: read config.txt again, save the panels, search for the
// cards again, quit.
#pragma once

#include <span>

#include "model/command.h"

// The reload group and #depl read again (the clock stops); the screen in view is repainted.
CommandResult config_reload(System& sys);
// Writes config_tco.txt; refused (after the file's own box) when it could not be written.
CommandResult panels_save(System& sys);
// Closes the port of the cards, searches COM1..COM6 again; refused when no card answered (the
// program then runs without cards).
CommandResult cards_search(System& sys);
// Saves the panels and ends the program; when the save failed, the operator chooses whether to
// quit anyway, and No is a refusal.
CommandResult program_quit(System& sys);

std::span<const CommandRow> runtime_command_rows();
