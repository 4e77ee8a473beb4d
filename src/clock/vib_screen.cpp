// The vibrator screen: its times and state, the buttons that set them, and the cantons and
// trains whose detection is at fault.
#include "clock/vib_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "clock/clock_commands.h"
#include "clock/clock_kit.h"
#include "core/surface.h"
#include "core/text.h"
#include "model/system.h"

namespace {

// Colour indices as passed to box_text and set_text_colour; the names are the only meaning the
// code gives them.
constexpr int kWhite = 7, kBlack = 0, kRed = 4;
constexpr int kGreenGround = 34, kOrangeGround = 10;

constexpr int kVibFiguresTop = 162;
constexpr int kVibFigureRow = 22;
constexpr int kCantonGridLeft = 180;
constexpr int kCantonGridTop = 460;
constexpr int kCantonHeadHeight = 14;
constexpr int kCell = 24;
constexpr int kCantonRow = 20;
constexpr int kTrainGridTop = 580;
constexpr int kTrainRow = 22;
// The canton grid wraps every 16 cantons onto a new row, one row per card: canton 17 lands in
// column 1 of row 1, at x = 180 + 1*24 = 204 and y = 460 + 14 + 20 = 494.
constexpr int kCantonsPerCard = 16;

// Seven lines at 22 px from y = 162 put the last one at 294, inside the box that ends at 160 + 161
// = 321.
constexpr Box kVibFigures{40, 160, 720, 161};  // the areas redrawn at every tick
constexpr Box kCantonGrid{kCantonGridLeft, kCantonGridTop, 395, 95};
constexpr Box kTrainGrid{kCantonGridLeft, kTrainGridTop, 395, 45};
// The monitor box is not a button entry; vib_press tests it separately so that a press there
// toggles the monitoring.
constexpr Box kMonitorBox{600, 340, 130, 21};
constexpr Box kVibratingBox{600, 380, 130, 21};

// The order must match kVibButtonBoxes and kVibButtonTexts, because all three are indexed by the
// same value; kVibButtons is also the "no button hit" result of the search in vib_press.
enum VibButton { kBeforeDown, kBeforeUp, kAfterDown, kAfterUp, kVibStart, kVibStop, kVibButtons };

constexpr Box kVibButtonBoxes[kVibButtons] = {{40, 340, 120, 21},  {170, 340, 120, 21},
                                              {40, 380, 120, 21},  {170, 380, 120, 21},
                                              {320, 340, 120, 21}, {320, 380, 120, 21}};
constexpr const char* kVibButtonTexts[kVibButtons] = {"Tic avant -", "Tic avant +", "Tic après -",
                                                      "Tic après +", "DÉMARRER",    "ARRÊTER"};

// In floating point: a time set far beyond a day would overflow an integer product.
std::string ticks_and_seconds(int ticks) {
  // The %4.1f shows the time in seconds with one decimal, next to the raw tick count.
  return format("%3d (tics) = %4.1f sec", ticks, ticks * (kTickMs / 1000.0));
}

void vib_figures(System& sys, Surface& s) {
  const VibState& v = sys.vib;
  // Indexed by a bool, so only a state of exactly 1 picks " En marche"; any other value shows the
  // stopped text.
  const char* on_off[] = {" A l'arrêt", " En marche"};
  const std::string lines[] = {
      format("Durée du Timer 'tic'                              : %3d msec", kTickMs),
      "Temps d'attente configuré avant déclenchement     : " + ticks_and_seconds(v.time_before),
      "Temps restant actuellement avant un déclenchement : " + ticks_and_seconds(v.start_count),
      "Temps d'attente configuré après rétablissement    : " + ticks_and_seconds(v.time_after),
      "Temps restant actuellement après rétablissement   : " + ticks_and_seconds(v.stop_count),
      std::string("Surveillance des faux contacts                    :") + on_off[v.vib_on == 1],
      std::string("Etat du vibreur                                   :") + on_off[v.vib_state == 1],
  };
  // The box is cleared before writing so that a shorter line leaves no trace of the previous,
  // longer one.
  fill_box(s, kVibFigures);
  s.set_text_colour(kBlack);
  int y = kVibFiguresTop;
  for (const std::string& line : lines) {
    // The width is two pixels less than the box, so a line that is too long is fitted to the box
    // instead of running past its edge.
    s.draw_text_fit(kVibFigures.x + 1, y, line, kVibFigures.w - 2);
    y += kVibFigureRow;
  }
}

void vib_grids(System& sys, Surface& s) {
  fill_box(s, kCantonGrid);
  fill_box(s, kTrainGrid);
  s.set_text_colour(kBlack);
  // Column headings 0..15, one above each column of the canton grid.
  for (int i = 0; i < kCantonsPerCard; ++i) {
    s.draw_text(kCantonGridLeft + i * kCell + 2, kCantonGridTop, format("%d", i));
  }
  for (int k = 0; k < kCantons; ++k) {
    // Cells are one pixel wider and taller than the step between them, so neighbouring borders
    // overlap instead of doubling.
    const Box cell{kCantonGridLeft + (k % kCantonsPerCard) * kCell,
                   kCantonGridTop + kCantonHeadHeight + (k / kCantonsPerCard) * kCantonRow,
                   kCell + 1, kCantonRow + 1};
    // Only a fault flag of exactly 1 turns the cell red.
    box_text(s, cell, sys.cantons.pb_capt_c[static_cast<size_t>(k)] == 1 ? kRed : kWhite, "");
  }
  for (int t = 0; t < kTrainEntries; ++t) {
    const size_t i = static_cast<size_t>(t);
    // Trains fill rows of 16 like the cantons; the grid is 45 px high, room for two 22 px rows,
    // labelled "Trains" and "Wagons" by vib_paint.
    const Box cell{kCantonGridLeft + (t % kCantonsPerCard) * kCell,
                   kTrainGridTop + (t / kCantonsPerCard) * kTrainRow, kCell + 1, kTrainRow + 1};
    const bool fault = sys.cantons.pb_capt_t[i] == 1;
    // A faulty train shows its number in black on red; otherwise the number takes the train's own
    // colour on white.
    box_text(s, cell, fault ? kRed : kWhite, format("%d", t), fault ? kBlack : sys.trains.color[i]);
  }
}

void vib_boxes(System& sys, Surface& s) {
  box_text(s, kMonitorBox, sys.vib.vib_on == 1 ? kGreenGround : kWhite,
           sys.vib.vib_on == 1 ? "EN MARCHE" : "A L'ARRÊT");
  box_text(s, kVibratingBox, sys.vib.vib_state == 1 ? kOrangeGround : kWhite,
           sys.vib.vib_state == 1 ? "VIBRE" : "NE VIBRE PAS");
}

// Draws only the parts that change, the same five areas that kRects lists; the page argument is
// not used.
void vib_redraw(System& sys, Surface& s, int) {
  vib_figures(sys, s);
  vib_boxes(sys, s);
  vib_grids(sys, s);
}

// Draws the fixed texts, buttons and labels, then calls vib_redraw so the changing parts appear at
// once.
void vib_paint(System& sys, Surface& s, int page) {
  text_lines(s, 2, 24, 16,
             {" Le vibreur fait vibrer le plateau en cas de faux contact prolongé",
              " Il existe une temporisation entre la détection d'un faux contact et la mise en "
              "marche du vibreur",
              " et une temporisation entre l'arrêt du faux contact et l'arrêt du vibreur",
              " La configuration du vibreur se fait dans 'config.txt' section '#vib'",
              " La variable 'vib_on' permet d'activer ou de désactiver le vibreur'",
              " La variable 'vib_state' indique l'état du vibreur'"},
             796);
  s.draw_text(2, 138, " Réglages (temporisations et surveillance)");
  for (int b = 0; b < kVibButtons; ++b) box_text(s, kVibButtonBoxes[b], kWhite, kVibButtonTexts[b]);
  s.set_text_colour(kBlack);
  s.draw_text(kCantonGridLeft, 440, "N° de Cantons / Trains");
  // One "Carte" label per row of the canton grid, lowered by 3 px to line up with its cells.
  for (int card = 0; card < 4; ++card) {
    s.draw_text(kCantonGridLeft - 105, kCantonGridTop + kCantonHeadHeight + card * kCantonRow + 3,
                format("Carte n° %d", card));
  }
  s.draw_text(kCantonGridLeft - 70, kTrainGridTop + 4, "Trains");
  s.draw_text(kCantonGridLeft - 70, kTrainGridTop + kTrainRow + 4, "Wagons");
  text_lines(s, 590, 480, 16, {"Indication des cantons", "en défaut (case en rouge)"}, 208);
  text_lines(s, 590, 580, 16,
             {"Indication des trains", "en défaut (case en rouge)", "+ couleur du train"}, 208);
  vib_redraw(sys, s, page);
}

// One tick more, up to the largest time the section accepts.
int32_t raised(int32_t ticks) {
  // Saturates at INT32_MAX, so repeated presses never overflow; lowering is clamped at 0 by
  // std::max in vib_press.
  return ticks < INT32_MAX ? ticks + 1 : ticks;
}

void vib_press(System& sys, int) {
  const VibState& v = sys.vib;
  const int x = sys.screen.press_x;
  const int y = sys.screen.press_y;
  // A linear hit test over the button boxes; when nothing is hit, `button` ends at kVibButtons and
  // reaches the default case.
  int button = 0;
  while (button < kVibButtons && !kVibButtonBoxes[button].contains(x, y)) ++button;
  switch (button) {
    case kBeforeDown:
      vib_set_time_before(sys, std::max(v.time_before - 1, 0));
      break;
    case kBeforeUp:
      vib_set_time_before(sys, raised(v.time_before));
      break;
    case kAfterDown:
      vib_set_time_after(sys, std::max(v.time_after - 1, 0));
      break;
    case kAfterUp:
      vib_set_time_after(sys, raised(v.time_after));
      break;
    case kVibStart:
      vib_start(sys);
      break;
    case kVibStop:
      vib_stop(sys);
      break;
    default:
      // A press outside every button and outside the monitor box returns here, without a repaint.
      if (!kMonitorBox.contains(x, y)) return;
      vib_toggle(sys);
      break;
  }
  // Every press that was handled asks for a full repaint.
  sys.host.request_repaint();
}

constexpr ScreenPage kPages[] = {{.screen = 18, .menu_id = 949, .menu_text = "Vibreur"}};

// Mirrors the five boxes that vib_redraw fills, so the copied areas cover everything that changes.
constexpr CopyRect kRects[] = {{kVibFigures.x, kVibFigures.y, kVibFigures.w, kVibFigures.h},
                               {kMonitorBox.x, kMonitorBox.y, kMonitorBox.w, kMonitorBox.h},
                               {kVibratingBox.x, kVibratingBox.y, kVibratingBox.w, kVibratingBox.h},
                               {kCantonGrid.x, kCantonGrid.y, kCantonGrid.w, kCantonGrid.h},
                               {kTrainGrid.x, kTrainGrid.y, kTrainGrid.w, kTrainGrid.h}};

}  // namespace

// Binds the page, the copied areas, the painter, the redraw and the left-press handler of screen
// 18.
constinit const ScreenRow kVibScreenRow{
    .id = kScreenVib,
    .title = "AFFICHE LES VALEURS DU VIBREUR",
    .pages = kPages,
    .rects = kRects,
    .paint = vib_paint,
    .redraw = vib_redraw,
    .left = vib_press,
};
