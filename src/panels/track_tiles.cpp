// The track elements: straight, diagonal, curved and bent tracks, the dashed ends, a secondary
// track coloured by its own canton, bridges and pictograms.
#include <cmath>

#include "core/surface.h"
#include "model/system.h"
#include "panels/panel_kit.h"

namespace {

// How a track runs: one straight stretch (a to b), two through the centre (a, b then b, c), a
// quarter curve (a to b about the corner c), three dashes and a solid end, or nothing.
enum class Stroke { None, Straight, Bent, Curve, DashedEnd };

// A track element's shape, its two ends for the arrows, whether it may be drawn dashed and
// whether it takes a pictogram.
struct TrackShape {
  TileKind kind;
  Stroke stroke;
  Point p[3];
  const char* plus;
  const char* minus;
  bool dashable;
  bool pictogram;
};

// In the order of the kinds.
constexpr TrackShape kTrackShapes[] = {
    {TileKind::StraightOE, Stroke::Straight, {kO, kE}, "E", "O", true, true},
    {TileKind::StraightNS, Stroke::Straight, {kN, kS}, "N", "S", true, true},
    {TileKind::DiagonalSoNe, Stroke::Straight, {kSO, kNE}, "NE", "SO", true, false},
    {TileKind::DiagonalNoSe, Stroke::Straight, {kNO, kSE}, "SE", "NO", true, false},
    {TileKind::CurveSE, Stroke::Curve, {kS, kE, kSE}, "E", "S", true, false},
    {TileKind::CurveOS, Stroke::Curve, {kO, kS, kSO}, "S", "O", true, false},
    {TileKind::CurveNE, Stroke::Curve, {kN, kE, kNE}, "E", "N", true, false},
    {TileKind::CurveON, Stroke::Curve, {kO, kN, kNO}, "N", "O", true, false},
    {TileKind::BentSoE, Stroke::Bent, {kSO, kC, kE}, "E", "SO", false, false},
    {TileKind::BentOSe, Stroke::Bent, {kO, kC, kSE}, "SE", "O", false, false},
    {TileKind::BentNoE, Stroke::Bent, {kNO, kC, kE}, "E", "NO", false, false},
    {TileKind::BentONe, Stroke::Bent, {kO, kC, kNE}, "NE", "O", false, false},
    {TileKind::NoTrack, Stroke::None, {}, "", "", false, false},
    {TileKind::BentSoN, Stroke::Bent, {kSO, kC, kN}, "N", "SO", false, false},
    {TileKind::BentNSe, Stroke::Bent, {kN, kC, kSE}, "SE", "N", false, false},
    {TileKind::BentNoS, Stroke::Bent, {kNO, kC, kS}, "S", "NO", false, false},
    {TileKind::BentSNe, Stroke::Bent, {kS, kC, kNE}, "NE", "S", false, false},
    {TileKind::DashedOE, Stroke::DashedEnd, {kO, kE}, "E", "O", false, true},
    {TileKind::DashedNS, Stroke::DashedEnd, {kN, kS}, "N", "S", false, true},
};

static_assert(kinds_in_order(kTrackShapes));

// A quarter circle of radius 20 about a cell corner, joining two edge middles, drawn as short
// chords (dashed: every other pair of chords).
void curve(TileCtx& c, const TrackShape& t, bool dashed) {
  constexpr int kChords = 8;
  const Point corner = t.p[2];
  const double ax = t.p[0].x - corner.x, ay = t.p[0].y - corner.y;
  const double bx = t.p[1].x - corner.x, by = t.p[1].y - corner.y;
  const int widths = c.look.thick ? 3 : 1;
  for (int k = 0; k < widths; ++k) {
    const double scale = (kMid + (widths == 3 ? k - 1 : 0)) / static_cast<double>(kMid);
    auto at = [&](int i, int& px, int& py) {
      const double a = M_PI / 2 * i / kChords;
      px = corner.x + static_cast<int>(std::lround(scale * (std::cos(a) * ax + std::sin(a) * bx)));
      py = corner.y + static_cast<int>(std::lround(scale * (std::cos(a) * ay + std::sin(a) * by)));
    };
    for (int i = 0; i < kChords; ++i) {
      if (dashed && i % 2 == 1) continue;
      int x1, y1, x2, y2;
      at(i, x1, y1);
      at(i + 1, x2, y2);
      c.s.draw_line(c.x(x1), c.y(y1), c.x(x2), c.y(y2));
    }
  }
}

// Three dashes and a short solid end.
void dashed_end_track(TileCtx& c, bool vertical) {
  for (int k = 0; k < 3; ++k) {
    const int a = k * 10;
    vertical ? rail_line(c, kMid, a, kMid, a + 6) : rail_line(c, a, kMid, a + 6, kMid);
  }
  vertical ? rail_line(c, kMid, 30, kMid, kCell) : rail_line(c, 30, kMid, kCell, kMid);
}

void draw_shape(TileCtx& c, const TrackShape& t, bool dashed) {
  switch (t.stroke) {
    case Stroke::Straight:
      rail_line(c, t.p[0].x, t.p[0].y, t.p[1].x, t.p[1].y, dashed);
      break;
    case Stroke::Bent:
      rail_line(c, t.p[0].x, t.p[0].y, t.p[1].x, t.p[1].y, dashed);
      rail_line(c, t.p[1].x, t.p[1].y, t.p[2].x, t.p[2].y, dashed);
      break;
    case Stroke::Curve:
      curve(c, t, dashed);
      break;
    case Stroke::DashedEnd:
      dashed_end_track(c, c.tile().vertical);
      break;
    case Stroke::None:
      break;
  }
}

// Bridge parapets across the track, one of eight orientations.
void draw_bridge(TileCtx& c, int kind) {
  Surface& s = c.s;
  s.select_line(c.sys.panels.rendu[0]);
  struct Pair {
    int x1, y1, x2, y2, dx, dy;
  };
  static constexpr Pair kBridges[8] = {
      {12, 8, 12, 33, 16, 0},   {6, 22, 22, 6, 12, 12}, {8, 12, 33, 12, 0, 16},
      {6, 18, 22, 34, 12, -12}, {4, 4, 14, 14, 0, 0},   {26, 4, 36, 14, 0, 0},
      {26, 36, 36, 26, 0, 0},   {4, 36, 14, 26, 0, 0},
  };
  const Pair& p = kBridges[kind - 1];
  if (kind <= 4) {
    s.draw_line(c.x(p.x1), c.y(p.y1), c.x(p.x2), c.y(p.y2));
    s.draw_line(c.x(p.x1 + p.dx), c.y(p.y1 + p.dy), c.x(p.x2 + p.dx), c.y(p.y2 + p.dy));
    return;
  }
  // The corner positions: two short parallel strokes by the corner.
  s.draw_line(c.x(p.x1), c.y(p.y1), c.x(p.x2), c.y(p.y2));
  const int ox = p.x1 < 20 ? 4 : -4;
  s.draw_line(c.x(p.x1 + ox), c.y(p.y1), c.x(p.x2 + ox), c.y(p.y2));
}

// The secondary track that #1 names, coloured by the canton #2, never with arrows.
void draw_secondary(TileCtx& c, const TrackShape& t, bool dashed) {
  const TileArgs& b = c.b;
  TileCtx sub(c.sys, c.s, b);
  sub.relief = c.relief;
  sub.slot = canton_slot(b.p2);
  if (sub.slot >= 0) {
    sub.detected = c.sys.io.det[sub.slot] == 1;
    sub.train = c.sys.cantons.prev_num_train[sub.slot];
    if (sub.train < 0 || sub.train >= kTrainEntries) sub.train = -1;
  }
  sub.look = canton_look(sub);
  c.s.select_line(sub.look.rail);
  draw_shape(sub, t, dashed && t.dashable);
}

}  // namespace

void draw_track(TileCtx& c) {
  const TileArgs& b = c.b;
  const TrackShape* shape = row_of_kind(kTrackShapes, c.tile().kind);
  if (!shape) return;
  c.s.select_line(c.look.rail);
  draw_shape(c, *shape, shape->dashable && (b.opt == 1 || b.opt == 3));
  if (shape->stroke != Stroke::None) track_arrow(c, shape->plus, shape->minus);
  const bool pictogram = b.opt >= 4 && b.opt <= 29 && shape->pictogram;
  if (pictogram) {
    c.s.select_line(c.look.rail);
    draw_pictogram(c.sys, c.s, b.x, b.y, b.c, b.opt);
  }
  if (b.p1 == -1) return;
  if (const TileDescriptor* second = secondary_track(b.p1))
    draw_secondary(c, *row_of_kind(kTrackShapes, second->kind), b.opt >= 2 && !pictogram);
  const int bridge = b.p1 / 100;
  if (b.p1 >= 0 && bridge >= 1 && bridge <= 8) draw_bridge(c, bridge);
}
