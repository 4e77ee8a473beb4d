// The movement list: 30 movements a page with their requests, timer, state and name; the
// clicks that start and stop them.
#include "moves/depl_screen.h"

#include <string>

#include "core/surface.h"
#include "core/text.h"
#include "model/screen_frame.h"
#include "model/system.h"
#include "moves/depl_commands.h"
#include "moves/depl_engine.h"
#include "moves/move_list.h"

namespace {

constexpr int kWhite = 7, kBlack = 0, kGrey = 17, kGreenGround = 34, kYellowGround = 6;
constexpr int kScreenRight = 798;

// Thirty rows a page, and movement_on_row uses the same row count, so page p shows movements 30p
// to 30p+29.
constexpr RowList kDeplRows{38, 30};
constexpr CopyRect kDeplArea{1, kDeplRows.top, 798, 539};
constexpr int kDeplHeadTop = 20;
constexpr int kDeplAccDecTop = 580;
constexpr int kDeplLegendBoxTop = 598;
constexpr int kDeplLegendTop = 622;

enum DeplColumn { DC_NUMBER, DC_START, DC_STOP, DC_TEMPO, DC_STATE, DC_NAME };
constexpr Column kDeplColumns[] = {
    {"  n°", 2, 48},    {"Start", 50, 60},  {"Stop", 110, 55},
    {"Tempo", 165, 60}, {"Etat", 225, 315}, {"Nom du déplacement", 540, 258},
};

// A movement of the page, or -1 past movement 199.
int movement_on_row(int page, int row) {
  // For example, page 2 and row 5 give movement 65; on the last page, rows past movement 199 give
  // -1 and stay blank.
  const int n = page * kDeplRows.rows + row;
  return n >= 0 && n < kMovements ? n : -1;
}

// Yellow while it waits for its train or what it needs; green while it runs.
int depl_ground(const DeplRecord& r) {
  // The waiting check comes first: a waiting movement still has its start request set, and it
  // would otherwise show green.
  if (r[DEPL_STATE] == DEPL_WAIT_RESOURCES) return kYellowGround;
  return r[DEPL_START_REQUEST] != 0 ? kGreenGround : kWhite;
}

void draw_depl_row(System& sys, Surface& s, int page, int row) {
  const int n = movement_on_row(page, row);
  if (n < 0) return;
  const DeplRecord& r = sys.depl.depl_record[static_cast<size_t>(n)];
  const int y = row_top(kDeplRows, row);
  // A movement without a start shows only its number in grey, with no ground and no other cells.
  const bool defined = sys.depl.has_start(n);
  if (defined) row_ground(s, kDeplArea, kDeplRows, row, depl_ground(r));
  s.set_text_colour(defined ? kBlack : kGrey);
  cell(s, kDeplColumns[DC_NUMBER], y, format("%4d", n));
  if (!defined) return;
  cell_if_set(s, kDeplColumns[DC_START], y, "%3d", r[DEPL_START_REQUEST]);
  cell_if_set(s, kDeplColumns[DC_STOP], y, "%4d", r[DEPL_STOP_REQUEST]);
  cell_if_set(s, kDeplColumns[DC_TEMPO], y, "%4d", r[DEPL_TIMER]);
  // depl_state_text gives an empty text for a state outside the table, so a bad state shows a
  // blank cell.
  cell(s, kDeplColumns[DC_STATE], y, depl_state_text(r[DEPL_STATE]));
  cell(s, kDeplColumns[DC_NAME], y, sys.depl.name[static_cast<size_t>(n)]);
}

void depl_redraw(System& sys, Surface& s, int page) {
  // The whole area is cleared first, so rows that draw_depl_row leaves empty lose what the
  // previous page drew there.
  clear_list(s, kDeplArea);
  for (int row = 0; row < kDeplRows.rows; ++row) draw_depl_row(sys, s, page, row);
}

// "%2d -" and "%-2d", "xx" for a level not given.
std::string acc_dec_text(const DeplTable& d) {
  // With acc 3 and dec not given (-1), this reads " 3 -xx".
  return (d.acc == -1 ? std::string("xx -") : format("%2d -", d.acc)) +
         (d.dec == -1 ? std::string("xx") : format("%-2d", d.dec));
}

void depl_paint(System& sys, Surface& s, int page) {
  draw_heads(s, kDeplColumns, kDeplHeadTop);
  // The text is fitted to the screen width less four pixels, so a long line cannot run off the
  // right edge.
  s.draw_text_fit(2, kDeplAccDecTop,
                  "Section '#depl' Paramètres globaux 'Accélération - Décélération' = " +
                      acc_dec_text(sys.depl),
                  kScreenRight - 4);
  draw_legend_box(s, kDeplLegendBoxTop,
                  " CLIC-DROIT :AFFICHE LES PAGES 1->2->3- - ->7, "
                  "[00-29]->[30-59]->[60-89]->[90-119]- - ->[180-199]");
  constexpr int kPitch = 16;
  const char* const click[] = {
      "CLIQUEZ dans la colonne 'Start' ou 'Stop' pour lancer ou annuler un déplacement."};
  legend_lines(s, kDeplLegendTop, click, kPitch);
  colour_legend(s, kDeplLegendTop + kPitch, kGreenGround, "LIGNE VERTE = Déplacement en action.");
  colour_legend(s, kDeplLegendTop + 2 * kPitch, kYellowGround,
                "LIGNE JAUNE = Déplacement en attente de libération canton, aiguillage ou de "
                "train de type 'Auto'.");
  const char* const timetable[] = {
      "              Si stopper un déplacement est impossible, voir si une action horaire est "
      "en cours."};
  legend_lines(s, kDeplLegendTop + 3 * kPitch, timetable, kPitch);
  depl_redraw(sys, s, page);
}

// "Start" and "Stop" ask for a movement that has a start to run or to be cancelled; the engine
// takes the request at the next tick.
void depl_press(System& sys, int page) {
  const int row = row_at(kDeplRows, sys.screen.press_y);
  // A press outside the rows, or on a row past movement 199, does nothing.
  const int n = row < 0 ? -1 : movement_on_row(page, row);
  if (n < 0) return;
  CommandResult result;
  // Only the Start and Stop columns act, and a press in any other column returns without a
  // command.
  switch (column_at(kDeplColumns, sys.screen.press_x)) {
    case DC_START:
      result = depl_start(sys, n);
      break;
    case DC_STOP:
      result = depl_stop(sys, n);
      break;
    default:
      return;
  }
  // The screen is repainted only when the command reports it was done, so a refused request leaves
  // the page as it was.
  if (result.done()) sys.host.request_repaint();
}

// There are seven pages of 30 rows, and the last one shows only movements 180 to 199; only the
// first page has a key.
constexpr ScreenPage kPages[] = {
    {.screen = 10,
     .menu_id = 921,
     .menu_text = "Déplacements  00 - 29  (touche ')')",
     .keys = {')'}},
    {.screen = 11, .menu_id = 922, .menu_text = "Déplacements  30 - 59"},
    {.screen = 12, .menu_id = 923, .menu_text = "Déplacements  60 - 89"},
    {.screen = 13, .menu_id = 924, .menu_text = "Déplacements  90 -119"},
    {.screen = 14, .menu_id = 925, .menu_text = "Déplacements 120 -149"},
    {.screen = 15, .menu_id = 926, .menu_text = "Déplacements 150 -179"},
    {.screen = 16, .menu_id = 927, .menu_text = "Déplacements 180 -199"},
};

constexpr CopyRect kRects[] = {kDeplArea};

}  // namespace

// Left presses go to depl_press and right presses turn the page, while redraw repaints only the
// list area named in kRects.
constinit const ScreenRow kDeplScreenRow{
    .id = kScreenDepl,
    .title = "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES DÉPLACEMENTS (200 maximum)",
    .legend_top = kDeplLegendBoxTop,
    .pages = kPages,
    .rects = kRects,
    .paint = depl_paint,
    .redraw = depl_redraw,
    .left = depl_press,
    .right = turn_page,
};
