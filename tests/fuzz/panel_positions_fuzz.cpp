// The position blocks of config_tco.txt (trains, then turnouts), fuzzed behind eight empty panels
// and a default rendu block so that every input reaches them, which a mutated whole panel file
// seldom does: read by the start-up of a layout with trains, sidings and turnouts that remembers
// both, then a few ticks over the places they gave, and the file written back.
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/fuzz_target.h"
#include "panels/panel_file.h"
#include "panels/panel_state.h"
#include "runtime/startup.h"

namespace {

constexpr const char* kLayout = R"(#general
[
memorisation_train on
memorisation_aig on
]
#garage
[
g0: c4 out20 pol1
g1: pol0 out11 c2
]
#aig
[
aig0: go0: out1=1 go1: out2=1
aig5: go0: out3=1 go1: out4=1
aig63: go0: out9=1 go1: out10=1
]
#train
[
train00 : BB_67000 clav0 c0 color : 4 en_auto 08-56-14-12-06
train01 : AUTORAIL pot102 c3 05-48-xx-xx-xx
]
)";

constexpr int kTicks = 3;
constexpr int kLocomotives = 16;  // trains 0..15, whose colours the rendu block holds

void write_panel_file(System& sys, const std::string& head, const uint8_t* data, size_t size) {
  std::ofstream file(work_file(sys, kPanelFile), std::ios::binary | std::ios::trunc);
  file.write(head.data(), static_cast<std::streamsize>(head.size()));
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Eight panels of empty cells and the default rendu block, in as few bytes as the reader takes
// (it reads words by their place and skips the cell labels), up to where the position blocks
// begin. A head the reader refused would leave every input unread: the run stops at once.
std::string build_panels_and_rendu() {
  FuzzLayout layout("");
  load_panels(layout.sys, kPanelFile);  // no file: the defaults
  const PanelState& ps = layout.sys.panels;
  std::string out = "[TCO_data]\n";
  for (int p = 0; p < kTcoPanels; ++p) {
    out += "tco=" + std::to_string(p) + "\n";
    for (int c = 0; c < kTcoColumns * kTcoRows; ++c)
      out += "x y d -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 string= \"" +
             std::string(20, ' ') + "\"\n";
  }
  out += "rendu\ndata:\n";
  for (int32_t v : ps.rendu) out += std::to_string(v) + "\n";
  for (int32_t v : ps.cant_color) out += std::to_string(v) + "\n";
  for (int n = 0; n < kLocomotives; ++n)
    out += std::to_string(layout.sys.trains.color[static_cast<size_t>(n)]) + "\n";
  write_panel_file(layout.sys, out, nullptr, 0);
  load_panels(layout.sys, kPanelFile);
  if (!layout.host.boxes.empty()) std::abort();
  return out;
}

const std::string& panels_and_rendu() {
  static const std::string text = build_panels_and_rendu();
  return text;
}

}  // namespace

FUZZ_TARGET(panel_positions) {
  const std::string& head = panels_and_rendu();
  FuzzLayout layout(kLayout);
  System& sys = layout.sys;
  write_panel_file(sys, head, data, size);
  startup_before_window(sys);
  startup_window_create(sys);
  tick_unseen(sys, kTicks);
  save_panels(sys, kPanelFile);
  shutdown(sys);
  return 0;
}
