// The #exe section: the command line of each external action.
#pragma once

struct System;

// Clears every action and trigger, then reads #exe word by word and character by character,
// so that a command keeps its spaces and punctuation. Words after a command of two quotes,
// which the action never passes on, leave one line in the log.
void read_exe_section(System& sys);
