// Splits and joins between cantons and sidings: new wagon entries, parked engines, refused and
// undefined requests.
#include "trains/split_join.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/system.h"
#include "model/var_bus.h"
#include "tools/sim/recording_host.h"
#include "trains/canton_engine.h"

namespace {

constexpr int G = kSidingPosition;  // G + g names siding g

// Trains placed by hand on cantons and in sidings; each step runs the start-of-tick copies and
// then split and join, as the tick does.
struct Rig {
  RecordingHost host;
  // Declared after host because members are built in declaration order and sys is constructed from
  // host.
  System sys{host};

  // Train n holds `canton` as tracking leaves it: detected, and its main canton when manual.
  void hold(int n, int canton, bool manual = true) {
    // Every per-canton table is indexed by slot, not by canton number, so the canton is converted
    // once here.
    const int s = canton_slot(canton);
    sys.cantons.num_train[s] = n;
    sys.cantons.ResvMANU[s] = manual ? 1 : 0;
    // Detection is required: the "canton not detected" case below clears it after hold, and the
    // split is then refused.
    sys.io.det[s] = 1;
    sys.trains.en[n] = 1;
  }
  void siding(int g, int canton) { sys.garage.ass_canton[g] = canton; }
  // Fills both sides of a parking, the siding's train and locks and the train's siding, matching
  // what a split into a siding leaves behind.
  void parked(int g, int n) {
    sys.garage.num_train[g] = n;
    sys.garage.cmd_lock[g] = 1;
    sys.garage.state_lock[g] = 1;
    sys.trains.train_garage[n] = g;
    sys.trains.en[n] = 1;
  }
  void separe(int n, int a, int b) {
    // The request is stored with its first value at 0 and marked defined. The write of 1 to 9400 +
    // n then arms it as an operator write would, and a 0 back from var_write means the write was
    // accepted.
    sys.iti.separe[n] = {0, a, b};
    sys.iti.separe_defined[n] = true;
    EXPECT_EQ(var_write(sys, 9400 + n, 1), 0);
  }
  void regroupe(int n, int a, int b) {
    // Same as separe, on the join table and the variables from 9500.
    sys.iti.regroupe[n] = {0, a, b};
    sys.iti.regroupe_defined[n] = true;
    EXPECT_EQ(var_write(sys, 9500 + n, 1), 0);
  }
  void step() {
    lost_train_step(sys);
    split_join_tick(sys);
  }
  int on(int canton) { return sys.cantons.num_train[canton_slot(canton)]; }
  // Entry w is in use as a new wagon.
  void expect_wagon(int w) {
    // A split names the wagon entry after its own number, so entry 31 becomes "WGON[31]", and
    // leaves it out of automatic driving.
    EXPECT_EQ(sys.trains.en[w], 1);
    EXPECT_EQ(sys.trains.name[w], "WGON[" + std::to_string(w) + "]");
    EXPECT_EQ(sys.trains.en_auto[w], 0);
  }
  // Entry w is given back with the default profile.
  void expect_cleared(int w) {
    // A join returns the wagon entry to unused and rewrites its profile: no command (-1), vmax 64,
    // no acceleration or braking inertia (-1), mode SEL.
    const TrainTable& t = sys.trains;
    EXPECT_EQ(t.en[w], 0);
    EXPECT_EQ(t.cmd[w], -1);
    EXPECT_EQ(t.vmax[w], 64);
    EXPECT_EQ(t.acc[w], -1);
    EXPECT_EQ(t.frein[w], -1);
    EXPECT_EQ(t.mode[w], "SEL");
  }
};

struct SplitJoin : ::testing::Test, Rig {};

TEST_F(SplitJoin, CantonCantonAndBack) {
  // Train 2 holds 12 as its main canton and 13 only as detected. The split hands 13 to a new wagon
  // entry, 31 being the highest free one, while the engine keeps 12.
  hold(2, 12);
  hold(2, 13, false);
  separe(5, 12, 13);
  step();
  EXPECT_EQ(sys.iti.separe[5][SPLIT_TRIGGER], 0);
  expect_wagon(31);
  EXPECT_EQ(on(12), 2);
  EXPECT_EQ(on(13), 31);
  // The new wagon starts seen by detection and without the lost-train flag.
  EXPECT_EQ(sys.trains.capt[31], 1);
  EXPECT_EQ(sys.cantons.pb_capt_t[31], 0);

  sys.cantons.ResvMANU[canton_slot(13)] = 1;  // tracking makes it the wagons' main canton
  sys.trains.vit[31] = 5;
  sys.trains.mode[31] = "sel";  // modes compare without case
  // The join uses entry 0 although the split used entry 5; only the places it names matter.
  regroupe(0, 12, 13);
  step();
  EXPECT_EQ(sys.iti.regroupe[0][SPLIT_TRIGGER], 0);
  expect_cleared(31);
  // The speed of 5 set above is cleared by the join, along with the profile that expect_cleared
  // checks.
  EXPECT_EQ(sys.trains.vit[31], 0);
  EXPECT_EQ(on(13), 2);
  EXPECT_EQ(on(12), 2);
}

TEST_F(SplitJoin, NewWagonTakesTheHighestFreeEntry) {
  // With 31 and 30 taken, the search goes down to 29.
  sys.trains.en[31] = 1;
  sys.trains.en[30] = 1;
  hold(2, 12);
  hold(2, 13);
  separe(0, 12, 13);
  step();
  expect_wagon(29);
  EXPECT_EQ(on(13), 29);
}

TEST_F(SplitJoin, WagonsLeftInASidingAndPickedUp) {
  // Siding 3 is fed by canton 12, where train 2 stands, so it can receive the wagons.
  siding(3, 12);
  hold(2, 12);
  separe(0, 12, G + 3);
  step();
  expect_wagon(31);
  EXPECT_EQ(sys.trains.train_garage[31], 3);
  EXPECT_EQ(sys.garage.num_train[3], 31);
  EXPECT_EQ(sys.garage.cmd_lock[3], 1);
  EXPECT_EQ(sys.garage.state_lock[3], 1);
  EXPECT_EQ(on(12), 2);

  // Joining from the siding takes the wagon back: the siding empties (-1) and both locks drop to
  // 0.
  regroupe(0, 12, G + 3);
  step();
  expect_cleared(31);
  EXPECT_EQ(sys.trains.train_garage[31], -1);
  EXPECT_EQ(sys.garage.num_train[3], -1);
  EXPECT_EQ(sys.garage.cmd_lock[3], 0);
  EXPECT_EQ(sys.garage.state_lock[3], 0);
  EXPECT_EQ(on(12), 2);
}

TEST_F(SplitJoin, EngineParkedInASidingLeavesItsWagonsOnTheCantons) {
  siding(3, 12);
  hold(2, 12);
  hold(2, 13);
  // Reversed places: the engine goes into siding 3, and the new wagon entry takes over both
  // cantons train 2 held, 12 and 13.
  separe(0, G + 3, 13);
  step();
  expect_wagon(31);
  EXPECT_EQ(on(12), 31);
  EXPECT_EQ(on(13), 31);
  EXPECT_EQ(sys.trains.train_garage[2], 3);
  EXPECT_EQ(sys.garage.num_train[3], 2);
  EXPECT_EQ(sys.garage.state_lock[3], 1);
  EXPECT_EQ(sys.trains.capt[31], 1);

  // Joining from the siding on canton 12 brings train 2 back onto both wagon cantons and empties
  // the siding.
  regroupe(0, G + 3, 12);
  step();
  expect_cleared(31);
  EXPECT_EQ(sys.trains.train_garage[2], -1);
  EXPECT_EQ(sys.garage.num_train[3], -1);
  EXPECT_EQ(sys.garage.state_lock[3], 0);
  EXPECT_EQ(on(12), 2);
  EXPECT_EQ(on(13), 2);
}

// Each setup consumes its trigger and changes nothing else.
TEST_F(SplitJoin, RefusedRequestsChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(Rig&)> setup;
  };
  // Every setup arms entry 0 of one table, so the check below knows which trigger to expect at 0.
  const Case kCases[] = {
      {"train driven by a movement",
       [](Rig& f) {
         f.hold(2, 12);
         f.hold(2, 13);
         f.sys.trains.mode[2] = "AUTO";
         f.separe(0, 12, 13);
       }},
      {"two different trains",
       [](Rig& f) {
         f.hold(2, 12);
         f.hold(3, 13);
         f.separe(0, 12, 13);
       }},
      {"canton not detected",
       [](Rig& f) {
         f.hold(2, 12);
         f.hold(2, 13);
         f.sys.io.det[canton_slot(13)] = 0;
         f.separe(0, 12, 13);
       }},
      {"no free wagon entry",
       [](Rig& f) {
         // Entries 16 to 31 are all taken while most of 0 to 15 are still free. Wagons come only
         // from the upper entries, so the split is refused.
         for (int w = 16; w < 32; ++w) f.sys.trains.en[w] = 1;
         f.hold(2, 12);
         f.hold(2, 13);
         f.separe(0, 12, 13);
       }},
      {"one place named twice",
       [](Rig& f) {
         f.hold(2, 12);
         f.separe(0, 12, 12);
       }},
      {"siding held by a movement",
       [](Rig& f) {
         f.siding(3, 12);
         f.hold(2, 12);
         f.sys.garage.res_auto[3] = 1;
         f.separe(0, 12, G + 3);
       }},
      {"siding without canton",
       [](Rig& f) {
         f.hold(2, 12);
         // Siding 3 never gets a canton here.
         f.separe(0, G + 3, 12);
       }},
      {"wagons on two sidings",
       [](Rig& f) {
         f.siding(3, 12);
         f.siding(4, 12);
         f.hold(2, 12);
         f.separe(0, G + 3, G + 4);
       }},
      {"join on a canton that is not the siding's",
       [](Rig& f) {
         f.siding(3, 12);
         // Wagon 31 is parked in g3, whose canton is 12, while the engine stands on 13.
         f.parked(3, 31);
         f.hold(2, 13);
         f.regroupe(0, 13, G + 3);
       }},
      {"join from a siding held by a movement",
       [](Rig& f) {
         f.siding(3, 12);
         f.parked(3, 31);
         f.hold(2, 12);
         f.sys.garage.res_auto[3] = 1;
         f.regroupe(0, 12, G + 3);
       }},
      {"join of two trains",
       [](Rig& f) {
         f.hold(2, 12);
         f.hold(3, 13);
         f.regroupe(0, 12, 13);
       }},
      {"join of a wagon and an automatic train",
       [](Rig& f) {
         f.hold(2, 12);
         // Entry 31 holds canton 13 as a wagon would; train 2 on 12 is automatic.
         f.hold(31, 13);
         f.sys.trains.mode[2] = "AUTO";
         f.regroupe(0, 12, 13);
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh rig for each case keeps one case's state out of the next.
    Rig f;
    c.setup(f);
    // Snapshots are taken after setup, so what hold, parked and the writes changed is the
    // baseline.
    const CantonTable cantons = f.sys.cantons;
    const std::array<int32_t, kTrainEntries> en = f.sys.trains.en;
    const std::array<int32_t, kSidings> parked_train = f.sys.garage.num_train;
    const std::array<int32_t, kSidings> state_lock = f.sys.garage.state_lock;
    f.step();
    // The armed entry is consumed back to 0. The other table's entry 0 was never defined and keeps
    // -1, its undefined value.
    EXPECT_EQ(f.sys.iti.separe[0][SPLIT_TRIGGER], f.sys.iti.separe_defined[0] ? 0 : -1);
    EXPECT_EQ(f.sys.iti.regroupe[0][SPLIT_TRIGGER], f.sys.iti.regroupe_defined[0] ? 0 : -1);
    EXPECT_EQ(f.sys.cantons.num_train, cantons.num_train);
    EXPECT_EQ(f.sys.trains.en, en);
    EXPECT_EQ(f.sys.garage.num_train, parked_train);
    EXPECT_EQ(f.sys.garage.state_lock, state_lock);
  }
}

// A 1 written to an entry #iti does not describe is consumed back to "not defined", so the
// entry never reads as an idle, defined one.
TEST_F(SplitJoin, UndefinedEntryIsConsumedBackToUndefined) {
  hold(2, 12);
  hold(2, 13);
  // Entry 9 gets places but separe_defined stays false; regroupe entry 9 is not filled at all.
  sys.iti.separe[9] = {-1, 12, 13};
  EXPECT_EQ(var_write(sys, 9409, 1), 0);
  EXPECT_EQ(var_write(sys, 9509, 1), 0);
  step();
  // Both writes were accepted, yet after the step both triggers read -1 and nothing is split:
  // canton 13 stays with train 2 and entry 31 stays free.
  EXPECT_EQ(var_read(sys, 9409), -1);
  EXPECT_EQ(var_read(sys, 9509), -1);
  EXPECT_EQ(on(13), 2);
  EXPECT_EQ(sys.trains.en[31], 0);
}

}  // namespace
