// The turnout screen: the list rows and their clicks, and the information panel beside them.
#include "turnouts/aig_screen.h"

#include <cstdio>
#include <string>

#include "core/surface.h"
#include "model/screen_frame.h"
#include "model/screens.h"
#include "model/system.h"
#include "turnouts/aig_commands.h"
#include "turnouts/aig_sequencer.h"

namespace {

// Palette indices handed to set_text_colour and fill_rect; kYellowGround is also the legend
// swatch, so a yellow row and its explanation always share one colour.
constexpr int kWhite = 7, kBlack = 0, kBlue = 13, kGrey = 17, kYellowGround = 6;

// The list fills the redraw rectangle 1, 36, 343, 540: 30 rows of 18 pixels. Turnouts 60-63
// have no row.
constexpr int kListLeft = 1;
// Right edge 344 closes both the list's white background and the Réservé column, so clicks up to x
// 343 still land in that column.
constexpr int kListRight = 1 + 343;
constexpr int kListTop = 36;
constexpr int kRowHeight = 18;
// 30 rows of 18 pixels give 540, so the list runs from y 36 up to 576; aig_press drops any press
// outside that band before it works out a turnout.
constexpr int kRowsPerPage = 30;
constexpr int kHeadTop = 18;

enum class AigColumn { Number, Cmd, Pos0, Pos1, Reserved };

struct AigColumnDef {
  AigColumn column;
  const char* head;
  int left, right;  // the column's extent, for the head, the value and the clicks
};

// The columns touch without gaps, and column_at treats left as inclusive and right as exclusive,
// so x 60 is Cmd, not the number, and x 240 is Réservé.
constexpr AigColumnDef kColumns[] = {
    {AigColumn::Number, "  n°", 1, 60},
    {AigColumn::Cmd, "Cmd", 60, 120},
    {AigColumn::Pos0, "Pos0", 120, 180},
    {AigColumn::Pos1, "Pos1", 180, 240},
    {AigColumn::Reserved, "Réservé", 240, kListRight},
};

constexpr int kInfoX = 355;
// 800 - 355 - 2 = 443 pixels, the width each panel line may take before draw_text_fit shortens it.
constexpr int kInfoRoom = 800 - kInfoX - 2;
constexpr int kInfoTop = 40;
constexpr int kInfoStep = 16;

constexpr int kLegendTop = 580;
constexpr int kSwatchTop = 640;

// The text is built in 64 bytes, so anything longer is cut off; f must take exactly one int.
std::string format(const char* f, int value) {
  char text[64];
  std::snprintf(text, sizeof text, f, value);
  return text;
}

// Page 0 starts at turnout 0 and page 1 at turnout 30.
int first_turnout(int page) {
  return page * kRowsPerPage;
}

// A defined turnout out of position is moving or waiting for the sequencer. An undefined one is
// never moved and its flags stay 0: it is yellow only while its command is not 0.
bool row_is_yellow(const System& sys, int n) {
  // For example, aig_cmd 1 with pos1_aig 1 is in position, so the row stays white; aig_cmd 1 with
  // pos1_aig 0 turns it yellow.
  if (sys.aig.defined(n)) return !aig_in_position(sys, n);
  return sys.aig.aig_cmd[static_cast<size_t>(n)] != 0;
}

// Number, and anything else not listed, gives 0; draw_turnout_row skips the Number column before
// asking.
int32_t column_value(const AigTable& t, AigColumn column, size_t n) {
  switch (column) {
    case AigColumn::Cmd:
      return t.aig_cmd[n];
    case AigColumn::Pos0:
      return t.pos0_aig[n];
    case AigColumn::Pos1:
      return t.pos1_aig[n];
    case AigColumn::Reserved:
      return t.aig_reserved[n];
    default:
      return 0;
  }
}

// The yellow ground goes down first so the text is drawn over it; an undefined turnout shows only
// its grey number and none of its values.
void draw_turnout_row(System& sys, Surface& s, int n, int y) {
  const size_t i = static_cast<size_t>(n);
  if (row_is_yellow(sys, n)) s.fill_rect(kListLeft, y, kListRight, y + kRowHeight, kYellowGround);
  const bool defined = sys.aig.defined(n);
  s.set_text_colour(defined ? kBlue : kGrey);
  s.draw_text(kColumns[0].left + 1, y + 1, format("%4d", n));
  if (!defined) return;
  s.set_text_colour(kBlack);
  for (const AigColumnDef& c : kColumns) {
    if (c.column == AigColumn::Number) continue;
    const int32_t value = column_value(sys.aig, c.column, i);
    // The command is always shown; the flags and the reservation only when set.
    if (value != 0 || c.column == AigColumn::Cmd)
      s.draw_text_fit(c.left + 10, y + 1, format("%d", value), c.right - c.left - 12);
  }
}

// The whole list is whitened first so that a row no longer yellow, or a value gone back to 0, is
// erased; aig_paint calls this too, and the screen uses it as its redraw.
void rows_redraw(System& sys, Surface& s, int page) {
  s.fill_rect(kListLeft, kListTop, kListRight, kListTop + kRowsPerPage * kRowHeight, kWhite);
  s.select_font(Font::Text);
  const int first = first_turnout(page);
  for (int row = 0; row < kRowsPerPage; ++row) {
    const int n = first + row;
    if (n >= 0 && n < kTurnouts) draw_turnout_row(sys, s, n, kListTop + row * kRowHeight);
  }
}

// ---- The information panel -------------------------------------------------------------------

struct DurationLine {
  const char* label;
  int phase;
};

// Phases 0 to 2 are position 0's preparation, action and release and phases 3 to 5 position 1's,
// so phase % 3 gives the step.
constexpr DurationLine kDurationLines[] = {
    {"Durée de la commande de préparation prep0 = ", 0},
    {"Durée de la commande d'action       go0   = ", 1},
    {"Durée de la commande de libération  libe0 = ", 2},
    {"Durée de la commande de préparation prep1 = ", 3},
    {"Durée de la commande d'action       go1   = ", 4},
    {"Durée de la commande de libération  libe1 = ", 5},
};

// The six durations of turnout 63, which carries the default_tic values unless it sets its own.
constexpr int kInfoTurnout = kTurnouts - 1;

const AigPhase& info_phase(const System& sys, int phase) {
  return sys.aig.AIG_DESCR[kInfoTurnout][static_cast<size_t>(phase)];
}

// What the sequencer plays: 190 ms for an unset phase, at least one tic for the act phases.
int phase_ms(const System& sys, int phase) {
  // For example, go1 is phase 4, step 1; a tic of -1 counts as 2 tics whatever the phase, and any
  // other value below the step's minimum is raised to that minimum.
  return aig_effective_duration(phase % 3, info_phase(sys, phase).tic) * kTickMs;
}

// These are the raw tic values, -1 where none was set, unlike the millisecond lines below them.
std::string default_tics(const System& sys) {
  char text[128];
  std::snprintf(text, sizeof text, "    default_tic : %d,%d,%d,%d,%d,%d", info_phase(sys, 0).tic,
                info_phase(sys, 1).tic, info_phase(sys, 2).tic, info_phase(sys, 3).tic,
                info_phase(sys, 4).tic, info_phase(sys, 5).tic);
  return text;
}

const char* on_off(int32_t setting) {
  return setting != 0 ? "ACTIF" : "PAS ACTIF";
}

void info_panel(System& sys, Surface& s) {
  s.set_text_colour(kBlack);
  int y = kInfoTop;
  // Each line moves y down by skip steps, so a skip of 2 leaves one empty line after the text.
  auto line = [&](const std::string& text, int skip = 1) {
    s.draw_text_fit(kInfoX, y, text, kInfoRoom);
    y += skip * kInfoStep;
  };
  line("Section '#aig'.", 2);
  line("Valeur de 'default_tic:' :");
  line(default_tics(sys), 2);
  line("Ce qui correspond aux temporisations :");
  for (const DurationLine& d : kDurationLines)
    line(d.label + format("%3d ms", phase_ms(sys, d.phase)));
  // One more step leaves a gap between the durations and the two settings.
  y += kInfoStep;
  line(std::string("AIGAUTO est : ") + on_off(sys.general.aigauto));
  line(std::string("Mémorisation position aiguillages est : ") +
       on_off(sys.general.memorisation_aig));
}

// Heads, panel, legend and help text are drawn once per paint; the rows come last through
// rows_redraw, which also serves alone for partial redraws.
void aig_paint(System& sys, Surface& s, int page) {
  s.set_text_colour(kBlack);
  for (const AigColumnDef& c : kColumns) s.draw_text(c.left + 1, kHeadTop, c.head);
  info_panel(sys, s);
  draw_legend_box(s, kLegendTop, " CLIC-DROIT :AFFICHE LES PAGES 1<->2, [00-29]<->[30-59]");
  s.draw_text(600, kLegendTop + 3, "Section '#aig'");
  s.draw_text_fit(2, 604, "CLIQUEZ sur 'Cmd' pour changer la position d'un aiguillage.", 796);
  s.draw_text_fit(2, 620,
                  "CLIQUEZ sur 'Réservé' pour changer l'état de réservation d'un aiguillage.", 796);
  s.fill_rect(0, kSwatchTop, 400, kSwatchTop + 19, kYellowGround);
  s.draw_text(2, kSwatchTop + 2, "LIGNE JAUNE = Aiguillage en mouvement.");
  rows_redraw(sys, s, page);
}

// Null for an x outside 1 to 343, such as a press in the information panel.
const AigColumnDef* column_at(int x) {
  for (const AigColumnDef& c : kColumns)
    if (x >= c.left && x < c.right) return &c;
  return nullptr;
}

// "Cmd" throws the turnout, whatever its reservation: 0 becomes 1, anything else 0.
// "Réservé" toggles the reservation.
void aig_press(System& sys, int page) {
  const int y = sys.screen.press_y;
  if (y < kListTop || y >= kListTop + kRowsPerPage * kRowHeight) return;
  // For example, a press at y 129 on page 1 falls in row (129 - 36) / 18 = 5, which is turnout 35.
  const int n = first_turnout(page) + (y - kListTop) / kRowHeight;
  const AigColumnDef* c = column_at(sys.screen.press_x);
  if (n < 0 || n >= kTurnouts || c == nullptr) return;
  if (c->column == AigColumn::Cmd) {
    aig_toggle_forced(sys, n);
  } else if (c->column == AigColumn::Reserved) {
    // Free becomes reserved; any other stored value becomes 0. This goes through aig_reserve, so
    // its check still applies.
    aig_reserve(sys, n, sys.aig.aig_reserved[static_cast<size_t>(n)] == 0 ? 1 : 0);
  } else {
    // Number, Pos0 and Pos1 take no clicks and ask for no repaint.
    return;
  }
  sys.host.request_repaint();
}

constexpr ScreenPage kPages[] = {
    {.screen = 22, .menu_id = 917, .menu_text = "Aiguillages 00 - 29"},
    {.screen = 23, .menu_id = 918, .menu_text = "Aiguillages 30 - 59"},
};

// The rectangle's 343 and 540 match the list's width and its 30 rows of 18 pixels.
constexpr CopyRect kRects[] = {{kListLeft, kListTop, kListRight - kListLeft, 540}};

}  // namespace

// A left press goes to aig_press and a right press to turn_page, which switches between the two
// pages.
constinit const ScreenRow kAigScreenRow{
    .id = kScreenAig,
    .title = "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES AIGUILLAGES   (64 maximum)",
    .legend_top = kLegendTop,
    .pages = kPages,
    .rects = kRects,
    .paint = aig_paint,
    .redraw = rows_redraw,
    .left = aig_press,
    .right = turn_page,
};
