// The operator's split and join of a train at two places (a canton 0..315 or 1000 + a siding),
// as a drag between two occupancy lamps of a panel does them, and the kinds of place they look
// at. Each check changes nothing; each action runs its check, then acts.
#pragma once

#include <cstdint>
#include <span>

#include "model/command.h"

// A detected canton whose train is driven by hand (`ResvMANU` 1).
bool manual_canton(const System& sys, int32_t place);
// A siding that no movement holds, isolated (a train parked in it) or connected.
bool parked_siding(const System& sys, int32_t place);
bool free_siding(const System& sys, int32_t place);

// A locomotive (0..15) and a wagon group (16..31), both driven by hand, each on a manual canton
// or in a parked siding, become one train: the wagon entry is given back and its cantons go to
// the locomotive. A siding must be fed by the other place; it is connected again.
CommandResult train_join_check(const System& sys, int32_t a, int32_t b);
CommandResult train_join(System& sys, int32_t a, int32_t b);
// Locomotive t, driven by hand, on both places leaves a new wagon group (the highest free entry
// of 31..16): two manual cantons, the wagons hold b; from canton a into siding b (a manual
// canton, or a siding no movement holds), the wagons are parked in the siding; from a free
// siding a onto manual canton b, the locomotive is parked and the wagons keep its cantons.
CommandResult train_split_check(const System& sys, int32_t a, int32_t b);
CommandResult train_split(System& sys, int32_t a, int32_t b);

std::span<const CommandRow> split_join_command_rows();
