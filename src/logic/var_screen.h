// The variables screen (25-27): the user variables and the special variables with their values,
// numbered by label or internally.
#pragma once

#include "model/screens.h"

extern const ScreenRow kVarScreenRow;
