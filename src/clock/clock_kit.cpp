// The clock screens' shared drawing: centred box texts, static lines and the clock's buttons.
#include "clock/clock_kit.h"

#include <algorithm>

#include "clock/clock_commands.h"
#include "core/surface.h"
#include "core/text.h"
#include "model/system.h"

namespace {

constexpr int kWhite = 7, kBlack = 0;
constexpr int kGreenGround = 34, kOrangeGround = 10, kRedGround = 30;

}  // namespace

// The outlined box is drawn even for empty text. The text is centred by its drawn character count,
// at least 2 pixels in from the left, and clipped 2 pixels short of the right edge.
void box_text(Surface& s, const Box& b, int ground, const std::string& text, int colour) {
  s.select_line(kBlack);
  s.select_fill(ground);
  s.rectangle(b.x, b.y, b.x + b.w, b.y + b.h);
  if (text.empty()) return;
  const int x = b.x + std::max(2, (b.w - drawn_characters(text) * kCharWidth) / 2);
  s.set_text_colour(colour);
  // Vertical centring assumes 15-pixel text, so a 25-pixel box puts the text 6 pixels down.
  s.draw_text_fit(x, b.y + (b.h - 15) / 2 + 1, text, b.x + b.w - 2 - x);
}

void fill_box(Surface& s, const Box& b) {
  s.fill_rect(b.x, b.y, b.x + b.w, b.y + b.h, kWhite);
}

void text_lines(Surface& s, int x, int y, int step, std::initializer_list<const char*> lines,
                int room) {
  s.set_text_colour(kBlack);
  for (const char* line : lines) {
    s.draw_text_fit(x, y, line, room);
    y += step;
  }
}

// The heads are indexed by button: init, running, cleaning, blocked.
const char* const kClockButtonHeads[kClockButtons] = {
    "Init horloge", "Etat horloge", "Nettoyage du réseau", "Si clic Affiche Liste"};

namespace {

struct ButtonFace {
  const char* text;
  int ground;
};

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
      // Any index past kCleaning shows the blocked state.
      return c.blocked ? ButtonFace{"BLOQUÉE", kOrangeGround} : ButtonFace{"PAS BLOQUÉE", kWhite};
  }
}

}  // namespace

void draw_clock_buttons(System& sys, Surface& s, const Box (&boxes)[kClockButtons]) {
  const Box& last = boxes[kClockButtons - 1];
  // One white fill from the first box's corner to the last box's far corner clears the whole strip
  // before the buttons are redrawn.
  s.fill_rect(boxes[0].x, boxes[0].y, last.x + last.w, last.y + last.h, kWhite);
  for (int b = 0; b < kClockButtons; ++b) {
    const ButtonFace face = clock_button_face(sys.clock, b);
    box_text(s, boxes[b], face.ground, face.text);
  }
}

bool press_clock_buttons(System& sys, const Box (&boxes)[kClockButtons], ScreenId other) {
  const int x = sys.screen.press_x;
  const int y = sys.screen.press_y;
  int button = 0;
  while (button < kClockButtons && !boxes[button].contains(x, y)) ++button;
  // The first box containing the press wins. A press outside all boxes leaves button at
  // kClockButtons, and the default branch returns false.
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
      // The blocked box switches to the other screen and returns without a repaint request; the
      // other buttons drop the command's result and ask for a repaint.
      show_screen(sys, other);
      return true;
    default:
      return false;
  }
  sys.host.request_repaint();
  return true;
}
