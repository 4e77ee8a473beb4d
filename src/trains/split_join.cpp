// Splits and joins: the #iti pair tables run on request, each pair checked before the split or
// join of its train.
#include "trains/split_join.h"

#include <algorithm>

#include "core/tokens.h"
#include "model/system.h"
#include "model/train_places.h"

namespace {

constexpr int kLastTrain = kFirstWagon - 1;

bool detected(const System& sys, const TrainPlace& p) {
  return p.kind == TrainPlace::Canton && sys.io.det[p.slot] == 1;
}

// A detected canton whose train is driven by hand.
bool manual_canton(const System& sys, const TrainPlace& p) {
  return detected(sys, p) && sys.cantons.ResvMANU[p.slot] == 1;
}

// A movement holding a siding owns its parked train: splits and joins never touch it.
bool free_siding(const System& sys, const TrainPlace& p, int32_t state_lock) {
  return p.kind == TrainPlace::Siding && sys.garage.res_auto[p.siding] == 0 &&
         sys.garage.state_lock[p.siding] == state_lock;
}

bool is_train(int t) {
  return t >= 0 && t <= kLastTrain;
}
bool is_wagon(int t) {
  return t >= kFirstWagon && t < kTrainEntries;
}

bool manual_mode(const System& sys, int t) {
  return same_word(sys.trains.mode[t], "SEL");
}

int canton_train(const System& sys, int32_t canton) {
  const int slot = canton_slot(canton);
  return slot < 0 ? -1 : sys.cantons.num_train[slot];
}

// A split looks for its train on the canton a siding feeds.
int split_occupant(const System& sys, const TrainPlace& p) {
  if (p.kind == TrainPlace::Canton) return sys.cantons.num_train[p.slot];
  return canton_train(sys, sys.garage.ass_canton[p.siding]);
}

// A join looks for the train an isolated siding held at the start of the tick.
int join_occupant(const System& sys, const TrainPlace& p) {
  if (p.kind == TrainPlace::Canton) return sys.cantons.num_train[p.slot];
  if (sys.garage.state_lock[p.siding] == 0) return -1;
  return sys.cantons.prev_garage_num_train[p.siding];
}

void split(System& sys, const SplitEntry& e) {
  const TrainPlace a = place_of(e[SPLIT_POS_A]);
  const TrainPlace b = place_of(e[SPLIT_POS_B]);
  for (const TrainPlace& p : {a, b})
    if (!detected(sys, p) && !free_siding(sys, p, 0)) return;
  if (!manual_canton(sys, a) && !(a.kind == TrainPlace::Siding && manual_canton(sys, b)) &&
      b.kind != TrainPlace::Siding)
    return;
  const int t = split_occupant(sys, a);
  if (t != split_occupant(sys, b) || !is_train(t) || !manual_mode(sys, t)) return;
  const int w = free_wagon_entry(sys);
  if (w >= 0) split_train(sys, e[SPLIT_POS_A], e[SPLIT_POS_B], t, w);
}

void join(System& sys, const SplitEntry& e) {
  const TrainPlace a = place_of(e[SPLIT_POS_A]);
  const TrainPlace b = place_of(e[SPLIT_POS_B]);
  for (const TrainPlace& p : {a, b})
    if (!manual_canton(sys, p) && !free_siding(sys, p, 1)) return;
  const int on_a = join_occupant(sys, a);
  const int on_b = join_occupant(sys, b);
  if (!(is_train(on_a) && is_wagon(on_b)) && !(is_wagon(on_a) && is_train(on_b))) return;
  if (!manual_mode(sys, on_a) || !manual_mode(sys, on_b)) return;
  join_train(sys, e[SPLIT_POS_A], e[SPLIT_POS_B], std::min(on_a, on_b), std::max(on_a, on_b));
}

// Runs one table: each requested entry is consumed, back to idle when #iti describes it and
// back to "not defined" otherwise.
template <typename Action>
void run_entries(System& sys, std::array<SplitEntry, kSplitEntries>& entries,
                 const std::array<bool, kSplitEntries>& defined, Action action) {
  for (int n = 0; n < kSplitEntries; ++n) {
    SplitEntry& e = entries[n];
    if (e[SPLIT_TRIGGER] != 1) continue;
    e[SPLIT_TRIGGER] = defined[n] ? 0 : -1;
    // A pair naming one place twice has nothing to split or join.
    if (defined[n] && e[SPLIT_POS_A] != e[SPLIT_POS_B]) action(sys, e);
  }
}

}  // namespace

void split_join_tick(System& sys) {
  run_entries(sys, sys.iti.separe, sys.iti.separe_defined, split);
  run_entries(sys, sys.iti.regroupe, sys.iti.regroupe_defined, join);
}
