// The panel renderer: canton states and train colours, cell grounds, canton boundary dots, and
// each tile drawn in its cell of the grid by its kind.
#include "panels/panel_render.h"

#include <algorithm>

#include "core/surface.h"
#include "model/system.h"
#include "model/var_bus.h"
#include "panels/panel_kit.h"
#include "panels/panel_overlay.h"

namespace {

// ---- Canton state --------------------------------------------------------------------------

// The state row of rendu for a canton (start-of-tick copies of the reservations).
int state_row(const System& sys, int slot, bool detected) {
  // Picks the group of four rendu entries (rail, fill, thick, arrows) for the canton, automatic
  // reservation first, then manual, then the second manual one: reserved automatically and
  // detected gives row 5, entries 20..23.
  const CantonTable& c = sys.cantons;
  if (c.prev_ResvAUTO[slot]) return detected ? 5 : 4;
  if (c.prev_ResvMANU[slot]) return 3;
  if (c.prev_Res2MANU[slot]) return 2;
  return detected ? 1 : 0;
}

int train_colour(const System& sys, int train) {
  return train >= 0 && train < kTrainEntries ? sys.trains.color[train] : -1;
}

// The canton of a tile: CANT 0..315, or the associated canton of siding CANT - 1000.
void locate_canton(TileCtx& c) {
  const System& sys = c.sys;
  int cant = c.b.cant;
  // CANT 1000 up to 1000 + kSidings - 1 names a siding; its associated canton supplies the slot
  // and state.
  if (cant >= 1000 && cant < 1000 + kSidings) {
    c.siding = cant - 1000;
    c.isolated = sys.garage.state_lock[c.siding] == 1;
    cant = sys.cantons.prev_garage_ass_canton[c.siding];
  }
  c.slot = canton_slot(cant);
  // With no slot, detected, train and speed keep their defaults (false, -1, 0).
  if (c.slot < 0) return;
  c.detected = sys.io.det[c.slot] == 1;
  c.train = sys.cantons.prev_num_train[c.slot];
  if (c.train < 0 || c.train >= kTrainEntries) c.train = -1;
  c.speed = sys.cantons.Vitesse[c.slot];
}

// The train parked in the tile's siding.
int parked_train(const TileCtx& c) {
  // Only reached for isolated tiles, and isolated is only set where the siding index was set.
  const int t = c.sys.cantons.prev_garage_num_train[c.siding];
  return t >= 0 && t < kTrainEntries ? t : -1;
}

// ---- Cell background -----------------------------------------------------------------------

int background(const System& sys) {
  return sys.general.relief ? 19 : sys.panels.rendu[28];
}
int grid_colour(const System& sys) {
  return sys.general.relief ? 35 : sys.panels.rendu[30];
}

void draw_background(System& sys, Surface& s, const TileArgs& b, bool overlay_open) {
  // With an overlay open, each tile paints just its own square, since hidden cells are skipped.
  // Otherwise the tile at (0, 0) paints the whole ground and grid once, and paint_panel draws that
  // tile first.
  if (overlay_open) {
    s.fill_rect(b.x, b.y, b.x + kCell + 1, b.y + kCell + 1, background(sys));
    return;
  }
  if (b.x != 0 || b.y != 0) return;
  s.fill_rect(0, 0, kMaxDrawWidth, kMaxDrawHeight, background(sys));
  s.select_line(grid_colour(sys));
  for (int i = 0; i <= kTcoColumns; ++i) s.draw_line(i * kCell, 0, i * kCell, kMaxDrawHeight + 1);
  for (int j = 0; j <= kTcoRows; ++j) s.draw_line(0, j * kCell, kMaxDrawWidth + 1, j * kCell);
}

// The cell fill of a tile coloured by its canton.
void fill_cell(TileCtx& c) {
  System& sys = c.sys;
  int fill = c.look.fill;
  // An isolated siding fills with rendu[25], resolved through the canton's train, or 19 in relief.
  if (c.isolated) {
    fill = c.relief ? 19 : resolve_colour(sys, sys.panels.rendu[25], c.train, c.slot);
  }
  if (c.palette) fill = 7;
  c.fill = fill;
  // No paint when there is no fill or it equals the ground already drawn, but c.fill still keeps
  // the value for the tile's own drawing.
  if (fill != -1 && fill != background(sys)) {
    c.s.fill_rect(c.x(0), c.y(0), c.x(kCell + 1), c.y(kCell + 1), fill);
  }
}

// Tiles coloured by the state of their canton or siding.
bool canton_ground(const TileDescriptor& t) {
  return t.family == TileFamily::Track || t.family == TileFamily::Turnout ||
         t.family == TileFamily::Equipment;
}

// ---- Canton boundary dots ------------------------------------------------------------------

// A neighbour on the other side of a point where track leaves belongs to another canton.
bool other_canton(const TcoCell& here_side, const TcoCell& neighbour) {
  // No dot when the neighbour has no canton or the same one, nor when it is track whose P2 names
  // this tile's canton.
  const int mine = here_side.f[CELL_CANT];
  const int theirs = neighbour.f[CELL_CANT];
  if (theirs == -1 || theirs == mine) return false;
  return !(tile_of(neighbour).family == TileFamily::Track && neighbour.f[CELL_P2] == mine);
}

bool exits_by(const TcoCell& c, TileExit exit) {
  return (tile_of(c).exits & exit) != 0;
}

void dot(Surface& s, int x, int y) {
  s.select_line(0);
  s.select_fill(0);
  s.ellipse(x - 3, y - 3, x + 4, y + 4);
}

// Each cell looks only west, north and north-west, so each shared boundary is tested once. The
// last test catches a diagonal leaving the cell above by its south-west corner toward the left
// neighbour, which meets this cell's top-left corner.
void boundary_dots(System& sys, Surface& s, int panel, int x, int y) {
  const PanelState& ps = sys.panels;
  const TcoCell& here = ps.cell(panel, x, y);
  const int px = x * kCell;
  const int py = y * kCell;
  if (x > 0 && exits_by(here, kExitO) && other_canton(here, ps.cell(panel, x - 1, y))) {
    dot(s, px, py + kMid);
  }
  if (y > 0 && exits_by(here, kExitN) && other_canton(here, ps.cell(panel, x, y - 1))) {
    dot(s, px + kMid, py);
  }
  if (x > 0 && y > 0 && exits_by(here, kExitNO) &&
      other_canton(here, ps.cell(panel, x - 1, y - 1))) {
    dot(s, px, py);
  }
  if (x > 0 && y > 0) {
    const TcoCell& above = ps.cell(panel, x, y - 1);
    if (exits_by(above, kExitSO) && other_canton(above, ps.cell(panel, x - 1, y))) dot(s, px, py);
  }
}

}  // namespace

// ---- Shared helpers ----------------------------------------------------------------------

bool tile_var(System& sys, int n, int32_t& value) {
  if (n == -1) return false;
  if (var_readable(sys, n)) {
    value = var_read(sys, n);
    return true;
  }
  // insert is true only the first time n is refused; var_read is then called just for the error it
  // logs.
  if (sys.panels.refused_read.insert(n).second) var_read(sys, n);  // logs Erreur4 once
  return false;
}

bool var_on(System& sys, int n) {
  int32_t v = 0;
  return tile_var(sys, n, v) && v != 0;
}

void tile_var_write(System& sys, int n, int value) {
  // Once var_write returns a negative result, later writes to that variable are skipped for the
  // rest of the run.
  if (n == -1 || sys.panels.refused_write.contains(n)) return;
  if (var_write(sys, n, value) < 0) sys.panels.refused_write.insert(n);
}

int resolve_colour(System& sys, int value, int train, int slot) {
  // 24 takes the train's colour and stays 24 with no train; 25 takes the canton's colour and stays
  // 25 with no slot.
  if (value == 24) {
    const int colour = train_colour(sys, train);
    return train >= 0 ? colour : 24;
  }
  if (value == 25) return slot >= 0 ? sys.panels.cant_color[slot] : 25;
  return value;
}

TrackLook canton_look(TileCtx& c) {
  System& sys = c.sys;
  const auto& rendu = sys.panels.rendu;
  TrackLook look;
  // Without a canton the rail uses pen 0, the shapes rendu[29], and there is no cell fill.
  if (c.slot < 0) {
    look.rail = 0;
    look.shape_brush = rendu[29];
    return look;
  }
  const int row = state_row(sys, c.slot, c.detected);
  // With the defaults, row 3 reads entries 12..15 (24, 7, 1, 1): the train's colour as rail, fill
  // 7, thick, arrows on.
  look.rail = resolve_colour(sys, rendu[row * 4], c.train, c.slot);
  look.fill = resolve_colour(sys, rendu[row * 4 + 1], c.train, c.slot);
  // In relief, a free canton and an occupied manual one get fill 19.
  if (c.relief && (row == 0 || row == 3)) look.fill = 19;
  look.thick = rendu[row * 4 + 2] == 1;
  look.arrows = rendu[row * 4 + 3] == 1;
  look.shape_brush = look.fill;
  // An isolated siding keeps the state's fill but takes its rail colour from rendu[24] with the
  // parked train, its thickness from rendu[26], and shows no arrows.
  if (c.isolated) {
    look.rail = resolve_colour(sys, rendu[24], parked_train(c), c.slot);
    look.thick = rendu[26] == 1;
    look.arrows = false;
  }
  return look;
}

TileArgs cell_tile(const TcoCell& cell, int x, int y) {
  const auto& f = cell.f;
  TileArgs b(tile_of(cell));
  b.x = x;
  b.y = y;
  b.text = std::string_view(cell.txt.data(), kCellText);
  b.cant = f[CELL_CANT];
  b.p1 = f[CELL_P1];
  b.p2 = f[CELL_P2];
  for (int i = 0; i < 4; ++i) {
    b.v[static_cast<size_t>(i)] = f[CELL_V1 + i];
    b.c[static_cast<size_t>(i)] = f[CELL_C1 + i];
  }
  b.opt = f[CELL_OPT];
  b.sens = f[CELL_SENS];
  return b;
}

void draw_tile(System& sys, Surface& s, const TileArgs& given, bool overlay_open) {
  // A CANT of 1000 or more that names no siding is no canton.
  TileArgs b = given;
  if (b.cant >= kSidingCanton + kSidings) b.cant = -1;
  draw_background(sys, s, b, overlay_open);
  TileCtx c(sys, s, b);
  // The text is padded with blanks to 20 characters: "AB" copies 2 characters and leaves 18
  // blanks.
  c.txt.fill(' ');
  c.txt[kCellText] = '\0';
  b.text.substr(0, kCellText).copy(c.txt.data(), std::min<size_t>(b.text.size(), kCellText));
  c.relief = sys.general.relief;
  // A sens of -10 marks the palette; the tile then sees sens -1.
  c.palette = b.sens == -10;
  c.sens = c.palette ? -1 : b.sens;
  // Only track, turnout and equipment tiles read canton state; the others keep slot -1 and the
  // default look.
  if (canton_ground(*b.tile)) {
    locate_canton(c);
    c.look = canton_look(c);
    fill_cell(c);
  }
  // A kind with no draw function shows only its ground.
  if (b.tile->draw) b.tile->draw(c);
}

void paint_panel(System& sys, Surface& s, int panel) {
  if (panel < 0 || panel >= kTcoPanels) return;
  // The blink counter moves once a paint, so blink_bit changes from one paint to the next.
  ++sys.panels.blink;
  // Last column and row indices, both inclusive: a surface 10.5 cells wide draws columns 0..10,
  // the last one in part.
  const int columns = std::min(kTcoColumns - 1, s.width() / kCell);
  const int rows = std::min(kTcoRows - 1, s.height() / kCell);
  const char overlay = sys.screen.panel_mode;
  const bool open = overlay_open(sys);
  for (int x = 0; x <= columns; ++x) {
    for (int y = 0; y <= rows; ++y) {
      // A hidden cell gets neither its tile nor its boundary dots.
      if (overlay_hides_cell(overlay, x, y)) continue;
      draw_tile(sys, s, cell_tile(sys.panels.cell(panel, x, y), x * kCell, y * kCell), open);
      boundary_dots(sys, s, panel, x, y);
    }
  }
  paint_overlay(sys, s);
}
