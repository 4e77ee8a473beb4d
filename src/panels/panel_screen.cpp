// The panels' row: drawn whole from the panel store at every tick redraw; in run mode their
// clicks go to panel_event, and while an overlay is open its mouse events and the typed
// characters are the overlay's.
#include "panels/panel_screen.h"

#include "model/system.h"
#include "panels/panel_interaction.h"
#include "panels/panel_overlay.h"
#include "panels/panel_render.h"

namespace {

void panel_input(System& sys, int panel, int event) {
  if (!overlay_event(sys, panel, event)) panel_event(sys, panel, event);
}

void panel_left(System& sys, int panel) {
  panel_input(sys, panel, kLeftPress);
}

void panel_right(System& sys, int panel) {
  panel_input(sys, panel, kRightPress);
}

void panel_release(System& sys, int panel) {
  panel_input(sys, panel, kLeftRelease);
}

// "+" on a panel steps its overlays and nothing else; an open overlay keeps every key.
bool panel_key(System& sys, int panel) {
  overlay_event(sys, panel, kKey);
  return overlay_open(sys) || sys.screen.last_key == '+';
}

// The unshifted digit row of a French keyboard gives the accented and punctuation keys.
constexpr ScreenPage kPanelPages[kPanels] = {
    {.screen = 0,
     .menu_id = 905,
     .menu_text = "TCO0, (touches '0' à '7')",
     .keys = {'0', 0xE0, 0xB2}},
    {.screen = 1, .menu_id = 906, .menu_text = "TCO1", .keys = {'1', '&'}},
    {.screen = 2, .menu_id = 907, .menu_text = "TCO2", .keys = {'2', 0xE9}},
    {.screen = 3, .menu_id = 908, .menu_text = "TCO3", .keys = {'3', '"'}},
    {.screen = 4, .menu_id = 909, .menu_text = "TCO4", .keys = {'4', '\''}},
    {.screen = 5, .menu_id = 910, .menu_text = "TCO5", .keys = {'5', '('}},
    {.screen = 6, .menu_id = 911, .menu_text = "TCO6", .keys = {'6', '-'}},
    {.screen = 7, .menu_id = 912, .menu_text = "TCO7", .keys = {'7', 0xE8}},
};

}  // namespace

// No frame and no close box: the panel is drawn whole, and copied whole to the window.
constinit const ScreenRow kTcoScreenRow{
    .id = kScreenTco,
    .close_top = -1,
    .pages = kPanelPages,
    .paint = paint_panel,
    .left = panel_left,
    .right = panel_right,
    .key = panel_key,
    .release = panel_release,
    .leave = panel_let_go,
};
