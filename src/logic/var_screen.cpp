// The variables screen: the user variables on three pages, the special variables beside the
// last ones, and the switch between label numbers and internal numbers.
#include "logic/var_screen.h"

#include "core/surface.h"
#include "core/text.h"
#include "model/screen_frame.h"
#include "model/system.h"

namespace {

// Lists the user variables eight columns of thirty to a page, over three pages. On the last page
// the special variables fill the four right columns, beside user variables 480 to 599. var_cell
// maps a page, column and row to the variable shown there, with its number and colour.
// variables_redraw calls var_cell for every cell and writes a value only when it is not 0. The
// flag sys.logicscreen.internal, toggled by a left press, chooses between a variable's index and
// its internal number, which is the index plus 5400 for user variables or plus 9100 for special
// ones.
constexpr int kWhite = 7, kBlack = 0, kBlue = 13, kBrown = 11, kViolet = 5;

constexpr int kVarColumns = 8;
constexpr int kVarRowsPerColumn = 30;
constexpr int kVarColumnWidth = 99;
constexpr int kVarNumberWidth = 44;
constexpr int kVarHeadTop = 16;
constexpr int kVarTop = 32;
constexpr int kVarRow = 16;
constexpr int kVarPage = kVarColumns * kVarRowsPerColumn;  // 240
constexpr int kDebugFirst = 450;
constexpr int kUserBase = 5400;
constexpr int kSpecialBase = 9100;
constexpr int kLegendTops[] = {520, 544};
constexpr int kLastVarPage = 2;  // user variables 480..599 and the special variables

struct VarCell {
  bool shown;
  int number;  // label index or internal number
  int value;
  int colour;
};

// On the last page, columns 4 to 7 hold the special variables, starting from index 0 in column 4.
// Column 5, row 3 is index 33, internal number 9133, and indices at or past kSpecialVars are
// hidden.
VarCell var_cell(System& sys, int page, int column, int row) {
  const bool internal = sys.logicscreen.internal != 0;
  if (page == kLastVarPage && column >= kVarColumns / 2) {
    const int k = (column - kVarColumns / 2) * kVarRowsPerColumn + row;
    if (k >= kSpecialVars) return {false, 0, 0, 0};
    return {true, internal ? kSpecialBase + k : k, sys.special.sv[static_cast<size_t>(k)], kViolet};
  }
  // Other cells map to user index page * 240 + column * 30 + row, so page 1, column 2, row 5 is
  // 240 + 60 + 5 = 305. Indices out of range are hidden, indices from 450 up are brown and the
  // rest are blue.
  const int index = page * kVarPage + column * kVarRowsPerColumn + row;
  if (index < 0 || index >= kUserVars) return {false, 0, 0, 0};
  return {true, internal ? kUserBase + index : index, sys.logic.var[static_cast<size_t>(index)],
          index >= kDebugFirst ? kBrown : kBlue};
}

void variables_redraw(System& sys, Surface& s, int page) {
  // Clears the variable grid and the note strip under it, the same two areas that kRects gives.
  s.fill_rect(1, kVarTop, 1 + 791, kVarTop + 480, kWhite);
  s.fill_rect(1, 568, 1 + 798, 568 + 34, kWhite);
  s.select_font(Font::Text);
  for (int c = 0; c < kVarColumns; ++c) {
    for (int r = 0; r < kVarRowsPerColumn; ++r) {
      const VarCell cell = var_cell(sys, page, c, r);
      if (!cell.shown) continue;
      const int x = c * kVarColumnWidth;
      const int y = kVarTop + r * kVarRow;
      s.set_text_colour(cell.colour);
      s.draw_text_fit(x + 2, y, format("%4d", cell.number), kVarNumberWidth - 3);
      // Zero values are left blank, so for those variables only the number shows.
      if (cell.value == 0) continue;
      s.set_text_colour(kBlack);
      s.draw_text_fit(x + kVarNumberWidth + 2, y, format("%5d", cell.value),
                      kVarColumnWidth - kVarNumberWidth - 3);
    }
  }
  // Pages 1 and 2 hold indices from 240 up, which take in the brown range from 450, so the brown
  // note appears only on them.
  if (page > 0) {
    s.set_text_colour(kBrown);
    s.draw_text_fit(2, 570,
                    "AFFICHE LES VARIABLES DE DEBUG DES CANTONS EN MARRON 'var_450' à 'var_599' "
                    "(Voir Doc ZIR)",
                    796);
  }
  if (page == kLastVarPage) {
    s.set_text_colour(kViolet);
    s.draw_text(2, 586, "AFFICHE LES VARIABLES SPECIALES 'special_var_xxx' EN VIOLET");
  }
}

void variables_paint(System& sys, Surface& s, int page) {
  draw_legend_box(s, kLegendTops[0],
                  " CLIC-DROIT :AFFICHE LES PAGES 1->2->3, [000-239]->[240-479]->[480-599]");
  draw_legend_box(s, kLegendTops[1],
                  "    CLIC    :AFFICHE LES N° de VARIABLE [var_xxx ou special_var_xxx]<->[n° "
                  "INTERNE]");
  s.set_text_colour(kBlack);
  for (int c = 0; c < kVarColumns; ++c) {
    s.draw_text_fit(c * kVarColumnWidth + 2, kVarHeadTop, "n°VAR", kVarNumberWidth - 3);
    s.draw_text_fit(c * kVarColumnWidth + kVarNumberWidth + 2, kVarHeadTop, "VALEUR",
                    kVarColumnWidth - kVarNumberWidth - 3);
  }
  variables_redraw(sys, s, page);
}

// A press outside the frame's boxes switches between label numbers and internal numbers.
void variables_press(System& sys, int) {
  sys.logicscreen.internal ^= 1;
  sys.host.request_repaint();
}

constexpr ScreenPage kPages[] = {
    {.screen = 25, .menu_id = 946, .menu_text = "Variables 000 - 239"},
    {.screen = 26, .menu_id = 947, .menu_text = "Variables 240 - 479"},
    {.screen = 27, .menu_id = 948, .menu_text = "Variables 480 - 599 et variables spéciales"},
};

// The grid and the note strip that variables_redraw clears and repaints.
constexpr CopyRect kRects[] = {{1, kVarTop, 791, 480}, {1, 568, 798, 34}};

}  // namespace

// The left press toggles the numbering, and the right press goes through turn_page.
constinit const ScreenRow kVarScreenRow{
    .id = kScreenVar,
    .title = "AFFICHE LES VALEURS NON NULLES DES VARIABLES UTILISATEUR (5400-5999)",
    .legend_top = kLegendTops[0],
    .pages = kPages,
    .rects = kRects,
    .paint = variables_paint,
    .redraw = variables_redraw,
    .left = variables_press,
    .right = turn_page,
};
