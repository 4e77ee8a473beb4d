// The pulse screen: every pulse with its phase and times, and a click that fires one.
#include "logic/pulse_screen.h"

#include <cstdio>
#include <string>

#include "core/surface.h"
#include "core/text.h"
#include "model/system.h"
#include "model/var_bus.h"

namespace {

constexpr int kWhite = 7, kBlack = 0, kBlue = 13, kSilver = 18, kGreenGround = 34,
              kOrangeGround = 10, kDarkGreenGround = 15;

// Converts ticks to seconds with one decimal in a field four wide, for the duration columns.
std::string seconds(int ticks) {
  char text[32];
  std::snprintf(text, sizeof text, "%4.1f", ticks * static_cast<double>(kTickMs) / 1000.0);
  return text;
}

constexpr int kPulseTop = 32;
constexpr int kPulseRow = 16;
constexpr int kPulseLeft = 44;
constexpr int kPulseColumn = 68;
constexpr int kPulseRight = 800;

// Columns: number, state, five durations, variables.
int pulse_column_x(int column) {
  // Column 0 starts at 0 and column c at 44 + (c - 1) * 68, so the variables column (7) starts at
  // 452.
  return column == 0 ? 0 : kPulseLeft + (column - 1) * kPulseColumn;
}

bool is_on_phase(int state) {
  return state == kPulseFirstOn || state == kPulseSecondOn;
}

void draw_pulse(System& sys, Surface& s, int p) {
  const PulseTable& pt = sys.tdv.pulse;
  const size_t i = static_cast<size_t>(p);
  const int y = kPulseTop + p * kPulseRow;
  const int state = pt.state[i];
  const bool defined = pt.defined[i] != 0;
  // A non-idle pulse gets a green band across its whole 16-pixel row at y = 32 + 16p.
  if (state != kPulseIdle) s.fill_rect(0, y, kPulseRight, y + kPulseRow, kGreenGround);
  s.set_text_colour(defined ? kBlue : kSilver);
  s.draw_text(4, y + 1, format("%3d", p));
  if (!defined) return;
  s.set_text_colour(kBlack);
  // The state's cell is column 1 + state, orange in an on phase and dark green otherwise. The
  // state column shows the number with ON or OFF.
  if (state >= kPulseFirstPause && state <= kPulseLastPause) {
    const int x = pulse_column_x(1 + state);
    s.fill_rect(x, y, x + kPulseColumn, y + kPulseRow,
                is_on_phase(state) ? kOrangeGround : kDarkGreenGround);
    s.draw_text(pulse_column_x(1) + 2, y + 1,
                format("%2d", state) + (is_on_phase(state) ? " ON" : " OFF"));
  }
  for (int phase = 0; phase < kPulseTimes; ++phase) {
    s.draw_text(pulse_column_x(2 + phase) + 2, y + 1,
                seconds(pt.time[i][static_cast<size_t>(phase)]));
  }
  std::string vars;
  // A negative number marks an unused variable slot.
  for (int32_t v : {pt.var1[i], pt.var2[i]}) {
    if (v < 0) continue;
    if (!vars.empty()) vars += "    ";
    vars += var_label(sys, v);
  }
  const int x = pulse_column_x(7) + 2;
  s.draw_text_fit(x, y + 1, vars, kPulseRight - x - 2);
}

// The int argument is not used; every row is redrawn.
void pulse_redraw(System& sys, Surface& s, int) {
  s.fill_rect(0, kPulseTop, kPulseRight, kPulseTop + kPulses * kPulseRow, kWhite);
  s.select_font(Font::Text);
  for (int p = 0; p < kPulses; ++p) draw_pulse(sys, s, p);
}

// Draws the headings and the legend, then every row through pulse_redraw.
void pulse_paint(System& sys, Surface& s, int page) {
  const char* heads[] = {"  n°",  "Etat", "Pause", "On",
                         "Pause", "On",   "Pause", "Variables activées par l'impulsion"};
  s.set_text_colour(kBlack);
  for (int c = 0; c < 8; ++c) {
    const int x = pulse_column_x(c) + 2;
    s.draw_text_fit(x, 17, heads[c], c == 7 ? kPulseRight - x - 2 : kPulseColumn - 3);
  }
  const char* legends[] = {
      "Section '#tdv'+'pulse:'",
      "CLIQUEZ sur une ligne pour activer l'impulsion.",
      "Permet de programmer une série de deux impulsions de durée 'On' sur une ou deux sorties.",
      "Pause, On, Pause, On, Pause = Temps secondes ( = 95msec * nb tick).",
  };
  for (int k = 0; k < 4; ++k) s.draw_text_fit(2, 550 + 16 * k, legends[k], 796);
  s.fill_rect(2, 618, 40, 634, kGreenGround);
  s.draw_text(50, 618, "LIGNE VERTE = Impulsion en cours.");
  pulse_redraw(sys, s, page);
}

void pulse_press(System& sys, int) {
  const int y = sys.screen.press_y;
  if (y < kPulseTop) return;
  // For example, y = 80 gives pulse (80 - 32) / 16 = 3.
  const int p = (y - kPulseTop) / kPulseRow;
  if (p < kPulses && sys.tdv.pulse.defined[static_cast<size_t>(p)]) {
    // Writing 1 to bus number 8500 + p fires the pulse; undefined pulses ignore the press.
    var_write(sys, 8500 + p, 1);
  }
}

constexpr ScreenPage kPages[] = {
    {.screen = 48, .menu_id = 961, .menu_text = "Tables de vérité  'Pulse:'"}};

constexpr CopyRect kRects[] = {{0, kPulseTop, kPulseRight, 512}};

}  // namespace

// Binds this screen's paint, redraw and left-press functions, its single page and its copy
// rectangle to kScreenPulse.
constinit const ScreenRow kPulseScreenRow{
    .id = kScreenPulse,
    .title = "AFFICHE LA COMPOSITION DES TABLES DE VÉRITÉS    Partie 'pulse:'  (32 maximum)",
    .pages = kPages,
    .rects = kRects,
    .paint = pulse_paint,
    .redraw = pulse_redraw,
    .left = pulse_press,
};
