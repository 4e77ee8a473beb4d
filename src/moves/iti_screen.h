// The route list (screens 19, 20): live rows, and the clicks that start and stop routes.
#pragma once

#include "model/screens.h"

extern const ScreenRow kItiScreenRow;
