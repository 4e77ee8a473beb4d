// The siding list (screen 21): live rows, and the click that isolates or connects a siding.
#pragma once

#include "model/screens.h"

extern const ScreenRow kGarageScreenRow;
