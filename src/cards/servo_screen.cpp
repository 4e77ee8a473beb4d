// The servo screen: one row per servo with its bars and travel time, and the legend below.
#include "cards/servo_screen.h"

#include <cstdio>
#include <string>

#include "cards/card_link.h"
#include "core/surface.h"
#include "core/text.h"
#include "model/screens.h"
#include "model/system.h"

namespace {

constexpr int kWidth = 800;
constexpr int kLeft = 75;  // the table fills the redraw rectangle 75, 32, 450, 320
constexpr int kTop = 32;
constexpr int kRowHeight = 16;
// There is one row per servo, card by card, so row n is servo n % kServoPerCard of card n /
// kServoPerCard. With twenty servos, kBottom is 32 + 20 × 16 = 352.
constexpr int kRows = kCards * kServoPerCard;
constexpr int kBottom = kTop + kRows * kRowHeight;
constexpr int kSpeedIndex = 10;  // srv_cmd_ 10..14 are the speeds
constexpr int kFullRange = 1023;
constexpr int kBarThreshold = 18;  // shorter values draw no bar

enum class Column { Number, Setpoint, Position, Bars, Speed, Time, Reserved };

struct ColumnDef {
  Column column;
  const char* head;
  int width;
};

constexpr ColumnDef kColumns[] = {
    {Column::Number, "n°SERVO", 70},    {Column::Setpoint, "Consigne", 60},
    {Column::Position, "Position", 60}, {Column::Bars, "Cons/Pos", 70},
    {Column::Speed, "Vitesse", 60},     {Column::Time, "  Temps", 60},
    {Column::Reserved, "Srv.Résv", 70},
};

constexpr const char* kLegend[] = {
    "Consigne = Valeur à atteindre de 0 à 1023 (Valeur centrale = 512),",
    "           est convertie entre 0 et 255 dans la trame RS232 pour le PIC.",
    "Position = Position actuelle (réelle) du servo.",
    "           Derniére valeur utilisée (nb de pas du servo pour 1 tic).",
    "Vitesse  = Nb de pas du servo pour 1 tic (Dernière valeur utilisée de 1 à 1023).",
    "Temps    = Temps de déplacement pour aller d'une extrémité à l'autre en secondes.",
    "Srv.Résv = Servo résérvé.",
    "Dans 'config.txt', section '#tdv'",
    "  Utiliser les variables : 'srv_cmd_0 + srv_cmd_10' = 'Consigne + Vitesse' servo n° 0.",
    "  Le n° de variable de la vitesse = au n° du servo + 10.",
    "  La position réelle du servo = 'srv_pos_xxx'.",
    "  Utiliser les commandes '=var' ou '=val' pour commander un servo (Donner aussi la "
    "vitesse).",
    "  Utiliser la commande '=varx4' pour utiliser une entrée CAN pour commander un servo.",
};
constexpr int kLegendTop = 360;

// Seconds to travel the whole range at a speed; "-" when the servo does not move.
std::string travel_time(int speed) {
  // Speed is steps per tick, so crossing 0..1023 takes 1023 / speed ticks of kTickMs each: speed
  // 1023 takes one tick and speed 1 takes 1023 ticks. A zero or negative speed never moves the
  // servo in servo_ramp.
  if (speed <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%4.1f", kTickMs * kFullRange / (speed * 1000.0));
  return text;
}

void draw_bar(Surface& s, int left, int width, int top, int value, int ground) {
  if (value <= kBarThreshold) return;
  // The bar is the value's share of 1023 over the given width, capped at full width: 512 on the
  // 68-pixel bar of the Cons/Pos column gives 512 × 68 / 1023 = 34 pixels.
  const int length = std::min(value, kFullRange) * width / kFullRange;
  s.fill_rect(left, top, left + length, top + 4, ground);
}

// Setpoint and speed come from the card's srv_cmd block, at offsets index and index + 10. Position
// and reservation come from the flat per-servo tables, so two different indices are built.
void draw_row(System& sys, Surface& s, int servo) {
  const int card = servo / kServoPerCard;
  const int index = servo % kServoPerCard;
  const IoImage& io = sys.io;
  const size_t cmd = static_cast<size_t>(card * kSrvCmdPerCard + index);
  const size_t item = static_cast<size_t>(servo);
  const int setpoint = io.srv_cmd[cmd];
  const int position = io.srv_pos[item];
  const int speed = io.srv_cmd[cmd + kSpeedIndex];
  const int y = kTop + servo * kRowHeight;
  int x = kLeft;
  for (const ColumnDef& c : kColumns) {
    std::string text;
    s.set_text_colour(0);
    switch (c.column) {
      case Column::Number: {
        // Card 0 is always drawn in the found colour; other cards use the search's card_found
        // flag.
        const bool found = card == 0 || sys.cardlink.serial.card_found[static_cast<size_t>(card)];
        s.set_text_colour(found ? 13 : 18);
        // Each servo is numbered card × 100 + servo: servo 3 of card 2 shows as 203.
        text = format("%4d", card * 100 + index);
        break;
      }
      case Column::Setpoint:
        text = format("%6d", setpoint);
        break;
      case Column::Position:
        text = format("%6d", position);
        break;
      case Column::Bars:
        // The setpoint bar sits above the position bar in the same cell, 6 pixels apart, each 4
        // pixels high.
        draw_bar(s, x + 1, c.width - 2, y + 3, setpoint, 22);
        draw_bar(s, x + 1, c.width - 2, y + 9, position, 34);
        break;
      case Column::Speed:
        // A zero speed leaves this cell blank, while the time column shows "-".
        text = speed == 0 ? "" : format("%6d", speed);
        break;
      case Column::Time:
        text = travel_time(speed);
        break;
      case Column::Reserved:
        text = io.srv_reserved[item] == 0 ? "" : format("%6d", io.srv_reserved[item]);
        break;
    }
    if (!text.empty()) s.draw_text_fit(x + 2, y + 1, text, c.width - 3);
    x += c.width;
  }
}

void redraw(System& sys, Surface& s, int) {
  int right = kLeft;
  for (const ColumnDef& c : kColumns) right += c.width;
  // The column widths sum to 450, so the table spans x 75..525. The background is cleared before
  // the rows are drawn over it.
  s.fill_rect(kLeft, kTop, right, kBottom, 7);
  s.select_font(Font::Text);
  s.select_line(0);
  for (int servo = 0; servo < kRows; ++servo) draw_row(sys, s, servo);
  int x = kLeft;
  for (const ColumnDef& c : kColumns) {
    s.draw_line(x, kTop, x, kBottom);
    x += c.width;
  }
  // The closing rule is drawn at right - 1, and the last horizontal rule is clamped to kBottom -
  // 1, which keeps both inside the filled area.
  s.draw_line(right - 1, kTop, right - 1, kBottom);
  for (int row = 0; row <= kRows; row += kServoPerCard) {
    const int y = std::min(kTop + row * kRowHeight, kBottom - 1);
    s.draw_line(kLeft, y, right, y);
  }
}

// The headers at y 17 and the legend are drawn only here; the table comes from redraw, so redraw
// holds everything that changes with the servos.
void paint(System& sys, Surface& s, int page) {
  int x = kLeft;
  for (const ColumnDef& c : kColumns) {
    s.draw_text_fit(x + 2, 17, c.head, c.width - 3);
    x += c.width;
  }
  for (int line = 0; line < static_cast<int>(std::size(kLegend)); ++line) {
    s.draw_text_fit(2, kLegendTop + line * kRowHeight, kLegend[line], kWidth - 4);
  }
  redraw(sys, s, page);
}

constexpr ScreenPage kPages[] = {{.screen = 30, .menu_id = 940, .menu_text = "Servo-Moteurs"}};

constexpr CopyRect kRects[] = {{kLeft, kTop, 450, 320}};

}  // namespace

constinit const ScreenRow kServoScreenRow{
    .id = kScreenServo,
    .title = "AFFICHE LES VALEURS,DES PARAMÈTRES DES SERVO-MOTEURS",
    .width = kWidth,
    .pages = kPages,
    .rects = kRects,
    .paint = paint,
    .redraw = redraw,
};
