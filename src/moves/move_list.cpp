// The lists' shared drawing and hit-tests: rows, columns, cells, row colours and legends.
#include "moves/move_list.h"

#include "core/surface.h"
#include "core/text.h"

namespace {

// Colours are palette indices handed straight to the surface; white is both the list background
// and the ground of a row with no colour.
constexpr int kWhite = 7, kBlack = 0;
// Rows start 18 pixels apart, so row 2 of a list whose top is 38 starts at y 74.
constexpr int kRowPitch = 18;
constexpr int kGroundHeight = 17;  // a white line parts two coloured rows
constexpr int kScreenRight = 798;

}  // namespace

int row_top(const RowList& list, int row) {
  return list.top + row * kRowPitch;
}

int row_at(const RowList& list, int y) {
  // This early return is needed because integer division rounds toward zero: y = top - 5 would
  // otherwise give row 0.
  if (y < list.top) return -1;
  const int row = (y - list.top) / kRowPitch;
  return row < list.rows ? row : -1;
}

// Ranges are half-open, so where two columns meet edge to edge the shared pixel belongs to the
// right-hand one; the first match wins.
int column_at(std::span<const Column> columns, int x) {
  for (size_t c = 0; c < columns.size(); ++c) {
    if (x >= columns[c].x && x < columns[c].x + columns[c].width) return static_cast<int>(c);
  }
  return -1;
}

void clear_list(Surface& s, const CopyRect& area) {
  s.fill_rect(area.x, area.y, area.x + area.w, area.y + area.h, kWhite);
  s.select_font(Font::Text);
}

void draw_heads(Surface& s, std::span<const Column> columns, int y) {
  s.set_text_colour(kBlack);
  for (const Column& c : columns) s.draw_text_fit(c.x, y, c.head, c.width - 2);
}

void row_ground(Surface& s, const CopyRect& area, const RowList& list, int row, int colour) {
  const int y = row_top(list, row);
  s.fill_rect(area.x, y, area.x + area.w, y + kGroundHeight, colour);
}

void cell(Surface& s, const Column& c, int y, const std::string& text) {
  // Text sits one pixel below the row top and stops 2 pixels short of the column's right edge.
  s.draw_text_fit(c.x, y + 1, text, c.width - 2);
}

void cell_if_set(Surface& s, const Column& c, int y, const char* f, int32_t value) {
  // A value of 0 leaves the cell blank, so idle counters do not clutter the list.
  if (value != 0) cell(s, c, y, format(f, value));
}

void colour_legend(Surface& s, int y, int colour, const char* text) {
  // The swatch runs from x 2 to 40 and is one pixel shorter than a row ground.
  s.fill_rect(2, y, 40, y + kGroundHeight - 1, colour);
  s.set_text_colour(kBlack);
  s.draw_text_fit(50, y, text, kScreenRight - 50);
}

void legend_lines(Surface& s, int y, std::span<const char* const> lines, int pitch) {
  s.set_text_colour(kBlack);
  for (const char* line : lines) {
    s.draw_text_fit(2, y, line, kScreenRight - 4);
    y += pitch;
  }
}
