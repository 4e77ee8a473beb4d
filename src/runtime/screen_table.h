// The screen table gathered from the subsystems' rows: a screen found by its number, its menu
// command or its key, and the entry points of the screen in view called with its page. The
// close box and the pages of the table screens are handled here, for every screen alike.
#pragma once

#include <cstdint>
#include <span>

#include "model/screens.h"

struct System;
class Surface;

// Every row: the panels first, then the table screens.
std::span<const ScreenRow* const> screen_rows();

// A row and the index of one of its pages.
struct ScreenView {
  const ScreenRow* row = nullptr;
  int page = 0;
};

// The row and page that show `screen`; a null row for a number no row shows.
ScreenView find_screen(int screen);
// The screen shown by a menu command or by a typed character, or -1.
int menu_screen(int menu_id);
int key_screen(int32_t ch);
// The menu text of a command that shows a screen, or null.
const char* screen_menu_text(int menu_id);

// The screen in view (sys.screen.screen_mode). Nothing happens for a number no row shows.
// Full paint: the frame of a table screen, then the screen's own paint.
void screen_paint(System& sys, Surface& s);
// The tick redraw of the changing parts; a full paint for a row without a redraw.
void screen_redraw(System& sys, Surface& s);
void screen_left_press(System& sys);
void screen_right_press(System& sys);
void screen_left_release(System& sys);
// True when the screen keeps the character from the driving keys and the screen switches.
bool screen_key(System& sys);

// Every row's per-tick work, whatever screen is in view.
void screens_tick(System& sys);
