// The operator's driving actions: the levels of the five keyboard configurations, the emergency
// stop, the directions a canton may be entered in, and resetting the inversions of trains
// standing still. Each check changes nothing; each action runs its check, then acts.
#pragma once

#include <span>

#include "model/command.h"

// Keyboard configuration j (0..4) to level -3..3 (speeds -64, -32, -10, 0, 10, 32, 64).
CommandResult clav_level_check(const System& sys, int j, int level);
CommandResult clav_level(System& sys, int j, int level);
// One level faster (towards 3) or slower (towards -3); refused at the end of the range.
CommandResult clav_faster_check(const System& sys, int j);
CommandResult clav_faster(System& sys, int j);
CommandResult clav_slower_check(const System& sys, int j);
CommandResult clav_slower(System& sys, int j);
// Level 0.
CommandResult clav_stop(System& sys, int j);
// Every keyboard configuration to level 0.
CommandResult clav_stop_all(System& sys);

// The emergency stop on (1: every canton output at 0, speeds capped at 15) or off (0).
CommandResult arret_urg_check(const System& sys, int on);
CommandResult arret_urg(System& sys, int on);

// Whether canton `canton` may be entered going forward (dir 0, '+') or backward (dir 1, '-').
bool canton_sens_allowed(const System& sys, int canton, int dir);
CommandResult canton_sens_check(const System& sys, int canton, int dir, int allowed);
CommandResult canton_sens(System& sys, int canton, int dir, int allowed);

// Every canton of a train standing still (its manual speed 0) that the block neither halts nor
// slows or stops goes back to the train's own direction (`Inverse` 0).
CommandResult reset_inversions(System& sys);

std::span<const CommandRow> driving_command_rows();
