// The vibrator screen (18): its times, state and buttons, and the faulty detections.
#pragma once

#include "model/screens.h"

extern const ScreenRow kVibScreenRow;
