// The timetable list (screens 49-56): the actions of #horo, their inhibition and start.
#pragma once

#include "model/screens.h"

extern const ScreenRow kHoroScreenRow;
