// Screen 24, the test bench of one card: everything the card reports and is sent, manual
// control of its cantons, outputs, LEDs and servos, potentiometers driving cantons, and direct
// register access. Its per-tick work runs whatever screen is in view.
#pragma once

#include "model/screens.h"

// Every manual setting of every card lasts the whole run, whatever screen is shown; the
// operator ends it on this screen.
extern const ScreenRow kCardScreenRow;
