// The 80 ms tick: every engine in its fixed order.
#pragma once

#include "trains/canton_engine.h"

struct System;

// The automatic block as the tick hands it to the trains engine.
extern const BlockEvaluation kAutomaticBlock;

// One timer message: the tick, then the external actions it fired are started, outside the
// tick. Returns false when a tick was already running (a box opened inside a tick runs a
// nested loop that delivers timer messages): that tick is lost, not queued.
bool tick(System& sys);

void simulation_switch(System& sys);
void emergency_stop_toggle(System& sys);
