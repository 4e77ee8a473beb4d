// The virtual layout's motion: trains moved by their cantons' power along the track, turnouts
// moved by their motor outputs, sidings cut off by their relays, trains derailed by turnouts
// set against them, detections written to the cards, and placing and removing trains.
#include "tools/cards/emu/virtual_layout.h"

#include <algorithm>
#include <cmath>

#include "core/tokens.h"

namespace {

constexpr double kEps = 1e-6;  // cm: closer than this is touching

std::string train_text(int t) {
  return "train " + std::to_string(t);
}

}  // namespace

// Turnouts that #aig does not define start at position -1, which matches no rule condition. Each
// train on the layout is placed at its start slot as a later place() would place it, and a failed
// placement is only reported.
VirtualLayout::VirtualLayout(const LayoutTrack& track, Report report)
    : track_(track), report_(std::move(report)) {
  for (int n = 0; n < kTurnouts; ++n) {
    const TurnoutMotor& motor = track_.turnouts[static_cast<size_t>(n)];
    position_[static_cast<size_t>(n)] = motor.defined ? motor.start_position : -1;
  }
  for (int g = 0; g < kSidings; ++g)
    siding_isolated_[static_cast<size_t>(g)] =
        track_.sidings[static_cast<size_t>(g)].start_isolated;
  sign_.fill(1);
  for (int t = 0; t < kTrainEntries; ++t) {
    trains_[static_cast<size_t>(t)].length = track_.train_cm[static_cast<size_t>(t)];
    const int slot = track_.start_slot[static_cast<size_t>(t)];
    if (slot < 0) continue;
    const std::string error = place(t, slot, track_.start_offset_cm[static_cast<size_t>(t)]);
    if (!error.empty()) say(train_text(t) + " non posé : " + error);
  }
}

// Gives the signed speed in cm/s towards the slot's '+' end. A canton scales its speed byte by
// scale_cm_s / scale_byte, so byte 32 with the defaults 64 and 50 gives 25 cm/s, signed by the
// direction of the last frame. A siding takes its canton's speed times its polarity, and is at
// rest while undefined or isolated.
double VirtualLayout::canton_speed(int slot) const {
  if (is_siding_slot(slot)) {
    const int g = slot - kCantons;
    const SidingTrack& siding = track_.sidings[static_cast<size_t>(g)];
    if (!siding.defined || siding_isolated_[static_cast<size_t>(g)]) return 0;
    return siding.polarity * canton_speed(siding.canton);
  }
  const double cm_s = static_cast<double>(speed_[static_cast<size_t>(slot)]) * track_.scale_cm_s /
                      track_.scale_byte;
  return sign_[static_cast<size_t>(slot)] * cm_s;
}

// Reads one command frame of a card. Byte 2+i is the speed of the card's detection i, and bit i%8
// of byte 18+i/8 is its direction: detection 10 uses byte 19, bit 2. Outputs 0..23 come from bytes
// 20..22, and outputs from 40 up start at byte 23, so output 42 is bit 2 of byte 23. Outputs
// 24..39 always read 0. Cards out of range are ignored.
void VirtualLayout::command_frame(int card, const uint8_t* frame) {
  if (card < 0 || card >= kCards) return;
  for (int i = 0; i < kDetPerCard; ++i) {
    const int slot = card * kDetPerCard + i;
    speed_[static_cast<size_t>(slot)] = frame[2 + i];
    // The program inverts the bit of a canton wired the other way: undoing it gives the
    // direction the train really takes.
    const bool bit = ((frame[18 + i / 8] >> (i % 8)) & 1) != 0;
    // The direction bit and the wiring inversion are combined as an exclusive or: bit 1 on a
    // normally wired canton gives +1, and on an inverted one gives -1.
    sign_[static_cast<size_t>(slot)] =
        bit != track_.wired_inverted[static_cast<size_t>(slot)] ? 1 : -1;
  }
  for (int k = 0; k < kOutPerCard; ++k) {
    int byte = -1;
    if (k < 24) byte = 20 + k / 8;
    if (k >= 40) byte = 23 + (k - 40) / 8;
    const bool on = byte >= 0 && ((frame[byte] >> (k % 8)) & 1) != 0;
    output_[static_cast<size_t>(card * kOutPerCard + k)] = on ? 1 : 0;
  }
  // Every turnout is checked, since its set may mix outputs of several cards. Only this card's
  // relays can have changed, so only their sidings are checked.
  update_turnouts();
  update_sidings(card);
}

// A siding whose relay is -1 keeps its start state. Only a change of state is reported, so
// repeated frames stay silent.
void VirtualLayout::update_sidings(int card) {
  for (int g = 0; g < kSidings; ++g) {
    const SidingTrack& siding = track_.sidings[static_cast<size_t>(g)];
    if (!siding.defined || siding.relay < 0 || siding.relay / kOutPerCard != card) continue;
    const bool isolated = output_[static_cast<size_t>(siding.relay)] == siding.isolating;
    if (siding_isolated_[static_cast<size_t>(g)] == isolated) continue;
    siding_isolated_[static_cast<size_t>(g)] = isolated;
    say("garage " + std::to_string(g) + (isolated ? " isolé" : " relié"));
  }
}

// A position holds only when its set is non-empty and every output of the set has its value. When
// the blades move, each train on the layout that is not yet derailed and stands across this
// turnout derails.
void VirtualLayout::update_turnouts() {
  for (int n = 0; n < kTurnouts; ++n) {
    const TurnoutMotor& motor = track_.turnouts[static_cast<size_t>(n)];
    if (!motor.defined) continue;
    std::array<bool, 2> holds{};
    for (size_t p = 0; p < 2; ++p) {
      const auto* begin = motor.set[p].begin();
      const auto* end = begin + motor.set_size[p];
      holds[p] = motor.set_size[p] > 0 && std::all_of(begin, end, [this](const OutputValue& o) {
                   return output_[static_cast<size_t>(o.output)] == o.value;
                 });
    }
    // A frame that fits both positions (or neither) leaves the blades where they are.
    if (holds[0] == holds[1]) continue;
    const int p = holds[1] ? 1 : 0;
    if (position_[static_cast<size_t>(n)] == p) continue;
    position_[static_cast<size_t>(n)] = p;
    say("aiguillage " + std::to_string(n) + " en position " + std::to_string(p));
    for (int t = 0; t < kTrainEntries; ++t) {
      Train& train = trains_[static_cast<size_t>(t)];
      if (train.on && !train.derailed && covers_turnout(train, n))
        derail(train, "aiguillage " + std::to_string(n) + " manoeuvré sous le " + train_text(t));
    }
  }
}

// The segments' joints are the rules the train crossed, and each joint lies between its segment
// and the next one towards the tail.
bool VirtualLayout::covers_turnout(const Train& train, int n) const {
  // The joint behind the last segment leads to track the train has left.
  for (int i = 0; i + 1 < train.count; ++i) {
    const int joint = train.path[static_cast<size_t>(i)].joint;
    if (joint < 0) continue;
    const TrackRule& rule = track_.rules[static_cast<size_t>(joint)];
    for (int k = 0; k < rule.conditions; ++k)
      if (rule.turnout[static_cast<size_t>(k)] == n) return true;
  }
  return false;
}

void VirtualLayout::derail(Train& train, const std::string& why) {
  train.derailed = true;
  say(why);
}

// A rule without conditions always holds. A turnout number out of range, or a turnout still at -1,
// makes the rule fail.
bool VirtualLayout::conditions_hold(const TrackRule& rule) const {
  for (int k = 0; k < rule.conditions; ++k) {
    const int n = rule.turnout[static_cast<size_t>(k)];
    if (n < 0 || n >= kTurnouts) return false;
    if (position_[static_cast<size_t>(n)] != rule.position[static_cast<size_t>(k)]) return false;
  }
  return true;
}

// Returns the index in track_.rules of the first rule, in #selectif order, that leads out of
// `slot` towards `dir` with all its turnouts set for it, or -1. That index is what the segments
// store as their joint.
int VirtualLayout::next_canton(int slot, int dir) const {
  for (size_t i = 0; i < track_.rules.size(); ++i) {
    const TrackRule& r = track_.rules[i];
    if (r.from == slot && r.from_dir == dir && conditions_hold(r)) return static_cast<int>(i);
  }
  return -1;
}

// The mirror of next_canton: the first holding rule by which a train enters `slot` travelling
// towards `dir`, used to lay a train's tail behind its head.
int VirtualLayout::previous_canton(int slot, int dir) const {
  for (size_t i = 0; i < track_.rules.size(); ++i) {
    const TrackRule& r = track_.rules[i];
    if (r.to == slot && r.to_dir == dir && conditions_hold(r)) return static_cast<int>(i);
  }
  return -1;
}

// Called when no rule lets the train leave. It returns the first turnout on a rule out of `slot`
// towards `dir` that is set to the other position, so the train runs into it from the wrong side.
// Turnouts still at -1 are not counted.
int VirtualLayout::turnout_against(int slot, int dir) const {
  for (const TrackRule& r : track_.rules) {
    if (r.from != slot || r.from_dir != dir) continue;
    for (int k = 0; k < r.conditions; ++k) {
      const int n = r.turnout[static_cast<size_t>(k)];
      if (n < 0 || n >= kTurnouts || position_[static_cast<size_t>(n)] < 0) continue;
      if (position_[static_cast<size_t>(n)] != r.position[static_cast<size_t>(k)]) return n;
    }
  }
  return -1;
}

// Moves every train that is on the layout and not derailed by the time elapsed. Its speed comes
// from the canton under its head, seen from the head's direction. For example, 50 cm/s over 40 ms
// moves it 2 cm.
void VirtualLayout::advance(double ms) {
  if (ms <= 0) return;
  for (int t = 0; t < kTrainEntries; ++t) {
    Train& train = trains_[static_cast<size_t>(t)];
    if (!train.on || train.derailed) continue;
    double speed = canton_speed(train.path[0].slot) * train.path[0].dir;
    if (speed == 0) continue;
    // Power the other way: the train runs back the way it came, its tail leading.
    if (speed < 0) {
      reverse(train);
      speed = -speed;
    }
    move(t, speed * ms / 1000.0);
  }
}

// Swaps head and tail. The new head is the rear edge of the tail span: its `from` when the tail
// segment runs towards '+', otherwise its `to`. The path is cut to the segments the train really
// covers, so count equals span_count. A train must be on the layout, with at least one span.
void VirtualLayout::reverse(Train& train) {
  const int last = train.span_count - 1;
  const Span& tail = train.spans[static_cast<size_t>(last)];
  const double tail_at = train.path[static_cast<size_t>(last)].dir > 0 ? tail.from : tail.to;
  std::array<Segment, kTrainPath> turned{};
  for (int i = 0; i <= last; ++i) {
    const Segment& s = train.path[static_cast<size_t>(last - i)];
    // The joint ahead of a segment becomes the one behind it.
    const int joint = i < last ? train.path[static_cast<size_t>(last - i - 1)].joint : -1;
    turned[static_cast<size_t>(i)] = {s.slot, -s.dir, joint};
  }
  train.path = turned;
  train.count = last + 1;
  train.head = tail_at;
  // The spans are the same stretches, listed from the new head.
  std::reverse(train.spans.begin(), train.spans.begin() + train.span_count);
}

// Returns how far train t can run on `slot` from `from` towards `dir`, at most `wanted`, before it
// touches another train's span there. Only spans ahead count. Moving towards '+' from 30 cm, a
// span 40..60 leaves 10, and an overlapping span leaves 0. `blocker` is set only by the span that
// shortens the run, and is otherwise left as it was. The bit mask limits trains to 32.
double VirtualLayout::free_run(int t, int slot, double from, int dir, double wanted,
                               int& blocker) const {
  double allowed = wanted;
  uint32_t others = occupied_mask_[static_cast<size_t>(slot)] & ~(1u << t);
  while (others != 0) {
    const int o = __builtin_ctz(others);
    others &= others - 1;
    const Train& other = trains_[static_cast<size_t>(o)];
    for (int i = 0; i < other.span_count; ++i) {
      const Span& s = other.spans[static_cast<size_t>(i)];
      if (s.slot != slot) continue;
      double room = allowed;
      if (dir > 0 && s.to > from + kEps) room = std::max(0.0, s.from - from);
      if (dir < 0 && s.from < from - kEps) room = std::max(0.0, from - s.to);
      if (room < allowed) {
        allowed = room;
        blocker = o;
      }
    }
  }
  return allowed;
}

// Moves train t by `distance` cm along its path. It runs to the end of the head segment, then
// crosses the joint a holding rule gives, and repeats until the distance is used. It stops early
// at a dead end, against a turnout set against it, or against another train. A collision is
// reported once for each new blocker, and a dead end once while the train stays there. Its spans
// are then laid again.
void VirtualLayout::move(int t, double distance) {
  Train& train = trains_[static_cast<size_t>(t)];
  bool hit_end = false;
  int hit = -1;
  while (distance > kEps) {
    const Segment head = train.path[0];
    const double end = head.dir > 0 ? canton_cm(head.slot) : 0;
    const double room = std::fabs(end - train.head);
    if (room <= kEps) {
      const int joint = next_canton(head.slot, head.dir);
      if (joint < 0) {
        if (const int n = turnout_against(head.slot, head.dir); n >= 0) {
          derail(train, train_text(t) + " talonne l'aiguillage " + std::to_string(n));
          break;
        }
        hit_end = true;
        if (!train.at_end) say(train_text(t) + " arrêté en bout du " + track_name(head.slot));
        break;
      }
      const TrackRule& next = track_.rules[static_cast<size_t>(joint)];
      const double entry = next.to_dir > 0 ? 0 : canton_cm(next.to);
      // The train crosses into the next slot only if its entry point has a little free room. A
      // blocked entry leaves the train at the end of its slot with `hit` naming the other train,
      // and any distance left is dropped.
      if (free_run(t, next.to, entry, next.to_dir, kEps * 2, hit) < kEps * 2) break;
      hit = -1;
      // The path holds at most kTrainPath segments. When it is full, the oldest segment is shifted
      // out so that the new head segment fits.
      const int kept = std::min(train.count, kTrainPath - 1);
      std::copy_backward(train.path.begin(), train.path.begin() + kept,
                         train.path.begin() + kept + 1);
      train.path[0] = {next.to, next.to_dir, joint};
      train.count = kept + 1;
      train.head = entry;
      say(train_text(t) + " entre dans le " + track_name(next.to));
      continue;
    }
    const double wanted = std::min(distance, room);
    const double run = free_run(t, head.slot, train.head, head.dir, wanted, hit);
    train.head += head.dir * run;
    distance -= run;
    // A shorter run means another train stopped it, and `hit` keeps that train for the collision
    // report.
    if (run < wanted) break;
    hit = -1;
  }
  if (hit >= 0 && train.blocked_by != hit) {
    say("collision : " + train_text(t) + " arrêté contre le " + train_text(hit) + " dans le " +
        track_name(train.path[0].slot));
  }
  train.blocked_by = hit;
  train.at_end = hit_end;
  lay(t);
}

// Rebuilds the train's spans from its head backwards and updates the occupancy masks. The head
// segment runs from `head`, and each older segment from the end the train left it by, until the
// length is used. A 20 cm train with its head at 15 cm, entered from a '+'-bound canton of 100 cm,
// spans 0..15 and then 95..100. A slot just entered gives a span of zero length but is still
// marked occupied. The path is cut to the spans laid.
void VirtualLayout::lay(int t) {
  Train& train = trains_[static_cast<size_t>(t)];
  const uint32_t bit = 1u << t;
  for (int i = 0; i < train.span_count; ++i)
    occupied_mask_[static_cast<size_t>(train.spans[static_cast<size_t>(i)].slot)] &= ~bit;
  train.span_count = 0;
  if (!train.on) return;
  double remaining = train.length;
  for (int i = 0; i < train.count; ++i) {
    const Segment& s = train.path[static_cast<size_t>(i)];
    const double length = canton_cm(s.slot);
    const double near = i == 0 ? train.head : (s.dir > 0 ? length : 0);
    const double take = std::min(remaining, s.dir > 0 ? near : length - near);
    Span& span = train.spans[static_cast<size_t>(train.span_count++)];
    span = s.dir > 0 ? Span{s.slot, near - take, near} : Span{s.slot, near, near + take};
    occupied_mask_[static_cast<size_t>(s.slot)] |= bit;
    remaining -= take;
    if (remaining <= kEps) break;
  }
  train.count = train.span_count;
}

// Puts train t with its head `offset_cm` from the '-' end of `slot`, pointing towards '+'. A
// negative offset centres it: min(length, (length + train) / 2) gives 60 for a 20 cm train on 100
// cm, covering 40..60. Any part that does not fit is laid back along the rules that lead into the
// slot. A train already on the layout is moved. If another train would overlap, the train is
// restored and the error is returned. An empty string means success.
std::string VirtualLayout::place(int t, int slot, double offset_cm) {
  if (t < 0 || t >= kTrainEntries) return "pas de " + train_text(t);
  if (slot < 0 || slot >= kTrackSlots) return "pas de canton à cet endroit";
  if (track_.detected_on(slot) < 0) {
    return "le garage " + std::to_string(slot - kCantons) + " n'est pas dans la section #garage";
  }
  Train& train = trains_[static_cast<size_t>(t)];
  const double length = canton_cm(slot);
  if (offset_cm < 0) offset_cm = std::min(length, (length + train.length) / 2);
  if (offset_cm > length) {
    return "le " + track_name(slot) + " ne mesure que " + std::to_string(static_cast<int>(length)) +
           " cm";
  }
  const Train before = train;
  // Marks the detecting canton used, so write_inputs starts writing its detection.
  track_.used[static_cast<size_t>(track_.detected_on(slot))] = true;
  train.on = true;
  train.path[0] = {slot, 1, -1};
  train.count = 1;
  train.head = offset_cm;
  train.at_end = false;
  train.blocked_by = -1;
  train.derailed = false;
  // The rest of the train stands on the cantons a train arriving here would have come from.
  double behind = train.length - offset_cm;
  while (behind > kEps && train.count < kTrainPath) {
    Segment& last = train.path[static_cast<size_t>(train.count - 1)];
    const int joint = previous_canton(last.slot, last.dir);
    if (joint < 0) break;
    const TrackRule& previous = track_.rules[static_cast<size_t>(joint)];
    last.joint = joint;
    train.path[static_cast<size_t>(train.count++)] = {previous.from, previous.from_dir, -1};
    behind -= canton_cm(previous.from);
  }
  lay(t);
  for (int i = 0; i < train.span_count; ++i) {
    const Span s = train.spans[static_cast<size_t>(i)];
    int other = -1;
    // A run of the span's full length towards '+' from its start ends short only if another
    // train's span starts inside it or overlaps it.
    const double clear = free_run(t, s.slot, s.from, 1, s.to - s.from, other);
    if (other < 0 || clear >= s.to - s.from - kEps) continue;
    // First clears the new spans from the masks, then restores the saved train and lays its old
    // spans again.
    train.on = false;
    lay(t);
    train = before;
    lay(t);
    return "le " + train_text(other) + " occupe déjà le " + track_name(s.slot);
  }
  say(train_text(t) + " posé dans le " + track_name(slot));
  return {};
}

std::string VirtualLayout::remove(int t) {
  if (t < 0 || t >= kTrainEntries || !trains_[static_cast<size_t>(t)].on)
    return "le " + train_text(t) + " n'est pas sur le réseau";
  trains_[static_cast<size_t>(t)].on = false;
  lay(t);
  say(train_text(t) + " retiré");
  return {};
}

// Returns the head slot as a number: a canton number, or kSidingCanton + g for a siding. Returns
// -1 when the train is off the layout.
int VirtualLayout::head_canton(int t) const {
  if (t < 0 || t >= kTrainEntries || !trains_[static_cast<size_t>(t)].on) return -1;
  return track_number(trains_[static_cast<size_t>(t)].path[0].slot);
}

// The tail is the last span, which can lie on a different slot from the head.
int VirtualLayout::tail_canton(int t) const {
  if (t < 0 || t >= kTrainEntries || !trains_[static_cast<size_t>(t)].on) return -1;
  const Train& train = trains_[static_cast<size_t>(t)];
  return track_number(train.spans[static_cast<size_t>(train.span_count - 1)].slot);
}

// Returns the head's distance in cm from the '-' end of the head slot, or -1 when the train is off
// the layout.
double VirtualLayout::head_offset(int t) const {
  if (t < 0 || t >= kTrainEntries || !trains_[static_cast<size_t>(t)].on) return -1;
  return trains_[static_cast<size_t>(t)].head;
}

bool VirtualLayout::derailed(int t) const {
  return t >= 0 && t < kTrainEntries && trains_[static_cast<size_t>(t)].on &&
         trains_[static_cast<size_t>(t)].derailed;
}

// Reports each train on the layout, each turnout whose position is known, and each defined siding.
void VirtualLayout::status() const {
  bool any = false;
  for (int t = 0; t < kTrainEntries; ++t) {
    const Train& train = trains_[static_cast<size_t>(t)];
    if (!train.on) continue;
    any = true;
    say(train_text(t) + " : " + track_name(train.path[0].slot) + " à " +
        std::to_string(static_cast<int>(head_offset(t))) + " cm, queue dans le " +
        track_name(train.spans[static_cast<size_t>(train.span_count - 1)].slot) +
        (train.derailed ? ", déraillé" : ""));
  }
  if (!any) say("aucun train sur le réseau");
  for (int n = 0; n < kTurnouts; ++n) {
    if (position_[static_cast<size_t>(n)] < 0) continue;
    say("aiguillage " + std::to_string(n) + " : position " +
        std::to_string(position_[static_cast<size_t>(n)]));
  }
  for (int g = 0; g < kSidings; ++g) {
    if (!track_.sidings[static_cast<size_t>(g)].defined) continue;
    say("garage " + std::to_string(g) +
        (siding_isolated_[static_cast<size_t>(g)] ? " : isolé" : " : relié"));
  }
}

// A canton's detection sees the trains on it and on the sidings it feeds while they are
// connected.
bool VirtualLayout::detected(int canton) const {
  if (occupied(canton)) return true;
  for (int g = 0; g < kSidings; ++g) {
    const SidingTrack& siding = track_.sidings[static_cast<size_t>(g)];
    if (siding.defined && siding.canton == canton && !siding_isolated_[static_cast<size_t>(g)] &&
        occupied(kCantons + g))
      return true;
  }
  return false;
}

// Writes the layout's state into the present cards' inputs. Detections are written only for used
// cantons, and each is flipped where det_inverted is set. A position input takes its value while
// the turnout is in that position and the other value otherwise, so a turnout at -1 gives both
// inputs their other value. Each contact reads 1 while a train covers it.
void VirtualLayout::write_inputs(CardBank& bank) const {
  for (int slot = 0; slot < kCantons; ++slot) {
    const int card = slot / kDetPerCard;
    if (!track_.used[static_cast<size_t>(slot)] || !bank.present(card)) continue;
    const bool seen = detected(slot) != track_.det_inverted[static_cast<size_t>(slot)];
    bank.card_inputs(card).det[static_cast<size_t>(slot % kDetPerCard)] = seen ? 1 : 0;
  }
  for (int n = 0; n < kTurnouts; ++n) {
    const TurnoutMotor& motor = track_.turnouts[static_cast<size_t>(n)];
    for (size_t p = 0; p < 2; ++p) {
      const int input = motor.verif_input[p];
      if (input < 0 || !bank.present(input / kInPerCard)) continue;
      const bool there = position_[static_cast<size_t>(n)] == static_cast<int>(p);
      const int value = there ? motor.verif_value[p] : 1 - motor.verif_value[p];
      bank.card_inputs(input / kInPerCard).in[static_cast<size_t>(input % kInPerCard)] =
          static_cast<uint8_t>(value);
    }
  }
  for (int k = 0; k < track_.contact_count; ++k) {
    const TrackContact& c = track_.contacts[static_cast<size_t>(k)];
    if (!bank.present(c.input / kInPerCard)) continue;
    bank.card_inputs(c.input / kInPerCard).in[static_cast<size_t>(c.input % kInPerCard)] =
        covered(c.slot, c.cm) ? 1 : 0;
  }
}

// The point counts as covered within kEps of either end of a span, so a train's head resting
// exactly on a contact covers it.
bool VirtualLayout::covered(int slot, double cm) const {
  uint32_t trains = occupied_mask_[static_cast<size_t>(slot)];
  while (trains != 0) {
    const Train& train = trains_[static_cast<size_t>(__builtin_ctz(trains))];
    trains &= trains - 1;
    for (int i = 0; i < train.span_count; ++i) {
      const Span& s = train.spans[static_cast<size_t>(i)];
      if (s.slot == slot && s.from - kEps <= cm && cm <= s.to + kEps) return true;
    }
  }
  return false;
}

// On each frame, the trains first advance by the time since the previous frame, at the speeds the
// earlier frame set. The new frame is then applied and the inputs written back. The first frame
// only starts the clock, and without a clock the trains never move. The callback keeps both this
// layout and `bank`, so both must outlive the frames. The first write gives the cards their inputs
// before any frame.
void VirtualLayout::connect(CardBank& bank, std::function<double()> now_ms) {
  clock_ = std::move(now_ms);
  bank.on_frame = [this, &bank](int card, const std::array<uint8_t, kCommandBytes>& frame) {
    if (clock_) {
      const double now = clock_();
      if (last_frame_ms_ >= 0) advance(now - last_frame_ms_);
      last_frame_ms_ = now;
    }
    command_frame(card, frame.data());
    write_inputs(bank);
  };
  write_inputs(bank);
}

// Returns false only for words it does not handle, including no words. For its verbs it returns
// true and puts any error in `error`. `place` takes a canton number or kSidingCanton + g for a
// siding, and an optional head position in cm; without one, the train is centred.
bool VirtualLayout::command(const std::vector<std::string>& words, std::string& error) {
  error.clear();
  if (words.empty()) return false;
  const std::string& verb = words[0];
  int32_t t = -1;
  if (verb == "status") {
    if (words.size() != 1) error = "attendu : status";
    if (error.empty()) status();
    return true;
  }
  if (verb == "remove") {
    if (words.size() != 2 || !parse_digits(words[1], t, 0, kTrainEntries - 1)) {
      error = "attendu : remove TRAIN (0 à 31)";
    } else {
      error = remove(t);
    }
    return true;
  }
  if (verb != "place") return false;
  int32_t canton = -1;
  int32_t offset = -1;
  if (words.size() < 3 || words.size() > 4 || !parse_digits(words[1], t, 0, kTrainEntries - 1) ||
      !parse_digits(words[2], canton, 0, kSidingCanton + kSidings - 1) || track_slot(canton) < 0 ||
      (words.size() == 4 && !parse_digits(words[3], offset, 0, kMaxCantonCm))) {
    error = "attendu : place TRAIN CANTON [POSITION_CM]";
    return true;
  }
  error = place(t, track_slot(canton), offset);
  return true;
}
