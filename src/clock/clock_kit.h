// What the clock, timetable, external-action and vibrator screens share: boxes with a centred
// text, lines of static text, and the clock's four buttons that the clock screen and the
// timetable both show.
#pragma once

#include <initializer_list>
#include <string>

#include "model/screens.h"

struct System;
class Surface;

// The timetable and the external actions are lists of 32 rows a page, 16 pixels each, on a
// screen 1100 wide, under a line of column heads.
constexpr int kListTop = 32;
constexpr int kListRow = 16;
constexpr int kListRows = 32;
constexpr int kListWidth = 1100;
constexpr int kHeadTop = 17;

struct Box {
  int x, y, w, h;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// A button or a cell: outlined in black over its ground, the text centred (narrowed when it is
// wider than the box) in `colour`.
void box_text(Surface& s, const Box& b, int ground, const std::string& text, int colour = 0);
// The box in white.
void fill_box(Surface& s, const Box& b);
// Lines of static text in black, one under the other, `step` pixels apart.
void text_lines(Surface& s, int x, int y, int step, std::initializer_list<const char*> lines,
                int room);

enum ClockButton { kInit, kRunning, kCleaning, kBlocked, kClockButtons };

extern const char* const kClockButtonHeads[kClockButtons];

// The four buttons in a row: `boxes` gives their places on each screen.
void draw_clock_buttons(System& sys, Surface& s, const Box (&boxes)[kClockButtons]);
// A press on one of the four buttons; the last one shows `other`. False when the press is on
// none of them.
bool press_clock_buttons(System& sys, const Box (&boxes)[kClockButtons], ScreenId other);
