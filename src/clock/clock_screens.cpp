// The clock, timetable, external-action and vibrator screens: the clock's four buttons shared
// by two screens, the grids, the live rows and what each press changes.
#include "clock/clock_screens.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "clock/clock_commands.h"
#include "core/surface.h"
#include "core/text.h"
#include "model/screen_frame.h"
#include "model/screens.h"
#include "model/system.h"
#include "model/var_bus.h"

namespace {

// Colour indexes: the four grounds colour buttons and timetable rows by state, and red marks
// faulty cantons and trains.
constexpr int kWhite = 7, kBlack = 0, kGrey = 17, kRed = 4;
constexpr int kGreenGround = 34, kOrangeGround = 10, kBlueGround = 22, kRedGround = 30;

// Screen numbers. The timetable pages start at 49 and the external-action pages at 45; the page
// index is the screen number minus the first.
constexpr int kClockScreen = 17;
constexpr int kVibScreen = 18;
constexpr int kFirstExeScreen = 45;
constexpr int kFirstHoroScreen = 49;
constexpr int kListTop = 32;  // 32 rows a page, 16 pixels each
constexpr int kListRow = 16;
constexpr int kListRows = 32;
constexpr int kListWidth = 1100;
constexpr int kHeadTop = 17;

struct Box {
  int x, y, w, h;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// A button or a cell: outlined in black over its ground, the text centred (narrowed when it is
// wider than the box).
void box_text(Surface& s, const Box& b, int ground, const std::string& text, int colour = kBlack) {
  // Outlines in black over the ground colour first; with empty text only the coloured box remains,
  // as the vibrator grids use.
  s.select_line(kBlack);
  s.select_fill(ground);
  s.rectangle(b.x, b.y, b.x + b.w, b.y + b.h);
  if (text.empty()) return;
  // Centres by character count when the text fits. Otherwise a margin of 2 is kept and
  // draw_text_fit narrows the text to what is left inside the right edge.
  const int x = b.x + std::max(2, (b.w - drawn_characters(text) * kCharWidth) / 2);
  s.set_text_colour(colour);
  // With a box 21 high the text starts 4 pixels down, centring a 15-pixel line.
  s.draw_text_fit(x, b.y + (b.h - 15) / 2 + 1, text, b.x + b.w - 2 - x);
}

void fill_box(Surface& s, const Box& b) {
  s.fill_rect(b.x, b.y, b.x + b.w, b.y + b.h, kWhite);
}

// Lines of static text, one under the other.
void text_lines(Surface& s, int x, int y, int step, std::initializer_list<const char*> lines,
                int room) {
  s.set_text_colour(kBlack);
  for (const char* line : lines) {
    s.draw_text_fit(x, y, line, room);
    y += step;
  }
}

const ScreenInfo& info_of(const System& sys) {
  // Dereferences the table entry for the current screen mode, so this may only be called while a
  // listed screen is showing.
  return *screen_info(sys.screen.screen_mode);
}

HoroAction& action(System& sys, int n) {
  // Returns a reference into the clock's timetable, so edits through it change the live action.
  return sys.clock.horo[static_cast<size_t>(n)];
}

// ---- The clock's controls, on the clock screen and under the timetable -------------------

enum ClockButton { kInit, kRunning, kCleaning, kBlocked, kClockButtons };

// Heads drawn above the four buttons on the clock screen. The timetable draws the buttons without
// heads.
constexpr const char* kClockButtonHeads[kClockButtons] = {
    "Init horloge", "Etat horloge", "Nettoyage du réseau", "Si clic Affiche Liste"};

struct ButtonFace {
  const char* text;
  int ground;
};

// The face follows the clock state. Only the running button switches between green and red; the
// cleaning and blocked buttons turn orange when on.
ButtonFace clock_button_face(const ClockState& c, int button) {
  switch (button) {
    case kInit:
      return {"INITIALISATION", kWhite};
    case kRunning:
      return c.running ? ButtonFace{"EN MARCHE", kGreenGround}
                       : ButtonFace{"A L'ARRÊT", kRedGround};
    case kCleaning:
      return c.cleaning ? ButtonFace{"NETTOYAGE ON", kOrangeGround}
                        : ButtonFace{"NETTOYAGE OFF", kWhite};
    default:
      // The default also serves kBlocked, the only remaining button.
      return c.blocked ? ButtonFace{"BLOQUÉE", kOrangeGround} : ButtonFace{"PAS BLOQUÉE", kWhite};
  }
}

// The four buttons in a row: `boxes` gives their places on each screen.
void draw_clock_buttons(System& sys, Surface& s, const Box (&boxes)[kClockButtons]) {
  const Box& last = boxes[kClockButtons - 1];
  // One clearing from the first box's top-left to the last box's bottom-right, which assumes the
  // boxes lie in one row from left to right.
  s.fill_rect(boxes[0].x, boxes[0].y, last.x + last.w, last.y + last.h, kWhite);
  for (int b = 0; b < kClockButtons; ++b) {
    const ButtonFace face = clock_button_face(sys.clock, b);
    box_text(s, boxes[b], face.ground, face.text);
  }
}

// A press on one of the four buttons; the last one shows `other_screen`. False when the press
// is on none of them.
bool press_clock_buttons(System& sys, const Box (&boxes)[kClockButtons], int other_screen) {
  const int x = sys.screen.press_x;
  const int y = sys.screen.press_y;
  // Stops at the first box containing the press; no box gives kClockButtons, which falls to the
  // default.
  int button = 0;
  while (button < kClockButtons && !boxes[button].contains(x, y)) ++button;
  switch (button) {
    case kInit:
      clock_init(sys);
      break;
    case kRunning:
      clock_toggle_running(sys);
      break;
    case kCleaning:
      clock_toggle_cleaning(sys);
      break;
    case kBlocked:
      // Switching screens returns without a repaint request, unlike the three state changes below.
      show_screen(sys, other_screen);
      return true;
    default:
      return false;
  }
  sys.host.request_repaint();
  return true;
}

// ---- Clock screen (17) ---------------------------------------------------------------------

constexpr int kGridLeft = 180;
constexpr int kGridTop = 140;
constexpr int kGridColumn = 89;  // day, hour, minute, tic/mn
constexpr int kGridRow = 20;     // two rows of buttons, the values, two rows of buttons
constexpr Box kGridArea{kGridLeft, kGridTop, 360, 101};  // redrawn at every tick
constexpr Box kCommentsHead{1, 321, 720, 16};            // redrawn at every tick
constexpr int kValueRow = 2;
constexpr int kFiguresTop = 245;
constexpr int kFigureRow = 15;
constexpr int kCommentsTop = 340;
constexpr int kClockButtonTop = 440;
constexpr int kClockButtonHeadTop = 422;

constexpr Box kClockScreenButtons[kClockButtons] = {{20, kClockButtonTop, 184, 21},
                                                    {212, kClockButtonTop, 184, 21},
                                                    {404, kClockButtonTop, 184, 21},
                                                    {596, kClockButtonTop, 184, 21}};

enum GridColumn { kDayColumn, kHourColumn, kMinuteColumn, kTicColumn, kGridColumns };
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

// Skips the value row: button rows 0, 1, 2, 3 land on grid rows 0, 1, 3, 4.
int button_row_to_grid(int k) {
  return k < kValueRow ? k : k + 1;
}

Box grid_box(int grid_row, int column) {
  // One pixel wider and taller than the spacing, so adjacent outlines share a line.
  return {kGridLeft + column * kGridColumn, kGridTop + grid_row * kGridRow, kGridColumn + 1,
          kGridRow + 1};
}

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
  // The hour and minute share one box across two columns, 179 pixels wide.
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

void clock_redraw(System& sys, Surface& s) {
  clock_grid_redraw(sys, s);
  clock_comments_head(s);
  draw_clock_buttons(sys, s, kClockScreenButtons);
}

// The figures are derived from kTickMs and tic/mn. With a tick of, say, 100 ms and 150 tics, one
// real hour is 60000 / 15000 = 4 ZIR hours and one ZIR day is 24 × 15 = 360 real minutes.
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

void clock_paint(System& sys, Surface& s) {
  // The frame is painted first; the static text, figures and comments follow, and the live parts
  // are drawn last through clock_redraw.
  frame_paint(s, info_of(sys));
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
  for (int k = 0; k < kHoroComments; ++k) {
    s.draw_text_fit(20, kCommentsTop + k * 16,
                    cp1252_to_utf8(sys.clock.comments[static_cast<size_t>(k)]), 776);
  }
  for (int b = 0; b < kClockButtons; ++b) {
    const Box& box = kClockScreenButtons[b];
    s.draw_text_fit(box.x, kClockButtonHeadTop, kClockButtonHeads[b], box.w);
  }
  clock_redraw(sys, s);
}

void clock_press(System& sys) {
  // The frame gets the press first, with -1 for no legend box. Then the clock's buttons are
  // checked, whose last one opens the first timetable page. Then the step buttons.
  if (frame_left_press(sys, info_of(sys), -1)) return;
  if (press_clock_buttons(sys, kClockScreenButtons, kFirstHoroScreen)) return;
  for (int k = 0; k < 4; ++k) {
    for (const GridButton& b : kGridButtons[k]) {
      if (!grid_box(button_row_to_grid(k), b.column)
               .contains(sys.screen.press_x, sys.screen.press_y))
        continue;
      // Only the first button containing the press acts; the repaint shows the changed value.
      clock_step(sys, kColumnFields[b.column], b.step);
      sys.host.request_repaint();
      return;
    }
  }
}

// ---- Timetable list (49-56) ----------------------------------------------------------------

enum HoroColumn {
  kNumber,
  kState,
  kInhibit,
  kStart,
  kEnd,
  kPeriod,
  kBlockTime,
  kBlockKind,
  kBlockValue,
  kCondition,
  kEntries,
  kHoroColumns
};

struct Column {
  const char* head;
  int x, w;
};

// x and width of each column. Each column starts where the one before it ends, and the last one
// fills up to 1100.
constexpr Column kHoroColumnDefs[kHoroColumns] = {
    {"  n°", 0, 40},
    {" Etat", 40, 55},
    {" Inh", 95, 45},
    {"Départ", 140, 75},
    {"  Fin", 215, 55},
    {" Période", 270, 85},
    {" Blocage", 355, 85},
    {"He/De_B", 440, 75},
    {"Temp_B", 515, 65},
    {"Variable_Blocage=Etat", 580, 215},
    {" Actions à lancer (2 affichées sur 6 maxi)", 795, kListWidth - 795},
};

// Places of the right-click legend, the live clock text and the clock's buttons under the list.
constexpr int kHoroLegendTop = 582;
constexpr int kHoroClockX = 940;
constexpr int kHoroClockY = 610;
constexpr int kHoroButtonTop = 559;

constexpr Box kHoroButtons[kClockButtons] = {{470, kHoroButtonTop, 135, 21},
                                             {615, kHoroButtonTop, 135, 21},
                                             {760, kHoroButtonTop, 135, 21},
                                             {905, kHoroButtonTop, 135, 21}};

int first_action(const System& sys) {
  // Screen 49 shows actions 0–31, screen 51 shows (51 − 49) × 32 = 64–95.
  return (sys.screen.screen_mode - kFirstHoroScreen) * kListRows;
}

std::string hours_minutes(int32_t h, int32_t m) {
  // -1 marks an unset time: an unset hour gives "--:--", and hour 7 with unset minute gives
  // "07:--".
  if (h == -1) return "--:--";
  return format("%02d:", h) + (m == -1 ? std::string("--") : format("%02d", m));
}

std::string day_prefix(int32_t day) {
  // A day prefix is two characters wide: blank when unset, a letter for weekdays, weekend or
  // cleaning, else the day number.
  switch (day) {
    case -1:
      return "  ";
    case HORO_WEEKDAYS:
      return "s:";
    case HORO_WEEKEND:
      return "w:";
    case HORO_CLEANING:
      return "n:";
    default:
      return format("%1d:", day);
  }
}

int horo_ground(const HoroAction& a) {
  // Inhibition takes precedence over state, so an inhibited action shows blue whatever its state.
  if (a[HORO_INHIBITED]) return kBlueGround;
  if (a[HORO_STATE] == 2) return kOrangeGround;
  if (a[HORO_STATE] == 1) return kGreenGround;
  return kWhite;
}

std::string entries_text(System& sys, const HoroAction& a) {
  std::string text;
  // Entries are pairs, with the value at HORO_ENTRIES + 2k and the variable at + 2k + 1. At most
  // the first two are shown, stopping at the first unset variable.
  for (int k = 0; k < 2; ++k) {
    const int32_t var = a[static_cast<size_t>(HORO_ENTRIES + 2 * k + 1)];
    if (var == -1) break;
    text +=
        var_label(sys, var) + (a[static_cast<size_t>(HORO_ENTRIES + 2 * k)] == 1 ? ".1 " : ".0 ");
  }
  // When the first entry's value is 1 and its variable starts a movement, that movement's number
  // and name follow.
  const int movement = movement_started_by(a[HORO_ENTRIES + 1]);
  if (a[HORO_ENTRIES] == 1 && movement >= 0) {
    text += format("d%3d = ", movement) + sys.depl.name[static_cast<size_t>(movement)];
  }
  return text;
}

std::string horo_cell(System& sys, const HoroAction& a, int column) {
  // An unset block mode leaves both block columns blank.
  const bool blocks = a[HORO_HB_MODE] != -1;
  switch (column) {
    case kState:
      return a[HORO_STATE] == 1 ? "At-Bl" : a[HORO_STATE] == 2 ? "Blqué" : "";
    case kInhibit:
      return a[HORO_INHIBITED] ? " Inh" : "";
    case kStart:
      return day_prefix(a[HORO_DAY]) + hours_minutes(a[HORO_HD_H], a[HORO_HD_M]);
    case kEnd:
      // A cleaning action has no end or period; its end cell carries "train nettoyage" instead.
      return a[HORO_DAY] == HORO_CLEANING ? "train nettoyage"
                                          : hours_minutes(a[HORO_HF_H], a[HORO_HF_M]);
    case kPeriod:
      return a[HORO_DAY] == HORO_CLEANING ? "" : hours_minutes(a[HORO_HI_H], a[HORO_HI_M]);
    case kBlockTime:
      return a[HORO_BLOCK_H] == -1 ? "" : hours_minutes(a[HORO_BLOCK_H], a[HORO_BLOCK_M]);
    case kBlockKind:
      return !blocks ? "" : a[HORO_HB_MODE] == 0 ? "heure" : "délai";
    case kBlockValue:
      return blocks ? hours_minutes(a[HORO_HB_H], a[HORO_HB_M]) : "";
    case kCondition:
      // The condition is shown only when both its variable and its sense are set; sense 0 means
      // the variable must be 1.
      if (a[HORO_VF_SENSE] == -1 || a[HORO_VF_VAR] == -1) return "";
      return var_label(sys, a[HORO_VF_VAR]) + (a[HORO_VF_SENSE] == 0 ? "=1" : "=0");
    default:
      return entries_text(sys, a);
  }
}

void draw_horo_row(System& sys, Surface& s, int row) {
  const int n = first_action(sys) + row;
  const int y = kListTop + row * kListRow;
  // Rows past the last action stay white; an undefined action shows only its number, in grey.
  if (n >= kHoroActions) return;
  const HoroAction& a = action(sys, n);
  const bool defined = sys.clock.defined(n);
  if (defined) s.fill_rect(0, y, kListWidth, y + kListRow, horo_ground(a));
  s.set_text_colour(defined ? kBlack : kGrey);
  s.draw_text(0, y + 1, format("%3d", n));
  if (!defined) return;
  s.set_text_colour(kBlack);
  for (int c = kState; c < kHoroColumns; ++c) {
    const Column& col = kHoroColumnDefs[c];
    // "train nettoyage" runs across the end and the period.
    const int room = c == kEnd && a[HORO_DAY] == HORO_CLEANING
                         ? col.w + kHoroColumnDefs[kPeriod].w - 2
                         : col.w - 2;
    const std::string text = horo_cell(sys, a, c);
    if (!text.empty()) s.draw_text_fit(col.x, y + 1, text, room);
  }
}

void horo_redraw(System& sys, Surface& s) {
  // Clears all 32 rows, 512 pixels from y 32, so no text from the previous page is left behind.
  s.fill_rect(0, kListTop, kListWidth, kListTop + kListRows * kListRow, kWhite);
  for (int row = 0; row < kListRows; ++row) draw_horo_row(sys, s, row);
  const ClockState& c = sys.clock;
  s.fill_rect(kHoroClockX, kHoroClockY, kHoroClockX + 70, kHoroClockY + 15, kWhite);
  s.set_text_colour(kBlack);
  // Day, hour and minute, e.g. day 3 at 8:05 prints "3:08:05", into a box first cleared 70 wide.
  s.draw_text(kHoroClockX, kHoroClockY, format("%01d:%02d:%02d", c.day, c.hour, c.minute));
  draw_clock_buttons(sys, s, kHoroButtons);
}

void horo_paint(System& sys, Surface& s) {
  frame_paint(s, info_of(sys));
  s.set_text_colour(kBlack);
  // Column heads from the same table the rows use, each narrowed to its column less 2 pixels.
  for (const Column& col : kHoroColumnDefs) s.draw_text_fit(col.x, kHeadTop, col.head, col.w - 2);
  text_lines(s, 2, 548, 16, {"Section '#horo'", "Liste des actions à départ temporisé."}, 460);
  draw_legend_box(s, kHoroLegendTop, " CLIC-DROIT :AFFICHE LES PAGES 1 à 8, [0-31] à [224 à 254]");
  text_lines(s, 2, 604, 16,
             {"Colonne 'Etat' = 'At-Bl'=En attente de blocage possible,  'Blqué'=Bloque "
              "l'horloge.",
              "Colonne 'Inh' CLIC=Inhibe le blocage ou le départ de l'action + raz déplacement."},
             704);
  text_lines(s, 2, 636, 16,
             {"Colonne 'Départ', 'Fin', 'Période' = Jours:Heures:Minutes (s=Jour de semaine, "
              "w=WeekEnd).",
              "Colonne 'Blocage' = Heure prévue de blocage = 'Temp_B' ou 'Départ'+'Temp_B'.",
              "Colonne 'He/De_B' = Heure de blocage ou Délai par rapport au début de l'action.",
              "LIGNE VERTE=Action pouvant bloquer l'horloge, LIGNE ORANGE=Action bloquant "
              "l'horloge, LIGNE BLEUE=Ligne ignorée."},
             1096);
  s.draw_text(kHoroClockX - 230, kHoroClockY, "Horloge ZIR (J:HH:MM): ");
  // The live parts are drawn last, over the painted frame and text.
  horo_redraw(sys, s);
}

void horo_press(System& sys) {
  const int x = sys.screen.press_x;
  const int y = sys.screen.press_y;
  // Frame, then the clock's buttons (the last opens the clock screen), then the list; each returns
  // once it has handled the press.
  if (frame_left_press(sys, info_of(sys), kHoroLegendTop)) return;
  if (press_clock_buttons(sys, kHoroButtons, kClockScreen)) return;
  if (y < kListTop || y >= kListTop + kListRows * kListRow) return;
  // The row comes from y: a press at y 100 is row (100 − 32) / 16 = 4, so n is first_action + 4.
  const int n = first_action(sys) + (y - kListTop) / kListRow;
  if (n >= kHoroActions || !sys.clock.defined(n)) return;
  // Only two columns act: 'Inh' (x 95–139) toggles inhibition and 'Départ' (x 140–214) jumps the
  // clock to the action. Presses elsewhere in a row do nothing.
  auto in_column = [x](int c) {
    return x >= kHoroColumnDefs[c].x && x < kHoroColumnDefs[c].x + kHoroColumnDefs[c].w;
  };
  CommandResult result;
  if (in_column(kInhibit)) {
    result = horo_toggle_inhibit(sys, n);
  } else if (in_column(kStart)) {
    result = clock_jump(sys, n);
  } else {
    return;
  }
  // Repaints only when the command reports it was done.
  if (result.done()) sys.host.request_repaint();
}

// ---- External actions (45-47) --------------------------------------------------------------

constexpr int kExeTextX = 50;
// The text is cut at 130 characters before the CP1252 conversion and then narrowed to the row's
// width.
constexpr size_t kExeShown = 130;  // characters of a text shown
constexpr int kExeLegendTop = 566;

int first_exe(const System& sys) {
  // Screen 45 shows entries 0–31, 46 shows 32–63 and 47 shows 64–95.
  return (sys.screen.screen_mode - kFirstExeScreen) * kListRows;
}

void exe_redraw(System& sys, Surface& s) {
  s.fill_rect(0, kListTop, kListWidth, kListTop + kListRows * kListRow, kWhite);
  for (int row = 0; row < kListRows; ++row) {
    const int n = first_exe(sys) + row;
    const int y = kListTop + row * kListRow + 1;
    const std::string& text = sys.exe.text[static_cast<size_t>(n)];
    // An empty entry shows only its number, in grey.
    s.set_text_colour(text.empty() ? kGrey : kBlack);
    s.draw_text(0, y, format("%3d", n));
    if (text.empty()) continue;
    s.draw_text_fit(kExeTextX, y, cp1252_to_utf8(text.substr(0, kExeShown)),
                    kListWidth - kExeTextX - 2);
  }
}

void exe_paint(System& sys, Surface& s) {
  frame_paint(s, info_of(sys));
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
  exe_redraw(sys, s);
}

void exe_press(System& sys) {
  const int y = sys.screen.press_y;
  if (frame_left_press(sys, info_of(sys), kExeLegendTop)) return;
  if (y < kListTop || y >= kListTop + kListRows * kListRow) return;
  const int n = first_exe(sys) + (y - kListTop) / kListRow;
  // Any row of the list starts the entry with that number, computed as in the timetable.
  exe_start(sys, n);
}

// ---- Vibrator (18) -------------------------------------------------------------------------

constexpr int kVibFiguresTop = 162;
constexpr int kVibFigureRow = 22;
constexpr int kCantonGridLeft = 180;
constexpr int kCantonGridTop = 460;
constexpr int kCantonHeadHeight = 14;
constexpr int kCell = 24;
constexpr int kCantonRow = 20;
constexpr int kTrainGridTop = 580;
constexpr int kTrainRow = 22;
constexpr int kCantonsPerCard = 16;

// Areas redrawn at each tick: the figures, the canton grid with four rows of 16, and the train
// grid.
constexpr Box kVibFigures{40, 160, 720, 161};  // the areas redrawn at every tick
constexpr Box kCantonGrid{kCantonGridLeft, kCantonGridTop, 395, 95};
constexpr Box kTrainGrid{kCantonGridLeft, kTrainGridTop, 395, 45};
constexpr Box kMonitorBox{600, 340, 130, 21};
constexpr Box kVibratingBox{600, 380, 130, 21};

enum VibButton { kBeforeDown, kBeforeUp, kAfterDown, kAfterUp, kVibStart, kVibStop, kVibButtons };

// Six buttons in two rows, before-time and after-time steps side by side, with start on the upper
// row and stop on the lower.
constexpr Box kVibButtonBoxes[kVibButtons] = {{40, 340, 120, 21},  {170, 340, 120, 21},
                                              {40, 380, 120, 21},  {170, 380, 120, 21},
                                              {320, 340, 120, 21}, {320, 380, 120, 21}};
constexpr const char* kVibButtonTexts[kVibButtons] = {"Tic avant -", "Tic avant +", "Tic après -",
                                                      "Tic après +", "DÉMARRER",    "ARRÊTER"};

// In floating point: a time set far beyond a day would overflow an integer product.
std::string ticks_and_seconds(int ticks) {
  // E.g. with a 100 ms tick, 25 ticks print as " 25 (tics) =  2.5 sec".
  return format("%3d (tics) = %4.1f sec", ticks, ticks * (kTickMs / 1000.0));
}

void vib_figures(System& sys, Surface& s) {
  const VibState& v = sys.vib;
  // Indexed by a bool, so a value of 1 reads " En marche" and any other value reads " A l'arrêt".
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
  fill_box(s, kVibFigures);
  s.set_text_colour(kBlack);
  int y = kVibFiguresTop;
  for (const std::string& line : lines) {
    s.draw_text_fit(kVibFigures.x + 1, y, line, kVibFigures.w - 2);
    y += kVibFigureRow;
  }
}

void vib_grids(System& sys, Surface& s) {
  fill_box(s, kCantonGrid);
  fill_box(s, kTrainGrid);
  s.set_text_colour(kBlack);
  for (int i = 0; i < kCantonsPerCard; ++i) {
    // Column heads 0–15, one per canton on a card.
    s.draw_text(kCantonGridLeft + i * kCell + 2, kCantonGridTop, format("%d", i));
  }
  for (int k = 0; k < kCantons; ++k) {
    // Canton k sits in column k % 16 and card row k / 16: canton 17 is at x 204, y 460 + 14 + 20 =
    // 494.
    const Box cell{kCantonGridLeft + (k % kCantonsPerCard) * kCell,
                   kCantonGridTop + kCantonHeadHeight + (k / kCantonsPerCard) * kCantonRow,
                   kCell + 1, kCantonRow + 1};
    box_text(s, cell, sys.cantons.pb_capt_c[static_cast<size_t>(k)] == 1 ? kRed : kWhite, "");
  }
  for (int t = 0; t < kTrainEntries; ++t) {
    const size_t i = static_cast<size_t>(t);
    const Box cell{kCantonGridLeft + (t % kCantonsPerCard) * kCell,
                   kTrainGridTop + (t / kCantonsPerCard) * kTrainRow, kCell + 1, kTrainRow + 1};
    const bool fault = sys.cantons.pb_capt_t[i] == 1;
    // A faulty train is written in black on red, otherwise in its own colour on white; train 20 is
    // at x 276, y 602.
    box_text(s, cell, fault ? kRed : kWhite, format("%d", t), fault ? kBlack : sys.trains.color[i]);
  }
}

void vib_boxes(System& sys, Surface& s) {
  box_text(s, kMonitorBox, sys.vib.vib_on == 1 ? kGreenGround : kWhite,
           sys.vib.vib_on == 1 ? "EN MARCHE" : "A L'ARRÊT");
  box_text(s, kVibratingBox, sys.vib.vib_state == 1 ? kOrangeGround : kWhite,
           sys.vib.vib_state == 1 ? "VIBRE" : "NE VIBRE PAS");
}

void vib_redraw(System& sys, Surface& s) {
  vib_figures(sys, s);
  vib_boxes(sys, s);
  vib_grids(sys, s);
}

void vib_paint(System& sys, Surface& s) {
  frame_paint(s, info_of(sys));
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
  // Labels the four card rows, 3 pixels below each row's top.
  for (int card = 0; card < 4; ++card) {
    s.draw_text(kCantonGridLeft - 105, kCantonGridTop + kCantonHeadHeight + card * kCantonRow + 3,
                format("Carte n° %d", card));
  }
  s.draw_text(kCantonGridLeft - 70, kTrainGridTop + 4, "Trains");
  s.draw_text(kCantonGridLeft - 70, kTrainGridTop + kTrainRow + 4, "Wagons");
  text_lines(s, 590, 480, 16, {"Indication des cantons", "en défaut (case en rouge)"}, 208);
  text_lines(s, 590, 580, 16,
             {"Indication des trains", "en défaut (case en rouge)", "+ couleur du train"}, 208);
  vib_redraw(sys, s);
}

// One tick more, up to the largest time the section accepts.
int32_t raised(int32_t ticks) {
  // Stops at INT32_MAX, so a further press leaves the time unchanged instead of wrapping.
  return ticks < INT32_MAX ? ticks + 1 : ticks;
}

void vib_press(System& sys) {
  // -1: no legend box on this screen.
  if (frame_left_press(sys, info_of(sys), -1)) return;
  const VibState& v = sys.vib;
  const int x = sys.screen.press_x;
  const int y = sys.screen.press_y;
  int button = 0;
  while (button < kVibButtons && !kVibButtonBoxes[button].contains(x, y)) ++button;
  switch (button) {
    case kBeforeDown:
      // Times never go below 0 ticks.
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
      // Outside the six buttons, only the monitor box acts: it toggles watching. Any other press
      // returns without a repaint.
      if (!kMonitorBox.contains(x, y)) return;
      vib_toggle(sys);
      break;
  }
  sys.host.request_repaint();
}

// One entry point per screen: paint, tick redraw, left press, right press.
void screen_modes(System& sys, Surface& s, int mode, void (*paint)(System&, Surface&),
                  void (*redraw)(System&, Surface&), void (*press)(System&)) {
  // Each handler is wrapped in a lambda that ignores the ScreenInfo argument; table_screen_call
  // decides from the mode which one runs.
  table_screen_call(
      sys, mode, [&](const ScreenInfo&) { paint(sys, s); },
      [&](const ScreenInfo&) { redraw(sys, s); }, [&](const ScreenInfo&) { press(sys); });
}

}  // namespace

// Each public entry point passes its screen's own three handlers through screen_modes.
void clock_screen(System& sys, Surface& s, int mode) {
  screen_modes(sys, s, mode, clock_paint, clock_redraw, clock_press);
}

void horo_screen(System& sys, Surface& s, int mode) {
  screen_modes(sys, s, mode, horo_paint, horo_redraw, horo_press);
}

void exe_screen(System& sys, Surface& s, int mode) {
  screen_modes(sys, s, mode, exe_paint, exe_redraw, exe_press);
}

void vib_screen(System& sys, Surface& s, int mode) {
  screen_modes(sys, s, mode, vib_paint, vib_redraw, vib_press);
}
