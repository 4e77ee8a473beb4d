// The clock screen (17): the model clock with its settings and its buttons.
#pragma once

#include "model/screens.h"

extern const ScreenRow kClockScreenRow;
