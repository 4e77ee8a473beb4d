// The controls and indicators: push buttons, switches, route buttons, lamps, texts, values,
// screen jumps, servo commands and the multi-function tiles.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/surface.h"
#include "model/system.h"
#include "model/var_bus.h"
#include "panels/panel_interaction.h"
#include "panels/panel_kit.h"

namespace {

constexpr int kLine = 10;  // small font line height

std::string_view txt_line(const TileCtx& c, int line) {
  return std::string_view(c.txt.data() + line * 4, 4);
}

// TXT as 4 lines of 4 characters.
void four_lines(TileCtx& c, int colour) {
  // Lines land at y 0, 10, 20 and 30 within the tile.
  for (int line = 0; line < 4; ++line) tile_text(c, 0, line * kLine, txt_line(c, line), colour);
}

// Buttons, switches, route buttons and lamps show their text so, in dark blue over their
// drawing; the other controls place their text themselves.
void plain_text(TileCtx& c) {
  four_lines(c, kDarkBlue);
}

// The small lamp of a button at the tile's top-left corner.
void small_lamp(TileCtx& c, bool lit, int on = -1) {
  System& sys = c.sys;
  c.s.select_line(0);
  // A lit lamp is drawn raised in `on`, falling back to rendu(c)[38]; an unlit lamp is drawn
  // pressed in rendu(c)[39].
  draw_frame(sys, c.s, c.x(2), c.y(2), c.x(9), c.y(9), lit ? 0 : 1,
             lit ? or_default(on, rendu(c)[38]) : rendu(c)[39]);
}

// Raised when the state is 0, pressed when 1, a plain outline otherwise.
void button_frame(TileCtx& c, int state) {
  c.s.select_line(0);
  // Any other state, such as -1 from a refused bus read, gives style -1.
  const int style = state == 0 ? 0 : state == 1 ? 1 : -1;
  draw_frame(c.sys, c.s, c.x(1), c.y(1), c.x(40), c.y(40), style, -1);
}

void pictogram_and_lamp(TileCtx& c, int state) {
  // opt -1 means the tile has no pictogram.
  if (c.b.opt != -1) {
    c.s.select_line(0);
    draw_pictogram(c.sys, c.s, c.b.x, c.b.y, c.b.c, c.b.opt);
  }
  // opt -1, 0 or anything above 29 still gets the small lamp; pictograms 1 to 29 replace it.
  if (c.b.opt < 1 || c.b.opt > 29) small_lamp(c, state == 1);
}

// A variable's value as the bus reads it: -1 for one the bus refuses.
int bus_value(System& sys, int n) {
  int32_t v = 0;
  // The -1 for a refused read reaches button_frame, which then draws a plain outline.
  return tile_var(sys, n, v) ? v : -1;
}

bool direct_route_start(const System& sys, int v1) {
  // v1 is a variable number: kItiStart0 + 3 gives route 3; numbers outside the route range are not
  // route starts.
  const int n = v1 - kItiStart0;
  if (n < 0 || n >= kRoutes) return false;
  const ItiRecord& r = sys.iti.iti_record[static_cast<size_t>(n)];
  // Mode 0 is the direct route, the one shown blue in the route list.
  return r[ITI_DEFINED] == 1 && r[ITI_MODE] == 0;
}

// A lamp of the lamp tiles: square with relief, plain square or disc.
enum class LampShape { None, Raised, Plain, Disc };

void lamp(TileCtx& c, LampShape shape, int cx, int cy, int half, bool lit, int on, int off) {
  System& sys = c.sys;
  const int colour = lit ? on : off;
  c.s.select_line(0);
  switch (shape) {
    case LampShape::Raised:
      // The +1 on the far edges makes the square 2 * half + 1 pixels wide, centred on (cx, cy).
      draw_frame(sys, c.s, c.x(cx - half), c.y(cy - half), c.x(cx + half + 1), c.y(cy + half + 1),
                 lit ? 0 : 1, colour);
      break;
    case LampShape::Plain:
      c.s.fill_rect(c.x(cx - half), c.y(cy - half), c.x(cx + half + 1), c.y(cy + half + 1), colour);
      break;
    case LampShape::Disc:
      // For a disc, `half` is used as the radius.
      draw_disc(sys, c.s, c.x(cx), c.y(cy), half, lit ? 0 : 1, colour, 0);
      break;
    case LampShape::None:
      break;
  }
}

// Lit when `on_var` reads 1, else blinking on bit 1 while `blink_var` reads non-zero.
bool lit_or_blinking(TileCtx& c, int on_var, int blink_var) {
  int32_t value = 0;
  // Only a read of exactly 1 lights it steadily; a refused read or any other value falls through
  // to the blink test.
  if (tile_var(c.sys, on_var, value) && value == 1) return true;
  return var_on(c.sys, blink_var) && blink_bit(c.sys, 1);
}

// The card and index of a servo command variable srv_cmd_ 0..5 of a card.
bool servo_of(int v1, int& card, int& index) {
  constexpr int kLastIndex = 5;
  const int k = v1 - kSrvCmd0;
  // Servo variables sit 100 apart per card: kSrvCmd0 + 203 gives card 2, index 3, while + 207 is
  // refused because 7 is past index 5.
  if (k < 0 || k / 100 >= kCards || k % 100 > kLastIndex) return false;
  card = k / 100;
  index = k % 100;
  return true;
}

struct MultiList {
  const char* title = "";
  std::array<std::string, 3> lines;
  int count = 0;
  // Only the first 3 lines are kept; later adds are dropped silently.
  void add(const std::string& line) {
    if (count < 3) lines[static_cast<size_t>(count++)] = line;
  }
};

std::string numbered(const char* format, int n) {
  char line[16];
  // snprintf truncates anything longer than 15 characters.
  std::snprintf(line, sizeof line, format, n);
  return line;
}

// The frame looks pressed while the tile is held down.
void draw_multi(TileCtx& c, const MultiList& list, bool lamp_lit, int lamp_colour = -1) {
  // The title starts at x 10, a rule is drawn at y 10, and list lines follow at y 11, 20 and 29.
  tile_text(c, 10, 0, list.title, kDarkBlue);
  c.s.select_line(0);
  c.s.draw_line(c.x(2), c.y(10), c.x(39), c.y(10));
  for (int i = 0; i < list.count; ++i)
    tile_text(c, 0, 11 + i * 9, list.lines[static_cast<size_t>(i)], kDarkBlue);
  c.s.select_line(0);
  // The tile's opt identifies which multi-function tile is held.
  const int style = multi_function_held(c.sys, c.b.opt) ? 1 : 0;
  draw_frame(c.sys, c.s, c.x(1), c.y(1), c.x(40), c.y(40), style, -1);
  small_lamp(c, lamp_lit, lamp_colour);
}

// The cantons of the halt rules in force (the table ends at its first undefined rule).
void add_halts(const System& sys, MultiList& list) {
  for (const HaltRule& r : sys.block.halt) {
    // The scan stops at the first rule with canton -1 or once the list holds 3 lines.
    if (r.canton == -1 || list.count == 3) return;
    if (r.active == 1) list.add(numbered("C%3d", r.canton));
  }
}

// The cantons of the block rules that stop a train.
void add_stopping_blocks(const System& sys, MultiList& list) {
  for (const CantRule& r : sys.block.cant) {
    if (r.canton == -1 || list.count == 3) return;
    // Only rules in state 2 are listed.
    if (r.state == 2) list.add(numbered("C%3d", r.canton));
  }
}

}  // namespace

void draw_push_button(TileCtx& c) {
  System& sys = c.sys;
  int state = -1;
  if (c.b.v[2] != -1) {
    // v[2] is read inverted: 0 gives 1 and 1 gives 0, and a refused read (-1) gives 0, a raised
    // button.
    state = (bus_value(sys, c.b.v[2]) + 1) % 2;
  } else if (c.b.v[1] != -1) {
    state = bus_value(sys, c.b.v[1]);
  }
  // When v[0] is set, it overrides whatever v[1] or v[2] gave.
  if (c.b.v[0] != -1) state = bus_value(sys, c.b.v[0]);
  button_frame(c, state);
  pictogram_and_lamp(c, state);
  plain_text(c);
}

void draw_switch(TileCtx& c) {
  const int state = bus_value(c.sys, c.b.v[0]);
  button_frame(c, state);
  c.s.select_line(0);
  // The line across at y 18 is what sets a switch apart from a push button.
  c.s.draw_line(c.x(1), c.y(18), c.x(40), c.y(18));
  pictogram_and_lamp(c, state);
  plain_text(c);
}

void draw_route_button(TileCtx& c) {
  System& sys = c.sys;
  const auto& v = c.b.v;
  bool lit;
  // With only v[0] set, it lights the button; otherwise v[2] lights it steadily and v[3] makes it
  // blink, and v[0] only serves the direct-route test.
  if (v[1] == -1 && v[2] == -1 && v[3] == -1) {
    lit = var_on(sys, v[0]);
  } else {
    lit = var_on(sys, v[2]) || (var_on(sys, v[3]) && blink_bit(sys, 1));
  }
  // The outer ring has radius 16, in rendu(c)[42] for opt 1 and rendu(c)[43] otherwise.
  draw_disc(sys, c.s, c.x(20), c.y(20), 16, 0, c.b.opt == 1 ? rendu(c)[42] : rendu(c)[43], 0);
  // The start button of a direct route is drawn flat (style -1), since such a route never stays
  // established.
  const int style = direct_route_start(sys, v[0]) ? -1 : lit ? 0 : 1;
  draw_disc(sys, c.s, c.x(20), c.y(20), 12, style, lit ? rendu(c)[40] : rendu(c)[41], 0);
  plain_text(c);
}

void draw_four_lamps(TileCtx& c) {
  System& sys = c.sys;
  const auto& v = c.b.v;
  const int opt = c.b.opt;
  // For any opt outside 0, 1, 2, 10, 11, 12 and below 0, the shape is None, so lamp() draws
  // nothing and only the text shows.
  const LampShape shape = (opt <= 0 || opt == 10)   ? LampShape::Raised
                          : (opt == 1 || opt == 11) ? LampShape::Disc
                          : (opt == 2 || opt == 12) ? LampShape::Plain
                                                    : LampShape::None;
  const bool only_first = v[1] == -1 && v[2] == -1 && v[3] == -1;
  for (int k = 0; k < 4; ++k) {
    // Below opt 10 all four slots are drawn even when unset; from 10 up only set slots are drawn,
    // except slot 0 whenever slots 1 to 3 are all unset.
    const bool drawn = v[k] != -1 || opt < 10 || (k == 0 && only_first);
    if (!drawn) continue;
    const bool lit = var_on(sys, v[k]);
    const int on = or_default(c.b.c[k], rendu(c)[36]);
    // In relief, the off colour is forced to 19 and c.b.c is not consulted.
    const int off = c.relief ? 19 : rendu(c)[37];
    // Lamps are centred at y 5, 15, 25 and 35: a radius of 4 for discs and a half side of 3 for
    // squares.
    lamp(c, shape, 20, 5 + k * 10, shape == LampShape::Disc ? 4 : 3, lit, on, off);
  }
  plain_text(c);
}

void draw_two_lamps(TileCtx& c) {
  const auto& v = c.b.v;
  const int opt = c.b.opt;
  // opt 1 or 11 gives raised squares, 2 or 12 plain squares, and every other value discs.
  const LampShape shape = (opt == 1 || opt == 11)   ? LampShape::Raised
                          : (opt == 2 || opt == 12) ? LampShape::Plain
                                                    : LampShape::Disc;
  const bool first =
      v[0] != -1 || v[1] != -1 || opt < 10 || (v[1] == -1 && v[2] == -1 && v[3] == -1);
  const bool second = v[2] != -1 || v[3] != -1 || opt < 10;
  const int half = shape == LampShape::Disc ? 7 : 6;
  if (first) {
    // The upper lamp at y 10 takes v[0] steady and v[1] blinking, with c[0] and c[1] as on and off
    // colours; the lower lamp at y 30 uses v[2], v[3], c[2] and c[3].
    lamp(c, shape, 20, 10, half, lit_or_blinking(c, v[0], v[1]), or_default(c.b.c[0], rendu(c)[36]),
         or_default(c.b.c[1], rendu(c)[37]));
  }
  if (second) {
    lamp(c, shape, 20, 30, half, lit_or_blinking(c, v[2], v[3]), or_default(c.b.c[2], rendu(c)[36]),
         or_default(c.b.c[3], rendu(c)[37]));
  }
  plain_text(c);
}

void draw_one_lamp(TileCtx& c) {
  struct Shape {
    LampShape shape;
    int cy;
    int half;
  };
  static constexpr Shape kShapes[7] = {
      {LampShape::Disc, 20, 16},  {LampShape::Disc, 20, 8},   {LampShape::Disc, 10, 8},
      {LampShape::Raised, 20, 8}, {LampShape::Raised, 10, 8}, {LampShape::Plain, 20, 8},
      {LampShape::Plain, 10, 8},
  };
  const int opt = c.b.opt;
  // opt -1 selects the large disc of radius 16; opt 0 or anything above 6 draws no lamp, only the
  // text.
  const int index = opt == -1 ? 0 : opt >= 1 && opt <= 6 ? opt : -1;
  if (index >= 0) {
    const Shape& sh = kShapes[index];
    lamp(c, sh.shape, 20, sh.cy, sh.half, lit_or_blinking(c, c.b.v[0], c.b.v[1]),
         or_default(c.b.c[0], rendu(c)[36]), or_default(c.b.c[1], rendu(c)[37]));
  }
  plain_text(c);
}

void draw_text(TileCtx& c) {
  const int opt = c.b.opt;
  if (opt != -1) {
    c.s.select_line(0);
    draw_pictogram(c.sys, c.s, c.b.x, c.b.y, c.b.c, opt);
  }
  // For pictograms 27 to 29, c.b.c goes to the pictogram only, and the text keeps rendu(c)[31].
  const bool c1_is_fill = opt >= 27 && opt <= 29;
  four_lines(c, c1_is_fill ? rendu(c)[31] : or_default(c.b.c[0], rendu(c)[31]));
}

void draw_text_and_value(TileCtx& c) {
  const int text_colour = or_default(c.b.c[0], rendu(c)[31]);
  // Only 3 text lines are drawn; the fourth row at y 30 holds the value.
  for (int line = 0; line < 3; ++line)
    tile_text(c, 0, line * kLine, txt_line(c, line), text_colour);
  int32_t value = 0;
  const bool defined = tile_var(c.sys, c.b.v[0], value);
  char line[16];
  // An unset variable shows "0000", while a refused read shows "  -1".
  if (c.b.v[0] == -1) {
    std::snprintf(line, sizeof line, "0000");
  } else {
    std::snprintf(line, sizeof line, "%4d", defined ? value : -1);
  }
  tile_text(c, 0, 30, line, or_default(c.b.c[2], kDarkBlue));
  if (defined && value >= 0 && value <= 1203) {
    // The bar scales 1024 to the full 38 pixels: value 512 gives 19 pixels, and 1100 gives 40,
    // capped at 38.
    const int length = std::min(38 * value / 1024, 38);
    c.s.fill_rect(c.x(1), c.y(38), c.x(1 + length), c.y(40), or_default(c.b.c[1], kDarkBlue));
  }
}

void draw_screen_jump(TileCtx& c) {
  System& sys = c.sys;
  const int colour = or_default(c.b.c[0], rendu(c)[31]);
  c.s.select_line(0);
  const int shape = c.b.p1;
  // Shapes 3 and 4 in relief draw a framed square with one triangle (4) or two (3); every other
  // case draws the seven-point arrow.
  if (c.relief && (shape == 3 || shape == 4)) {
    draw_frame(sys, c.s, c.x(2), c.y(2), c.x(39), c.y(39), 0, 19);
    c.s.select_fill(0);
    const int head[6] = {c.x(30), c.y(20), c.x(24), c.y(15), c.x(24), c.y(25)};
    c.s.polygon(head, 3);
    if (shape == 3) {
      const int second[6] = {c.x(23), c.y(20), c.x(17), c.y(15), c.x(17), c.y(25)};
      c.s.polygon(second, 3);
    }
  } else {
    // The arrow is filled with 19 only for shapes 1 and 2 in relief, and is left unfilled
    // otherwise.
    c.s.select_fill(c.relief && (shape == 1 || shape == 2) ? 19 : -1);
    const int arrow[14] = {c.x(2),  c.y(12), c.x(26), c.y(12), c.x(26), c.y(4), c.x(38),
                           c.y(20), c.x(26), c.y(36), c.x(26), c.y(28), c.x(2), c.y(28)};
    c.s.polygon(arrow, 7);
  }
  four_lines(c, colour);
  // Shape 2 writes " GO" over the first text line in colour 0.
  if (shape == 2) tile_text(c, 0, 0, " GO", 0);
}

void draw_servo_command(TileCtx& c) {
  System& sys = c.sys;
  tile_text(c, 0, 0, "SRV", kDarkBlue);
  int card = 0;
  int index = 0;
  char line[16];
  const bool servo = servo_of(c.b.v[0], card, index);
  if (servo) {
    // Card 2, index 3 shows as "  23".
    std::snprintf(line, sizeof line, "  %01d%01d", card, index);
  } else {
    std::snprintf(line, sizeof line, "  XY");
  }
  tile_text(c, 0, 10, line, kDarkBlue);
  tile_text(c, 0, 20, std::string_view(c.txt.data() + 8, 4), kDarkBlue);
  tile_text(c, 0, 30, std::string_view(c.txt.data() + 12, 4), kDarkBlue);
  int32_t position = 0;
  const bool has_position = servo && tile_var(sys, servo_position_var(c.b.v[0]), position);
  if (has_position && position >= 0) {
    // A negative position draws no bar; otherwise 36 * position / 1024 is capped at 36 pixels.
    c.s.fill_rect(c.x(2), c.y(37), c.x(2 + std::min(36 * position / 1024, 36)), c.y(39), kDarkBlue);
  }
  const int p1 = c.b.p1;
  const int p2 = c.b.p2;
  // go_to means only p2 is given, a single target position.
  const bool go_to = p1 == -1 && p2 != -1;
  bool reached = false;
  if (has_position) {
    if (p2 == -1) {
      // With no p2, the servo has reached its goal when its position equals the command variable's
      // current value.
      reached = position == bus_value(sys, c.b.v[0]);
    } else if (p1 != -1) {
      reached = position == p1 || position == p2;
    } else {
      reached = position == p2;
    }
  }
  c.s.select_line(0);
  // A go-to tile stays raised until the target is reached; the others are raised once it is
  // reached.
  const bool raised = go_to ? !reached : reached;
  draw_frame(sys, c.s, c.x(1), c.y(1), c.x(40), c.y(40), raised ? 0 : 1, -1);
  small_lamp(c, reached);
}

void draw_multi_function(TileCtx& c) {
  System& sys = c.sys;
  MultiList list;
  const bool blink2 = blink_bit(sys, 2);
  switch (c.b.opt) {
    case 1:
      list.title = "DPL";
      // These are the first three movements with a non-zero state, in number order.
      for (int n = 0; n < kMovements && list.count < 3; ++n)
        if (sys.depl.depl_record[static_cast<size_t>(n)][DEPL_STATE] != 0)
          list.add(numbered("D%3d", n));
      draw_multi(c, list, list.count > 0 && blink2);
      return;
    case 2:
      list.title = "ITI";
      for (int n = 0; n < kRoutes && list.count < 3; ++n)
        if (sys.iti.iti_record[static_cast<size_t>(n)][ITI_STATE] != 0)
          list.add(numbered("I%3d", n));
      draw_multi(c, list, list.count > 0 && blink2);
      return;
    case 3: {
      list.title = "AFF";
      int lost_train = -1;
      int orphan = -1;
      // On success, this fills the train index and the orphan canton slot.
      const bool armed = lost_train_candidate(sys, lost_train, orphan);
      if (armed) {
        const std::string& name = sys.trains.panel_name[lost_train];
        // The panel name is split over two lines of 4 characters each; a short name leaves the
        // second line empty.
        list.add(name.substr(0, std::min<size_t>(4, name.size())));
        list.add(name.size() > 4 ? name.substr(4, 4) : "");
        const int canton = canton_number(orphan);
        // Canton 123 becomes "C1" + "23" = "C123"; canton 45 becomes "C 45".
        list.add(canton >= 100 ? numbered("C%1d", canton / 100) + numbered("%2d", canton % 100)
                               : numbered("C %2d", canton));
      }
      draw_multi(c, list, armed && blink2, 4);
      return;
    }
    case 4: {
      list.title = "STP";
      const bool on = sys.ticks.arret_urg_state == 1;
      // The red fill goes down before the list, so the title and frame draw over it.
      if (on && blink2) c.s.fill_rect(c.x(1), c.y(1), c.x(40), c.y(40), 4);
      if (on) list.add("STOP");
      draw_multi(c, list, on, 4);
      return;
    }
    case 5:
    case 6:
    case 56: {
      const int opt = c.b.opt;
      list.title = opt == 5 ? "HLT" : opt == 6 ? "BLC" : "B-H";
      if (opt != 6) add_halts(sys, list);
      if (opt != 5) add_stopping_blocks(sys, list);
      const bool any = list.count > 0;
      // HLT follows the halt inhibit, while BLC and B-H follow the block inhibit.
      const bool inhibited = opt == 5 ? sys.block.halt_inhibit == 1 : sys.block.block_inhibit == 1;
      if (inhibited) {
        // The list is written, then hidden: only the title and "INHB" remain.
        c.s.fill_rect(c.x(1), c.y(1), c.x(40), c.y(40), 10);
        // "INHB" appears only when some rule was found, and the lamp still follows `any`.
        list.count = 0;
        if (any) {
          list.add("");
          list.add("INHB");
        }
      }
      draw_multi(c, list, any);
      return;
    }
    case 7: {
      list.title = "CMD";
      // The empty frame is drawn first so the speed bars land on top of it.
      draw_multi(c, list, false);
      // Red together on blink bit 0 while the emergency stop is on.
      const int colour = sys.ticks.arret_urg_state == 1 && blink_bit(sys, 0) ? 4 : 18;
      int bars = 0;
      // At most five trains whose commanded speed exceeds 5 either way get a bar, taken in table
      // order.
      for (int t = 0; t < kTrainEntries && bars < 5; ++t) {
        const int speed = std::abs(sys.trains.cmd_speed[t]);
        if (speed <= 5) continue;
        // Speed 65 gives 24 pixels, and 100 gives 36, capped at 28; bars are 5 pixels wide and 6
        // apart, starting at x 5.
        const int height = std::min(24 * speed / 65, 28);
        c.s.fill_rect(c.x(5 + bars * 6), c.y(38 - height), c.x(10 + bars * 6), c.y(38), colour);
        ++bars;
      }
      return;
    }
    case 8:
      list.title = "INV";
      for (int s = 0; s < kCantons && list.count < 3; ++s) {
        const CantonTable& ct = sys.cantons;
        // A canton is listed when either manual reservation is set together with Inverse, shown by
        // its canton number.
        if ((ct.ResvMANU[s] || ct.Res2MANU[s]) && ct.Inverse[s])
          list.add(numbered("V%3d", canton_number(s)));
      }
      draw_multi(c, list, list.count > 0);
      return;
    default:
      // Any other opt draws an untitled, empty tile with its lamp off.
      draw_multi(c, list, false);
      return;
  }
}
