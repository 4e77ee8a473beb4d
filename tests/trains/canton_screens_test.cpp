// The canton records and direction-rule screens: what each row shows, blanks for unset values,
// and the tick redraw.
#include <gtest/gtest.h>

#include <string>

#include "model/screens.h"
#include "runtime/window_events.h"
#include "support/drawn_texts.h"
#include "support/screen_redraw.h"
#include "support/temp_dir.h"

namespace {

// Fixture combining a gtest test with TestSystem; switching on record_texts makes each paint keep
// what it drew, so checks can read text and colour back by pixel position.
struct CantonScreens : ::testing::Test, TestSystem {
  CantonScreens() { sys.screen.record_texts = true; }
  // Every check reads what the latest window_paint drew, so the screen mode must be set before
  // painting, never after.
  void show(int screen) {
    sys.screen.screen_mode = screen;
    window_paint(sys);
  }
  // Returns the text drawn at pixel (x, y); when a colour pointer is given, drawn_text_at may
  // write that text's colour into it.
  std::string text_at(int x, int y, int* colour = nullptr) const {
    return drawn_text_at(sys, x, y, colour);
  }
};

TEST_F(CantonScreens, RowsShowSetValuesAndLeaveTheRestBlank) {
  sys.cardlink.serial.card_found = {0, 0, 0, 1};
  // Canton 3 sits in slot 3; canton 305 below sits in slot 48 + 5 = 53, so slots 48 to 63 hold
  // cantons 300 to 315.
  sys.cantons.num_train[3] = 0;  // canton 3 held by train 0
  sys.cantons.ResvMANU[3] = 1;
  sys.cantons.Vit_reel[3] = -12;
  sys.io.det[3] = 1;
  sys.cantons.num_train[48 + 5] = 7;  // canton 305
  struct Case {
    int screen, row, column;
    const char* text;
    int colour;
  };
  // Rows and columns on screens 28 and 29 map to pixels in the loop below. Empty-text cases expect
  // colour -1, the value set before the call, so nothing may be reported at those positions.
  const Case cases[] = {
      {28, 3, 0, "   3", 17},  {28, 3, 1, "     0", 0},  {28, 3, 4, "     1", 0},
      {28, 3, 9, "   -12", 0}, {28, 3, 10, "     1", 0}, {28, 4, 1, "", -1},
      {28, 3, 2, "", -1},      {29, 21, 0, " 305", 13},  {29, 21, 1, "     7", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + " " + std::to_string(c.row) + " " +
                 std::to_string(c.column));
    show(c.screen);
    int colour = -1;
    // Each cell is 72 pixels wide and 16 high, from (2, 32): for example screen 29, row 21, column
    // 1 is read at (74, 368).
    EXPECT_EQ(text_at(2 + 72 * c.column, 32 + 16 * c.row, &colour), c.text);
    EXPECT_EQ(colour, c.colour);
  }
}

// Screen 33 lists rules from 32, one per 16-pixel row from y = 32, so rule 33 is in row 1 and rule
// 32 in row 0.
TEST_F(CantonScreens, DirectionRulesWithTheirConditions) {
  auto& rule = sys.selectif.rule[33];
  // Target c105 with sign 1, from c4 with sign 0, then condition pairs (2, 1) and (12, 0). These
  // print as "c4 + --> c105-" and "a2=1   a12=0", and the -1 pairs print nothing.
  rule = {105, 1, 4, 0, 2, 1, 12, 0, -1, -1, -1, -1, -1, -1, -1, -1};
  show(33);
  int colour = -1;
  EXPECT_EQ(text_at(2, 32 + 16, &colour), " 33");
  EXPECT_EQ(colour, 0);
  EXPECT_EQ(text_at(60, 32 + 16), "c4 + --> c105-");
  EXPECT_EQ(text_at(250, 32 + 16), "a2=1   a12=0   ");
  EXPECT_EQ(text_at(2, 32, &colour), " 32");
  EXPECT_EQ(colour, 17);
  // Rule 32 is left at its default, so its number is drawn in colour 17 with no rule text.
  EXPECT_EQ(text_at(60, 32), "");
  show(34);  // rules 64..95
  EXPECT_EQ(text_at(2, 32), " 64");
  EXPECT_EQ(text_at(2, 32 + 31 * 16), " 95");
}

TEST_F(CantonScreens, SplitAndJoinEntriesByColumn) {
  // Entry {0, 105, 1003} prints as "c105 g3": numbers from 1000 are sidings, so 1003 is g3.
  sys.iti.separe[2] = {0, 105, 1003};
  sys.iti.regroupe[57] = {0, 1012, 305};
  show(59);
  int colour = -1;
  EXPECT_EQ(text_at(2, 148 + 2 * 16, &colour), "   2");
  EXPECT_EQ(colour, 0);
  EXPECT_EQ(text_at(60, 148 + 2 * 16), "c105 g3  ");
  EXPECT_EQ(text_at(2, 148 + 3 * 16, &colour), "   3");
  EXPECT_EQ(colour, 17);
  EXPECT_EQ(text_at(60, 148 + 3 * 16), "");
  // After the right-button press the same screen shows join entries in a column at x = 460, where
  // entry 57 lands in row 7.
  window_button_press(sys, MouseButton::Right, 400, 300);
  window_paint(sys);
  EXPECT_EQ(text_at(460, 148 + 7 * 16), "g12  c305");
}

TEST_F(CantonScreens, RedrawEqualsPaint) {
  // For each screen, the lambda changes canton speeds and trains, one rule, and one split and one
  // join entry through the same System.
  for (int screen : {28, 29, 32, 33, 34, 59, 60}) {
    SCOPED_TRACE(screen);
    sys.screen.screen_mode = screen;
    expect_redraw_equals_paint(sys, host, [&] {
      for (size_t c = 0; c < 64; c += 3) {
        sys.cantons.Vitesse[c] = screen - static_cast<int>(c);
        sys.cantons.num_train[c] = static_cast<int>(c) % 32;
      }
      // The rule index depends on the screen: 28 % 3 = 1 gives rule 37, and 33 % 3 = 0 gives rule
      // 5.
      sys.selectif.rule[static_cast<size_t>(screen % 3 * 32 + 5)].fill(1);
      sys.iti.separe[static_cast<size_t>(screen)] = {0, 3, 1001};
      sys.iti.regroupe[static_cast<size_t>(screen)] = {0, 1002, 4};
    });
  }
}

}  // namespace
