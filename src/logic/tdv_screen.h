// The truth-table screen (31): the tables of #tdv one at a time, with their init pairs and their
// inputs and outputs live; a box per table chooses it.
#pragma once

#include "model/screens.h"

extern const ScreenRow kTdvScreenRow;
