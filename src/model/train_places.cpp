// Where trains stand: placing, parking and lifting a train, and the record changes of splits
// and joins, with wagon entries made and cleared.
#include "model/train_places.h"

#include <cstdio>

#include "model/system.h"

namespace {

void give_cantons(System& sys, int from, int to) {
  // Every canton slot held by `from` passes to `to`; slots held by other entries are untouched.
  for (int32_t& n : sys.cantons.num_train)
    if (n == from) n = to;
}

// The wagons stand on a canton: they are where tracking last saw them.
void mark_seen(System& sys, int w) {
  sys.trains.capt[w] = 1;
  sys.cantons.pb_capt_t[w] = 0;
}

// Locks the siding and records the train; the train's own `train_garage` is set by the caller.
void park(System& sys, int siding, int train) {
  sys.garage.cmd_lock[siding] = 1;
  sys.garage.state_lock[siding] = 1;
  sys.garage.num_train[siding] = train;
}

}  // namespace

void place_train_on_canton(System& sys, int train, int canton) {
  const int slot = canton_slot(canton);
  // canton_slot is negative for a number that is no canton, and the call then changes nothing.
  if (slot < 0 || train < 0 || train >= kTrainEntries) return;
  CantonTable& c = sys.cantons;
  c.num_train[slot] = train;
  c.ResvMANU[slot] = 1;
  c.Inverse[slot] = 0;
  c.Res2MANU[slot] = 0;
  sys.trains.en[train] = 1;
}

void park_train_in_siding(System& sys, int train, int siding) {
  if (siding < 0 || siding >= kSidings || train < 0 || train >= kTrainEntries) return;
  sys.trains.train_garage[train] = siding;
  sys.trains.en[train] = 1;
  sys.garage.cmd_lock[siding] = 1;
  sys.garage.state_lock[siding] = 1;
  sys.garage.num_train[siding] = train;
}

void lift_train(System& sys, int train) {
  CantonTable& c = sys.cantons;
  for (int s = 0; s < kCantons; ++s) {
    // Cantons keep the train's number; only the manual hold and inversion flags are cleared.
    if (c.num_train[s] != train) continue;
    c.ResvMANU[s] = 0;
    c.Inverse[s] = 0;
    c.Res2MANU[s] = 0;
  }
  const int g = sys.trains.train_garage[train];
  // A train in no siding has -1 here, so no siding is touched.
  if (g >= 0 && g < kSidings) {
    sys.garage.cmd_lock[g] = 0;
    sys.garage.state_lock[g] = 0;
    sys.garage.res_auto[g] = 0;
    sys.garage.num_train[g] = -1;
  }
  sys.trains.train_garage[train] = -1;
}

TrainPlace place_of(int32_t position) {
  // Canton numbers are tried first; otherwise 1000 + g names siding g, for example 1003 siding 3.
  // Anything else is None.
  if (canton_slot(position) >= 0) return {TrainPlace::Canton, canton_slot(position), -1};
  const int32_t siding = position - kSidingPosition;
  if (siding >= 0 && siding < kSidings) return {TrainPlace::Siding, -1, siding};
  return {};
}

int free_wagon_entry(const System& sys) {
  // Searches from the highest entry down, so new wagon entries are taken from the top.
  for (int w = kTrainEntries - 1; w >= kFirstWagon; --w)
    if (sys.trains.en[w] == 0) return w;
  return -1;
}

void make_wagon_entry(System& sys, int w) {
  char name[16];
  std::snprintf(name, sizeof name, "WGON[%2d]", w);
  sys.trains.en[w] = 1;
  sys.trains.name[w] = name;
  sys.trains.en_auto[w] = 0;
}

void clear_wagon_entry(System& sys, int w) {
  TrainTable& t = sys.trains;
  t.en[w] = 0;
  t.cmd[w] = -1;
  t.en_auto[w] = 0;
  t.inv[w] = 0;
  t.vmin[w] = 0;
  t.vmax[w] = 64;
  t.acc[w] = -1;
  t.dec[w] = -1;
  t.frein[w] = -1;
  t.cons[w] = 0;
  t.vit[w] = 0;
  t.mode[w] = "SEL";
}

bool split_train(System& sys, int32_t pos_a, int32_t pos_b, int t, int w) {
  const TrainPlace a = place_of(pos_a);
  const TrainPlace b = place_of(pos_b);
  if (a.kind == TrainPlace::Canton && b.kind == TrainPlace::Canton) {
    // Canton and canton: train t keeps a, and only b's slot passes to the new wagon entry.
    sys.cantons.num_train[b.slot] = w;
    make_wagon_entry(sys, w);
    mark_seen(sys, w);
  } else if (a.kind == TrainPlace::Canton && b.kind == TrainPlace::Siding) {
    make_wagon_entry(sys, w);
    sys.trains.train_garage[w] = b.siding;
    park(sys, b.siding, w);
  } else if (a.kind == TrainPlace::Siding && b.kind == TrainPlace::Canton) {
    // Siding and canton: b's slot goes to w first, then give_cantons hands w every other canton t
    // held, while t itself is parked.
    sys.cantons.num_train[b.slot] = w;
    make_wagon_entry(sys, w);
    sys.trains.train_garage[t] = a.siding;
    park(sys, a.siding, t);
    give_cantons(sys, t, w);
    mark_seen(sys, w);
  } else {
    return false;
  }
  return true;
}

bool join_train(System& sys, int32_t pos_a, int32_t pos_b, int t, int w) {
  const TrainPlace a = place_of(pos_a);
  const TrainPlace b = place_of(pos_b);
  if (a.kind == TrainPlace::None || b.kind == TrainPlace::None) return false;
  if (a.kind == TrainPlace::Siding && b.kind == TrainPlace::Siding) return false;
  if (a.kind == TrainPlace::Siding || b.kind == TrainPlace::Siding) {
    const bool siding_at_a = a.kind == TrainPlace::Siding;
    const int siding = siding_at_a ? a.siding : b.siding;
    // Compares the raw canton number, not its slot, with the siding's `ass_canton`.
    if (sys.garage.ass_canton[siding] != (siding_at_a ? pos_b : pos_a)) return false;
    // The entry parked there leaves the siding, which is connected again.
    const int parked = sys.cantons.prev_garage_num_train[siding];
    sys.garage.cmd_lock[siding] = 0;
    sys.garage.state_lock[siding] = 0;
    sys.garage.num_train[siding] = -1;
    if (parked >= 0 && parked < kTrainEntries) sys.trains.train_garage[parked] = -1;
  }
  // w is cleared before its cantons go back to t; the two steps touch different tables, so t ends
  // up holding every slot w held.
  clear_wagon_entry(sys, w);
  give_cantons(sys, w, t);
  return true;
}
