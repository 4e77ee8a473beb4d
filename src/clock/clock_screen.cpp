// The clock screen: the day, time and speed with the buttons that step them, what the speed
// means in real time, the timetable's comments and the clock's four buttons.
#include "clock/clock_screen.h"

#include <string>

#include "clock/clock_commands.h"
#include "clock/clock_kit.h"
#include "core/surface.h"
#include "core/text.h"
#include "model/system.h"

namespace {

// Colour indexes for box_text and set_text_colour: every grid cell is drawn on white, and static
// text is drawn in black.
constexpr int kWhite = 7, kBlack = 0;

constexpr int kGridLeft = 180;
constexpr int kGridTop = 140;
// Column x positions from 180 in steps of 89: day 180, hour 269, minute 358, tic/mn 447.
constexpr int kGridColumn = 89;  // day, hour, minute, tic/mn
constexpr int kGridRow = 20;     // two rows of buttons, the values, two rows of buttons
// 101 pixels high is five rows of 20 plus one, so the clearing also covers the bottom outline of
// the last row.
constexpr Box kGridArea{kGridLeft, kGridTop, 360, 101};  // redrawn at every tick
constexpr Box kCommentsHead{1, 321, 720, 16};            // redrawn at every tick
// Row 2 of the five grid rows holds the values, with two rows of step buttons above it and two
// below.
constexpr int kValueRow = 2;
constexpr int kFiguresTop = 245;
constexpr int kFigureRow = 15;
constexpr int kCommentsTop = 340;
constexpr int kClockButtonTop = 440;
constexpr int kClockButtonHeadTop = 422;

// Four boxes 184 wide, starting 192 apart from x 20, so the row ends at 596 + 184 = 780.
constexpr Box kClockScreenButtons[kClockButtons] = {{20, kClockButtonTop, 184, 21},
                                                    {212, kClockButtonTop, 184, 21},
                                                    {404, kClockButtonTop, 184, 21},
                                                    {596, kClockButtonTop, 184, 21}};

enum GridColumn { kDayColumn, kHourColumn, kMinuteColumn, kTicColumn, kGridColumns };
// Indexed by GridButton::column, this turns the column of a pressed button into the field that
// clock_step changes.
constexpr ClockField kColumnFields[kGridColumns] = {ClockField::Day, ClockField::Hour,
                                                    ClockField::Minute, ClockField::TicParMin};

struct GridButton {
  const char* text;
  int column;
  int step;
};

// By grid row (0, 1, 3, 4) then column.
constexpr GridButton kGridButtons[4][kGridColumns] = {
    {{"J+2", kDayColumn, 2},
     {"H+5", kHourColumn, 5},
     {"M+5", kMinuteColumn, 5},
     {"tic/mn +5", kTicColumn, 5}},
    {{"J+1", kDayColumn, 1},
     {"H+1", kHourColumn, 1},
     {"M+1", kMinuteColumn, 1},
     {"tic/mn +1", kTicColumn, 1}},
    {{"J-1", kDayColumn, -1},
     {"H-1", kHourColumn, -1},
     {"M-1", kMinuteColumn, -1},
     {"tic/mn -1", kTicColumn, -1}},
    {{"J-2", kDayColumn, -2},
     {"H-5", kHourColumn, -5},
     {"M-5", kMinuteColumn, -5},
     {"tic/mn -5", kTicColumn, -5}},
};

// Maps the four button rows onto grid rows by skipping the value row: 0→0, 1→1, 2→3, 3→4.
int button_row_to_grid(int k) {
  return k < kValueRow ? k : k + 1;
}

// Cells are one pixel wider and taller than their spacing, so neighbouring outlines overlap. For
// example, (3, 1) gives x 269, y 200, w 90, h 21.
Box grid_box(int grid_row, int column) {
  return {kGridLeft + column * kGridColumn, kGridTop + grid_row * kGridRow, kGridColumn + 1,
          kGridRow + 1};
}

// Clears the whole grid first, so no earlier value is left behind when the new one is shorter.
void clock_grid_redraw(System& sys, Surface& s) {
  const ClockState& c = sys.clock;
  fill_box(s, kGridArea);
  for (int k = 0; k < 4; ++k) {
    for (const GridButton& b : kGridButtons[k]) {
      box_text(s, grid_box(button_row_to_grid(k), b.column), kWhite, b.text);
    }
  }
  box_text(s, grid_box(kValueRow, kDayColumn), kWhite, format("%d", c.day));
  const Box hour = grid_box(kValueRow, kHourColumn);
  // The hour and minute share one box spanning two columns, 2 × 89 + 1 = 179 wide, which covers
  // the minute column's value cell.
  box_text(s, {hour.x, hour.y, 2 * kGridColumn + 1, hour.h}, kWhite,
           format("%02d:%02d", c.hour, c.minute));
  box_text(s, grid_box(kValueRow, kTicColumn), kWhite, format("%d", c.tic_par_min));
}

void clock_comments_head(Surface& s) {
  fill_box(s, kCommentsHead);
  s.set_text_colour(kBlack);
  s.draw_text_fit(kCommentsHead.x + 1, kCommentsHead.y,
                  "Commentaires, section #horo, sur les conditions de départ des déplacements "
                  "automatiques :",
                  kCommentsHead.w - 2);
}

// The page argument is unused; the three calls draw exactly the areas listed in kRects.
void clock_redraw(System& sys, Surface& s, int) {
  clock_grid_redraw(sys, s);
  clock_comments_head(s);
  draw_clock_buttons(sys, s, kClockScreenButtons);
}

// Each figure comes from the tick length times n. With a tick of, say, 100 ms and n = 150, one
// real hour is 60000 / 15000 = 4 ZIR hours, one ZIR hour is 15 real minutes and one ZIR day is
// 360.
void clock_figures(System& sys, Surface& s) {
  const int n = sys.clock.tic_par_min;
  const std::string lines[] = {
      format("Durée du Timer 'tic'  : %d msec", kTickMs),
      format("Nb de 'tics' pour 1mn : %d * Timer ci-dessus", n),
      format("1 heure  réelle       : %3d heures ZIR", 60000 / (kTickMs * n)),
      format("1 heure  ZIR          : %3d mn réelles", kTickMs * n / 1000),
      format("1 jour   ZIR          : %3d mn réelles", 24 * kTickMs * n / 1000),
  };
  s.set_text_colour(kBlack);
  int y = kFiguresTop;
  for (const std::string& line : lines) {
    s.draw_text(180, y, line);
    y += kFigureRow;
  }
}

// Static text first, then clock_redraw last, so the live parts are drawn over a painted screen.
void clock_paint(System& sys, Surface& s, int page) {
  text_lines(s, 2, 24, 16,
             {"L'horloge déclenche des actions comme les déplacements.",
              "Le nombre de tics pour faire une minute réelle est défini dans 'config.txt' "
              "section '#horo'.",
              "Timer = 265 msec en V2.0 ou 95 msec en V3.",
              "L'horloge peut être bloquée en attente d'un événement (Arrivée d'un train...)."},
             796);
  s.draw_text(120, 104, "Numéro jour(lundi=J0)");
  s.draw_text(395, 104, "Nombre de tic/minute");
  s.draw_text(260, 120, "Horloge ZIR  (HH:MM)");
  clock_figures(sys, s);
  s.set_text_colour(kBlack);
  // One line per comment slot, 16 pixels apart from y 340, converted from CP1252 and narrowed to
  // 776 pixels.
  for (int k = 0; k < kHoroComments; ++k) {
    s.draw_text_fit(20, kCommentsTop + k * 16,
                    cp1252_to_utf8(sys.clock.comments[static_cast<size_t>(k)]), 776);
  }
  // Each head sits above its button at y 422, narrowed to that button's width.
  for (int b = 0; b < kClockButtons; ++b) {
    const Box& box = kClockScreenButtons[b];
    s.draw_text_fit(box.x, kClockButtonHeadTop, kClockButtonHeads[b], box.w);
  }
  clock_redraw(sys, s, page);
}

// The clock's four buttons are checked first. After that, the first grid button containing the
// press steps its field and asks for a repaint. A press outside all of them changes nothing.
void clock_press(System& sys, int) {
  if (press_clock_buttons(sys, kClockScreenButtons, kScreenHoro)) return;
  for (int k = 0; k < 4; ++k) {
    for (const GridButton& b : kGridButtons[k]) {
      if (!grid_box(button_row_to_grid(k), b.column)
               .contains(sys.screen.press_x, sys.screen.press_y))
        continue;
      clock_step(sys, kColumnFields[b.column], b.step);
      sys.host.request_repaint();
      return;
    }
  }
}

// A single page, on screen 17.
constexpr ScreenPage kPages[] = {{.screen = 17, .menu_id = 929, .menu_text = "Horloge - Réglage"}};

// The same three areas that clock_redraw draws over: the grid, the comments head and the button
// row from x 20 to 780.
constexpr CopyRect kRects[] = {{kGridArea.x, kGridArea.y, kGridArea.w, kGridArea.h},
                               {kCommentsHead.x, kCommentsHead.y, kCommentsHead.w, kCommentsHead.h},
                               {20, kClockButtonTop, 760, 21}};

}  // namespace

// Binds the screen's id, title and page to its paint, tick redraw and left-press handlers.
constinit const ScreenRow kClockScreenRow{
    .id = kScreenClock,
    .title = "AFFICHE LES PARAMÈTRES ET VALEURS DE L'HORLOGE ZIR",
    .pages = kPages,
    .rects = kRects,
    .paint = clock_paint,
    .redraw = clock_redraw,
    .left = clock_press,
};
