// What the renderer and the tiles share while one tile is drawn: the tile's fields, the state
// of its canton or siding, the helpers (rails, arrows, frames, discs, lamps, texts, pictograms,
// variables), and the drawing of each kind, one file per family.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "panels/panel_render.h"

struct System;
class Surface;

// ---- Cell geometry -------------------------------------------------------------------------

constexpr int kCell = kCellPixels;
constexpr int kMid = kCell / 2;

// A point of a cell from its top-left corner: the middles of the edges O, E, N, S, the centre
// C, and the corners.
struct Point {
  int x, y;
};
constexpr Point kO{0, kMid}, kE{kCell, kMid}, kN{kMid, 0}, kS{kMid, kCell}, kC{kMid, kMid};
constexpr Point kNE{kCell, 0}, kNO{0, 0}, kSE{kCell, kCell}, kSO{0, kCell};

// A family's drawing table lists its kinds in order from the first: a row is found by its
// kind at once, and a table out of order stops the build.
template <typename Row, size_t N>
constexpr bool kinds_in_order(const Row (&rows)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (static_cast<size_t>(rows[i].kind) != static_cast<size_t>(rows[0].kind) + i) return false;
  return true;
}
// The row of `kind`, or null when the table has none.
template <typename Row, size_t N>
const Row* row_of_kind(const Row (&rows)[N], TileKind kind) {
  const size_t i = static_cast<size_t>(kind) - static_cast<size_t>(rows[0].kind);
  return i < N ? &rows[i] : nullptr;
}

// The colouring of a tile's track by the state of its canton.
struct TrackLook {
  int rail = 0;          // pen
  int fill = -1;         // cell fill, -1 none
  int shape_brush = -1;  // brush of the shapes the tile fills (rendu 29 for no canton)
  bool thick = false;
  bool arrows = false;
};

struct TileCtx {
  TileCtx(System& system, Surface& surface, const TileArgs& args)
      : sys(system), s(surface), b(args) {}

  System& sys;
  Surface& s;
  const TileArgs& b;
  std::array<char, kCellText + 1> txt{};  // the text, blank-padded to 20
  bool relief = false;
  bool palette = false;
  int sens = -1;    // S+ (-1 in palette mode)
  int slot = -1;    // slot of the colouring canton, -1 none
  int siding = -1;  // siding named by CANT 1000..1031
  bool isolated = false;
  TrackLook look;
  int fill = -1;  // the cell's fill, before it is compared with the background
  int speed = 0;  // raw speed of the canton
  bool detected = false;
  int train = -1;  // train on the canton (start-of-tick copy)

  const TileDescriptor& tile() const { return *b.tile; }
  int x(int dx) const { return b.x + dx; }
  int y(int dy) const { return b.y + dy; }
};

// ---- Shared state readers ----------------------------------------------------------------

constexpr int kDarkBlue = 21;  // the colour of the tiles' own texts

// Bit `bit` of the blink counter.
bool blink_bit(const System& sys, int bit);
// A colour field, or `fallback` when it is -1.
int or_default(int colour, int fallback);
const std::array<int32_t, kRenduSize>& rendu(const TileCtx& c);

// The value of a tile's variable; false when the variable is -1 or refused by the bus (the
// refusal is logged once a run).
bool tile_var(System& sys, int n, int32_t& value);
// Lit when the variable is defined, accepted and not 0.
bool var_on(System& sys, int n);
// Writes a tile's variable; a refusal is logged once a run.
void tile_var_write(System& sys, int n, int value);
// Colour index 24 (the train's) or 25 (the canton's) of a rendu entry, resolved.
int resolve_colour(System& sys, int value, int train, int slot);
// The colouring of a track by the canton state the context holds (panel_render.cpp).
TrackLook canton_look(TileCtx& c);

// ---- Drawing helpers (panel_kit.cpp) -------------------------------------------------------

// One straight stretch of track in cell coordinates: thick draws it three times.
void rail_line(TileCtx& c, int x1, int y1, int x2, int y2, bool dashed = false);
// A filled triangle touching an edge ("E", "O", "N", "S") or a corner ("NE" ...).
void draw_arrow(Surface& s, std::string_view dir, int x, int y);
// The arrow of a track whose plus end is `plus` and other end `minus`; with `only`, just that
// one when the canton runs that way.
void track_arrow(TileCtx& c, std::string_view plus, std::string_view minus,
                 std::string_view only = {});
void draw_frame(System& sys, Surface& s, int l, int t, int r, int b, int style, int fill);
void draw_disc(System& sys, Surface& s, int cx, int cy, int radius, int style, int fill, int pen);
void draw_pictogram(System& sys, Surface& s, int x, int y, const std::array<int, 4>& colours,
                    int opt);
// A lamp rectangle: lit raised in `on`, unlit in `off` with a plain outline (grey in relief).
void lamp_rect(TileCtx& c, int l, int t, int r, int b, bool lit, int on, int off);
// Text in the small font at cell coordinates; a text of blanks only draws nothing.
void tile_text(TileCtx& c, int dx, int dy, std::string_view text, int colour);
// The rail of track equipment, O-E or N-S as the tile runs.
void equipment_rail(TileCtx& c);

// ---- Track elements and turnouts (track_tiles.cpp, turnout_tiles.cpp) ------------------------

void draw_track(TileCtx& c);
void draw_turnout(TileCtx& c);

// ---- Track equipment (equipment_tiles.cpp) ---------------------------------------------------

void draw_occupancy_lamp(TileCtx& c);
void draw_uncoupler(TileCtx& c);
void draw_canton_info(TileCtx& c);
void draw_passage_sensor(TileCtx& c);
void draw_occupancy_marker(TileCtx& c);
void draw_imposed_direction(TileCtx& c);
void draw_buffer_stop(TileCtx& c);
void draw_signal(TileCtx& c);
void draw_clock(TileCtx& c);

// ---- Controls and indicators (control_tiles.cpp) ---------------------------------------------

void draw_push_button(TileCtx& c);
void draw_switch(TileCtx& c);
void draw_route_button(TileCtx& c);
void draw_four_lamps(TileCtx& c);
void draw_text(TileCtx& c);
void draw_two_lamps(TileCtx& c);
void draw_one_lamp(TileCtx& c);
void draw_screen_jump(TileCtx& c);
void draw_servo_command(TileCtx& c);
void draw_text_and_value(TileCtx& c);
void draw_multi_function(TileCtx& c);
