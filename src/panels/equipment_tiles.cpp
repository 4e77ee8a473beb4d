// The track equipment: occupancy lamps with the canton selection they show, uncouplers, canton
// information, passage sensors, occupancy markers, imposed directions, buffer stops, signals
// and the clock.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/surface.h"
#include "model/system.h"
#include "panels/panel_interaction.h"
#include "panels/panel_kit.h"

namespace {

// While a selection is pending, on blink bit 1: the source lamp (colour 20 while the button is
// held), and once it is released every unlit lamp a movement from the source could go to.
int selection_fill(const TileCtx& c, bool lit) {
  const System& sys = c.sys;
  const PanelAction& a = sys.panels.action;
  // Nothing is filled once the selection countdown reaches 0 or while blink bit 1 is clear, so the
  // highlight flashes and then stops by itself.
  if (sys.ticks.panel_countdown[kSelectionCountdown] <= 0 || !blink_bit(sys, 1)) return -1;
  // The source is tested before the lit and canton checks, so the source lamp is highlighted even
  // when it is lit.
  if (c.b.cant == a.source) return a.selection_held ? 20 : rendu(c)[17];
  // While the source button is still held, only the source is marked; lit lamps and tiles without
  // a canton (-1) never get a highlight.
  if (a.selection_held || lit || c.b.cant == -1) return -1;
  // A lamp is offered as a destination when movement_between finds a movement (0 or more) from the
  // source to its canton.
  return movement_between(sys, a.source, c.b.cant) >= 0 ? rendu(c)[17] : -1;
}

// While the result shows, a frame around the source and destination cells: 20 for a split or
// join, 2 for a movement started, 4 on every other paint when nothing was done.
void result_frame(TileCtx& c) {
  const System& sys = c.sys;
  const PanelAction& a = sys.panels.action;
  // A tile without a canton (-1) never gets a frame, even when the action's source or destination
  // is also -1.
  if (sys.ticks.panel_countdown[kResultCountdown] <= 0 || c.b.cant == -1) return;
  // Only the two cells the last action involved are framed; every other lamp is left as drawn.
  if (c.b.cant != a.source && c.b.cant != a.destination) return;
  // Result 2 gives 20 and result 1 gives 2. Any other result gives 4 while blink bit 0 is set and
  // -1 otherwise, and -1 returns without drawing, so the frame flashes.
  const int colour = a.result == 2 ? 20 : a.result == 1 ? 2 : blink_bit(sys, 0) ? 4 : -1;
  if (colour < 0) return;
  c.s.select_line(colour);
  // A fill of -1 is the no-colour value these tiles skip, so the rectangles outline the cell
  // instead of covering the lamp under them.
  c.s.select_fill(-1);
  // Two rectangles one unit apart make the frame two units thick.
  c.s.rectangle(c.x(1), c.y(1), c.x(40), c.y(40));
  c.s.rectangle(c.x(2), c.y(2), c.x(39), c.y(39));
}

}  // namespace

// Paint order matters: rail, then the lamp, then the selection highlight inside it, then the
// result frame, and last the train's state letters on top.
void draw_occupancy_lamp(TileCtx& c) {
  equipment_rail(c);
  const bool vertical = c.tile().vertical;
  // A tile with no canton (-1) is always drawn lit, as if it were detected.
  const bool lit = c.detected || c.isolated || c.b.cant == -1;
  // Vertical lamp spans 12..29 by 6..35 (17 wide, 29 high); horizontal spans 5..36 by 12..29 (31
  // wide, 17 high).
  const int left = vertical ? 12 : 5;
  const int top = vertical ? 6 : 12;
  const int right = vertical ? 29 : 36;
  const int bottom = vertical ? 35 : 29;
  lamp_rect(c, left, top, right, bottom, lit, rendu(c)[32], rendu(c)[33]);
  const int highlight = selection_fill(c, lit);
  if (highlight >= 0)
    c.s.fill_rect(c.x(left + 1), c.y(top + 1), c.x(right - 1), c.y(bottom - 1), highlight);
  result_frame(c);
  // Letters only on a lit lamp that holds a train (train index 0 or more).
  if (!lit || c.train < 0) return;
  const BlockState& bl = c.sys.block;
  const int t = c.train;
  // Only the first true state is shown, in this order: halt flag, bal_state 1, bal_state 2, a
  // non-zero vitmax_lim. When none holds, no letters are drawn.
  const char* letters = bl.halt_flag[t] == 1    ? "HT"
                        : bl.bal_state[t] == 1  ? "RA"
                        : bl.bal_state[t] == 2  ? "BL"
                        : bl.vitmax_lim[t] != 0 ? "VM"
                                                : nullptr;
  if (!letters) return;
  if (vertical) {
    // In the narrow vertical lamp the two letters are stacked, one at y 10 and the second at y 20.
    tile_text(c, 16, 10, std::string_view(letters, 1), 7);
    tile_text(c, 16, 20, std::string_view(letters + 1, 1), 7);
  } else {
    tile_text(c, 10, 15, letters, 7);
  }
}

void draw_uncoupler(TileCtx& c) {
  equipment_rail(c);
  const bool vertical = c.tile().vertical;
  // With V1 on, each hook moves 2 further from the middle of the tile.
  const int gap = var_on(c.sys, c.b.v[0]) ? 4 : 0;
  c.s.select_line(0);
  // Two hooks facing each other across the rail.
  for (int side = -1; side <= 1; side += 2) {
    // d is -4 and +4 when closed, and -6 and +6 when open, from 4 + gap / 2.
    const int d = side * (4 + gap / 2);
    if (vertical) {
      c.s.draw_line(c.x(20 + d), c.y(12), c.x(20 + d), c.y(29));
      // The foot goes 3 units back toward the middle (minus side * 3), so the two hooks face each
      // other.
      c.s.draw_line(c.x(20 + d), c.y(12), c.x(20 + d - side * 3), c.y(12));
    } else {
      c.s.draw_line(c.x(12), c.y(20 + d), c.x(29), c.y(20 + d));
      c.s.draw_line(c.x(12), c.y(20 + d), c.x(12), c.y(20 + d - side * 3));
    }
  }
}

namespace {

// The train's name as two halves, or " tNN" when it is not 8 characters; " PB "/"CAPT" while
// the train has a detection problem, on blink bit 2.
void train_lines(TileCtx& c, int train) {
  // A negative train draws nothing, so a tile without a train keeps its lines empty.
  if (train < 0) return;
  const System& sys = c.sys;
  // pb_capt_t is read only for trains below 16. On blink the warning replaces the name, so the
  // name and warning alternate.
  if (train < 16 && sys.cantons.pb_capt_t[train] && blink_bit(sys, 2)) {
    tile_text(c, 0, 20, " PB ", kDarkBlue);
    tile_text(c, 0, 30, "CAPT", kDarkBlue);
    return;
  }
  const std::string& name = sys.trains.panel_name[train];
  // Only a name of exactly 8 characters is split into two lines of 4, at y 20 and y 30.
  if (name.size() == 8) {
    tile_text(c, 0, 20, std::string_view(name).substr(0, 4), kDarkBlue);
    tile_text(c, 0, 30, std::string_view(name).substr(4, 4), kDarkBlue);
    return;
  }
  char line[16];
  // The number is left-justified in two places: train 5 gives " t5 " and train 12 gives " t12".
  std::snprintf(line, sizeof line, " t%-2d", train);
  tile_text(c, 0, 20, line, kDarkBlue);
}

// The inner square: the canton's fill, rendu 29 for no canton, or red on blink bit 2 while the
// canton has a detection problem (not for an isolated siding).
void inner_square(TileCtx& c) {
  const System& sys = c.sys;
  // Rendu 29 is used only when the tile has neither a canton slot nor a siding; otherwise the
  // tile's own fill is used.
  int inner = c.slot < 0 && c.siding < 0 ? rendu(c)[29] : c.fill;
  // blink & 4 reads blink bit 2 directly. An isolated tile, or one without a slot, never turns
  // colour 4.
  if (!c.isolated && c.slot >= 0 && (sys.panels.blink & 4) && sys.cantons.pb_capt_c[c.slot])
    inner = 4;
  // A fill of -1 paints nothing. The square runs from 2 to kCell - 1, inside the tile's edge.
  if (inner != -1) c.s.fill_rect(c.x(2), c.y(2), c.x(kCell - 1), c.y(kCell - 1), inner);
}

}  // namespace

// The inner square is painted first so the rail, the frame and the text all land on top of it.
void draw_canton_info(TileCtx& c) {
  inner_square(c);
  equipment_rail(c);
  System& sys = c.sys;
  char line[16];
  if (c.relief) draw_frame(sys, c.s, c.x(1), c.y(1), c.x(40), c.y(40), 20, -1);
  // A siding tile shows its label. When isolated it shows the train stored for the siding;
  // otherwise it shows the train on it.
  if (c.siding >= 0) {
    // "%2d" pads the number: siding 3 shows "g 3".
    std::snprintf(line, sizeof line, "g%2d", c.siding);
    tile_text(c, 0, 0, line, kDarkBlue);
    if (c.isolated) {
      const int t = sys.cantons.prev_garage_num_train[c.siding];
      // The stored train is range-checked before it indexes any train table; out of range, only
      // the label remains.
      if (t < 0 || t >= kTrainEntries) return;
      const std::string& name = sys.trains.panel_name[t];
      // The first up to 4 characters go on one line, and the next up to 4 on the line below, only
      // when the name is longer than 4.
      tile_text(c, 0, 20, std::string_view(name).substr(0, std::min<size_t>(4, name.size())),
                kDarkBlue);
      if (name.size() > 4) tile_text(c, 0, 30, std::string_view(name).substr(4, 4), kDarkBlue);
      // A non-zero cons underlines the tile in colour 2.
      if (sys.trains.cons[t] != 0) {
        c.s.select_line(2);
        c.s.draw_line(c.x(2), c.y(39), c.x(38), c.y(39));
      }
      // The swatch takes the train's colour, with 0 as the fallback that or_default supplies.
      c.s.fill_rect(c.x(30), c.y(12), c.x(38), c.y(17), or_default(sys.trains.color[t], 0));
      return;
    }
    train_lines(c, c.train);
    // A siding that is not isolated always gets colour 18 for its swatch.
    c.s.fill_rect(c.x(30), c.y(12), c.x(38), c.y(17), 18);
    return;
  }
  if (c.b.cant != -1) {
    // "%3d" pads the canton: canton 7 shows "C  7".
    std::snprintf(line, sizeof line, "C%3d", c.b.cant);
    tile_text(c, 0, 0, line, kDarkBlue);
  }
  // The reservation letter and speed need a canton slot; without one, only the label is drawn.
  if (c.slot < 0) return;
  const CantonTable& ct = sys.cantons;
  // The first true flag wins: s, then S, then A or a (A when detected), and a space when none is
  // set.
  const char letter = ct.prev_Res2MANU[c.slot]   ? 's'
                      : ct.prev_ResvMANU[c.slot] ? 'S'
                      : ct.prev_ResvAUTO[c.slot] ? (c.detected ? 'A' : 'a')
                                                 : ' ';
  // Each branch gives four characters: speed 12 shows "A+12", -5 shows "A -5", and 0 shows "A  0".
  if (c.speed > 0) {
    std::snprintf(line, sizeof line, "%c+%2d", letter, c.speed);
  } else if (c.speed < 0) {
    std::snprintf(line, sizeof line, "%c%3d", letter, c.speed);
  } else {
    std::snprintf(line, sizeof line, "%c  0", letter);
  }
  tile_text(c, 0, 10, line, kDarkBlue);
  train_lines(c, c.train);
}

// The lamp sits beside the rail, to the right when vertical and below when horizontal, and is lit
// while V1 reads on.
void draw_passage_sensor(TileCtx& c) {
  equipment_rail(c);
  const bool vertical = c.tile().vertical;
  const bool lit = var_on(c.sys, c.b.v[0]);
  if (vertical) {
    lamp_rect(c, 26, 12, 34, 29, lit, rendu(c)[32], rendu(c)[33]);
  } else {
    lamp_rect(c, 12, 26, 29, 34, lit, rendu(c)[32], rendu(c)[33]);
  }
}

void draw_occupancy_marker(TileCtx& c) {
  equipment_rail(c);
  const bool vertical = c.tile().vertical;
  // It uses the same colour pair, rendu 32 and 33, that lamp_rect gets for lit and unlit lamps.
  const int colour = c.detected ? rendu(c)[32] : rendu(c)[33];
  c.s.select_line(colour);
  c.s.select_fill(colour);
  if (vertical) {
    // Vertical: a triangle with its base at x 26 and its point at x 32, beside the rail.
    const int xy[6] = {c.x(26), c.y(14), c.x(26), c.y(26), c.x(32), c.y(20)};
    c.s.polygon(xy, 3);
  } else {
    const int xy[6] = {c.x(14), c.y(32), c.x(26), c.y(32), c.x(20), c.y(26)};
    c.s.polygon(xy, 3);
  }
  // Drawing also writes the detection (1 or 0) to V1 when the tile has a canton, V1 and a slot.
  // The editor preview clears V1 so that painting it writes nothing.
  if (c.b.cant != -1 && c.b.v[0] != -1 && c.slot >= 0)
    tile_var_write(c.sys, c.b.v[0], c.detected ? 1 : 0);
}

void draw_imposed_direction(TileCtx& c) {
  equipment_rail(c);
  const bool vertical = c.tile().vertical;
  // Bit 0 of sens_perm lights the plus triangle and bit 1 the minus one; a tile without a slot
  // shows neither.
  const int perm = c.slot >= 0 ? c.sys.cantons.sens_perm[c.slot] : 0;
  bool plus = perm & 1;
  bool minus = perm & 2;
  // With sens 1 the bits change ends: perm 1 then lights the triangle at the W (or S) end.
  if (c.sens == 1) std::swap(plus, minus);
  // Unlit triangles use colour 18 in relief and 0 otherwise.
  const int dim = c.relief ? 18 : 0;
  // The triangle pointing to the E (or N) end, then the one pointing to the other end.
  auto triangle = [&](bool to_plus, bool lit) {
    const int colour = lit ? 2 : dim;
    c.s.select_line(colour);
    c.s.select_fill(colour);
    int xy[6];
    if (vertical) {
      // Vertical: the plus tip is at y 4 with its base at 12, and the other tip is at y 36 with
      // its base at 28.
      const int tip = to_plus ? 4 : 36, base = to_plus ? 12 : 28;
      const int p[6] = {20, tip, 15, base, 25, base};
      // Even entries are x and odd entries are y, each passed through the tile's own mapping.
      for (int i = 0; i < 6; ++i) xy[i] = i % 2 ? c.y(p[i]) : c.x(p[i]);
    } else {
      const int tip = to_plus ? 36 : 4, base = to_plus ? 28 : 12;
      const int p[6] = {tip, 20, base, 15, base, 25};
      for (int i = 0; i < 6; ++i) xy[i] = i % 2 ? c.y(p[i]) : c.x(p[i]);
    }
    c.s.polygon(xy, 3);
  };
  triangle(true, plus);
  triangle(false, minus);
  // Any lit triangle adds a centre square in colour 2. With none lit, relief shows two bars in
  // colour 17 instead.
  if (plus || minus) {
    c.s.fill_rect(c.x(18), c.y(18), c.x(23), c.y(23), 2);
  } else if (c.relief) {
    c.s.select_line(17);
    c.s.draw_line(c.x(16), c.y(16), c.x(16), c.y(25));
    c.s.draw_line(c.x(24), c.y(16), c.x(24), c.y(25));
  }
}

// Draws its own rail, up to the buffer.
void draw_buffer_stop(TileCtx& c) {
  const bool vertical = c.tile().vertical;
  const TileKind kind = c.tile().kind;
  // The O and N kinds put the buffer at 8, with the rail from 8 to 40. The other kinds put it at
  // 32, with the rail from 0 to 32.
  const bool at_start = kind == TileKind::BufferStopO || kind == TileKind::BufferStopN;
  c.s.select_line(c.look.rail);
  if (vertical) {
    at_start ? rail_line(c, 20, 8, 20, 40) : rail_line(c, 20, 0, 20, 32);
    const int by = at_start ? 8 : 32;
    rail_line(c, 13, by, 27, by);
    track_arrow(c, "N", "S", at_start ? "S" : "N");
  } else {
    at_start ? rail_line(c, 8, 20, 40, 20) : rail_line(c, 0, 20, 32, 20);
    const int bx = at_start ? 8 : 32;
    rail_line(c, bx, 13, bx, 27);
    track_arrow(c, "E", "O", at_start ? "E" : "O");
  }
  int32_t value = 0;
  // The lamp is drawn only when V1 can be read and holds exactly 0 or 1; any other value draws no
  // lamp.
  if (!tile_var(c.sys, c.b.v[0], value) || (value != 0 && value != 1)) return;
  // The 7 by 7 lamp sits past the buffer: horizontal at the start it is at x 2 (bar at 8), at the
  // end at x 33 (bar at 32), always at y 27.
  const int lx = vertical ? 27 : (at_start ? 2 : 33);
  const int ly = vertical ? (at_start ? 2 : 33) : 27;
  lamp_rect(c, lx, ly, lx + 7, ly + 7, value == 1, rendu(c)[32], rendu(c)[33]);
}

// The clock has no rail.
void draw_clock(TileCtx& c) {
  System& sys = c.sys;
  const ClockState& k = sys.clock;
  const bool blink = blink_bit(sys, 2);
  // Blocked, running or not, it blinks its blocked colour and "bloc".
  const bool blocked_shows = k.blocked && blink;
  // Later lines override earlier ones: the default is c[0] or rendu 28. Stopped uses c[1] or 4, a
  // blocked blink uses c[2] or 4, and relief forces 19 over all of them.
  int fill = or_default(c.b.c[0], rendu(c)[28]);
  if (!k.running) fill = or_default(c.b.c[1], 4);
  if (blocked_shows) fill = or_default(c.b.c[2], 4);
  if (c.relief) fill = 19;
  c.s.select_line(0);
  draw_frame(sys, c.s, c.x(1), c.y(1), c.x(40), c.y(40), 0, fill);
  char line[16];
  std::snprintf(line, sizeof line, " J%d ", k.day);
  tile_text(c, 0, 2, line, 0);
  // Hour and minute as four digits: 9:05 shows "0905".
  std::snprintf(line, sizeof line, "%02d%02d", k.hour, k.minute);
  tile_text(c, 0, 14, line, 0);
  // The third line shows "bloc" on blink while blocked and "off" when stopped; otherwise it stays
  // empty.
  if (blocked_shows) {
    tile_text(c, 0, 27, "bloc", 4);
  } else if (!k.running) {
    tile_text(c, 0, 27, "off", 0);
  }
  if (!k.running) return;
  // Running and blocked, the corner square blinks in colour 4. Running freely, the two dots
  // between hour and minute blink in colour 0 and the square stays in colour 2.
  if (k.blocked) {
    if (blink) c.s.fill_rect(c.x(32), c.y(30), c.x(37), c.y(35), 4);
  } else {
    if (blink) {
      c.s.fill_rect(c.x(19), c.y(16), c.x(21), c.y(18), 0);
      c.s.fill_rect(c.x(19), c.y(20), c.x(21), c.y(22), 0);
    }
    c.s.fill_rect(c.x(32), c.y(30), c.x(37), c.y(35), 2);
  }
}

void draw_signal(TileCtx& c) {
  equipment_rail(c);
  System& sys = c.sys;
  // OPT 5 draws a level crossing and returns before the lamp grid is read.
  if (c.b.opt == 5) {
    // A level crossing: both lights red together on blink bit 1 while V1 reads non-zero.
    const int light = var_on(sys, c.b.v[0]) && blink_bit(sys, 1) ? 4 : 18;
    c.s.select_line(0);
    c.s.draw_line(c.x(10), c.y(12), c.x(10), c.y(38));
    c.s.draw_line(c.x(30), c.y(12), c.x(30), c.y(38));
    draw_disc(sys, c.s, c.x(10), c.y(8), 4, -1, light, 0);
    draw_disc(sys, c.s, c.x(30), c.y(8), 4, -1, light, 0);
    return;
  }
  // Two rows sit above the middle and two below it, each 7 units high.
  static constexpr int kRowTop[4] = {3, 9, 25, 31};
  // The box starts inverted (left 40 > right 0), so left > right afterwards means that no lamp was
  // drawn.
  int left = 40, right = 0, top = 40, bottom = 0;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      // TXT is read as 4 rows of 5. Digit n from 1 to 4 places a lamp driven by V(n) and coloured
      // C(n): '3' at row 2, column 1 gives a lamp at x 10, y 25 from v[2].
      const char ch = c.txt[static_cast<size_t>(row * 5 + col)];
      if (ch < '1' || ch > '4') continue;
      const int k = ch - '1';
      int32_t value = 0;
      // Lit only when the variable can be read and holds 1 or more; otherwise the lamp uses colour
      // 18.
      const bool lit = tile_var(sys, c.b.v[k], value) && value >= 1;
      const int colour = lit ? or_default(c.b.c[k], rendu(c)[36]) : 18;
      const int lx = 3 + col * 7;
      const int ly = kRowTop[row];
      c.s.fill_rect(c.x(lx), c.y(ly), c.x(lx + 7), c.y(ly + 7), colour);
      left = std::min(left, lx);
      right = std::max(right, lx + 7);
      top = std::min(top, ly);
      bottom = std::max(bottom, ly + 7);
    }
  }
  // A mast is drawn only for OPT 1 to 4, and only when at least one lamp was placed.
  if (c.b.opt < 1 || c.b.opt > 4 || left > right) return;
  c.s.select_line(0);
  // OPT 1 and 2 use the left edge, 3 and 4 the right edge minus 1. Odd OPT starts at the top and
  // even at the bottom minus 1, then the line runs to kMid.
  const int mx = c.b.opt <= 2 ? left : right - 1;
  const int my = c.b.opt % 2 == 1 ? top : bottom - 1;
  c.s.draw_line(c.x(mx), c.y(my), c.x(mx), c.y(kMid));
}
