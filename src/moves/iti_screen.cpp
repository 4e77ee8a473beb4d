// The route list: 25 routes a page with their requests, wait and ok flags, timer, state and
// name; the clicks that start and stop them.
#include "moves/iti_screen.h"

#include "core/surface.h"
#include "core/text.h"
#include "model/screen_frame.h"
#include "model/system.h"
#include "moves/iti_commands.h"
#include "moves/iti_engine.h"
#include "moves/move_list.h"

namespace {

// Palette indices: text colours black and grey, plus the row grounds that iti_ground picks from.
constexpr int kWhite = 7, kBlack = 0, kGrey = 17, kGreenGround = 34, kYellowGround = 6,
              kBlueGround = 22;

// 25 rows from y 36, so the two pages cover routes 0..24 and 25..49.
constexpr RowList kItiRows{36, 25};
constexpr CopyRect kItiArea{1, kItiRows.top, 798, 450};
constexpr int kItiHeadTop = 19;
constexpr int kItiSectionTop = 490;
constexpr int kItiLegendBoxTop = 508;
constexpr int kItiLegendTop = 532;

enum ItiColumn { IC_NUMBER, IC_START, IC_STOP, IC_WAIT, IC_OK, IC_TEMPO, IC_STATE, IC_NAME };
constexpr Column kItiColumns[] = {
    {"  n°", 2, 48},  {"Start", 50, 60},  {"Stop", 110, 55},  {"Wait", 165, 50},
    {" Ok", 215, 40}, {"Tempo", 255, 60}, {"Etat", 315, 245}, {"Noms des itinéraires", 560, 238},
};

// A route of the page, or -1 past route 49.
int route_on_row(int page, int row) {
  // Page 1, row 3 gives route 28; any number past kRoutes gives -1, and that row stays blank.
  const int n = page * kItiRows.rows + row;
  return n >= 0 && n < kRoutes ? n : -1;
}

// Yellow while waiting; once established, blue for a direct route and green for an on/off one.
int iti_ground(const ItiRecord& r) {
  // Wait is tested first. In the engine, on/off routes set wait only in the states up to
  // ITI_WAIT_POSITION and ok only from ITI_WAIT_STOP_CANTON, so the two do not overlap.
  if (r[ITI_WAIT] == 1) return kYellowGround;
  // A direct route's ok means all its turnouts report their positions. An on/off route's ok covers
  // waiting for the stop canton, the release delay and established.
  if (r[ITI_OK] == 1) return r[ITI_MODE] == 0 ? kBlueGround : kGreenGround;
  return kWhite;
}

const char* iti_state_text(int32_t state) {
  // A state outside the text table shows as empty instead of reading past kItiStateText.
  return state >= 0 && state < kItiStates ? kItiStateText[state] : "";
}

void draw_iti_row(System& sys, Surface& s, int page, int row) {
  const int n = route_on_row(page, row);
  if (n < 0) return;
  const ItiRecord& r = sys.iti.iti_record[static_cast<size_t>(n)];
  const int y = row_top(kItiRows, row);
  const bool defined = sys.iti.defined(n);
  // Only described routes get a coloured ground; an undescribed route shows its number in grey on
  // the cleared area.
  if (defined) row_ground(s, kItiArea, kItiRows, row, iti_ground(r));
  s.set_text_colour(defined ? kBlack : kGrey);
  cell(s, kItiColumns[IC_NUMBER], y, format("%4d", n));
  if (!defined) return;
  cell_if_set(s, kItiColumns[IC_START], y, "%4d", r[ITI_START_REQUEST]);
  cell_if_set(s, kItiColumns[IC_STOP], y, "%4d", r[ITI_STOP_REQUEST]);
  cell_if_set(s, kItiColumns[IC_WAIT], y, "%3d", r[ITI_WAIT]);
  cell_if_set(s, kItiColumns[IC_OK], y, "%3d", r[ITI_OK]);
  // Nonzero only during the release delay, while the engine counts it down from kItiReleaseDelay.
  cell_if_set(s, kItiColumns[IC_TEMPO], y, "%4d", r[ITI_TIMER]);
  cell(s, kItiColumns[IC_STATE], y, iti_state_text(r[ITI_STATE]));
  cell(s, kItiColumns[IC_NAME], y, sys.iti.name[static_cast<size_t>(n)]);
}

// The whole list area is cleared, then every row of the page is redrawn from the live route
// records.
void iti_redraw(System& sys, Surface& s, int page) {
  clear_list(s, kItiArea);
  for (int row = 0; row < kItiRows.rows; ++row) draw_iti_row(sys, s, page, row);
}

void iti_paint(System& sys, Surface& s, int page) {
  draw_heads(s, kItiColumns, kItiHeadTop);
  s.draw_text(2, kItiSectionTop, "Section '#iti'");
  // The same top is given to the ScreenRow as legend_top.
  draw_legend_box(s, kItiLegendBoxTop, " CLIC-DROIT :AFFICHE LES PAGES 1<->2, [00-24]<->[25-49]");
  // The click line sits at kItiLegendTop, and the three colour lines follow at 18, 36 and 54
  // pixels below it.
  constexpr int kPitch = 18;
  const char* const click[] = {
      "CLIQUEZ dans la colonne 'Start' ou 'Stop' pour activer ou annuler un itinéraire."};
  legend_lines(s, kItiLegendTop, click, kPitch);
  colour_legend(s, kItiLegendTop + kPitch, kBlueGround,
                "LIGNE BLEUE = Itinéraire SANS verrouillage d'aiguillage traçé.");
  colour_legend(s, kItiLegendTop + 2 * kPitch, kGreenGround,
                "LIGNE VERTE = Itinéraire AVEC verrouillage d'aiguillage établi.");
  colour_legend(s, kItiLegendTop + 3 * kPitch, kYellowGround,
                "LIGNE JAUNE = Itinéraire AVEC verrouillage d'aiguillage en attente d'aiguillage "
                "libéré.");
  iti_redraw(sys, s, page);
}

// "Start" toggles the start request of an idle route, "Stop" the stop request of a route under
// way; a direct route stays idle, so only its start can be clicked.
void iti_press(System& sys, int page) {
  const int row = row_at(kItiRows, sys.screen.press_y);
  // A press outside the rows, or on a row past the last route, gives -1 and is ignored.
  const int n = row < 0 ? -1 : route_on_row(page, row);
  if (n < 0) return;
  CommandResult result;
  // Only the Start and Stop columns act; a press in any other column returns without a repaint.
  switch (column_at(kItiColumns, sys.screen.press_x)) {
    case IC_START:
      result = iti_toggle_start(sys, n);
      break;
    case IC_STOP:
      result = iti_toggle_stop(sys, n);
      break;
    default:
      return;
  }
  // The screen is repainted only when the toggle was taken; a refused click leaves it as it was.
  if (result.done()) sys.host.request_repaint();
}

// Screens 19 and 20 hold the two pages, and the '=' key opens the first.
constexpr ScreenPage kPages[] = {
    {.screen = 19,
     .menu_id = 930,
     .menu_text = "Itinéraires  00 - 24  (touche '=')",
     .keys = {'='}},
    {.screen = 20, .menu_id = 931, .menu_text = "Itinéraires  25 - 49"},
};

constexpr CopyRect kRects[] = {kItiArea};

}  // namespace

// The right click goes to turn_page, which the legend box describes as switching between the two
// pages.
constinit const ScreenRow kItiScreenRow{
    .id = kScreenIti,
    .title = "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES ITINÉRAIRES (50 maximum)",
    .legend_top = kItiLegendBoxTop,
    .pages = kPages,
    .rects = kRects,
    .paint = iti_paint,
    .redraw = iti_redraw,
    .left = iti_press,
    .right = turn_page,
};
