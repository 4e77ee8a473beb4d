// The pulse screen (48): the pulses of #tdv with their phase and times; a click fires one.
#pragma once

#include "model/screens.h"

extern const ScreenRow kPulseScreenRow;
