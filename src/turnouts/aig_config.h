// The #aig section: which outputs each turnout's motor phases set, for how long, the shared
// rest outputs and the start positions.
#pragma once

struct System;

// Rebuilds the turnout description from config.txt; an error shows its box and throws
// FatalConfigError.
void read_aig_section(System& sys);
