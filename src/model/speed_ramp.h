// Speeds shared by the trains engine, the movements and the card screen: the potentiometer and
// keyboard conversions and the inertia ramp. Speeds are -64..64, the sign is the direction.
#pragma once

struct System;

constexpr int kBrakeRequest = -99;  // a potentiometer at its end stop asks to brake
constexpr int kStepRows = 28;
constexpr int kPhases = 12;

// Increment of step-table row 1..28 at tick phase 0..11.
int step_increment(int row, int phase);

// A reading 0..255 to a speed; with brake detection an end stop gives kBrakeRequest.
int pot_to_speed(int reading, bool brake_detection);
// A keyboard level -3..3 to a speed.
int level_to_speed(int level);
// One tick of inertia from `current` towards `target` (or braking when target is -99).
int ramp_step(const System& sys, int target, int current, int acc, int dec, int frein);
