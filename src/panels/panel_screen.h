// Panels 0..7 as screens: their row in the screen table, one page a panel, and the wiring of
// the window's events to the panel's run mode and overlays.
#pragma once

#include "model/screens.h"

extern const ScreenRow kTcoScreenRow;
