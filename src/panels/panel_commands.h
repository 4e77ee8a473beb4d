// The operator's presses on the panel blocks that act on the bus: a push button, a switch, a
// servo command, a route button; and letting go of a held button. A block is named by its panel
// (0..7), column (0..31) and row (0..24). Each check changes nothing; each action runs its check,
// then acts; a write the bus refuses is told as a refusal (the bus has logged it).
#pragma once

#include <span>

#include "model/command.h"

// V1 goes to 1 and stays there until the button is let go; V2 goes to 1, V3 to 0.
CommandResult panel_push_button_check(const System& sys, int panel, int column, int row);
CommandResult panel_push_button(System& sys, int panel, int column, int row);
// V1 flips: 1 when it reads 0, 0 otherwise.
CommandResult panel_switch_check(const System& sys, int panel, int column, int row);
CommandResult panel_switch(System& sys, int panel, int column, int row);
// The servo of V1 heads for the block's target at the block's speed: a move button runs it to
// one end until let go, a go-to button to #2, a step button by #1, a two-position button to
// #1 or #2.
CommandResult panel_servo_check(const System& sys, int panel, int column, int row);
CommandResult panel_servo(System& sys, int panel, int column, int row);
// The middle of a route button: V1 (the route's start) goes to 1 unless the button is locked.
CommandResult panel_route_start_check(const System& sys, int panel, int column, int row);
CommandResult panel_route_start(System& sys, int panel, int column, int row);
// The right button on a route button: V2 (the route's stop) goes to 1, or without V2 its start
// V1 back to 0, unless the button is locked.
CommandResult panel_route_stop_check(const System& sys, int panel, int column, int row);
CommandResult panel_route_stop(System& sys, int panel, int column, int row);
// The edges of a route button lock it, or free it.
CommandResult panel_route_toggle_lock(System& sys, int panel, int column, int row);
// The held push or servo button lets go (its output back to 0, the servo stopped where it is).
CommandResult panel_release(System& sys);

std::span<const CommandRow> panel_command_rows();
