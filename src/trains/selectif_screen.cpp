// The canton direction-rule screen: the rules of #selectif, 32 a page, with their cantons and
// the turnout positions they ask for.
#include "trains/selectif_screen.h"

#include <cstdio>
#include <string>

#include "core/surface.h"
#include "core/text.h"
#include "model/screen_frame.h"
#include "model/system.h"

namespace {

// Colour indices for fills and text; kGrey marks a rule slot whose target is negative, an unused
// slot.
constexpr int kWhite = 7, kBlack = 0, kGrey = 17;
constexpr int kTop = 32;  // the rows fill the redraw rectangle 1, 32, 798, 512
constexpr int kRowHeight = 16;
constexpr int kHeadTop = 17;
constexpr int kLegendTop = 547;
// The five explanatory lines are drawn 16 pixels apart from here, the last at 633.
constexpr int kLinesTop = 569;
// Page p shows rules 32p to 32p+31; any index at or past kSelectifRules is skipped, so a last page
// may hold fewer rows.
constexpr int kRulesPerPage = 32;

// A sign of 0 prints '+', any other value '-'. For example, from canton 5 sign 0 and target 12
// sign 1 gives "c5 + --> c12-", because %-2d pads the 5 to two places.
std::string rule_cantons(const std::array<int32_t, kSelRuleSize>& r) {
  char text[64];
  std::snprintf(text, sizeof text, "c%-2d%c --> c%-2d%c", r[kSelFrom], r[kSelFromSign] ? '-' : '+',
                r[kSelTarget], r[kSelTargetSign] ? '-' : '+');
  return text;
}

// Condition slots with a negative turnout are skipped. A non-zero position prints "=1" and zero
// prints "=0", so turnout 7 in position 1 adds "a7=1   ".
std::string rule_conditions(const std::array<int32_t, kSelRuleSize>& r) {
  std::string text;
  for (int k = 0; k < kSelectifConditions; ++k) {
    const int32_t turnout = r[static_cast<size_t>(kSelConditions + 2 * k)];
    const int32_t position = r[static_cast<size_t>(kSelConditions + 2 * k + 1)];
    if (turnout < 0) continue;
    text += format("a%d", turnout) + (position ? "=1   " : "=0   ");
  }
  return text;
}

// The row area is cleared first so a page change leaves no text from the page before. An empty
// slot shows only its grey index; a used one also gets its cantons and its conditions, fitted to
// 546 pixels.
void selectif_redraw(System& sys, Surface& s, int page) {
  s.fill_rect(1, kTop, 1 + 798, kTop + kRulesPerPage * kRowHeight, kWhite);
  s.select_font(Font::Text);
  const int first = page * kRulesPerPage;
  for (int row = 0; row < kRulesPerPage; ++row) {
    const int n = first + row;
    // A negative page would give negative indices; they are skipped like those past the table.
    if (n < 0 || n >= kSelectifRules) continue;
    const auto& r = sys.selectif.rule[static_cast<size_t>(n)];
    const int y = kTop + row * kRowHeight;
    const bool empty = r[kSelTarget] < 0;
    s.set_text_colour(empty ? kGrey : kBlack);
    s.draw_text(2, y, format("%3d", n));
    if (empty) continue;
    s.draw_text(60, y, rule_cantons(r));
    s.draw_text_fit(250, y, rule_conditions(r), 546);
  }
}

// Draws the fixed headings, legend and help lines, then the rows through the same redraw used for
// page changes.
void selectif_paint(System& sys, Surface& s, int page) {
  s.draw_text(2, kHeadTop, "n°Sel");
  s.draw_text(60, kHeadTop, "    Cantons");
  s.draw_text(250, kHeadTop, "  Conditions sur les aiguillages");
  s.draw_text(600, kHeadTop, "Section '#selectif'");
  draw_legend_box(s, kLegendTop,
                  " CLIC-DROIT :AFFICHE LES PAGES 1->2->3, [00-31]->[32-63]->[64-95]");
  const char* lines[] = {
      "Mode de passage d'un canton à l'autre, en fonction du sens de parcours du canton",
      "  cX+ --> cY+ = Train qui avance sur le canton X avancera sur le canton Y",
      "  cX+ --> cY- = Train qui avance sur le canton X reculera sur le canton Y",
      "  cX- --> cY+ = Train qui reculera sur le canton X avancera sur le canton Y",
      "  cX- --> cY- = Train qui reculera sur le canton X reculera sur le canton Y",
  };
  s.set_text_colour(kBlack);
  int y = kLinesTop;
  for (const char* line : lines) {
    s.draw_text_fit(2, y, line, 796);
    y += 16;
  }
  selectif_redraw(sys, s, page);
}

// One entry per page, screens 32 to 34, each with its own menu item; the right click runs
// turn_page to move through them.
constexpr ScreenPage kPages[] = {
    {.screen = 32, .menu_id = 933, .menu_text = "Sélectif 00 - 31"},
    {.screen = 33, .menu_id = 934, .menu_text = "Sélectif 32 - 63"},
    {.screen = 34, .menu_id = 935, .menu_text = "Sélectif 64 - 95"},
};

// Matches the fill in selectif_redraw: x from 1 over 798 pixels, and 512 = 32 rows of 16 from y
// 32.
constexpr CopyRect kRects[] = {{1, kTop, 798, 512}};

}  // namespace

constinit const ScreenRow kSelectifScreenRow{
    .id = kScreenSelectif,
    .title = "AFFICHE LES VALEURS DU TABLEAU INTERNE 'CANTONS SELECTIFS'  (100 valeurs maximum)",
    .legend_top = kLegendTop,
    .pages = kPages,
    .rects = kRects,
    .paint = selectif_paint,
    .redraw = selectif_redraw,
    .right = turn_page,
};
