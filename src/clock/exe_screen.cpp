// The external-action list: 32 actions a page with their texts; a click starts one.
#include "clock/exe_screen.h"

#include <string>

#include "clock/clock_commands.h"
#include "clock/clock_kit.h"
#include "core/surface.h"
#include "core/text.h"
#include "model/screen_frame.h"
#include "model/system.h"

namespace {

constexpr int kWhite = 7, kBlack = 0, kGrey = 17;

constexpr int kExeTextX = 50;
constexpr size_t kExeShown = 130;  // characters of a text shown
constexpr int kExeLegendTop = 566;

int first_exe(int page) {
  return page * kListRows;
}

void exe_redraw(System& sys, Surface& s, int page) {
  s.fill_rect(0, kListTop, kListWidth, kListTop + kListRows * kListRow, kWhite);
  for (int row = 0; row < kListRows; ++row) {
    const int n = first_exe(page) + row;
    const int y = kListTop + row * kListRow + 1;
    const std::string& text = sys.exe.text[static_cast<size_t>(n)];
    s.set_text_colour(text.empty() ? kGrey : kBlack);
    s.draw_text(0, y, format("%3d", n));
    if (text.empty()) continue;
    s.draw_text_fit(kExeTextX, y, cp1252_to_utf8(text.substr(0, kExeShown)),
                    kListWidth - kExeTextX - 2);
  }
}

void exe_paint(System& sys, Surface& s, int page) {
  s.set_text_colour(kBlack);
  s.draw_text(0, kHeadTop, "  n°");
  s.draw_text(kExeTextX, kHeadTop, "Texte de l'action à exécuter");
  s.draw_text(2, 548, "Section '#exe'");
  draw_legend_box(s, kExeLegendTop,
                  " CLIC-DROIT :AFFICHE LES PAGES 1->2->3, [00-31]->[32-63]->[64-95]");
  text_lines(s, 2, 592, 16,
             {"CLIQUEZ sur une ligne pour lancer l'action",
              "Permet de lancer une action externe à ZIR (Exemple : émettre un son)",
              "Tronque à 130 car. les lignes trop larges à l'affichage (mais 200 car. max en "
              "mémoire)"},
             1096);
  exe_redraw(sys, s, page);
}

void exe_press(System& sys, int page) {
  const int y = sys.screen.press_y;
  if (y < kListTop || y >= kListTop + kListRows * kListRow) return;
  const int n = first_exe(page) + (y - kListTop) / kListRow;
  exe_start(sys, n);
}

constexpr ScreenPage kPages[] = {
    {.screen = 45, .menu_id = 958, .menu_text = "Exe 00 - 31"},
    {.screen = 46, .menu_id = 959, .menu_text = "Exe 32 - 63"},
    {.screen = 47, .menu_id = 960, .menu_text = "Exe 64 - 95"},
};

constexpr CopyRect kRects[] = {{1, kListTop, kListWidth - 2, 512}};

}  // namespace

constinit const ScreenRow kExeScreenRow{
    .id = kScreenExe,
    .title = "AFFICHE LES VALEURS DU TABLEAU INTERNE  '#exe:'    (100 éléments maximum)",
    .width = kListWidth,
    .legend_top = kExeLegendTop,
    .pages = kPages,
    .rects = kRects,
    .paint = exe_paint,
    .redraw = exe_redraw,
    .left = exe_press,
    .right = turn_page,
};
