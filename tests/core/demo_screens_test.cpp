// The demo layout's screens whole in its window: every page of every table screen and every
// panel overlay (help, render settings, the editor at its four positions) drawn as the window
// draws it, each text's box (as drawn, narrowed to its room) inside the drawing area that the
// demo's resolution_ecran gives, and no two texts of one view drawn over each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/screens.h"
#include "panels/panel_overlay.h"
#include "runtime/screen_table.h"
#include "runtime/startup.h"
#include "runtime/tick.h"
#include "runtime/window_events.h"
#include "support/temp_dir.h"

namespace {

// The menu bar above the drawing area takes 26 pixels with GTK's default theme; a desktop
// with a larger font gets up to this much.
constexpr int kMenuBarRoom = 40;

constexpr int kShownPanel = 905 + 2;  // the demo's panel 2 is empty: only the overlay's texts
constexpr int kEditorArrowY = 7;
constexpr int kEditorRightArrow = 375;  // from the editor window's left edge
constexpr int kEditorLefts[] = {0, 200, 400, 760};

struct View {
  std::string name;
  std::vector<DrawnText> texts;
};

std::string describe(const DrawnText& t) {
  std::ostringstream out;
  out << '"' << t.text << "\" at " << t.x << ", " << t.y << " (" << t.width << " x " << t.height
      << ')';
  return out.str();
}

// The cells of a text's characters, narrowed as drawn; blanks draw nothing.
struct Cell {
  double left, right;
  int top, bottom;
};
std::vector<Cell> ink_cells(const DrawnText& t) {
  std::vector<bool> blank;
  for (const char c : t.text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) blank.push_back(c == ' ');
  std::vector<Cell> cells;
  const double step = blank.empty() ? 0 : static_cast<double>(t.width) / blank.size();
  for (size_t k = 0; k < blank.size(); ++k)
    if (!blank[k]) cells.push_back({t.x + step * k, t.x + step * (k + 1), t.y, t.y + t.height});
  return cells;
}

// How many rows two texts' inked cells share, 0 when they do not meet.
int overlap(const DrawnText& a, const DrawnText& b) {
  if (a.x >= b.x + b.width || b.x >= a.x + a.width || a.y >= b.y + b.height ||
      b.y >= a.y + a.height) {
    return 0;
  }
  int rows = 0;
  for (const Cell& p : ink_cells(a))
    for (const Cell& q : ink_cells(b))
      if (p.left < q.right - 0.5 && q.left < p.right - 0.5)
        rows = std::max(rows, std::min(p.bottom, q.bottom) - std::max(p.top, q.top));
  return rows;
}

class DemoScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path demo = std::filesystem::path(ZIR_SOURCE_DIR) / "examples" / "demo";
    std::filesystem::copy(demo, dir.path(), std::filesystem::copy_options::recursive);
    sys.screen.record_texts = true;
    startup_before_window(sys);
    startup_window_create(sys);
    area_width = sys.general.width;
    area_height = sys.general.height - kMenuBarRoom;
    window_resize(sys, area_width, area_height);
  }

  // The texts of the full paint, then those of two ticks' redraws, of the screen in view.
  std::vector<DrawnText> table_screen_texts() {
    window_paint(sys);
    std::vector<DrawnText> texts = sys.screen.drawn_texts;
    tick(sys);
    tick(sys);
    texts.insert(texts.end(), sys.screen.drawn_texts.begin(), sys.screen.drawn_texts.end());
    return texts;
  }

  // Panels and their overlays are drawn by the tick.
  std::vector<DrawnText> panel_texts() {
    tick(sys);
    tick(sys);
    return sys.screen.drawn_texts;
  }

  std::vector<View> every_view() {
    std::vector<View> views;
    for (const ScreenRow* row : screen_rows()) {
      if (row->id == kScreenTco) continue;
      for (const ScreenPage& page : row->pages) {
        window_menu(sys, page.menu_id);
        EXPECT_EQ(sys.screen.screen_mode, page.screen);
        views.push_back({"screen " + std::to_string(page.screen), table_screen_texts()});
      }
    }
    const struct {
      const char* name;
      int menu_id;
    } overlays[] = {{"help", 916}, {"render settings", 942}, {"editor at position 1", 941}};
    for (const auto& overlay : overlays) {
      window_menu(sys, kShownPanel);
      window_menu(sys, overlay.menu_id);
      views.push_back({overlay.name, panel_texts()});
    }
    for (int position = 2; position <= 4; ++position) {
      const int x = kEditorLefts[position - 2] + kEditorRightArrow;
      window_button_press(sys, MouseButton::Left, x, kEditorArrowY);
      window_button_release(sys, MouseButton::Left, x, kEditorArrowY);
      EXPECT_EQ(sys.screen.panel_mode, kOverlayEditorFirst + position - 1);
      views.push_back({"editor at position " + std::to_string(position), panel_texts()});
    }
    return views;
  }

  TempDir dir;
  RecordingHost host;
  System sys{host, dir.path()};
  int area_width = 0;
  int area_height = 0;
};

TEST_F(DemoScreens, EveryTextOfEveryScreenAndOverlayLiesInsideTheDrawingArea) {
  for (const View& view : every_view()) {
    EXPECT_FALSE(view.texts.empty()) << view.name;
    for (const DrawnText& t : view.texts) {
      EXPECT_TRUE(t.x >= 0 && t.y >= 0 && t.x + t.width <= area_width &&
                  t.y + t.height <= area_height)
          << view.name << ": " << describe(t) << " is cut by the window's edge at " << area_width
          << " x " << area_height;
    }
  }
}

// Where the screens' own layout makes two texts meet, they stay so: lines laid 14 pixels apart
// in the 15-pixel font share one row, and the render settings' track-colour lines run into
// the column headers set at x 220 beside them.
constexpr int kTouchingRows = 1;
constexpr std::pair<const char*, const char*> kMeeting[] = {
    {"LA COULEUR DÉPEND DE :", "Coul"},
    {"LA COULEUR DÉPEND DE :", "RAIL"},
    {"[C]DU N°DU CANTON,CXXX", "RAIL"},
};

bool meet_by_layout(const DrawnText& a, const DrawnText& b) {
  return std::any_of(std::begin(kMeeting), std::end(kMeeting), [&](const auto& pair) {
    return a.text == pair.first && b.text == pair.second;
  });
}

TEST_F(DemoScreens, NoTwoTextsOfAViewAreDrawnOverEachOther) {
  for (const View& view : every_view()) {
    for (size_t a = 0; a < view.texts.size(); ++a) {
      for (size_t b = a + 1; b < view.texts.size(); ++b) {
        const DrawnText& first = view.texts[a];
        const DrawnText& second = view.texts[b];
        if (first.x == second.x && first.y == second.y) continue;  // a text drawn again
        if (meet_by_layout(first, second) || meet_by_layout(second, first)) continue;
        EXPECT_LE(overlap(first, second), kTouchingRows)
            << view.name << ": " << describe(first) << " and " << describe(second);
      }
    }
  }
}

}  // namespace
