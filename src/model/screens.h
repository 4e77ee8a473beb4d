// The screens by id: panels 0..7, table and debug screens 8..60. Each screen or group of pages
// describes itself in one row beside its code (title, width, pages with their menu entries and
// keys, redraw rectangles, entry points); the runtime gathers the rows into the screen table,
// the menu and the key switches, and implements the screen switch declared here.
#pragma once

#include <array>
#include <cstdint>
#include <span>

struct System;
class Surface;

// The number (screen_mode) of each row's first page; the pages after it follow in its row.
enum ScreenId : int32_t {
  kScreenTco = 0,           // panels TCO0..TCO7, one page each
  kScreenTrains = 8,        // train characteristics; its second page (57) the wagons
  kScreenTrainCantons = 9,  // trains to cantons; its second page (58) the wagons
  kScreenDepl = 10,         // movements, 10..16
  kScreenClock = 17,
  kScreenVib = 18,
  kScreenIti = 19,  // 19, 20
  kScreenGarage = 21,
  kScreenAig = 22,  // 22, 23
  kScreenCard = 24,
  kScreenVar = 25,      // 25..27
  kScreenCantons = 28,  // 28, 29
  kScreenServo = 30,
  kScreenTdv = 31,
  kScreenSelectif = 32,  // 32..34
  kScreenAigauto = 35,   // 35..37
  kScreenVitmax = 38,    // 38, 39
  kScreenHalt = 40,      // 40, 41
  kScreenBalauto = 42,   // 42..44
  kScreenExe = 45,       // 45..47
  kScreenPulse = 48,
  kScreenHoro = 49,       // 49..56
  kScreenSplitJoin = 59,  // 59, 60
};

constexpr int kPanels = 8;
constexpr int kLastScreen = 60;

// The mouse and key events of the panels' own handlers (panel_event, overlay_event).
enum PanelEvent : int {
  kLeftPress = 2,
  kKey = 3,  // the character is sys.screen.last_key
  kRightPress = 4,
  kLeftRelease = 6,
};

struct CopyRect {
  int x, y, w, h;
};

// One page of a row: the screen number that shows it, the menu command and the typed
// characters that show it.
struct ScreenPage {
  int32_t screen;
  int menu_id = 0;                  // 0: no menu command
  const char* menu_text = nullptr;  // null: the command has no entry in the menu bar
  std::array<int32_t, 3> keys{};    // 0: none
  const char* title = nullptr;      // a title of its own instead of the row's
};

// Entry points; `page` is the index of the page in view in its row.
using ScreenDraw = void (*)(System& sys, Surface& s, int page);
using ScreenPress = void (*)(System& sys, int page);
// A typed character (sys.screen.last_key); true when the screen keeps it from the driving
// keys and the screen switches.
using ScreenKey = bool (*)(System& sys, int page);
using ScreenStep = void (*)(System& sys);

// A left press in the close box returns to the last panel and one in the legend box acts as a
// right press; the runtime handles both before the row's `left`. Without a `redraw`, the tick
// redraw paints the screen whole.
struct ScreenRow {
  ScreenId id;
  const char* title = nullptr;  // drawn by the frame at 2, 2; null: the screen draws it all
  int width = 800;              // 1100 for the wide lists
  int close_top = 2;            // top of the close box: 2, 32 on the card screen, -1 for none
  int legend_top = -1;          // the "CLIC-DROIT" legend box; -1 for none
  std::span<const ScreenPage> pages{};
  std::span<const CopyRect> rects{};  // copied to the window after a tick redraw
  ScreenDraw paint = nullptr;         // after the frame
  ScreenDraw redraw = nullptr;        // the changing parts, from the tick
  ScreenPress left = nullptr;
  ScreenPress right = nullptr;    // turn_page for a group of pages turned by the right button
  ScreenKey key = nullptr;        // null: keys go to the driving keys and the screen switches
  ScreenStep tick = nullptr;      // every tick, whatever screen is in view
  ScreenPress release = nullptr;  // left button released (panels)
  ScreenStep leave = nullptr;     // the view goes to another screen

  const char* page_title(int page) const {
    const char* own = pages[static_cast<size_t>(page)].title;
    return own ? own : title;
  }
};

bool is_panel(int screen);
// Shows another screen by number: panels also become the last panel; table screens get a
// repaint. The screen in view is left first (its row's `leave`) when it changes.
void show_screen(System& sys, int screen);
// The next page of the row in view, wrapping from the last to the first.
void turn_page(System& sys, int page);
