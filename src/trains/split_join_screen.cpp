// The split and join screen: the split entries of #iti on one page and the join entries on the
// other, with the positions each one acts on.
#include "trains/split_join_screen.h"

#include <cstdio>
#include <string>

#include "core/surface.h"
#include "core/text.h"
#include "model/iti_table.h"
#include "model/screen_frame.h"
#include "model/system.h"

namespace {

// Text colours: entries whose trigger is set are drawn in kBlack and the others in kGrey, so the
// whole table stays visible even where nothing is defined.
constexpr int kBlack = 0, kGrey = 17;
constexpr int kRowHeight = 16;

constexpr int kSplitColumns = 4;
// Entries fill each column from top to bottom. With 100 entries, for example, this gives 25 rows.
// kSplitEntries needs to be a multiple of kSplitColumns, otherwise the last entries get column
// index 4 and are drawn at x = 800.
constexpr int kSplitRows = kSplitEntries / kSplitColumns;
constexpr int kSplitColumnWidth = 200;
constexpr int kSplitHeadTop = 130;
constexpr int kSplitTop = 148;
constexpr int kSplitLegendTop = 570;

// The first page shows the splits, the second the joins.
constexpr int kSplitPage = 0;

// Positions from 1000 up are printed as 'g' followed by p - 1000, and lower ones as 'c' followed
// by p, left-aligned in three places. So 1002 gives "g2  " and 305 gives "c305".
std::string position(int32_t p) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%-3d", p >= 1000 ? 'g' : 'c', p >= 1000 ? p - 1000 : p);
  return text;
}

// Entry n goes to column n / kSplitRows and row n % kSplitRows. With 25 rows, entry 27 lands at x
// = 200 and y = 148 + 2 * 16 = 180.
void split_join_rows(System& sys, Surface& s, bool split) {
  const auto& table = split ? sys.iti.separe : sys.iti.regroupe;
  for (int n = 0; n < kSplitEntries; ++n) {
    const auto& e = table[static_cast<size_t>(n)];
    const int x = n / kSplitRows * kSplitColumnWidth;
    const int y = kSplitTop + n % kSplitRows * kRowHeight;
    const bool defined = e[SPLIT_TRIGGER] != -1;
    s.set_text_colour(defined ? kBlack : kGrey);
    s.draw_text(x + 2, y, format("  %2d", n));
    // An entry whose trigger is -1 keeps its number on screen, in grey, but its two positions are
    // not drawn.
    if (!defined) continue;
    s.draw_text(x + 60, y, position(e[SPLIT_POS_A]) + " " + position(e[SPLIT_POS_B]));
  }
}

// The whole screen is the redraw rectangle: the tick redraw paints it whole, frame and all.
void split_join_paint(System& sys, Surface& s, int page) {
  // Page 0 selects the separe table; every other page number selects regroupe.
  const bool split = page == kSplitPage;
  const char* lines[] = {
      "Section '#iti'+'separe:' ou 'regroupe:'",
      split ? "SEPARE : Permet de séparer un train pour donner une locomotive + wagons."
            : "REGROUPE : Permet de regrouper une locomotive + wagons en un train.",
      "Affiche la description des variables, mais pas leur valeurs qui sont transitoires (raz "
      "automatique)",
      split ? "La mise à 1 de ces variables est équivalent aux gestes fait avec la souris pour "
              "une séparation."
            : "La mise à 1 de ces variables est équivalent aux gestes fait avec la souris pour "
              "un regroupement.",
      split ? "Si 'separe_xx' = 1, provoque la séparation logique du train sur les cantons "
              "affichés."
            : "Si 'regroupe_xx' = 1, provoque le regroupement logique de loco + wagons sur les "
              "cantons affichés.",
  };
  s.set_text_colour(kBlack);
  int y = 24;
  for (const char* line : lines) {
    // Each line is fitted to 796 pixels from x = 2, one line every 18 pixels from y = 24. The
    // fifth line is at y = 96, which is above the column heads at kSplitHeadTop.
    s.draw_text_fit(2, y, line, 796);
    y += 18;
  }
  // The heads repeat over each column at offsets +2 and +50 from the column's x, so they sit above
  // the rows' number and position texts.
  for (int c = 0; c < kSplitColumns; ++c) {
    s.draw_text(c * kSplitColumnWidth + 2, kSplitHeadTop, "  n°");
    s.draw_text(c * kSplitColumnWidth + 50, kSplitHeadTop, " Cantons");
  }
  draw_legend_box(s, kSplitLegendTop,
                  " CLIC-DROIT : AFFICHE LES PAGES [SEPARATION]<->[REGROUPEMENT].");
  split_join_rows(sys, s, split);
}

// The order of the two pages matches kSplitPage: screen 59 shows the splits and screen 60 the
// joins. Only the first page carries menu text.
constexpr ScreenPage kPages[] = {
    {.screen = 59,
     .menu_id = 971,
     .menu_text = "Sépare - Regroupe",
     .title = "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES SEPARATIONS  (100 maximum)"},
    {.screen = 60,
     .menu_id = 972,
     .title = "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES REGROUPEMENTS  (100 maximum)"},
};

// One rectangle covers the full 800-pixel width and the whole screen height.
constexpr CopyRect kRects[] = {{0, 0, 800, kScreenHeight}};

}  // namespace

// The paint function draws whichever page is current, and turn_page on the right click switches
// between the two pages.
constinit const ScreenRow kSplitJoinScreenRow{
    .id = kScreenSplitJoin,
    .legend_top = kSplitLegendTop,
    .pages = kPages,
    .rects = kRects,
    .paint = split_join_paint,
    .right = turn_page,
};
