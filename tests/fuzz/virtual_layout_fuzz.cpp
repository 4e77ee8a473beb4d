// virtual_layout.txt, the emulated cards' track overrides: read over a small track on two cards
// with four trains, a turnout and a siding, then, when the file was taken, the trains run under
// full power one way, the turnout thrown half-way, and then the other way with the siding
// isolated, so that the lengths, start offsets, inverted detections and speed scale it gave reach
// the motion of the trains, their derailments, the siding's relay and the inputs its contacts
// give the cards.
#include <array>
#include <cstdlib>
#include <string>

#include "cards/card_link.h"
#include "fuzz/fuzz_target.h"
#include "tools/cards/emu/card_bank.h"
#include "tools/cards/emu/layout_track.h"
#include "tools/cards/emu/virtual_layout.h"

namespace {

// Canton 0 leads to canton 1, then turnout 0 leads on to canton 2 or across to canton 101 on the
// second card; canton 1 is wired the other way. Siding 0, behind output 20, goes on from canton 2.
constexpr const char* kTrack = R"(#general
[
inv_canton_1 on
]
#aig
[
aig0: prep0: out5=1 go0: out4=1 lib0: out5=0
      prep1: out6=1 go1: out4=1 lib1: out6=0
]
#train
[
train00 : BB_67000 c0
train01 : CC_72000 c2
train02 : LOCO_002 c101
train03 : LOCO_003 g0
]
#garage
[
g0: c2 out20 pol1
]
#selectif
[
c1:+ c0+
c2:+ c1+ a0.0
c101:+ c1+ a0.1
c0:- c1-
c1:- c2- a0.0
c1:- c101- a0.1
c1000:+ c2+
c2:- c1000-
]
)";

constexpr int kRunSteps = 12;
constexpr double kStepMs = 95;

const LayoutTrack& base_track() {
  static const LayoutTrack track = [] {
    FuzzLayout layout(kTrack);
    LayoutTrack read;
    std::string error;
    if (!read_layout_track(fuzz_folder(), read, error)) std::abort();
    return read;
  }();
  return track;
}

constexpr uint8_t kTurnout0To1 = 0x50;  // outputs 4 and 6 in byte 20
constexpr uint8_t kSidingRelay = 0x10;  // output 20 in byte 22

// Every canton of a card at full speed, towards its '+' end when `forward`, with the outputs of
// bytes 20 and 22.
std::array<uint8_t, kCommandBytes> full_power(bool forward, uint8_t byte20, uint8_t byte22) {
  std::array<uint8_t, kCommandBytes> frame{};
  for (int i = 0; i < kDetPerCard; ++i) frame[static_cast<size_t>(2 + i)] = 64;
  if (forward) frame[18] = frame[19] = 0xFF;
  frame[20] = byte20;
  frame[22] = byte22;
  return frame;
}

void run(VirtualLayout& layout, CardBank& bank, bool forward, uint8_t byte20, uint8_t byte22) {
  const auto frame = full_power(forward, byte20, byte22);
  for (int card : {0, 1}) layout.command_frame(card, frame.data());
  for (int i = 0; i < kRunSteps / 2; ++i) {
    layout.advance(kStepMs);
    layout.write_inputs(bank);
  }
}

}  // namespace

FUZZ_TARGET(virtual_layout) {
  LayoutTrack track = base_track();
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!read_layout_overrides(text, "virtual_layout.txt", track, error)) {
    if (error.empty()) std::abort();  // a refused file always says why
    return 0;
  }
  VirtualLayout layout(track, {});
  CardBank bank({0, 1, 2, 3});
  run(layout, bank, true, 0, 0);
  run(layout, bank, true, kTurnout0To1, 0);
  run(layout, bank, false, kTurnout0To1, kSidingRelay);
  run(layout, bank, false, 0, 0);
  return 0;
}
