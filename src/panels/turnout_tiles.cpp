// The turnouts: their legs and arrow, the position lamps of each leg, the padlock of a turnout
// held by a movement or a route, and their numbers.
#include <cstdio>

#include "core/surface.h"
#include "model/system.h"
#include "panels/panel_kit.h"

namespace {

// A turnout's legs beside its straight one, the only arrow it shows (towards the end of the
// straight leg that has no branch), and where its label stands.
struct TurnoutShape {
  TileKind kind;
  Point branch1;
  Point branch2;  // kC when the turnout has one branch
  const char* only_arrow;
  bool three_way;
  const char* label;  // the format of its number, 4 characters shown
  int label_y;
};

// In the order of the kinds.
constexpr TurnoutShape kTurnoutShapes[] = {
    {TileKind::TurnoutOeNe, kNE, kC, "O", false, "a%-2d ", 29},
    {TileKind::TurnoutOeSe, kSE, kC, "O", false, "a%-2d ", 1},
    {TileKind::ThreeWayNeSe, kNE, kSE, "O", true, "a%-2d ", 29},
    {TileKind::TurnoutOeNo, kNO, kC, "E", false, " a%-2d", 29},
    {TileKind::TurnoutOeSo, kSO, kC, "E", false, " a%-2d", 1},
    {TileKind::ThreeWayNoSo, kNO, kSO, "E", true, " a%-2d", 29},
    {TileKind::TurnoutNsNo, kNO, kC, "S", false, "a% -2d ", 1},
    {TileKind::TurnoutNsNe, kNE, kC, "S", false, "a% -2d ", 1},
    {TileKind::TurnoutNsSe, kSE, kC, "N", false, "a% -2d ", 1},
    {TileKind::TurnoutNsSo, kSO, kC, "N", false, "a% -2d ", 1},
};
static_assert(kinds_in_order(kTurnoutShapes));

bool turnout_ok(int n) {
  return n >= 0 && n < kTurnouts;
}

// A small position lamp beside a leg.
void turnout_lamp(TileCtx& c, Point at, bool lit) {
  lamp_rect(c, at.x - 3, at.y - 3, at.x + 4, at.y + 4, lit, c.sys.panels.rendu[34],
            c.sys.panels.rendu[35]);
}

// Where a leg's lamp sits: between the centre and the leg's end, off the rail.
Point lamp_at(Point end, bool vertical) {
  Point p{(kMid + end.x) / 2, (kMid + end.y) / 2};
  if (end.x != kMid && end.y != kMid) {  // a diagonal branch: beside it
    p = {(kMid + end.x * 3) / 4, (kMid + end.y * 3) / 4};
    return {p.x + (end.x == 0 ? 5 : -5), p.y};
  }
  return vertical ? Point{p.x + 7, p.y} : Point{p.x, p.y + 7};
}

void draw_padlock(TileCtx& c, int dx, int dy) {
  Surface& s = c.s;
  s.select_line(0);
  s.select_fill(-1);
  s.rectangle(c.x(dx + 1), c.y(dy), c.x(dx + 5), c.y(dy + 3));
  s.fill_rect(c.x(dx), c.y(dy + 2), c.x(dx + 6), c.y(dy + 8), 4);
}

}  // namespace

void draw_turnout(TileCtx& c) {
  const TileArgs& b = c.b;
  const TurnoutShape* shape = row_of_kind(kTurnoutShapes, c.tile().kind);
  if (!shape) return;
  const TurnoutShape& t = *shape;
  const bool vertical = c.tile().vertical;
  const Point a = vertical ? kN : kO;
  const Point z = vertical ? kS : kE;
  c.s.select_line(c.look.rail);
  rail_line(c, a.x, a.y, z.x, z.y);
  rail_line(c, kMid, kMid, t.branch1.x, t.branch1.y);
  if (t.three_way) rail_line(c, kMid, kMid, t.branch2.x, t.branch2.y);
  track_arrow(c, vertical ? "N" : "E", vertical ? "S" : "O", t.only_arrow);

  const AigTable& aig = c.sys.aig;
  const int n1 = b.p1;
  const int n2 = b.p2;
  if (!turnout_ok(n1) || (t.three_way && !turnout_ok(n2))) return;
  // The straight leg's lamp on the side with no branch.
  const Point straight_end = Point{t.only_arrow[0] == 'O'   ? kE.x
                                   : t.only_arrow[0] == 'E' ? kO.x
                                                            : kMid,
                                   t.only_arrow[0] == 'N'   ? kS.y
                                   : t.only_arrow[0] == 'S' ? kN.y
                                                            : kMid};
  if (t.three_way) {
    const bool p0 = aig.pos0_aig[n1] == 1 && aig.pos0_aig[n2] == 1;
    const bool p1 = aig.pos1_aig[n1] == 1 && aig.pos0_aig[n2] == 1;
    const bool p2 = aig.pos0_aig[n1] == 1 && aig.pos1_aig[n2] == 1;
    turnout_lamp(c, lamp_at(straight_end, vertical), p0);
    turnout_lamp(c, lamp_at(t.branch1, vertical), p1);
    turnout_lamp(c, lamp_at(t.branch2, vertical), p2);
  } else {
    turnout_lamp(c, lamp_at(straight_end, vertical), aig.pos0_aig[n1] == 1);
    turnout_lamp(c, lamp_at(t.branch1, vertical), aig.pos1_aig[n1] == 1);
  }
  if (aig.aig_reserved[n1] || (t.three_way && aig.aig_reserved[n2])) draw_padlock(c, 2, 2);
  char label[16];
  std::snprintf(label, sizeof label, t.label, n1);
  tile_text(c, 0, t.label_y, std::string_view(label, 4), c.sys.panels.rendu[31]);
  if (t.three_way) {
    std::snprintf(label, sizeof label, t.label, n2);
    tile_text(c, 0, 1, std::string_view(label, 4), c.sys.panels.rendu[31]);
  }
}
