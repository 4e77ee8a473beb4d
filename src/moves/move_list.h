// What the movement, route and siding lists share: columns that also decide where a press
// falls, rows 18 pixels apart filling the screen's redraw rectangle, cells, row colours and the
// legend lines under the list.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/screens.h"

class Surface;

// A column: its title, where it starts and how wide it is.
struct Column {
  const char* head;
  int x, width;
};

// The rows of a page, from `top`.
struct RowList {
  int top;
  int rows;
};

int row_top(const RowList& list, int row);
// The row under y, or -1.
int row_at(const RowList& list, int y);
// The column under x, or -1.
int column_at(std::span<const Column> columns, int x);

// The tick redraw starts here: the list's rectangle in white, the text font.
void clear_list(Surface& s, const CopyRect& area);
void draw_heads(Surface& s, std::span<const Column> columns, int y);
// A row's ground across the list's rectangle; a white line parts two coloured rows.
void row_ground(Surface& s, const CopyRect& area, const RowList& list, int row, int colour);
void cell(Surface& s, const Column& c, int y, const std::string& text);
// A value shown only where it is not 0.
void cell_if_set(Surface& s, const Column& c, int y, const char* f, int32_t value);
// A legend line with the row colour it explains drawn before it.
void colour_legend(Surface& s, int y, int colour, const char* text);
void legend_lines(Surface& s, int y, std::span<const char* const> lines, int pitch);
