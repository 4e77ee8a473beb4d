// The screen table: every subsystem's rows gathered in one list, the lookups by number, menu
// command and key, the entry points of the screen in view with the close box and the pages,
// and the screen switch.
#include "runtime/screen_table.h"

#include "block/block_screens.h"
#include "cards/card_screen.h"
#include "cards/servo_screen.h"
#include "clock/clock_screens.h"
#include "core/surface.h"
#include "logic/pulse_screen.h"
#include "logic/tdv_screen.h"
#include "logic/var_screen.h"
#include "model/screen_frame.h"
#include "model/system.h"
#include "moves/move_screens.h"
#include "panels/panel_screen.h"
#include "trains/canton_screen.h"
#include "trains/selectif_screen.h"
#include "trains/split_join_screen.h"
#include "trains/train_screens.h"
#include "turnouts/aig_screen.h"

namespace {

// ---- Screens still called with a mode, through rows of their own -----------------------------

const ScreenInfo kLegacyScreens[] = {
    // clang-format off
    {10, 16, "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES DÉPLACEMENTS (200 maximum)", 800, 2, 10, 16, depl_screen, 1, {{{1, 38, 798, 539}}}},
    {17, 17, "AFFICHE LES PARAMÈTRES ET VALEURS DE L'HORLOGE ZIR", 800, 2, -1, -1, clock_screen, 3, {{{180, 140, 360, 101}, {1, 321, 720, 16}, {20, 440, 760, 21}}}},
    {18, 18, "AFFICHE LES VALEURS DU VIBREUR", 800, 2, -1, -1, vib_screen, 5, {{{40, 160, 720, 161}, {600, 340, 130, 21}, {600, 380, 130, 21}, {180, 460, 395, 95}, {180, 580, 395, 45}}}},
    {19, 20, "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES ITINÉRAIRES (50 maximum)", 800, 2, 19, 20, iti_screen, 1, {{{1, 36, 798, 450}}}},
    {21, 21, "AFFICHE LES VALEURS NON NULLES DES PARAMÈTRES DES GARAGES   (32 maximum)", 800, 2, -1, -1, garage_screen, 1, {{{0, 36, 800, 522}}}},
    {45, 47, "AFFICHE LES VALEURS DU TABLEAU INTERNE  '#exe:'    (100 éléments maximum)", 1100, 2, 45, 47, exe_screen, 1, {{{1, 32, 1098, 512}}}},
    {49, 56, "AFFICHE LES VALEURS DU TABLEAU INTERNE '#horo'            (255 lignes maximum)", 1100, 2, 49, 56, horo_screen, 3, {{{0, 32, 1100, 512}, {940, 610, 70, 15}, {470, 559, 570, 21}}}},
    // clang-format on
};

// A screen called with a mode does its own frame, legend box and pages.
template <ScreenEntry Entry>
void legacy_paint(System& sys, Surface& s, int) {
  Entry(sys, s, kPaint);
}
template <ScreenEntry Entry>
void legacy_redraw(System& sys, Surface& s, int) {
  Entry(sys, s, kRedraw);
}
template <ScreenEntry Entry, int Mode>
void legacy_press(System& sys, int) {
  Surface s(1, 1);
  Entry(sys, s, Mode);
}

template <ScreenEntry Entry>
constexpr ScreenRow legacy_row(ScreenId id, std::span<const ScreenPage> pages,
                               std::span<const CopyRect> rects, int width = 800) {
  return {.id = id,
          .width = width,
          .pages = pages,
          .rects = rects,
          .paint = legacy_paint<Entry>,
          .redraw = legacy_redraw<Entry>,
          .left = legacy_press<Entry, kLeftPress>,
          .right = legacy_press<Entry, kRightPress>};
}

constexpr CopyRect kWideRects[] = {{1, 32, 1098, 512}};

constexpr ScreenPage kDeplPages[] = {
    {.screen = 10,
     .menu_id = 921,
     .menu_text = "Déplacements  00 - 29  (touche ')')",
     .keys = {')'}},
    {.screen = 11, .menu_id = 922, .menu_text = "Déplacements  30 - 59"},
    {.screen = 12, .menu_id = 923, .menu_text = "Déplacements  60 - 89"},
    {.screen = 13, .menu_id = 924, .menu_text = "Déplacements  90 -119"},
    {.screen = 14, .menu_id = 925, .menu_text = "Déplacements 120 -149"},
    {.screen = 15, .menu_id = 926, .menu_text = "Déplacements 150 -179"},
    {.screen = 16, .menu_id = 927, .menu_text = "Déplacements 180 -199"},
};
constexpr CopyRect kDeplRects[] = {{1, 38, 798, 539}};
constexpr ScreenPage kClockPages[] = {
    {.screen = 17, .menu_id = 929, .menu_text = "Horloge - Réglage"}};
constexpr CopyRect kClockRects[] = {{180, 140, 360, 101}, {1, 321, 720, 16}, {20, 440, 760, 21}};
constexpr ScreenPage kVibPages[] = {{.screen = 18, .menu_id = 949, .menu_text = "Vibreur"}};
constexpr CopyRect kVibRects[] = {{40, 160, 720, 161},
                                  {600, 340, 130, 21},
                                  {600, 380, 130, 21},
                                  {180, 460, 395, 95},
                                  {180, 580, 395, 45}};
constexpr ScreenPage kItiPages[] = {
    {.screen = 19,
     .menu_id = 930,
     .menu_text = "Itinéraires  00 - 24  (touche '=')",
     .keys = {'='}},
    {.screen = 20, .menu_id = 931, .menu_text = "Itinéraires  25 - 49"},
};
constexpr CopyRect kItiRects[] = {{1, 36, 798, 450}};
constexpr ScreenPage kGaragePages[] = {{.screen = 21, .menu_id = 928, .menu_text = "Garages"}};
constexpr CopyRect kGarageRects[] = {{0, 36, 800, 522}};
constexpr ScreenPage kExePages[] = {
    {.screen = 45, .menu_id = 958, .menu_text = "Exe 00 - 31"},
    {.screen = 46, .menu_id = 959, .menu_text = "Exe 32 - 63"},
    {.screen = 47, .menu_id = 960, .menu_text = "Exe 64 - 95"},
};
constexpr ScreenPage kHoroPages[] = {
    {.screen = 49,
     .menu_id = 962,
     .menu_text = "Horloge - Liste  (touche '9')",
     .keys = {'9', 0xE7}},
    {.screen = 50, .menu_id = 963},
    {.screen = 51, .menu_id = 964},
    {.screen = 52, .menu_id = 965},
    {.screen = 53, .menu_id = 966},
    {.screen = 54, .menu_id = 967},
    {.screen = 55, .menu_id = 968},
    {.screen = 56, .menu_id = 974},
};
constexpr CopyRect kHoroRects[] = {{0, 32, 1100, 512}, {940, 610, 70, 15}, {470, 559, 570, 21}};
constexpr ScreenRow kDeplRow = legacy_row<depl_screen>(kScreenDepl, kDeplPages, kDeplRects);
constexpr ScreenRow kClockRow = legacy_row<clock_screen>(kScreenClock, kClockPages, kClockRects);
constexpr ScreenRow kVibRow = legacy_row<vib_screen>(kScreenVib, kVibPages, kVibRects);
constexpr ScreenRow kItiRow = legacy_row<iti_screen>(kScreenIti, kItiPages, kItiRects);
constexpr ScreenRow kGarageRow =
    legacy_row<garage_screen>(kScreenGarage, kGaragePages, kGarageRects);
constexpr ScreenRow kExeRow = legacy_row<exe_screen>(kScreenExe, kExePages, kWideRects, 1100);
constexpr ScreenRow kHoroRow = legacy_row<horo_screen>(kScreenHoro, kHoroPages, kHoroRects, 1100);

// ---- The table ------------------------------------------------------------------------------

constexpr const ScreenRow* kRows[] = {
    &kTcoScreenRow,
    &kTrainScreenRow,
    &kTrainCantonScreenRow,
    &kDeplRow,
    &kClockRow,
    &kVibRow,
    &kItiRow,
    &kGarageRow,
    &kAigScreenRow,
    &kCardScreenRow,
    &kVarScreenRow,
    &kCantonScreenRow,
    &kServoScreenRow,
    &kTdvScreenRow,
    &kSelectifScreenRow,
    &kAigautoScreenRow,
    &kVitmaxScreenRow,
    &kHaltScreenRow,
    &kBalautoScreenRow,
    &kExeRow,
    &kPulseScreenRow,
    &kHoroRow,
    &kSplitJoinScreenRow,
};

ScreenView in_view(const System& sys) {
  return find_screen(sys.screen.screen_mode);
}

const ScreenPage* find_page(bool (*match)(const ScreenPage&, int32_t), int32_t value) {
  for (const ScreenRow* row : kRows) {
    for (const ScreenPage& page : row->pages)
      if (match(page, value)) return &page;
  }
  return nullptr;
}

bool has_menu_id(const ScreenPage& page, int32_t id) {
  return page.menu_id != 0 && page.menu_id == id;
}

bool has_key(const ScreenPage& page, int32_t ch) {
  for (int32_t key : page.keys)
    if (key != 0 && key == ch) return true;
  return false;
}

}  // namespace

std::span<const ScreenRow* const> screen_rows() {
  return kRows;
}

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

void screen_paint(System& sys, Surface& s) {
  const ScreenView v = in_view(sys);
  if (!v.row) return;
  if (v.row->page_title(v.page)) frame_paint(s, *v.row, v.page);
  if (v.row->paint) v.row->paint(sys, s, v.page);
}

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
  const ScreenView v = in_view(sys);
  if (!v.row) return;
  const int x = sys.screen.press_x;
  const int y = sys.screen.press_y;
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

bool screen_key(System& sys) {
  const ScreenView v = in_view(sys);
  return v.row && v.row->key && v.row->key(sys, v.page);
}

void screens_tick(System& sys) {
  for (const ScreenRow* row : kRows)
    if (row->tick) row->tick(sys);
}

// ---- The screen switch the subsystems' screens use --------------------------------------------

bool is_panel(int screen) {
  return screen >= 0 && screen < kPanels;
}

void show_screen(System& sys, int screen) {
  if (screen != sys.screen.screen_mode) {
    const ScreenView left = in_view(sys);
    if (left.row && left.row->leave) left.row->leave(sys);
  }
  sys.screen.screen_mode = screen;
  if (is_panel(screen)) {
    sys.screen.last_panel = screen;
  } else {
    sys.host.request_repaint();
  }
}

void turn_page(System& sys, int page) {
  const ScreenView v = in_view(sys);
  if (!v.row) return;
  const size_t next = (static_cast<size_t>(page) + 1) % v.row->pages.size();
  show_screen(sys, v.row->pages[next].screen);
}

const ScreenInfo* screen_info(int screen) {
  for (const ScreenInfo& info : kLegacyScreens) {
    if (screen >= info.first && screen <= info.last) return &info;
  }
  return nullptr;
}

bool screen_next_page(System& sys) {
  const ScreenInfo* info = screen_info(sys.screen.screen_mode);
  if (!info || info->page_first < 0) return false;
  const int next = sys.screen.screen_mode + 1;
  show_screen(sys, next > info->page_last ? info->page_first : next);
  return true;
}
