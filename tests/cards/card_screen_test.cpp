// The card test bench: potentiometers driving cantons, manual control by presses, typed
// register values, and manual settings that outlast the screen.
#include "cards/card_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "cards/card_exchange.h"
#include "model/screens.h"
#include "model/system.h"
#include "runtime/window_events.h"
#include "support/screen_redraw.h"
#include "tools/sim/recording_host.h"

namespace {

// Points inside the screen's areas (card 1 in view).
constexpr int kOutput5X = 2 + 5 * 18 + 4, kOutputRowY = 75;
constexpr int kCanton0X = 105, kBarY = 400;
constexpr int kCardButton1X = 80, kCardButtonY = 40;
constexpr int kRowY = 617;  // direct-access row 0; row r at + 20 r
constexpr int kAddressDecX = 10, kAddressHexX = 120, kDataDecX = 230, kDataHexX = 340;
constexpr int kServo2X = 705, kServo2Y = 356 + 2 * 22 + 5;

class CardScreen : public ::testing::Test {
 protected:
  // host is declared before sys so it is constructed first; sys is built from it.
  RecordingHost host;
  System sys{host};

  void SetUp() override {
    // Cards 0 and 1 count as found; menu entry 939 opens the card screen and the press puts card 1
    // in view, which the point constants assume.
    sys.cardlink.serial.card_found = {1, 1, 0, 0};
    window_menu(sys, 939, 0);
    press(kCardButton1X, kCardButtonY);
  }
  void press(int x, int y) { window_button_press(sys, MouseButton::Left, x, y); }
  void rpress(int x, int y) { window_button_press(sys, MouseButton::Right, x, y); }
  void type(const std::string& keys) {
    for (char c : keys) window_key(sys, static_cast<unsigned char>(c));
  }
  // Card 1's cantons start at index 16, so manual_speed(0) is canton 100.
  int32_t& manual_speed(int i) { return sys.io.canton_man_speed[static_cast<size_t>(16 + i)]; }
  int32_t& manual_flag(int i) { return sys.io.canton_man_flag[static_cast<size_t>(16 + i)]; }
};

TEST_F(CardScreen, PotentiometerDrivesItsCantonOnAnyScreenAndBadOnesAreDropped) {
  EXPECT_EQ(sys.cardscreen.card, 1);
  rpress(kCanton0X, kBarY);      // canton 100 manual
  press(548 + 2 * 30 + 5, 575);  // selects potentiometer 102
  EXPECT_EQ(sys.cardscreen.pot, 102);
  press(kCanton0X, 575);  // associates it with canton 100
  sys.io.can[7] = 200;    // can_102
  window_key(sys, 27);    // another screen
  kCardScreenRow.tick(sys);
  // The speed 37 comes from can_102 at 200 even though another screen is shown; the row's tick
  // does the driving.
  EXPECT_EQ(manual_speed(0), 37);
  EXPECT_EQ(manual_flag(0), 1);  // a canton on its knob stays manual
  for (int bad : {105, 402, -7}) {
    // A potentiometer number outside card 1's range is cleared to -1 by the tick, as each of 105,
    // 402 and -7 is.
    sys.cardscreen.canton_pot[17] = bad;
    kCardScreenRow.tick(sys);
    EXPECT_EQ(sys.cardscreen.canton_pot[17], -1) << bad;
  }
}

TEST_F(CardScreen, BarPressSetsTheSpeedAndKeysAdjustIt) {
  rpress(kCanton0X, kBarY);
  press(kCanton0X, 290);
  // The height of the press sets the speed: y 290 gives 64, y 400 gives 9.
  EXPECT_EQ(manual_speed(0), 64);
  press(kCanton0X, kBarY);
  EXPECT_EQ(manual_speed(0), 9);
  EXPECT_EQ(sys.cardscreen.target, 100);
  // Each key acts on the speed left by the one before, starting from 9: 9 to 19 to 20 to 19 to 9
  // to 0 to -10.
  const std::pair<char, int> keys[] = {{'*', 19}, {'+', 20}, {'-', 19},
                                       {'/', 9},  {'0', 0},  {'/', -10}};
  for (const auto& [key, speed] : keys) {
    window_key(sys, key);
    EXPECT_EQ(manual_speed(0), speed) << key;
  }
  manual_speed(0) = 60;
  type("**");
  // From 60, two '*' presses end at 64, the value the press at y 290 gave, so 64 bounds the speed.
  EXPECT_EQ(manual_speed(0), 64);
  EXPECT_EQ(sys.screen.screen_mode, kScreenCard);  // keys never switch screens here
  press(kCanton0X + 30, kBarY);                    // a bus canton's bar lets go of the target
  EXPECT_EQ(sys.cardscreen.target, -1);
  window_key(sys, '+');
  EXPECT_EQ(manual_speed(0), 64);
}

TEST_F(CardScreen, TypedValuesGoIntoTheSelectedCellOrAreRefused) {
  struct Case {
    int x, row;
    const char* typed;
    int32_t DirectSlot::*field;
    int value;  // -1: refused
  };
  const Case cases[] = {
      {kDataDecX, 1, "5122", &DirectSlot::data, 122},
      {kAddressHexX, 0, "0fF", &DirectSlot::address, 255},
      {kAddressDecX, 2, "42", &DirectSlot::address, 42},
      {kDataHexX, 3, "a0", &DirectSlot::data, 0xA0},
      {kDataDecX, 0, "256", &DirectSlot::data, -1},
      {kDataDecX, 0, "2a5", &DirectSlot::data, -1},
      {kAddressHexX, 1, "100", &DirectSlot::address, -1},
      {kAddressHexX, 1, "0g1", &DirectSlot::address, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Row r of card 1 is slot 5 + r; presetting the field to 7 shows that a refused value leaves
    // it untouched.
    DirectSlot& slot = sys.cardlink.slots[static_cast<size_t>(5 + c.row)];
    slot.*c.field = 7;
    host.boxes.clear();
    press(c.x, kRowY + 20 * c.row);
    // Only the last three typed characters count, as 5122 giving 122 and the message quoting them
    // show; hex cells take either case, so 0fF is 255.
    type(c.typed);
    // Enter (13) commits the buffer, which goes back to 000 whether the value was taken or
    // refused.
    window_key(sys, 13);
    EXPECT_EQ(slot.*c.field, c.value < 0 ? 7 : c.value);
    EXPECT_EQ(sys.cardscreen.buffer, "000");
    // Refused are 256 and hex 100, which do not fit a byte, and 2a5 and 0g1, which hold a
    // character the cell's base lacks.
    if (c.value < 0) {
      ASSERT_EQ(host.boxes.size(), 1u);
      EXPECT_EQ(host.boxes[0].title, "ZIR - Avertissement");
      EXPECT_EQ(host.boxes[0].text, std::string("Valeur '") + (c.typed + strlen(c.typed) - 3) +
                                        "' refusée : taper un nombre de 0 à 255 (00 à FF en "
                                        "hexadécimal).");
    } else {
      EXPECT_TRUE(host.boxes.empty());
    }
  }
}

TEST_F(CardScreen, ServoAndCellSelectionsExcludeEachOther) {
  press(kDataDecX, kRowY);
  press(kServo2X, kServo2Y);
  // Selecting servo 2 clears the selected cell, so the typed 200 goes to srv_man[7] and slot 5
  // stays 0; selecting the cell again clears the servo.
  EXPECT_EQ(sys.cardscreen.cell, CardCell::None);
  type("200\r");
  EXPECT_EQ(sys.io.srv_man[7], 200);
  EXPECT_EQ(sys.cardlink.slots[5].data, 0);
  press(kDataDecX, kRowY);
  EXPECT_EQ(sys.cardscreen.servo, -1);
  type("33\r");
  EXPECT_EQ(sys.cardlink.slots[5].data, 33);
  EXPECT_EQ(sys.io.srv_man[7], 200);
}

TEST_F(CardScreen, ManualOutputStartsFromTheBusThenOverridesIt) {
  sys.io.out[85] = 1;  // out_105 on through the bus
  // Making out_105 manual starts it from the bus value 1, seen as bit 5 of command byte 20; the
  // next press turns it off in the command while out[85] stays 1.
  rpress(kOutput5X, kOutputRowY);
  build_command(sys, 1);
  EXPECT_EQ((sys.cardlink.links[1].command[20] >> 5) & 1, 1);
  press(kOutput5X, kOutputRowY);
  build_command(sys, 1);
  EXPECT_EQ((sys.cardlink.links[1].command[20] >> 5) & 1, 0);
  EXPECT_EQ(sys.io.out[85], 1);
}

TEST_F(CardScreen, DirectAccessActions) {
  DirectSlot& slot = sys.cardlink.slots[5 + 2];
  // In row 2, x 565, 590 and 612 set the slot's state to 'w', 'r' and 'a'; pressing 612 again
  // turns 'a' into 'x'.
  const std::pair<int, char> presses[] = {{565, 'w'}, {590, 'r'}, {612, 'a'}, {612, 'x'}};
  for (const auto& [x, state] : presses) {
    press(x, kRowY + 40);
    EXPECT_EQ(slot.state, state) << x;
  }
}

// Manual control lasts the whole run: the operator ends it on this screen, never by looking
// at another one, whichever way the view changes.
TEST_F(CardScreen, EveryManualSettingOutlastsTheScreen) {
  const std::pair<const char*, std::function<void()>> ways_out[] = {
      {"ESC", [&] { window_key(sys, 27); }},
      {"bus write of the screen number",
       [&] {
         sys.screen.screen_mode = 3;
         kCardScreenRow.tick(sys);
       }},
  };
  for (const auto& [way, leave] : ways_out) {
    SCOPED_TRACE(way);
    window_menu(sys, 939, 0);
    kCardScreenRow.tick(sys);
    rpress(kCanton0X, kBarY);       // canton 100 manual, no potentiometer ...
    press(kCanton0X, kBarY);        // ... at speed 9
    rpress(kCanton0X + 26, kBarY);  // canton 101 manual on potentiometer 101
    // Set directly so canton 101 follows potentiometer 101 without pressing its selector.
    sys.cardscreen.canton_pot[17] = 101;
    rpress(kOutput5X, kOutputRowY);  // out_105 manual, on
    press(kOutput5X, kOutputRowY);
    // The bus speed 5 must not reach the command while canton 100 is manual: byte 2 carries 9
    // until the right press ends manual control, then 5.
    sys.cantons.Vit_reel[16] = 5;  // what the bus would send for canton 100
    leave();
    kCardScreenRow.tick(sys);
    EXPECT_NE(sys.screen.screen_mode, kScreenCard);
    EXPECT_EQ(manual_flag(0), 1);
    EXPECT_EQ(manual_speed(0), 9);
    EXPECT_EQ(manual_flag(1), 1);
    EXPECT_EQ(sys.io.out_man_flag[85], 1);
    build_command(sys, 1);
    EXPECT_EQ(sys.cardlink.links[1].command[2], 9);
    EXPECT_EQ((sys.cardlink.links[1].command[20] >> 5) & 1, 1);
    // Back on the screen the settings are there to be ended.
    window_menu(sys, 939, 0);
    // A right press turns manual control off again for each canton and for the output.
    rpress(kCanton0X, kBarY);
    rpress(kCanton0X + 26, kBarY);
    rpress(kOutput5X, kOutputRowY);
    EXPECT_EQ(manual_flag(0), 0);
    EXPECT_EQ(manual_flag(1), 0);
    EXPECT_EQ(sys.io.out_man_flag[85], 0);
    build_command(sys, 1);
    EXPECT_EQ(sys.cardlink.links[1].command[2], 5);
  }
}

TEST_F(CardScreen, CloseBoxComesFirstAndRedrawEqualsPaint) {
  sys.screen.last_panel = 4;
  // The close box at (790, 36) returns to the panel saved in last_panel.
  press(790, 36);
  EXPECT_EQ(sys.screen.screen_mode, 4);
  window_menu(sys, 939, 0);
  expect_redraw_equals_paint(sys, host, [&] {
    sys.io.can[6] = 90;
    sys.io.det[18] = 1;
    sys.io.in[100] = 1;
    sys.cantons.Vit_reel[19] = -20;
    sys.ticks.tick = 77;
    sys.cardlink.serial.error_counter = 3;
  });
}

}  // namespace
