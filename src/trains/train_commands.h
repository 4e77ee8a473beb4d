// The operator's train actions: add and remove an entry, its reserve model, command, auto,
// inversion and profile; place a train where it stands, park it, connect its siding again, place
// the lost train. Each check changes nothing; each action runs its check, then acts.
#pragma once

#include <span>
#include <string_view>

#include "model/command.h"

// Entry n (0..31) comes into use with its default name ("TRAIN nn", or "WGON[nn]" for 16..31)
// and may be used by movements when it is a train (0..15); refused when it is in use already.
CommandResult train_add_check(const System& sys, int n);
CommandResult train_add(System& sys, int n);
// Entry n leaves the layout: its record back to rest, its cantons no longer held, its siding
// connected again; refused for a train a movement drives.
CommandResult train_remove_check(const System& sys, int n);
CommandResult train_remove(System& sys, int n);
// Entry n takes the name, inversion, profile and colour of reserve entry r (0..22), or with r = -1
// keeps its default name (a wagon entry then gets the wagons' colour).
CommandResult train_take_reserve_check(const System& sys, int n, int r);
CommandResult train_take_reserve(System& sys, int n, int r);
// Entry n takes `name` (Windows-1252 bytes): padded with blanks or cut to 8 characters, '_' a
// blank, anything but a blank, '-', '[', ']', a digit or an ASCII letter '-'; refused when empty.
// Called with text, it has no row (rows take whole numbers).
CommandResult train_rename_check(const System& sys, int n, std::string_view name);
CommandResult train_rename(System& sys, int n, std::string_view name);
// What drives entry n: -1 nothing, a potentiometer card * 100 + 0..4, 1000 + a keyboard 0..4.
CommandResult train_command_check(const System& sys, int n, int cmd);
CommandResult train_command(System& sys, int n, int cmd);
// Whether movements may use entry n (0 or 1).
CommandResult train_auto_check(const System& sys, int n, int on);
CommandResult train_auto(System& sys, int n, int on);
// Whether the potentiometer reading of entry n is reversed (0 or 1).
CommandResult train_inv_check(const System& sys, int n, int on);
CommandResult train_inv(System& sys, int n, int on);
// Profile of entry n: vmin 0..50 below vmax 6..64; acc, dec, frein 1..28 or -1 (no inertia).
CommandResult train_profile_check(const System& sys, int n, int vmin, int vmax, int acc, int dec,
                                  int frein);
CommandResult train_profile(System& sys, int n, int vmin, int vmax, int acc, int dec, int frein);

// Train n stands on canton `canton` (card * 100 + index): it becomes a main canton of the train;
// the cantons it held before are freed by tracking.
CommandResult train_place_check(const System& sys, int n, int canton);
CommandResult train_place(System& sys, int n, int canton);
// Train n stands in siding g: its cantons are let go and the siding isolates it at once.
CommandResult train_place_parked_check(const System& sys, int n, int g);
CommandResult train_place_parked(System& sys, int n, int g);
// Train n, standing on the canton that feeds siding g, is parked there by the siding engine.
CommandResult train_park_check(const System& sys, int n, int g);
CommandResult train_park(System& sys, int n, int g);
// The siding where train n is parked is connected again by the siding engine.
CommandResult train_unpark_check(const System& sys, int n);
CommandResult train_unpark(System& sys, int n);
// Lost train t (in service, detected nowhere) is where canton `canton` detects a train that no
// train holds: it leaves its cantons and its siding and holds that canton.
CommandResult train_place_lost_check(const System& sys, int t, int canton);
CommandResult train_place_lost(System& sys, int t, int canton);

// The refusal of a number that names no canton (card * 100 + 0..15), for every train and
// driving action that takes a canton.
CommandResult canton_argument(int canton);

std::span<const CommandRow> train_command_rows();
