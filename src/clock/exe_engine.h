// The external actions: taken once per tick, started once the tick is over.
#pragma once

#include <string>

struct System;
struct ExternalCommand;

// Splits an action's text (UTF-8) into the file between its first two quotes and, with more
// quotes, the arguments after the second one. False when the text names nothing to start.
bool exe_command(const std::string& text, ExternalCommand& command);

// Each action whose trigger reads 1 is queued once and its trigger goes back to 0. Nothing is
// started inside the tick: a start waits for the system to load the program.
void exe_tick(System& sys);

// Hands the queued actions to the Host, lowest number first, and empties the queue; one that
// cannot be started leaves a line in the log. The runtime calls it when a tick is over.
void exe_start_queued(System& sys);
