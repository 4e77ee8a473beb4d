// Screen 24, the test bench of one card: everything the card reports and is sent, manual
// control of its cantons, outputs, LEDs and servos, potentiometers driving cantons, and direct
// register access. Its per-tick work runs whatever screen is in view.
#pragma once

struct System;
class Surface;

// The screen's entry point (paint, tick redraw, presses, keys).
void card_screen(System& sys, Surface& s, int mode);

// Every tick, whatever screen is in view: maps each potentiometer onto the manual speed of the
// cantons it drives. Every manual setting of every card lasts the whole run, whatever screen is
// shown; the operator ends it on this screen.
void card_screen_tick(System& sys);
