// The clock screens: the model clock with its settings (17), the timetable list (49-56), the
// external actions (45-47) and the vibrator (18). They are the operator's controls of the
// clock, of the timetable actions, of the external actions and of the vibrator.
#pragma once

struct System;
class Surface;

void clock_screen(System& sys, Surface& s, int mode);
void horo_screen(System& sys, Surface& s, int mode);
void exe_screen(System& sys, Surface& s, int mode);
void vib_screen(System& sys, Surface& s, int mode);
