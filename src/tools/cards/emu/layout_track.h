// The virtual layout's fixed description: the cantons and sidings and how they follow one another,
// the turnouts and the outputs that move them, the sidings' relays, where the trains stand at the
// start. It comes from the layout's own config.txt, read with the program's readers, and from the
// optional virtual_layout.txt beside it (lengths, speed scale, inverted detections).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cards/io_image.h"
#include "model/aig_table.h"
#include "model/canton_table.h"
#include "model/garage_table.h"
#include "model/selectif_table.h"

constexpr int kDefaultCantonCm = 100;
constexpr int kDefaultTrainCm = 20;
constexpr int kMinCantonCm = 10;
constexpr int kMaxCantonCm = 100000;
constexpr int kMaxTrainCm = 1000;
constexpr int kTurnoutSetOutputs = 2 * kAigPhaseSlots;

// The track's slots: the 64 cantons, then the tracks of the 32 sidings.
constexpr int kTrackSlots = kCantons + kSidings;

// A canton number (card * 100 + index) or kSidingCanton + g to its track slot; -1 for neither.
constexpr int track_slot(int number) {
  if (number >= kSidingCanton && number < kSidingCanton + kSidings)
    return kCantons + number - kSidingCanton;
  return canton_slot(number);
}
constexpr int track_number(int slot) {
  return slot >= kCantons ? kSidingCanton + slot - kCantons : canton_number(slot);
}
constexpr bool is_siding_slot(int slot) {
  return slot >= kCantons;
}
// "canton 4" or "garage 0", as the layout's messages name a track slot.
std::string track_name(int slot);

// A train leaving track slot `from` towards `from_dir` (+1 its '+' end, -1 its '-' end) enters
// slot `to` travelling towards `to_dir`, when every turnout condition holds. The turnouts of the
// conditions lie on the joint between the two: their blades carry a train across it.
struct TrackRule {
  int from = -1;  // track slot 0..95
  int from_dir = 0;
  int to = -1;
  int to_dir = 0;
  std::array<int, kSelectifConditions> turnout{};
  std::array<int, kSelectifConditions> position{};
  int conditions = 0;
};

// One output of the I/O image (card * 80 + index) and the value it must hold.
struct OutputValue {
  int output = -1;
  int value = 0;
};

// A turnout is in position p while every output of `set[p]` holds its value in the card frames:
// the outputs of its prepare phase, overwritten by those of its act phase.
struct TurnoutMotor {
  bool defined = false;
  std::array<std::array<OutputValue, kTurnoutSetOutputs>, 2> set{};
  std::array<int, 2> set_size{};
  // The digital input (card * 80 + index) that reports position p, and its value there; -1
  // when none is given or the variable is not a card input.
  std::array<int, 2> verif_input{-1, -1};
  std::array<int, 2> verif_value{};
  int start_position = 0;
};

// A siding's track: a dead end fed from its canton through a relay. While the relay isolates it,
// it has no power and its canton's detection does not see it.
struct SidingTrack {
  bool defined = false;
  int canton = -1;    // slot of the associated canton, which powers and detects it
  int relay = -1;     // output (card * 80 + index) of the relay; -1: the frames carry none
  int isolating = 1;  // the relay's value while the siding is isolated
  int polarity = 1;   // -1: towards the siding's '+' end is towards its canton's '-' end
  bool start_isolated = false;  // a train parked there by #train
};

constexpr int kTrackContacts = 64;

// A contact on the track (a reed switch, an end-of-track contact): a card input that reads 1
// while a train covers its point, whatever the power.
struct TrackContact {
  int input = -1;  // card * 80 + index
  int slot = -1;   // track slot
  int cm = 0;      // from the '-' end of the canton or siding
};

struct LayoutTrack {
  std::array<int, kTrackSlots> length_cm;
  std::array<bool, kCantons> used{};            // named by a rule, a train or virtual_layout.txt
  std::array<bool, kCantons> wired_inverted{};  // inv_canton_: the direction bit is inverted
  std::array<bool, kCantons> det_inverted{};    // the detection input reads 1 when free
  std::vector<TrackRule> rules;                 // in the order of #selectif
  std::array<TurnoutMotor, kTurnouts> turnouts{};
  std::array<SidingTrack, kSidings> sidings{};
  std::array<TrackContact, kTrackContacts> contacts{};
  int contact_count = 0;
  std::array<int, kTrainEntries> start_slot;  // track slot; -1: the train is not on the layout
  std::array<int, kTrainEntries> train_cm;
  std::array<int, kTrainEntries> start_offset_cm;  // head from the canton's '-' end; -1 centred
  int scale_byte = 64;                             // speed byte that gives scale_cm_s
  int scale_cm_s = 50;
  std::array<bool, kCards> cards_used{};

  LayoutTrack() {
    length_cm.fill(kDefaultCantonCm);
    start_slot.fill(-1);
    train_cm.fill(kDefaultTrainCm);
    start_offset_cm.fill(-1);
  }

  // The canton slot whose detection sees a train on track slot `slot`; -1 for a siding that
  // #garage does not define.
  int detected_on(int slot) const {
    if (!is_siding_slot(slot)) return slot;
    const SidingTrack& siding = sidings[static_cast<size_t>(slot - kCantons)];
    return siding.defined ? siding.canton : -1;
  }
};

// Reads DIR/config.txt with the program's own readers (#general, #garage, #aig, #train,
// #selectif) and DIR/virtual_layout.txt when it exists. False with `error` naming the file (and
// line) when either cannot be read.
bool read_layout_track(const std::filesystem::path& dir, LayoutTrack& track, std::string& error);

// The cards the layout uses (its cantons, turnout outputs and contacts, siding relays,
// potentiometers), card 0 when it uses none.
std::vector<int> layout_cards(const LayoutTrack& track);

// The overrides of virtual_layout.txt, one a line ('@' starts a comment):
//   canton 3 longueur 150          a canton's length in cm
//   garage 0 longueur 40           a siding's length in cm
//   contact in_10 garage 0 35      input 10 of card 0 reads 1 while a train covers the point
//                                  35 cm from the '-' end of siding 0 (or of a canton)
//   train 0 longueur 30 depart 40  a train's length, and its head's distance from the '-' end
//                                  of its start canton, in cm
//   echelle 64 50                  speed byte 64 moves a train 50 cm/s
//   detection 105 inversee         the canton's detection reads 1 when it is free
// `name` is the file name used in messages. False with "NAME, ligne L : ..." in `error`.
bool read_layout_overrides(const std::string& text, const std::string& name, LayoutTrack& track,
                           std::string& error);
