// config_tco.txt: read with both position blocks remembered, then panel by panel: drawn from
// what was read (every field of a cell reaches the renderer as it was stored), worked as an
// operator would (each block clicked in run mode, then copied and placed again in the editor:
// the clicks act on the stored fields as they are) and drawn again; then the panels are written
// back. A panel without a block draws as panel 0 does and has nothing to click: it is skipped,
// since each drawing costs a good part of the time an input takes. For the same reason the
// window is the smallest there is while clicking (each press and release draws on a surface of
// the window's size): the clicks act the same, their drawing is clipped, and the panels are drawn
// whole on a surface of their own.
#include <fstream>

#include "core/surface.h"
#include "fuzz/fuzz_target.h"
#include "model/screens.h"
#include "panels/panel_file.h"
#include "panels/panel_overlay.h"
#include "panels/panel_render.h"
#include "runtime/window_events.h"

namespace {

// Press and release of one button at the centre of the cell (x, y) of `panel`.
void click_cell(System& sys, int panel, MouseButton button, int x, int y) {
  sys.screen.screen_mode = panel;  // a screen jump may have left the panel
  const int px = x * 40 + 20, py = y * 40 + 20;
  window_button_press(sys, button, px, py);
  window_button_release(sys, button, px, py);
}

template <typename Act>
void for_each_block(System& sys, int panel, Act act) {
  for (int x = 0; x < kTcoColumns; ++x)
    for (int y = 0; y < kTcoRows; ++y)
      if (sys.panels.cell(panel, x, y).f[CELL_FAMILY] != FAMILY_EMPTY) act(x, y);
}

bool has_block(System& sys, int panel) {
  bool any = false;
  for_each_block(sys, panel, [&any](int, int) { any = true; });
  return any;
}

void work_panel(System& sys, Surface& s, int panel) {
  paint_panel(sys, s, panel);
  for_each_block(sys, panel, [&](int x, int y) {
    click_cell(sys, panel, MouseButton::Left, x, y);
    click_cell(sys, panel, MouseButton::Right, x, y);
  });
  tick_unseen(sys, 1);  // the engines take up what the clicks asked for
  sys.screen.screen_mode = panel;
  open_overlay_state(sys, kOverlayEditorLast);  // over the right of the panel
  for_each_block(sys, panel, [&](int x, int y) {
    click_cell(sys, panel, MouseButton::Right, x, y);  // copies the block into the edit buffer
    click_cell(sys, panel, MouseButton::Left, x, y);   // places it back, or says why not
  });
  paint_panel(sys, s, panel);
  open_overlay_state(sys, kOverlayNone);
}

}  // namespace

FUZZ_TARGET(panels) {
  FuzzLayout layout("");
  System& sys = layout.sys;
  std::ofstream(work_file(sys, kPanelFile), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  sys.general.memorisation_train = 1;
  sys.general.memorisation_aig = 1;
  load_panels(sys, kPanelFile);
  window_resize(sys, 0, 0);
  Surface s(kMaxDrawWidth + 1, kMaxDrawHeight + 1);
  for (int panel = 0; panel < kTcoPanels; ++panel)
    if (panel == 0 || has_block(sys, panel)) work_panel(sys, s, panel);
  save_panels(sys, kPanelFile);
  return 0;
}
