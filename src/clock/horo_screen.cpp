// The timetable list: 32 actions a page with their state, times, hold and entries; a click
// inhibits an action or runs the clock up to its start, and the clock's buttons below.
#include "clock/horo_screen.h"

#include <string>

#include "clock/clock_commands.h"
#include "clock/clock_kit.h"
#include "core/surface.h"
#include "core/text.h"
#include "model/screen_frame.h"
#include "model/system.h"
#include "model/var_bus.h"

namespace {

constexpr int kWhite = 7, kBlack = 0, kGrey = 17;
constexpr int kGreenGround = 34, kOrangeGround = 10, kBlueGround = 22;

enum HoroColumn {
  kNumber,
  kState,
  kInhibit,
  kStart,
  kEnd,
  kPeriod,
  kHoldTime,
  kHoldKind,
  kHoldValue,
  kCondition,
  kEntries,
  kHoroColumns
};

struct Column {
  const char* head;
  int x, w;
};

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

constexpr int kHoroLegendTop = 582;
constexpr int kHoroClockX = 940;
constexpr int kHoroClockY = 610;
constexpr int kHoroButtonTop = 559;

constexpr Box kHoroButtons[kClockButtons] = {{470, kHoroButtonTop, 135, 21},
                                             {615, kHoroButtonTop, 135, 21},
                                             {760, kHoroButtonTop, 135, 21},
                                             {905, kHoroButtonTop, 135, 21}};

int first_action(int page) {
  return page * kListRows;
}

std::string hours_minutes(int32_t h, int32_t m) {
  if (h == -1) return "--:--";
  return format("%02d:", h) + (m == -1 ? std::string("--") : format("%02d", m));
}

std::string day_prefix(int32_t day) {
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
  if (a[HORO_INHIBITED]) return kBlueGround;
  if (a[HORO_STATE] == 2) return kOrangeGround;
  if (a[HORO_STATE] == 1) return kGreenGround;
  return kWhite;
}

std::string entries_text(System& sys, const HoroAction& a) {
  std::string text;
  for (int k = 0; k < 2; ++k) {
    const int32_t var = a[static_cast<size_t>(HORO_ENTRIES + 2 * k + 1)];
    if (var == -1) break;
    text +=
        var_label(sys, var) + (a[static_cast<size_t>(HORO_ENTRIES + 2 * k)] == 1 ? ".1 " : ".0 ");
  }
  const int movement = movement_started_by(a[HORO_ENTRIES + 1]);
  if (a[HORO_ENTRIES] == 1 && movement >= 0) {
    text += format("d%3d = ", movement) + sys.depl.name[static_cast<size_t>(movement)];
  }
  return text;
}

std::string horo_cell(System& sys, const HoroAction& a, int column) {
  const bool holds = a[HORO_HB_MODE] != -1;
  switch (column) {
    case kState:
      return a[HORO_STATE] == 1 ? "At-Bl" : a[HORO_STATE] == 2 ? "Blqué" : "";
    case kInhibit:
      return a[HORO_INHIBITED] ? " Inh" : "";
    case kStart:
      return day_prefix(a[HORO_DAY]) + hours_minutes(a[HORO_HD_H], a[HORO_HD_M]);
    case kEnd:
      return a[HORO_DAY] == HORO_CLEANING ? "train nettoyage"
                                          : hours_minutes(a[HORO_HF_H], a[HORO_HF_M]);
    case kPeriod:
      return a[HORO_DAY] == HORO_CLEANING ? "" : hours_minutes(a[HORO_HI_H], a[HORO_HI_M]);
    case kHoldTime:
      return a[HORO_BLOCK_H] == -1 ? "" : hours_minutes(a[HORO_BLOCK_H], a[HORO_BLOCK_M]);
    case kHoldKind:
      return !holds ? "" : a[HORO_HB_MODE] == 0 ? "heure" : "délai";
    case kHoldValue:
      return holds ? hours_minutes(a[HORO_HB_H], a[HORO_HB_M]) : "";
    case kCondition:
      if (a[HORO_VF_SENSE] == -1 || a[HORO_VF_VAR] == -1) return "";
      return var_label(sys, a[HORO_VF_VAR]) + (a[HORO_VF_SENSE] == 0 ? "=1" : "=0");
    default:
      return entries_text(sys, a);
  }
}

void draw_horo_row(System& sys, Surface& s, int page, int row) {
  const int n = first_action(page) + row;
  const int y = kListTop + row * kListRow;
  if (n >= kHoroActions) return;
  const HoroAction& a = sys.clock.horo[static_cast<size_t>(n)];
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

void horo_redraw(System& sys, Surface& s, int page) {
  s.fill_rect(0, kListTop, kListWidth, kListTop + kListRows * kListRow, kWhite);
  for (int row = 0; row < kListRows; ++row) draw_horo_row(sys, s, page, row);
  const ClockState& c = sys.clock;
  s.fill_rect(kHoroClockX, kHoroClockY, kHoroClockX + 70, kHoroClockY + 15, kWhite);
  s.set_text_colour(kBlack);
  s.draw_text(kHoroClockX, kHoroClockY, format("%01d:%02d:%02d", c.day, c.hour, c.minute));
  draw_clock_buttons(sys, s, kHoroButtons);
}

void horo_paint(System& sys, Surface& s, int page) {
  s.set_text_colour(kBlack);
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
  horo_redraw(sys, s, page);
}

void horo_press(System& sys, int page) {
  const int x = sys.screen.press_x;
  const int y = sys.screen.press_y;
  if (press_clock_buttons(sys, kHoroButtons, kScreenClock)) return;
  if (y < kListTop || y >= kListTop + kListRows * kListRow) return;
  const int n = first_action(page) + (y - kListTop) / kListRow;
  if (n >= kHoroActions || !sys.clock.defined(n)) return;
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
  if (result.done()) sys.host.request_repaint();
}

constexpr ScreenPage kPages[] = {
    {.screen = 49,
     .menu_id = 962,
     .menu_text = "Horloge - Liste  (touche '9')",
     .keys = {'9', 0xE7}},
    {.screen = 50, .menu_id = 963},
    {.screen = 51, .menu_id = 964},
    {.screen = 52, .menu_id = 965},
    {.screen = 53, .menu_id = 966},
    {.screen = 54, .menu_id = 967},
    {.screen = 55, .menu_id = 968},
    {.screen = 56, .menu_id = 974},
};

constexpr CopyRect kRects[] = {{0, kListTop, kListWidth, 512},
                               {kHoroClockX, kHoroClockY, 70, 15},
                               {470, kHoroButtonTop, 570, 21}};

}  // namespace

constinit const ScreenRow kHoroScreenRow{
    .id = kScreenHoro,
    .title = "AFFICHE LES VALEURS DU TABLEAU INTERNE '#horo'            (255 lignes maximum)",
    .width = kListWidth,
    .legend_top = kHoroLegendTop,
    .pages = kPages,
    .rects = kRects,
    .paint = horo_paint,
    .redraw = horo_redraw,
    .left = horo_press,
    .right = turn_page,
};
