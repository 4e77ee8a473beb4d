// Where trains stand, as more than one subsystem changes it: a train placed on a canton, parked
// in a siding or lifted off the layout, and the record changes of a split and a join. Each
// caller checks its own conditions first.
#pragma once

#include <cstdint>

struct System;

// Puts a train on a canton as its main canton (start-up, saved positions, screens, panels).
void place_train_on_canton(System& sys, int train, int canton);
// Parks a train in a siding.
void park_train_in_siding(System& sys, int train, int siding);
// Lifts a train (0..31) off the layout: its cantons are no longer held by hand nor inverted
// (they keep its number until tracking forgets them), and its siding, if any, is connected and
// emptied; the train is in no siding.
void lift_train(System& sys, int train);

// A split or join position: a canton number (its slot) or 1000 + a siding.
struct TrainPlace {
  enum Kind { None, Canton, Siding } kind = None;
  int slot = -1;
  int siding = -1;
};
TrainPlace place_of(int32_t position);

// The highest wagon entry 31..16 not in use, or -1 when all are.
int free_wagon_entry(const System& sys);
// Puts wagon entry w in use: `en` 1, the name "WGON[w]", `en_auto` 0.
void make_wagon_entry(System& sys, int w);
// Gives a joined wagon entry back: not in use, no command, the default profile, manual mode.
void clear_wagon_entry(System& sys, int w);

// The record changes of a split and a join, shared by the trains engine and the panels.
//
// Train t leaves wagon entry w at the positions: canton and canton, w holds b; canton and
// siding, w is parked in the siding; siding and canton, t is parked in the siding and w takes
// t's cantons, b included. False, changing nothing, for any other pair.
bool split_train(System& sys, int32_t a, int32_t b, int t, int w);
// Wagon entry w goes back into train t, which takes its cantons. A siding among the positions
// must be fed by the other position; it is connected again and the entry parked in it (as the
// tick began) leaves it. False, changing nothing, for two sidings or a siding fed elsewhere.
bool join_train(System& sys, int32_t a, int32_t b, int t, int w);
