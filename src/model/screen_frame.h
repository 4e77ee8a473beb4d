// What every table screen shares: the white area, the title line with "(QUITTER = ESC)", the
// close box, and the "CLIC-DROIT" legend box that turns the page.
#pragma once

#include <string_view>

#include "model/screens.h"

class Surface;

constexpr int kScreenHeight = 700;
constexpr int kCloseBoxSize = 13;
constexpr int kLegendBoxWidth = 97;
constexpr int kLegendBoxHeight = 19;

// Full paint of the frame of a row's page: white area, text font, title, "(QUITTER = ESC)",
// close box.
void frame_paint(Surface& s, const ScreenRow& row, int page);
void draw_close_box(Surface& s, int left, int top);
// The legend box at the left edge, at `top`; its text begins with "CLIC-DROIT".
void draw_legend_box(Surface& s, int top, std::string_view text);

// On a drawing area `area_width` wide (the close box keeps to its right edge).
bool in_close_box(const ScreenRow& row, int area_width, int x, int y);
bool in_legend_box(int top, int x, int y);
