// Building the virtual layout's track from config.txt (cantons and sidings from the direction
// rules, turnout motors, siding relays, trains' places) and reading virtual_layout.txt over it.
#include "tools/cards/emu/layout_track.h"

#include <map>
#include <memory>
#include <sstream>

#include "core/config_reader.h"
#include "core/fatal.h"
#include "core/text.h"
#include "core/tokens.h"
#include "model/system.h"
#include "moves/garage_config.h"
#include "platform/user_file.h"
#include "runtime/general.h"
#include "runtime/startup.h"
#include "tools/sim/recording_host.h"
#include "trains/canton_engine.h"
#include "trains/selectif_config.h"
#include "trains/train_config.h"
#include "turnouts/aig_config.h"

namespace {

constexpr int kInBus = 400;  // in_ variables: card c, input i at 400 + 100 * c + i

int sign_dir(int32_t sign) {
  // 0 gives +1 and 1 gives -1. Any other sign gives 0, which take_rules reads as a rule without a
  // sign.
  if (sign == 0) return 1;
  if (sign == 1) return -1;
  return 0;
}

// A track slot a train may stand on: its detection is written to the cards.
void use_slot(LayoutTrack& track, int slot) {
  const int canton = track.detected_on(slot);
  // A slot with no detection marks nothing. Dividing the detection index by kDetPerCard gives its
  // card.
  if (canton < 0) return;
  track.used[static_cast<size_t>(canton)] = true;
  track.cards_used[static_cast<size_t>(canton / kDetPerCard)] = true;
}

// The slot of a canton, or of a siding that #garage defines; -1 otherwise.
int defined_slot(const LayoutTrack& track, int32_t number) {
  const int slot = track_slot(number);
  // A number that maps to a slot without a detection gives -1 as well.
  return slot >= 0 && track.detected_on(slot) >= 0 ? slot : -1;
}

// The relay output of a siding as the card frames carry it (outputs 0..23 and 40..79).
int relay_output(int32_t out) {
  const int index = aig_output_index(out);
  if (index < 0) return -1;
  const int k = index % kOutPerCard;
  // The position within its card: for example, k = 30 falls in 24 to 39 and gives -1.
  return k < 24 || k >= 40 ? index : -1;
}

void take_sidings(const System& sys, LayoutTrack& track) {
  const GarageTable& garage = sys.garage;
  for (int g = 0; g < kSidings; ++g) {
    const size_t s = static_cast<size_t>(g);
    const int canton = canton_slot(garage.ass_canton[s]);
    // A siding is defined only when its canton number maps to a canton slot.
    if (canton < 0) continue;
    SidingTrack& siding = track.sidings[s];
    siding.defined = true;
    siding.canton = canton;
    siding.relay = relay_output(garage.ass_out[s]);
    // Any non-zero pol counts as isolating.
    siding.isolating = garage.pol[s] != 0 ? 1 : 0;
    siding.start_isolated = garage.state_lock[s] == 1;
    if (siding.relay >= 0) track.cards_used[static_cast<size_t>(siding.relay / kOutPerCard)] = true;
  }
}

// A siding wired as its canton continued: a rule joining the two says which way its axis runs.
void orient_sidings(LayoutTrack& track) {
  // The siding's slot is kCantons + g. The first rule joining it to its canton sets polarity to
  // the product of the two directions; with no such rule, polarity is left as it was.
  for (int g = 0; g < kSidings; ++g) {
    SidingTrack& siding = track.sidings[static_cast<size_t>(g)];
    const int slot = kCantons + g;
    for (const TrackRule& r : track.rules) {
      if ((r.from == siding.canton && r.to == slot) || (r.from == slot && r.to == siding.canton)) {
        siding.polarity = r.from_dir * r.to_dir;
        break;
      }
    }
  }
}

void take_rules(const System& sys, LayoutTrack& track) {
  for (const auto& r : sys.selectif.rule) {
    // The rule table ends at the first rule whose target is -1.
    if (r[kSelTarget] == -1) break;
    TrackRule rule;
    rule.from = defined_slot(track, r[kSelFrom]);
    rule.to = defined_slot(track, r[kSelTarget]);
    rule.from_dir = sign_dir(r[kSelFromSign]);
    rule.to_dir = sign_dir(r[kSelTargetSign]);
    // Undefined sidings and rules without both signs lead nowhere on the track.
    if (rule.from < 0 || rule.to < 0 || rule.from_dir == 0 || rule.to_dir == 0) continue;
    // Conditions are turnout and position pairs read until a -1 or the rule's end.
    for (int k = kSelConditions; k + 1 < kSelRuleSize; k += 2) {
      if (r[static_cast<size_t>(k)] == -1) break;
      rule.turnout[static_cast<size_t>(rule.conditions)] = r[static_cast<size_t>(k)];
      rule.position[static_cast<size_t>(rule.conditions)] = r[static_cast<size_t>(k + 1)];
      ++rule.conditions;
    }
    use_slot(track, rule.from);
    use_slot(track, rule.to);
    track.rules.push_back(rule);
  }
}

// The outputs a turnout holds while its motor acts towards position p: the prepare phase's
// values, then the act phase's (a later write of the same output wins).
void take_motor_set(const AigTable& aig, int n, int p, TurnoutMotor& motor, LayoutTrack& track) {
  std::map<int, int> held;
  // The map keeps the outputs sorted by index, and the act phase's value overwrites the prepare
  // phase's value for the same output.
  for (int step : {AIG_STEP_PREPARE, AIG_STEP_ACT}) {
    for (const AigSlot& slot :
         aig.AIG_DESCR[static_cast<size_t>(n)][static_cast<size_t>(3 * p + step)].slot) {
      if (slot.out == -1) break;
      const int index = aig_output_index(slot.out);
      if (index < 0) continue;
      held[index] = slot.value;
      track.cards_used[static_cast<size_t>(index / kOutPerCard)] = true;
    }
  }
  for (const auto& [output, value] : held) {
    // Outputs past kTurnoutSetOutputs, the highest indices, are left out.
    if (motor.set_size[static_cast<size_t>(p)] == kTurnoutSetOutputs) break;
    motor.set[static_cast<size_t>(p)]
             [static_cast<size_t>(motor.set_size[static_cast<size_t>(p)]++)] = {output, value};
  }
}

// A verif variable that is a digital input the cards carry (0..35, 40..79), as an input index.
int card_input(int32_t var) {
  if (var < kInBus || var >= kInBus + 100 * kCards) return -1;
  // For example, variable 512 gives card 1 and index 12, which is input kInPerCard + 12. Indices
  // 36 to 39 are refused.
  const int card = (var - kInBus) / 100;
  const int index = (var - kInBus) % 100;
  if (index >= kInPerCard || (index >= 36 && index < 40)) return -1;
  return card * kInPerCard + index;
}

void take_turnouts(const System& sys, LayoutTrack& track) {
  const AigTable& aig = sys.aig;
  for (int n = 0; n < kTurnouts; ++n) {
    const auto& info = aig.AIG_DESCR_INFO[static_cast<size_t>(n)];
    if (info[AIG_INFO_DEFINED] != 1) continue;
    TurnoutMotor& motor = track.turnouts[static_cast<size_t>(n)];
    motor.defined = true;
    // Starts at position 1 only when aig_cmd is 1; any other value starts at 0.
    motor.start_position = aig.aig_cmd[static_cast<size_t>(n)] == 1 ? 1 : 0;
    for (int p = 0; p < 2; ++p) {
      take_motor_set(aig, n, p, motor, track);
      const int32_t var =
          info[static_cast<size_t>(p == 0 ? AIG_INFO_VERIF0_VAR : AIG_INFO_VERIF1_VAR)];
      const int32_t value =
          info[static_cast<size_t>(p == 0 ? AIG_INFO_VERIF0_VALUE : AIG_INFO_VERIF1_VALUE)];
      const int input = card_input(var);
      // A check is kept only for a card input and a value of 0 or 1.
      if (input < 0 || (value != 0 && value != 1)) continue;
      motor.verif_input[static_cast<size_t>(p)] = input;
      motor.verif_value[static_cast<size_t>(p)] = value;
      track.cards_used[static_cast<size_t>(input / kInPerCard)] = true;
    }
  }
}

void take_trains(const System& sys, LayoutTrack& track) {
  for (int slot = 0; slot < kCantons; ++slot) {
    const int t = sys.cantons.num_train[static_cast<size_t>(slot)];
    if (t < 0 || t >= kTrainEntries) continue;
    use_slot(track, slot);
    // A train listed on several cantons stands on the first of them.
    if (track.start_slot[static_cast<size_t>(t)] == -1)
      track.start_slot[static_cast<size_t>(t)] = slot;
  }
  // A train parked in a siding stands on the siding's track.
  for (int t = 0; t < kTrainEntries; ++t) {
    // A siding is used only for a train with no canton start.
    const int g = sys.trains.train_garage[static_cast<size_t>(t)];
    if (g < 0 || g >= kSidings || !track.sidings[static_cast<size_t>(g)].defined) continue;
    if (track.start_slot[static_cast<size_t>(t)] == -1)
      track.start_slot[static_cast<size_t>(t)] = kCantons + g;
  }
  for (int t = 0; t < kTrainEntries; ++t) {
    const int cmd = sys.trains.cmd[static_cast<size_t>(t)];
    // cmd is card x 100 + channel, and only a channel below kCanPerCard marks its card as used.
    if (cmd >= 0 && cmd < 100 * kCards && cmd % 100 < kCanPerCard)
      track.cards_used[static_cast<size_t>(cmd / 100)] = true;
  }
}

// The boxes a reader showed before giving up, on one line.
std::string boxes_text(const RecordingHost& host) {
  std::string text;
  for (const RecordedBox& box : host.boxes) {
    if (!text.empty()) text += " / ";
    for (char c : box.text) text += c == '\n' ? ' ' : c;
  }
  return text;
}

bool read_config(const std::filesystem::path& dir, LayoutTrack& track, std::string& error) {
  // The readers' boxes go to a recording host, so a fatal error can be reported as text instead of
  // shown.
  RecordingHost quiet;
  auto sys = std::make_unique<System>(quiet, dir);
  try {
    check_config_present(*sys);
    read_general_screen_keys(*sys);
    reset_tables(*sys);
    read_general(*sys);
    read_garage_section(*sys);
    read_aig_section(*sys);
    canton_init(*sys);
    read_train_section(*sys);
    read_selectif(*sys);
  } catch (const FatalConfigError&) {
    error = escape_control_bytes((dir / "config.txt").string() + " : " + boxes_text(quiet));
    return false;
  }
  for (int slot = 0; slot < kCantons; ++slot)
    track.wired_inverted[static_cast<size_t>(slot)] =
        sys->io.canton_inverted[static_cast<size_t>(slot)] == 1;
  // take_trains checks which sidings are defined, so it runs after take_sidings. orient_sidings
  // needs the rules, so it runs after take_rules.
  take_sidings(*sys, track);
  take_rules(*sys, track);
  orient_sidings(track);
  take_turnouts(*sys, track);
  take_trains(*sys, track);
  return true;
}

// A key word with its accented e (UTF-8 or Windows-1252) written plain: "échelle", "départ" and
// "inversée" are read as "echelle", "depart" and "inversee".
std::string plain_word(const std::string& word) {
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    const auto next = i + 1 < word.size() ? static_cast<unsigned char>(word[i + 1]) : 0;
    // The two-byte é or É (C3 A9, C3 89) and the single bytes E9 and C9 all become 'e'. A lone C3
    // followed by anything else is copied unchanged.
    if (c == 0xC3 && (next == 0xA9 || next == 0x89)) {
      out += 'e';
      ++i;
    } else {
      out += c == 0xE9 || c == 0xC9 ? 'e' : word[i];
    }
  }
  return out;
}

// One line of virtual_layout.txt, word by word.
class OverrideLine {
 public:
  OverrideLine(const std::string& line, LayoutTrack& track) : track_(track) {
    std::istringstream in(line);
    for (std::string word; in >> word;) {
      // A word starting with '@' ends the line; it and every word after it are ignored.
      if (word[0] == '@') break;
      words_.push_back(word);
    }
  }

  int offset_train = -1;  // the train whose start offset this line gave
  bool contact = false;   // the line added a contact

  // Empty when the line is good, else what is wrong with it.
  std::string read() {
    // A blank line, or one holding only ignored words, is accepted.
    if (words_.empty()) return {};
    const std::string key = plain_word(words_[0]);
    if (same_word(key, "canton")) return read_canton();
    if (same_word(key, "garage")) return read_siding();
    if (same_word(key, "contact")) return read_contact();
    if (same_word(key, "train")) return read_train();
    if (same_word(key, "echelle")) return read_scale();
    if (same_word(key, "detection")) return read_detection();
    return "mot inconnu '" + shown(0) + "'";
  }

 private:
  // A missing word reads as empty, so the checks that follow report it as wrong.
  std::string word(size_t i) const { return i < words_.size() ? words_[i] : std::string(); }
  // Word i as a message quotes it: the file's bytes are Windows-1252 once decoded.
  std::string shown(size_t i) const { return cp1252_to_utf8(word(i)); }
  bool key_at(size_t i, std::string_view key) const { return same_word(plain_word(word(i)), key); }

  std::string canton_slot_at(size_t i, int& slot) const {
    int32_t number = -1;
    // Numbers outside 0 to 315, and numbers that map to no canton slot, give -1.
    slot = parse_digits(word(i), number, 0, 315) ? canton_slot(number) : -1;
    if (slot < 0) return "numéro de canton attendu au lieu de '" + shown(i) + "'";
    return {};
  }

  // The number after word i - 1, within lo..hi.
  std::string number_at(size_t i, int lo, int hi, int& value) const {
    int32_t v = 0;
    const std::string after = "après '" + shown(i - 1) + "'";
    if (i >= words_.size()) return "nombre manquant " + after;
    if (!parse_digits(word(i), v, lo, hi))
      return "nombre de " + std::to_string(lo) + " à " + std::to_string(hi) + " attendu " + after +
             " au lieu de '" + shown(i) + "'";
    value = v;
    return {};
  }

  std::string read_canton() {
    int slot = -1;
    if (std::string e = canton_slot_at(1, slot); !e.empty()) return e;
    return read_length(slot, "canton");
  }

  // "longueur CM" after the canton or siding of track slot `slot`.
  std::string read_length(int slot, const std::string& what) {
    // Exactly four words are expected. The length is stored and the slot's detection and card are
    // marked as used.
    if (!key_at(2, "longueur")) return "'longueur' attendu après le " + what;
    int cm = 0;
    if (std::string e = number_at(3, kMinCantonCm, kMaxCantonCm, cm); !e.empty()) return e;
    if (words_.size() > 4) return "mot en trop : '" + shown(4) + "'";
    track_.length_cm[static_cast<size_t>(slot)] = cm;
    use_slot(track_, slot);
    return {};
  }

  // The slot of the siding numbered by word i, which #garage must define.
  std::string siding_slot_at(size_t i, int& slot) const {
    int g = 0;
    if (std::string e = number_at(i, 0, kSidings - 1, g); !e.empty()) return e;
    if (!track_.sidings[static_cast<size_t>(g)].defined)
      return "le garage " + std::to_string(g) + " n'est pas dans la section #garage";
    slot = kCantons + g;
    return {};
  }

  std::string read_siding() {
    int slot = -1;
    if (std::string e = siding_slot_at(1, slot); !e.empty()) return e;
    return read_length(slot, "garage");
  }

  std::string read_contact() {
    int32_t number = -1;
    // The word must be in_N with N at most 100 x kCards - 1, and it must name an input that
    // card_input accepts.
    const int input =
        split_label(word(1), "in_", number, 0, 100 * kCards - 1) ? card_input(kInBus + number) : -1;
    if (input < 0) {
      return "entrée de carte attendue (in_N, N = carte × 100 + 0 à 35 ou 40 à 79) au lieu de '" +
             shown(1) + "'";
    }
    int slot = -1;
    // The error stays unless word 2 is "canton" or "garage", in which case that slot's own check
    // replaces it.
    std::string e = "'canton' ou 'garage' attendu après '" + shown(1) + "'";
    if (key_at(2, "canton")) e = canton_slot_at(3, slot);
    if (key_at(2, "garage")) e = siding_slot_at(3, slot);
    if (!e.empty()) return e;
    int cm = 0;
    // The position is checked against the slot's length only after the whole file is read.
    if (e = number_at(4, 0, kMaxCantonCm, cm); !e.empty()) return e;
    if (words_.size() > 5) return "mot en trop : '" + shown(5) + "'";
    if (track_.contact_count == kTrackContacts)
      return "pas plus de " + std::to_string(kTrackContacts) + " contacts";
    track_.contacts[static_cast<size_t>(track_.contact_count++)] = {input, slot, cm};
    track_.cards_used[static_cast<size_t>(input / kInPerCard)] = true;
    contact = true;
    return {};
  }

  std::string read_train() {
    int t = 0;
    if (std::string e = number_at(1, 0, kTrainEntries - 1, t); !e.empty()) return e;
    if (words_.size() == 2) return "'longueur' ou 'depart' attendu après le train";
    // Words after the train number come as key and number pairs. A repeated key keeps its last
    // value, and a key with no number after it reports the missing number.
    for (size_t i = 2; i < words_.size(); i += 2) {
      int value = 0;
      if (key_at(i, "longueur")) {
        if (std::string e = number_at(i + 1, 1, kMaxTrainCm, value); !e.empty()) return e;
        track_.train_cm[static_cast<size_t>(t)] = value;
      } else if (key_at(i, "depart")) {
        if (std::string e = number_at(i + 1, 0, kMaxCantonCm, value); !e.empty()) return e;
        track_.start_offset_cm[static_cast<size_t>(t)] = value;
        offset_train = t;
      } else {
        return "mot inconnu '" + shown(i) + "'";
      }
    }
    return {};
  }

  std::string read_scale() {
    int byte = 0;
    int cm = 0;
    if (std::string e = number_at(1, 1, 255, byte); !e.empty()) return e;
    if (std::string e = number_at(2, 1, 1000, cm); !e.empty()) return e;
    if (words_.size() > 3) return "mot en trop : '" + shown(3) + "'";
    track_.scale_byte = byte;
    track_.scale_cm_s = cm;
    return {};
  }

  std::string read_detection() {
    int slot = -1;
    if (std::string e = canton_slot_at(1, slot); !e.empty()) return e;
    // Exactly three words are expected.
    if (!key_at(2, "inversee") || words_.size() > 3) return "'inversee' attendu après le canton";
    track_.det_inverted[static_cast<size_t>(slot)] = true;
    use_slot(track_, slot);
    return {};
  }

  LayoutTrack& track_;
  std::vector<std::string> words_;
};

}  // namespace

std::string track_name(int slot) {
  // Siding slots start at kCantons and every slot below that is a canton.
  if (is_siding_slot(slot)) return "garage " + std::to_string(slot - kCantons);
  return "canton " + std::to_string(canton_number(slot));
}

bool read_layout_overrides(const std::string& text, const std::string& name, LayoutTrack& track,
                           std::string& error) {
  // Line numbers count from 1 and include blank lines, so messages point at the file's own lines.
  std::istringstream in(decode_text_file(text));
  // Holds the last line that gave each train's start offset, for a later message.
  std::array<int, kTrainEntries> offset_line{};
  std::array<int, kTrackContacts> contact_line{};
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    OverrideLine reader(line, track);
    if (std::string e = reader.read(); !e.empty()) {
      error = escape_control_bytes(name + ", ligne " + std::to_string(number) + " : " + e);
      return false;
    }
    if (reader.offset_train >= 0) offset_line[static_cast<size_t>(reader.offset_train)] = number;
    // contact_count - 1 is the contact that this line just added.
    if (reader.contact) contact_line[static_cast<size_t>(track.contact_count - 1)] = number;
  }
  // So is a contact's point.
  for (int k = 0; k < track.contact_count; ++k) {
    const TrackContact& c = track.contacts[static_cast<size_t>(k)];
    const int length = track.length_cm[static_cast<size_t>(c.slot)];
    // A contact exactly at the slot's length is accepted.
    if (c.cm <= length) continue;
    error = escape_control_bytes(name + ", ligne " +
                                 std::to_string(contact_line[static_cast<size_t>(k)]) +
                                 " : le contact est au-delà du " + track_name(c.slot) + " (" +
                                 std::to_string(length) + " cm)");
    return false;
  }
  // A start offset is checked once every canton length is known.
  for (int t = 0; t < kTrainEntries; ++t) {
    const int offset = track.start_offset_cm[static_cast<size_t>(t)];
    const int slot = track.start_slot[static_cast<size_t>(t)];
    // Trains with no start offset, or with no start slot, are not checked.
    if (offset < 0 || slot < 0 || offset <= track.length_cm[static_cast<size_t>(slot)]) continue;
    error = escape_control_bytes(
        name + ", ligne " + std::to_string(offset_line[static_cast<size_t>(t)]) +
        " : le départ du train " + std::to_string(t) + " dépasse la longueur du " +
        track_name(slot) + " (" + std::to_string(track.length_cm[static_cast<size_t>(slot)]) +
        " cm)");
    return false;
  }
  return true;
}

bool read_layout_track(const std::filesystem::path& dir, LayoutTrack& track, std::string& error) {
  // Starts from an empty track, so nothing is left over from an earlier read.
  track = LayoutTrack{};
  if (!read_config(dir, track, error)) return false;
  const std::filesystem::path file = dir / "virtual_layout.txt";
  std::string content;
  switch (PosixUserFiles().read(file, content)) {
    case UserFileRead::Ok:
      break;
    case UserFileRead::Missing:
      // With no virtual_layout.txt, the track built from config.txt alone is used.
      return true;
    case UserFileRead::Folder:
      error = escape_control_bytes(file.string() + " : c'est un dossier, pas un fichier");
      return false;
    case UserFileRead::NotPlain:
      error = escape_control_bytes(file.string() + " : ce n'est pas un fichier ordinaire");
      return false;
    case UserFileRead::Unreadable:
      error = escape_control_bytes(file.string() + " : lecture impossible");
      return false;
  }
  return read_layout_overrides(content, file.string(), track, error);
}

std::vector<int> layout_cards(const LayoutTrack& track) {
  std::vector<int> cards;
  for (int c = 0; c < kCards; ++c)
    if (track.cards_used[static_cast<size_t>(c)]) cards.push_back(c);
  // With no card used, card 0 is listed, so the bank always has at least one card.
  if (cards.empty()) cards.push_back(0);
  return cards;
}
