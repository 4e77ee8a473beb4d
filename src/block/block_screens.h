// The rule tables of the automatic turnouts (screens 35-37) and of the automatic block: speed
// limits (38, 39), halts (40, 41) and block stops (42-44), each row showing whether its rule
// acts now. They only display.
#pragma once

#include "model/screens.h"

extern const ScreenRow kAigautoScreenRow;
extern const ScreenRow kVitmaxScreenRow;
extern const ScreenRow kHaltScreenRow;
extern const ScreenRow kBalautoScreenRow;
