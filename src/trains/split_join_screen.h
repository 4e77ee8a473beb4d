// The split and join entries of #iti (screens 59, 60): the splits on the first page, the joins
// on the second.
#pragma once

#include "model/screens.h"

extern const ScreenRow kSplitJoinScreenRow;
