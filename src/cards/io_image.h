// The I/O image's operations: its reset, the outputs off, a card's answer decoded, the servo
// ramp. The tables themselves are in the model.
#pragma once

#include "model/io_image_state.h"

struct System;

// Every table of the I/O image to its start value (at window creation, with the other
// subsystems' resets).
void reset_io_image(System& sys);
// Speeds of manual control, outputs and LEDs off, manual values included: what the cards must
// drive when the program starts and when it ends.
void outputs_off(IoImage& io);
// Copies the last accepted answer of `card` into the input tables.
void decode_answer(System& sys, int card);
// Moves every servo one step towards its setpoint (once per tick, before the exchange).
void servo_ramp(System& sys);
