// The movement list (screens 10..16): live rows, and the clicks that start and stop movements.
#pragma once

#include "model/screens.h"

extern const ScreenRow kDeplScreenRow;
