// The drawing helpers every tile uses: rails, arrows, frames, discs, lamps, texts and the
// pictograms.
#include "panels/panel_kit.h"

#include <algorithm>
#include <cstdlib>

#include "core/surface.h"
#include "model/system.h"

// Reads bit `bit` of the blink word: blink 6 (binary 110) gives true for bit 1 and false for bit
// 0.
bool blink_bit(const System& sys, int bit) {
  return (sys.panels.blink >> bit) & 1;
}

// -1 means no colour and yields the fallback; 0 and every other value pass through unchanged.
int or_default(int colour, int fallback) {
  return colour == -1 ? fallback : colour;
}

const std::array<int32_t, kRenduSize>& rendu(const TileCtx& c) {
  return c.sys.panels.rendu;
}

// Tile coordinates go through c.x and c.y; a thick look draws three copies one pixel apart,
// shifted in x when the line is steep and in y otherwise.
void rail_line(TileCtx& c, int x1, int y1, int x2, int y2, bool dashed) {
  // The far end is drawn too: the kit's lines stop one pixel short.
  const int ex = x2 + (x2 > x1) - (x2 < x1);
  const int ey = y2 + (y2 > y1) - (y2 < y1);
  const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  const int offsets = c.look.thick ? 3 : 1;
  for (int k = 0; k < offsets; ++k) {
    const int d = offsets == 3 ? k - 1 : 0;
    const int ox = steep ? d : 0;
    const int oy = steep ? 0 : d;
    if (!dashed) {
      c.s.draw_line(c.x(x1 + ox), c.y(y1 + oy), c.x(ex + ox), c.y(ey + oy));
      continue;
    }
    // Four short segments of 4 pixels, 10 apart.
    for (int piece = 0; piece < 4; ++piece) {
      // Pieces run from 3/40 to 7/40 of the unextended span, then 13/40 to 17/40 and so on: a
      // 0..40 run gives 3-7, 13-17, 23-27 and 33-37.
      const int sx = x1 + (x2 - x1) * (piece * 10 + 3) / 40;
      const int sy = y1 + (y2 - y1) * (piece * 10 + 3) / 40;
      const int fx = x1 + (x2 - x1) * (piece * 10 + 7) / 40;
      const int fy = y1 + (y2 - y1) * (piece * 10 + 7) / 40;
      c.s.draw_line(c.x(sx + ox), c.y(sy + oy), c.x(fx + ox), c.y(fy + oy));
    }
  }
}

// Finds the direction by exact string; the first point of each triangle is its tip on the tile
// edge, e.g. "E" tips at 39,20. An unknown direction draws nothing.
void draw_arrow(Surface& s, std::string_view dir, int x, int y) {
  struct Arrow {
    const char* dir;
    int p[6];
  };
  static constexpr Arrow kArrows[8] = {
      {"E", {39, 20, 33, 16, 33, 24}},  {"O", {1, 20, 7, 16, 7, 24}},  {"N", {20, 1, 16, 7, 24, 7}},
      {"S", {20, 39, 16, 33, 24, 33}},  {"NE", {39, 1, 31, 3, 37, 9}}, {"NO", {1, 1, 9, 3, 3, 9}},
      {"SE", {39, 39, 31, 37, 37, 31}}, {"SO", {1, 39, 9, 37, 3, 31}},
  };
  for (const Arrow& a : kArrows) {
    if (dir != a.dir) continue;
    const int xy[6] = {x + a.p[0], y + a.p[1], x + a.p[2], y + a.p[3], x + a.p[4], y + a.p[5]};
    s.polygon(xy, 3);
    return;
  }
}

// Draws nothing when arrows are off, the canton is isolated, the speed is 0 or sens is other than
// 0 or 1. A positive speed with sens 0, or a negative one with sens 1, points to `plus`; a
// non-empty `only` drops any other direction.
void track_arrow(TileCtx& c, std::string_view plus, std::string_view minus, std::string_view only) {
  if (!c.look.arrows || c.isolated || c.speed == 0 || (c.sens != 0 && c.sens != 1)) return;
  const bool to_plus = (c.speed > 0) == (c.sens == 0);
  const std::string_view dir = to_plus ? plus : minus;
  if (!only.empty() && dir != only) return;
  c.s.select_line(c.look.rail);
  c.s.select_fill(c.look.rail);
  draw_arrow(c.s, dir, c.b.x, c.b.y);
}

// The fill goes first so the border lies over it. Without relief the border is a plain rectangle;
// with relief, styles 0 and 1 draw two rings with swapped colours, 10/11 and 20/21 draw one ring,
// -1 draws the plain rectangle and any other style draws none.
void draw_frame(System& sys, Surface& s, int l, int t, int r, int b, int style, int fill) {
  if (fill != -1) s.fill_rect(l, t, r, b, fill);
  if (!sys.general.relief) {
    s.select_fill(-1);
    s.rectangle(l, t, r, b);
    return;
  }
  // Top and left, then bottom and right, outer then inner.
  auto edges = [&](int tl, int br, int inset) {
    s.select_line(tl);
    s.draw_line(l + inset, b - 1 - inset, l + inset, t + inset);
    s.draw_line(l + inset, t + inset, r - inset, t + inset);
    s.select_line(br);
    s.draw_line(l + inset, b - 1 - inset, r - inset, b - 1 - inset);
    s.draw_line(r - 1 - inset, t + inset, r - 1 - inset, b - inset);
  };
  switch (style) {
    case 0:
      edges(7, 16, 0);
      edges(18, 17, 1);
      break;
    case 1:
      edges(16, 7, 0);
      edges(17, 18, 1);
      break;
    case 20:
      edges(7, 17, 0);
      break;
    case 21:
      edges(17, 7, 0);
      break;
    case 10:
      edges(17, 16, 0);
      break;
    case 11:
      edges(16, 17, 0);
      break;
    case -1:
      s.select_fill(-1);
      s.rectangle(l, t, r, b);
      break;
    default:
      break;
  }
}

// The box spans centre - radius to centre + radius + 1, so radius 5 at x 20 gives 15..26. Fill -2
// skips the disc and keeps only the rings, and fill -1 keeps the current fill; pen -1 leaves the
// line at 17 under relief, or as it was otherwise.
void draw_disc(System& sys, Surface& s, int cx, int cy, int radius, int style, int fill, int pen) {
  if (radius <= 0) return;
  const bool relief = sys.general.relief;
  if (relief) s.select_line(17);
  if (pen != -1) s.select_line(pen);
  if (fill != -1 && fill != -2) s.select_fill(fill);
  if (fill != -2) s.ellipse(cx - radius, cy - radius, cx + radius + 1, cy + radius + 1);
  if (!relief) return;
  // A ring: the upper-left half in one colour, the lower-right half in the other.
  auto ring = [&](int r, int upper_left, int lower_right) {
    const int l = cx - r, t = cy - r, rr = cx + r + 1, bb = cy + r + 1;
    s.select_line(upper_left);
    s.arc(l, t, rr, bb, cx + r, cy - r, cx - r, cy + r);
    s.select_line(lower_right);
    s.arc(l, t, rr, bb, cx - r, cy + r, cx + r, cy - r);
  };
  // Styles 0 and 1 add a ring one pixel wider with swapped colours; 10, 11, 20 and 21 draw one
  // ring; any other style draws none.
  switch (style) {
    case 0:
      ring(radius, 18, 17);
      ring(radius + 1, 7, 16);
      break;
    case 1:
      ring(radius, 17, 18);
      ring(radius + 1, 16, 7);
      break;
    case 10:
      ring(radius, 17, 16);
      break;
    case 11:
      ring(radius, 16, 17);
      break;
    case 20:
      ring(radius, 7, 17);
      break;
    case 21:
      ring(radius, 17, 7);
      break;
    default:
      break;
  }
}

// A lit lamp is a style-0 frame filled with `on`. An unlit one is filled with `off` and outlined
// in 17 under relief, or 0 without.
void lamp_rect(TileCtx& c, int l, int t, int r, int b, bool lit, int on, int off) {
  System& sys = c.sys;
  if (lit) {
    c.s.select_line(0);
    draw_frame(sys, c.s, c.x(l), c.y(t), c.x(r), c.y(b), 0, on);
    return;
  }
  c.s.fill_rect(c.x(l), c.y(t), c.x(r), c.y(b), off);
  c.s.select_line(c.relief ? 17 : 0);
  c.s.select_fill(-1);
  c.s.rectangle(c.x(l), c.y(t), c.x(r), c.y(b));
}

// Empty or all-space text draws nothing, since find_first_not_of then returns npos.
void tile_text(TileCtx& c, int dx, int dy, std::string_view text, int colour) {
  if (text.find_first_not_of(' ') == std::string_view::npos) return;
  c.s.select_font(Font::Small);
  c.s.set_text_colour(colour);
  c.s.draw_text(c.x(dx), c.y(dy), text);
}

// The plus direction is passed first: N for a vertical tile, E for a horizontal one.
void equipment_rail(TileCtx& c) {
  const bool vertical = c.tile().vertical;
  c.s.select_line(c.look.rail);
  vertical ? rail_line(c, kMid, 0, kMid, kCell) : rail_line(c, 0, kMid, kCell, kMid);
  vertical ? track_arrow(c, "N", "S") : track_arrow(c, "E", "O");
}

void draw_pictogram(System&, Surface& s, int x, int y, const std::array<int, 4>& colours, int opt) {
  const int p = opt > 100 ? opt - 100 : opt;
  if (p < 1 || p > 29) return;
  auto line = [&](int x1, int y1, int x2, int y2) { s.draw_line(x + x1, y + y1, x + x2, y + y2); };
  auto box = [&](int l, int t, int r, int b) {
    s.select_fill(-1);
    s.rectangle(x + l, y + t, x + r, y + b);
  };
  if (p == 1) {  // loudspeaker
    box(10, 15, 16, 26);
    const int cone[8] = {x + 16, y + 15, x + 24, y + 8, x + 24, y + 33, x + 16, y + 26};
    s.select_fill(-1);
    s.polygon(cone, 4);
    line(28, 14, 31, 11);
    line(28, 20, 33, 20);
    line(28, 26, 31, 29);
  } else if (p == 2) {  // play sign
    const int tri[6] = {x + 13, y + 10, x + 29, y + 20, x + 13, y + 30};
    s.select_fill(-1);
    s.polygon(tri, 3);
  } else if (p == 3 || p == 4) {  // street lamps
    // Lamp 3 has its post at 14, its head at 24 and its box at 20..25; lamp 4 mirrors it with post
    // 26, head 16 and box 16..21.
    const int post = p == 3 ? 14 : 26;
    const int head = p == 3 ? 24 : 16;
    line(post, 36, post, 8);
    line(post, 8, head, 8);
    box(std::min(head, post + (p == 3 ? 6 : -6)), 9, std::max(head, post + (p == 3 ? 6 : -6)) + 1,
        13);
  } else if (p >= 5 && p <= 8) {  // outlined rectangles, whole and half tiles
    static constexpr int kRects[4][4] = {
        {4, 4, 37, 37}, {4, 4, 37, 20}, {4, 20, 37, 37}, {4, 4, 20, 37}};
    const int* r = kRects[p - 5];
    box(r[0], r[1], r[2], r[3]);
  } else if (p >= 9 && p <= 12) {  // hatched rectangles in colour 16
    static constexpr int kRects[4][4] = {
        {4, 4, 37, 37}, {4, 4, 37, 20}, {4, 20, 37, 37}, {4, 4, 20, 37}};
    const int* r = kRects[p - 9];
    s.select_line(16);
    box(r[0], r[1], r[2], r[3]);
    // Diagonals start every 5 pixels along the top edge and stop at the right edge: on the whole
    // tile, k 4 ends at 37,37 and k 29 at 37,12.
    for (int k = r[0]; k < r[2]; k += 5)
      line(k, r[1], std::min(k + (r[3] - r[1]), r[2]), r[1] + std::min(r[3] - r[1], r[2] - k));
  } else if (p >= 13 && p <= 20) {  // house roofs, four orientations and two sizes
    // Depth lifts the apex only in the first two orientations: p 13 draws 2,30 to 20,18 to 38,30.
    const int k = (p - 13) % 4;
    const int depth = p <= 16 ? 12 : 18;
    static constexpr int kRoof[4][6] = {{2, 30, 20, 0, 38, 30},
                                        {2, 10, 20, 0, 38, 10},
                                        {10, 2, 0, 20, 10, 38},
                                        {30, 2, 40, 20, 30, 38}};
    const int* r = kRoof[k];
    line(r[0], r[1], r[2], k < 2 ? r[1] - depth : r[3]);
    line(r[2], k < 2 ? r[1] - depth : r[3], r[4], r[5]);
  } else if (p == 21 || p == 22) {  // houses
    const int base = p == 21 ? 18 : 22;
    box(8, base, 33, 37);
    line(6, base, 20, base - 12);
    line(20, base - 12, 35, base);
    box(17, 28, 24, 37);
  } else if (p >= 23 && p <= 26) {  // locomotives
    // Odd numbers put the cab at the right and even ones at the left; 25 and 26 add a line at y
    // 22.
    const bool right = p % 2 == 1;
    box(6, 16, 35, 29);
    box(right ? 25 : 8, 9, right ? 34 : 17, 16);
    s.select_fill(-1);
    s.ellipse(x + 9, y + 28, x + 16, y + 35);
    s.ellipse(x + 25, y + 28, x + 32, y + 35);
    if (p >= 25) line(6, 22, 35, 22);
  } else if (p == 27 || p == 28) {  // filled rectangles
    s.select_fill(colours[0] == -1 ? 18 : colours[0]);
    if (p == 27) {
      s.rectangle(x + 4, y + 4, x + 37, y + 37);
    } else {
      s.rectangle(x + 4, y + 12, x + 37, y + 29);
    }
  } else if (p == 29) {  // four parts in C1..C4
    // The quarters take colours[0..3], top-left to bottom-right, with -1 giving 18; neighbouring
    // quarters overlap at 20..21.
    static constexpr int kParts[4][4] = {
        {4, 4, 21, 21}, {20, 4, 37, 21}, {4, 20, 21, 37}, {20, 20, 37, 37}};
    for (int k = 0; k < 4; ++k) {
      s.select_fill(colours[static_cast<size_t>(k)] == -1 ? 18 : colours[static_cast<size_t>(k)]);
      s.rectangle(x + kParts[k][0], y + kParts[k][1], x + kParts[k][2], y + kParts[k][3]);
    }
  }
}
