// The screen table: every subsystem's rows gathered in one list, the lookups by number, menu
// command and key, the entry points of the screen in view with the close box and the pages,
// and the screen switch.
#include "runtime/screen_table.h"

#include "block/block_screens.h"
#include "cards/card_screen.h"
#include "cards/servo_screen.h"
#include "clock/clock_screen.h"
#include "clock/exe_screen.h"
#include "clock/horo_screen.h"
#include "clock/vib_screen.h"
#include "core/surface.h"
#include "logic/pulse_screen.h"
#include "logic/tdv_screen.h"
#include "logic/var_screen.h"
#include "model/screen_frame.h"
#include "model/system.h"
#include "moves/depl_screen.h"
#include "moves/garage_screen.h"
#include "moves/iti_screen.h"
#include "panels/panel_screen.h"
#include "trains/canton_screen.h"
#include "trains/selectif_screen.h"
#include "trains/split_join_screen.h"
#include "trains/train_screens.h"
#include "turnouts/aig_screen.h"

namespace {

// This order decides which row wins when two pages share a screen number, menu command or key, and
// the order in which screens_tick runs the rows.
constexpr const ScreenRow* kRows[] = {
    &kTcoScreenRow,    &kTrainScreenRow, &kTrainCantonScreenRow, &kDeplScreenRow,
    &kClockScreenRow,  &kVibScreenRow,   &kItiScreenRow,         &kGarageScreenRow,
    &kAigScreenRow,    &kCardScreenRow,  &kVarScreenRow,         &kCantonScreenRow,
    &kServoScreenRow,  &kTdvScreenRow,   &kSelectifScreenRow,    &kAigautoScreenRow,
    &kVitmaxScreenRow, &kHaltScreenRow,  &kBalautoScreenRow,     &kExeScreenRow,
    &kPulseScreenRow,  &kHoroScreenRow,  &kSplitJoinScreenRow,
};

// The view's row is null when screen_mode names no page of any row.
ScreenView in_view(const System& sys) {
  return find_screen(sys.screen.screen_mode);
}

// Returns the first page in kRows order that matches, or null.
const ScreenPage* find_page(bool (*match)(const ScreenPage&, int32_t), int32_t value) {
  for (const ScreenRow* row : kRows) {
    for (const ScreenPage& page : row->pages)
      if (match(page, value)) return &page;
  }
  return nullptr;
}

// A menu id of 0 marks a page without a menu entry, so 0 never matches.
bool has_menu_id(const ScreenPage& page, int32_t id) {
  return page.menu_id != 0 && page.menu_id == id;
}

// Zero marks an unused key slot, so a key code of 0 never selects a screen.
bool has_key(const ScreenPage& page, int32_t ch) {
  for (int32_t key : page.keys)
    if (key != 0 && key == ch) return true;
  return false;
}

}  // namespace

std::span<const ScreenRow* const> screen_rows() {
  return kRows;
}

// The view holds the row and the page's index inside it; the empty view has a null row, which
// every caller tests.
ScreenView find_screen(int screen) {
  for (const ScreenRow* row : kRows) {
    for (size_t page = 0; page < row->pages.size(); ++page)
      if (row->pages[page].screen == screen) return {row, static_cast<int>(page)};
  }
  return {};
}

int menu_screen(int menu_id) {
  const ScreenPage* page = find_page(has_menu_id, menu_id);
  return page ? page->screen : -1;
}

int key_screen(int32_t ch) {
  const ScreenPage* page = find_page(has_key, ch);
  return page ? page->screen : -1;
}

const char* screen_menu_text(int menu_id) {
  const ScreenPage* page = find_page(has_menu_id, menu_id);
  return page ? page->menu_text : nullptr;
}

// The frame is drawn only for a page with a title, then the row's own painting goes on top.
void screen_paint(System& sys, Surface& s) {
  const ScreenView v = in_view(sys);
  if (!v.row) return;
  if (v.row->page_title(v.page)) frame_paint(s, *v.row, v.page);
  if (v.row->paint) v.row->paint(sys, s, v.page);
}

// A row without its own redraw is painted whole again.
void screen_redraw(System& sys, Surface& s) {
  const ScreenView v = in_view(sys);
  if (!v.row) return;
  if (v.row->redraw) {
    v.row->redraw(sys, s, v.page);
  } else {
    screen_paint(sys, s);
  }
}

// The close box returns to the last panel; the legend box acts as the right button.
void screen_left_press(System& sys) {
  // The close box is tested first, then the legend box, and only then does the row's left handler
  // get the press.
  const ScreenView v = in_view(sys);
  if (!v.row) return;
  const int x = sys.screen.press_x;
  const int y = sys.screen.press_y;
  // A negative close_top means the row has no close box.
  if (v.row->close_top >= 0 && in_close_box(*v.row, sys.screen.client_width, x, y)) {
    show_screen(sys, sys.screen.last_panel);
    return;
  }
  if (v.row->legend_top >= 0 && in_legend_box(v.row->legend_top, x, y)) {
    if (v.row->right) v.row->right(sys, v.page);
    return;
  }
  if (v.row->left) v.row->left(sys, v.page);
}

void screen_right_press(System& sys) {
  const ScreenView v = in_view(sys);
  if (v.row && v.row->right) v.row->right(sys, v.page);
}

void screen_left_release(System& sys) {
  const ScreenView v = in_view(sys);
  if (v.row && v.row->release) v.row->release(sys, v.page);
}

// False when no screen is in view or it has no key handler, so the key stays unhandled.
bool screen_key(System& sys) {
  const ScreenView v = in_view(sys);
  return v.row && v.row->key && v.row->key(sys, v.page);
}

// Every row ticks on each call, not only the one in view.
void screens_tick(System& sys) {
  for (const ScreenRow* row : kRows)
    if (row->tick) row->tick(sys);
}

// ---- The screen switch the subsystems' screens use --------------------------------------------

bool is_panel(int screen) {
  return screen >= 0 && screen < kPanels;
}

void show_screen(System& sys, int screen) {
  // The screen being left gets its leave call only on a real change; showing the same screen again
  // skips it.
  if (screen != sys.screen.screen_mode) {
    const ScreenView left = in_view(sys);
    if (left.row && left.row->leave) left.row->leave(sys);
  }
  sys.screen.screen_mode = screen;
  // A panel is remembered as the close box's target and asks for no repaint here; any other screen
  // asks for one.
  if (is_panel(screen)) {
    sys.screen.last_panel = screen;
  } else {
    sys.host.request_repaint();
  }
}

void turn_page(System& sys, int page) {
  const ScreenView v = in_view(sys);
  if (!v.row) return;
  // The next page wraps to the first: with three pages, page 2 leads to page 0 and page 1 to page
  // 2.
  const size_t next = (static_cast<size_t>(page) + 1) % v.row->pages.size();
  show_screen(sys, v.row->pages[next].screen);
}
