// Split and join: a train leaves some of its wagons on a canton or in a siding as a wagon entry
// (16..31), and picks them up again. The pairs of positions come from #iti.
#pragma once

struct System;

// Once per tick, after the routes and before the turnout sequencer: split entries 0..99, then
// join entries 0..99. A trigger of 1 is consumed whether the entry acts or not.
void split_join_tick(System& sys);
