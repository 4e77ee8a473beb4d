// The window's message handling without a window: key routing, ESC, menu commands, mouse on
// the table-screen frame, resize, and the two drawing steps of the tick.
#include "runtime/window_events.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/surface.h"
#include "model/screen_frame.h"
#include "model/screens.h"
#include "model/system.h"
#include "runtime/menu.h"
#include "runtime/screen_table.h"
#include "runtime/tick.h"
#include "runtime/zoom.h"
#include "tools/sim/recording_host.h"

namespace {

// A working directory with an empty config.txt: every section absent.
std::filesystem::path empty_layout() {
  // The directory is shared by every test. The temporary ofstream creates or empties config.txt
  // each time, so each run starts with no sections.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / "zir_window_events";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "config.txt").flush();
  return dir;
}

// The fixture builds a System over a RecordingHost. Its repaints, boxes, opened files, quit flag
// and presented frame are what these cases check.
class WindowEvents : public ::testing::Test {
 protected:
  RecordingHost host;
  // The host is declared first, so it exists before sys is built with it.
  System sys{host, empty_layout()};

  // Sets the mode directly, with no repaint and no change to last_panel.
  void show(int screen) { sys.screen.screen_mode = screen; }
  int screen() const { return sys.screen.screen_mode; }
};

// Each character in the table selects a screen. Several pairs share one screen: '8' and '_' give
// 8, and '9' and 0xE7 give 49. last_panel follows only screens below 8, the panels, and otherwise
// keeps 6. last_key records every key.
TEST_F(WindowEvents, KeysSwitchScreensFromTheDigitRowOfBothKeyboards) {
  struct Case {
    int32_t ch;
    int screen;
  };
  const Case cases[] = {
      {'0', 0},  {'5', 5}, {'7', 7},  {0xE0, 0},  {0xB2, 0}, {'&', 1},
      {0xE9, 2}, {'"', 3}, {'\'', 4}, {'(', 5},   {'-', 6},  {0xE8, 7},
      {'8', 8},  {'_', 8}, {'9', 49}, {0xE7, 49}, {')', 10}, {'=', 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ch);
    show(25);
    sys.screen.last_panel = 6;
    window_key(sys, c.ch);
    EXPECT_EQ(screen(), c.screen);
    EXPECT_EQ(sys.screen.last_panel, c.screen < 8 ? c.screen : 6);
    EXPECT_EQ(sys.screen.last_key, c.ch);
  }
}

// '8' leads to a table screen and asks for one repaint. '2' leads to a panel and asks for none,
// since panels are drawn by the tick.
TEST_F(WindowEvents, TableScreenKeysAskForARepaintPanelKeysDoNot) {
  show(3);
  window_key(sys, '8');
  EXPECT_EQ(host.repaints, 1);
  window_key(sys, '2');
  EXPECT_EQ(host.repaints, 1);
}

// Letters, '+', space, Enter and 0xC9 map to no screen, so neither the screen nor last_panel
// moves.
TEST_F(WindowEvents, OtherCharactersChangeNothing) {
  show(21);
  sys.screen.last_panel = 4;
  for (int32_t ch : {int32_t{'a'}, int32_t{'Z'}, int32_t{'+'}, int32_t{' '}, kKeyEnter, 0xC9}) {
    window_key(sys, ch);
  }
  EXPECT_EQ(screen(), 21);
  EXPECT_EQ(sys.screen.last_panel, 4);
}

// Screen keys are ignored while the panel editor is open (panel_mode 'A'), on the card screen, and
// while a field is being edited. Once field_editing clears, '2' switches again.
TEST_F(WindowEvents, KeysStayWithTheScreenWhereItTakesThem) {
  show(3);
  sys.screen.panel_mode = 'A';  // editor open on panel 3
  window_key(sys, 0xE9);
  EXPECT_EQ(screen(), 3);
  show(kScreenCard);
  window_key(sys, '1');
  EXPECT_EQ(screen(), kScreenCard);
  show(8);
  sys.screen.field_editing = true;
  window_key(sys, '8');
  window_key(sys, '2');
  EXPECT_EQ(screen(), 8);
  sys.screen.field_editing = false;
  window_key(sys, '2');
  EXPECT_EQ(screen(), 2);
}

// '5' then '=' leaves panel 5 as the last panel, so ESC on screen 19 goes back to 5. With an
// overlay mode set ('H' on a panel, 'R' on screen 30), ESC only clears the mode and keeps the
// screen.
TEST_F(WindowEvents, EscapeReturnsToTheLastPanelOrOnlyLeavesTheOverlay) {
  window_key(sys, '5');
  window_key(sys, '=');
  EXPECT_EQ(screen(), 19);
  window_key(sys, kKeyEscape);
  EXPECT_EQ(screen(), 5);
  sys.screen.panel_mode = 'H';
  window_key(sys, kKeyEscape);
  EXPECT_EQ(sys.screen.panel_mode, ' ');
  EXPECT_EQ(screen(), 5);
  show(30);
  sys.screen.panel_mode = 'R';
  window_key(sys, kKeyEscape);
  EXPECT_EQ(sys.screen.panel_mode, ' ');
  EXPECT_EQ(screen(), 30);
}

// Each command shows its screen and asks for a repaint. Starting from panel 3, last_panel becomes
// the new screen when it is below 8 and otherwise 3, because a menu used on a panel makes that
// panel the last one.
TEST_F(WindowEvents, MenuCommandsShowTheirScreens) {
  struct Case {
    int id;
    int screen;
  };
  const Case cases[] = {
      {905, 0},  {912, 7},  {917, 22}, {918, 23}, {919, 28}, {920, 29}, {921, 10},
      {927, 16}, {928, 21}, {929, 17}, {930, 19}, {931, 20}, {932, 9},  {933, 32},
      {935, 34}, {936, 35}, {938, 37}, {939, 24}, {940, 30}, {944, 31}, {945, 8},
      {946, 25}, {948, 27}, {949, 18}, {951, 38}, {952, 39}, {953, 40}, {954, 41},
      {955, 42}, {957, 44}, {958, 45}, {960, 47}, {961, 48}, {962, 49}, {963, 50},
      {968, 55}, {969, 57}, {970, 58}, {971, 59}, {972, 60}, {974, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    show(3);
    sys.screen.last_panel = 1;
    const int before = host.repaints;
    window_menu(sys, c.id);
    EXPECT_EQ(screen(), c.screen);
    EXPECT_EQ(sys.screen.last_panel, c.screen < 8 ? c.screen : 3);
    EXPECT_GT(host.repaints, before);
  }
}

// Top-level ids and item ids are gathered, except zoom ids. Commands the window handles itself are
// counted apart. Every other id must show an effect: a screen or panel_mode change, a new box, a
// quit request, or a saved config_tco.txt. Removing that file also cleans up before the next id.
TEST_F(WindowEvents, EveryMenuBarItemIsACommandWithAScreenOrAnAction) {
  int items = 0;
  int own_items = 0;
  for (const MenuBarEntry& entry : menu_bar()) {
    std::vector<int> ids;
    if (entry.id != 0) ids.push_back(entry.id);
    for (const MenuItem& item : entry.items) {
      // The zooms are the window's own: the zoom's tests and the window test check them.
      if (item.id != 0 && !zoom_menu_level(item.id)) ids.push_back(item.id);
    }
    for (int id : ids) {
      SCOPED_TRACE(id);
      if (window_own_command(id)) {
        ++own_items;  // the journal and the key help: the toolkit window opens them itself
        continue;
      }
      ++items;
      // A fresh System for each id keeps one command's state from hiding another's effect. The
      // host is shared, so the box count is compared before and after, and the quit flag is reset.
      System fresh(host, empty_layout());
      fresh.screen.screen_mode = 50;  // a screen that no menu item shows
      fresh.panels.loaded = true;     // as after start-up: the panels may be saved
      const size_t boxes = host.boxes.size();
      window_menu(fresh, id);
      const bool saved = std::filesystem::remove(fresh.dir / "config_tco.txt");
      const bool acted = fresh.screen.screen_mode != 50 || fresh.screen.panel_mode != ' ' ||
                         host.boxes.size() > boxes || host.quit_requested || saved;
      EXPECT_TRUE(acted);
      host.quit_requested = false;
    }
  }
  // The two counts pin the size of the menu table. Adding or removing a menu item changes them.
  EXPECT_EQ(items, 70);  // every id of the menu table that has a menu text
  EXPECT_EQ(own_items, 2);
}

// 903, 904 and 950 open the help, about and variable-list boxes, each with the Information icon.
// The list lines check tab-separated name ranges and number ranges.
TEST_F(WindowEvents, BoxesOfHelpAboutAndVariableList) {
  window_menu(sys, 903);
  window_menu(sys, 904);
  window_menu(sys, 950);
  ASSERT_EQ(host.boxes.size(), 3u);
  EXPECT_EQ(host.boxes[0].title, "ZIR - Aide");
  EXPECT_NE(host.boxes[0].text.find(
                "Les erreurs de fonctionnement sont envoyées dans le fichier 'Train_ZIR_log.txt'"),
            std::string::npos);
  EXPECT_NE(host.boxes[0].text.find(
                "La version V3.7 ne fonctionne qu'avec des cartes PIC 20Mhz en version V3"),
            std::string::npos);
  EXPECT_NE(host.boxes[0].text.find("'share/doc/zir/guide.md'"), std::string::npos);
  EXPECT_EQ(host.boxes[1].title, "ZIR - A propos");
  EXPECT_EQ(host.boxes[2].title, "ZIR - Liste des variables");
  const std::string& list = host.boxes[2].text;
  for (const char* line :
       {"det2p_0 - det2p_315\t", "\t40xx  (16 par carte : 4020-4035", "var_0 - var_599\t",
        "\t5400 - 5999\n", "vib_on\t", "\t7000\n", "garage_lock_cmd_0 - garage_lock_cmd_31\t",
        "\t6900 - 6931\n", "regroupe_0 - regroupe_99\t"}) {
    EXPECT_NE(list.find(line), std::string::npos) << line;
  }
  for (const BoxIcon icon : {host.boxes[0].icon, host.boxes[1].icon, host.boxes[2].icon}) {
    EXPECT_EQ(icon, BoxIcon::Information);
  }
}

// 913 first shows a Warning box, then asks the host to open config.txt by absolute path. 914 shows
// its box and stops the clock.
TEST_F(WindowEvents, EditAndReloadShowTheirWarningFirst) {
  window_menu(sys, 913);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "ZIR - Info");
  EXPECT_EQ(host.boxes[0].icon, BoxIcon::Warning);
  // rfind with start 0 matches only at position 0, so this checks a prefix.
  EXPECT_EQ(host.boxes[0].text.rfind("ZIR va ouvrir le fichier de config", 0), 0u);
  ASSERT_EQ(host.opened.size(), 1u);
  EXPECT_EQ(std::filesystem::path(host.opened[0]).filename(), "config.txt");
  EXPECT_TRUE(std::filesystem::path(host.opened[0]).is_absolute());

  sys.clock.running = 1;
  window_menu(sys, 914);
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[1].text.rfind("ZIR va prendre en compte les modifications", 0), 0u);
  EXPECT_EQ(sys.clock.running, 0);
}

// The boxes promise nothing the program does not do yet.
TEST_F(WindowEvents, BoxesSayOnlyWhatTheProgramDoes) {
  // The about box must not mention config_tco.txt. The reload box is compared whole, so any change
  // to its section list must change this text.
  window_menu(sys, 904);
  window_menu(sys, 914);
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].text.find("config_tco.txt"), std::string::npos);
  // The reload box names the sections menu 914 reads again, and only those.
  EXPECT_EQ(host.boxes[1].text,
            "ZIR va prendre en compte les modifications dans 'config.txt' \n\nLes sections "
            "rechargées sont : \n  horo#  Paramétrage de l'horloge + horodateur \n  iti#      "
            "Itinéraires\n  depl#  "
            "Définition des déplacements automatique\n  tdv#    "
            "Opérations logiques (table de vérité, équations, impulsions)\n  exe#    Fichiers à "
            "exécuter\n  vib#    Configuration du vibreur\n\nPour les autres sections, relancer "
            "ZIR");
}

// 902 requests quit. 999 carries a parameter: 0x5002A leaves 0x2A in remote_key. 941 opens the
// editor ('A') on last panel 4, even from screen 30, then 916 and 942 set 'H' and 'R'.
TEST_F(WindowEvents, QuitRemoteKeyAndOverlays) {
  window_menu(sys, 902);
  EXPECT_TRUE(host.quit_requested);
  window_menu(sys, 999, 0x5002A);
  EXPECT_EQ(sys.screen.remote_key, 0x2A);
  show(30);
  sys.screen.last_panel = 4;
  window_menu(sys, 941);
  EXPECT_EQ(sys.screen.panel_mode, 'A');
  EXPECT_EQ(screen(), 4);
  window_menu(sys, 916);
  EXPECT_EQ(sys.screen.panel_mode, 'H');
  window_menu(sys, 942);
  EXPECT_EQ(sys.screen.panel_mode, 'R');
}

TEST_F(WindowEvents, MenuOnAPanelMakesItTheLastPanel) {
  show(6);
  sys.screen.last_panel = 0;
  window_menu(sys, 950);
  EXPECT_EQ(sys.screen.last_panel, 6);
}

// A right press on a paged screen turns the page: 25, 26, 27, then back to 25. A left press
// mid-screen does nothing. A left press at (790, 8) hits the close box at the default width,
// returns to last panel 2 and records the press position.
TEST_F(WindowEvents, CloseBoxReturnsToTheLastPanelRightPressTurnsThePage) {
  sys.screen.last_panel = 2;
  show(25);
  window_button_press(sys, MouseButton::Right, 400, 300);
  EXPECT_EQ(screen(), 26);
  window_button_press(sys, MouseButton::Right, 400, 300);
  window_button_press(sys, MouseButton::Right, 400, 300);
  EXPECT_EQ(screen(), 25);  // 27 wraps to 25
  window_button_press(sys, MouseButton::Left, 400, 300);
  EXPECT_EQ(screen(), 25);
  window_button_press(sys, MouseButton::Left, 790, 8);
  EXPECT_EQ(screen(), 2);
  EXPECT_EQ(sys.screen.press_x, 790);
  EXPECT_EQ(sys.screen.press_y, 8);

  show(30);  // a screen without pages ignores the right press
  window_button_press(sys, MouseButton::Right, 400, 300);
  EXPECT_EQ(screen(), 30);
  window_resize(sys, 1100, 700);
  show(35);  // 1100 wide on an area as wide: the close box is at its own right edge
  window_button_press(sys, MouseButton::Left, 790, 8);
  EXPECT_EQ(screen(), 35);
  window_button_press(sys, MouseButton::Left, 1090, 8);
  EXPECT_EQ(screen(), 2);
  show(kScreenCard);  // the card screen's close box is lower
  window_button_press(sys, MouseButton::Left, 790, 8);
  EXPECT_EQ(screen(), kScreenCard);
  window_button_press(sys, MouseButton::Left, 790, 40);
  EXPECT_EQ(screen(), 2);
}

// Moves and releases update the pointer position. A release leaves press_x at 0.
TEST_F(WindowEvents, PointerPositionFollowsMovesAndReleases) {
  window_mouse_move(sys, 12, 34);
  EXPECT_EQ(sys.screen.mouse_x, 12);
  EXPECT_EQ(sys.screen.mouse_y, 34);
  window_button_release(sys, MouseButton::Left, 56, 78);
  EXPECT_EQ(sys.screen.mouse_x, 56);
  EXPECT_EQ(sys.screen.press_x, 0);
}

// The client area is one pixel larger than the window in each direction, capped at 1281 by 1001.
// So 1600 by 1200 gives 1281 by 1001, and 1280 by 999 gives 1281 by 1000.
TEST_F(WindowEvents, ResizeRule) {
  struct Case {
    int w, h, cw, ch;
  };
  for (const Case& c :
       {Case{1600, 1200, 1281, 1001}, Case{800, 700, 801, 701}, Case{1280, 999, 1281, 1000}}) {
    window_resize(sys, c.w, c.h);
    EXPECT_EQ(sys.screen.client_width, c.cw);
    EXPECT_EQ(sys.screen.client_height, c.ch);
  }
}

// At 1000 by 800 the client is 1001 wide. Screen 17's white area ends before x 900, where silver
// shows, and the close box outline sits near the top right of the 800-wide frame. Title ink must
// appear somewhere along y 8 between x 2 and 39.
TEST_F(WindowEvents, PaintDrawsTheTableScreenFrameOnSilver) {
  window_resize(sys, 1000, 800);
  show(17);
  window_paint(sys);
  const Surface* front = host.frame.surface();
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->width(), 1001);
  EXPECT_EQ(front->pixel(400, 400), palette_fill(7));   // the screen's white area
  EXPECT_EQ(front->pixel(900, 400), palette_fill(18));  // silver beyond it
  EXPECT_EQ(front->pixel(785, 2), palette_line(0));     // close box corner
  EXPECT_EQ(front->pixel(797, 14), palette_line(0));
  EXPECT_EQ(front->pixel(798, 15), palette_fill(7));
  bool title_ink = false;
  for (int x = 2; x < 40; ++x) title_ink = title_ink || front->pixel(x, 8) == palette_text(0);
  EXPECT_TRUE(title_ink);
}

// A screen with pages shows them in its legend box, which turns the page when pressed; a
// screen without pages has no legend box.
TEST_F(WindowEvents, LegendBoxOfAScreenWithPages) {
  // For each screen, the pixel just inside legend_top has fill 37 only when there is a legend. A
  // left press inside the legend turns the page: 25 to 26, 27 wraps to 25, and 60 goes to 59. On
  // 17 the same press changes nothing.
  struct Case {
    int screen;
    bool legend;
    int after_press;
    int legend_top;  // where the screen puts its legend box
  };
  for (const Case& c : {Case{25, true, 26, 520}, Case{27, true, 25, 520}, Case{60, true, 59, 570},
                        Case{17, false, 17, 40}}) {
    SCOPED_TRACE(c.screen);
    show(c.screen);
    window_paint(sys);
    const Surface* front = host.frame.surface();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->pixel(50, c.legend_top + 1) == palette_fill(37), c.legend);
    window_button_press(sys, MouseButton::Left, 50, c.legend_top + 5);
    EXPECT_EQ(screen(), c.after_press);
  }
}

// The titles keep their own spacing: the "(... maximum)" part stands where the screen puts it.
TEST_F(WindowEvents, FrameTitlesKeepTheirSpacing) {
  struct Case {
    int screen;
    const char* title;
  };
  const Case cases[] = {
      {21, "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES GARAGES   (32 maximum)"},
      {23, "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES AIGUILLAGES   (64 maximum)"},
      {31, "AFFICHE LA COMPOSITION DES TABLES DE VÉRITÉS       (50 tables maximum)"},
      {33, "AFFICHE LES VALEURS DU TABLEAU INTERNE 'CANTONS SELECTIFS'  (100 valeurs maximum)"},
      {36, "AFFICHE LES VALEURS DU TABLEAU INTERNE 'AIGAUTO'      (100 lignes maximum)"},
      {38, "AFFICHE LES VALEURS DU TABLEAU INTERNE  '#balauto'+'vitmax:'  (60 maximum)"},
      {41, "AFFICHE LES VALEURS DU TABLEAU INTERNE  '#balauto'+'halt:'  (60 éléments maximum)"},
      {44, "AFFICHE LES VALEURS DU TABLEAU INTERNE '#balauto'+'cant:'      (100 lignes maximum)"},
      {45, "AFFICHE LES VALEURS DU TABLEAU INTERNE  '#exe:'    (100 éléments maximum)"},
      {48, "AFFICHE LA COMPOSITION DES TABLES DE VÉRITÉS    Partie 'pulse:'  (32 maximum)"},
      {52, "AFFICHE LES VALEURS DU TABLEAU INTERNE '#horo'            (255 lignes maximum)"},
      {59, "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES SEPARATIONS  (100 maximum)"},
      {60, "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES REGROUPEMENTS  (100 maximum)"},
  };
  for (const Case& c : cases) {
    // find_screen gives the row and the page within it, and page_title picks that page's title, so
    // paged screens are checked per page.
    const ScreenView view = find_screen(c.screen);
    ASSERT_NE(view.row, nullptr) << c.screen;
    EXPECT_STREQ(view.row->page_title(view.page), c.title) << c.screen;
  }
}

// Painting a panel presents nothing. Only the tick draws panels, and only on even ticks: nothing
// after tick 1, the panel's fill 19 after tick 2.
TEST_F(WindowEvents, PanelsAreDrawnByTheTickOnEvenTicksOnly) {
  show(1);
  window_paint(sys);
  EXPECT_EQ(host.frame.surface(), nullptr);
  tick(sys);  // tick 1
  EXPECT_EQ(host.frame.surface(), nullptr);
  tick(sys);  // tick 2
  ASSERT_NE(host.frame.surface(), nullptr);
  EXPECT_EQ(host.frame.surface()->pixel(100, 100), palette_fill(19));
}

// A marker frame of fill 4 is presented first. The odd tick leaves it whole. The even tick
// repaints only the grid rectangle, so pixels just outside it still show the marker.
TEST_F(WindowEvents, TableScreensRedrawOnlyTheirRectanglesOnEvenTicks) {
  show(30);  // rectangle 75, 32, 450, 320
  Surface marker(sys.screen.client_width, sys.screen.client_height);
  marker.fill_rect(0, 0, marker.width(), marker.height(), 4);
  host.present(marker, 0, 0, marker.width(), marker.height());
  tick(sys);
  EXPECT_EQ(host.frame.surface()->pixel(100, 100), palette_fill(4));
  tick(sys);
  const Surface* front = host.frame.surface();
  EXPECT_EQ(front->pixel(76, 33), palette_fill(7));    // inside the grid's top-left cell
  EXPECT_EQ(front->pixel(520, 345), palette_fill(7));  // and its bottom-right one
  EXPECT_EQ(front->pixel(74, 100), palette_fill(4));
  EXPECT_EQ(front->pixel(525, 100), palette_fill(4));
  EXPECT_EQ(front->pixel(100, 352), palette_fill(4));
}

// Screen 61 has no entry: paint shows only silver, and the ticks draw nothing over it. Panels have
// a row with a null title. Every screen from 8 to kLastScreen has a row, and none of them is a
// panel.
TEST_F(WindowEvents, ScreensWithoutAnEntryAreNotDrawn) {
  show(61);
  window_paint(sys);
  EXPECT_EQ(host.frame.surface()->pixel(10, 10), palette_fill(18));
  tick(sys);
  tick(sys);
  EXPECT_EQ(host.frame.surface()->pixel(10, 10), palette_fill(18));
  EXPECT_EQ(find_screen(61).row, nullptr);
  EXPECT_EQ(find_screen(7).row->title, nullptr);  // a panel: no table-screen frame
  for (int s = 8; s <= kLastScreen; ++s) {
    const ScreenRow* row = find_screen(s).row;
    ASSERT_NE(row, nullptr) << s;
    EXPECT_FALSE(is_panel(row->id)) << s;
  }
}

}  // namespace

namespace {

TEST_F(WindowEvents, OnANarrowAreaTheCloseBoxKeepsToItsRightEdge) {
  // A width of 699 gives a client 700 wide, narrower than the 1100-wide screen, so the close box
  // must follow the area's right edge.
  window_resize(sys, 699, 700);  // an area 700 wide, a screen 1100 wide
  sys.screen.last_panel = 2;
  // record_texts makes the paint fill drawn_texts, so the position of the quit text can be
  // checked.
  sys.screen.record_texts = true;
  show(35);
  window_paint(sys);
  bool quit_text_seen = false;
  for (const DrawnText& t : sys.screen.drawn_texts)
    if (t.text == "(QUITTER = ESC)") quit_text_seen = t.x == 700 - 140;
  EXPECT_TRUE(quit_text_seen);
  window_button_press(sys, MouseButton::Left, 690, 8);
  EXPECT_EQ(screen(), 2);
}

}  // namespace
