// The operator's split and join: every refusing state gives its reason and text and changes
// nothing (the panel's drags, which call them, are tested with the panels).
#include "trains/split_join_commands.h"

#include <gtest/gtest.h>

#include "support/operator_state.h"

namespace {

using R = CommandReason;

// Extra setup that changes nothing beyond the layout.
void nothing(System&) {}

// Marks a canton as detected, held by the train and reserved for manual driving. The slots used
// here are below 16, so slot and canton number match.
void hold(System& sys, int slot, int train) {
  const size_t k = static_cast<size_t>(slot);
  sys.io.det[k] = 1;
  sys.cantons.num_train[k] = train;
  sys.cantons.ResvMANU[k] = 1;
}

// Records the canton that feeds siding g.
void feed(System& sys, int g, int canton) {
  sys.garage.ass_canton[static_cast<size_t>(g)] = canton;
}

// Locomotive 2 on cantons 12 and 13, wagons 31 on canton 14, locomotive 3 (driven by a
// movement) on canton 15, canton 8 detected with no train. Siding g1 (fed by 12) connected, g2
// (fed by 14) isolated with wagons 20 in it, g3 (fed by 11) held by a movement, g4 fed by 14,
// g5 by 15, g6 by 8.
void layout(System& sys) {
  // Locomotives 2 and 3 and wagon entries 20 and 31 are in use. Train 3's mode makes the commands
  // treat it as driven by a movement.
  for (int t : {2, 3, 20, 31}) sys.trains.en[static_cast<size_t>(t)] = 1;
  sys.trains.mode[3] = "AUTO";
  hold(sys, 12, 2);
  hold(sys, 13, 2);
  hold(sys, 14, 31);
  hold(sys, 15, 3);
  sys.io.det[8] = 1;
  feed(sys, 1, 12);
  feed(sys, 2, 14);
  feed(sys, 3, 11);
  feed(sys, 4, 14);
  feed(sys, 5, 15);
  feed(sys, 6, 8);
  // state_lock together with prev_garage_num_train makes g2 an isolated siding holding wagons 20.
  // state_lock with res_auto makes g3 held by a movement.
  sys.garage.state_lock[2] = 1;
  sys.cantons.prev_garage_num_train[2] = 20;
  sys.garage.state_lock[3] = 1;
  sys.garage.res_auto[3] = 1;
}

// Uses up every wagon entry from 16, so a split has no free entry for the wagons it leaves.
void every_wagon_in_use(System& sys) {
  for (size_t w = 16; w < kTrainEntries; ++w) sys.trains.en[w] = 1;
}

TEST(SplitJoinCommands, JoinRefusalsKeepTheLayoutAsItWas) {
  // Places 0 to 315 are cantons and 1000 to 1031 are sidings. Each case gives one refusal reason
  // and message, and expect_refusals checks the result against the layout built by layout.
  expect_refusals(
      layout,
      {
          {nothing, CHECK_AND_ACT(train_join, 316, 12), R::OutOfRange,
           "La place 316 n'est ni un canton (0 à 315) ni un garage (1000 à 1031)"},
          {nothing, CHECK_AND_ACT(train_join, 12, 12), R::Forbidden,
           "Il faut deux places différentes"},
          {nothing, CHECK_AND_ACT(train_join, 1001, 1002), R::Forbidden,
           "Deux garages : il faut au moins un canton"},
          {nothing, CHECK_AND_ACT(train_join, 12, 0), R::Forbidden,
           "Canton C0 refusé : aucun train conduit à la main n'y est détecté."},
          {nothing, CHECK_AND_ACT(train_join, 12, 1001), R::Forbidden,
           "Garage g1 refusé : aucun train n'y est garé."},
          {nothing, CHECK_AND_ACT(train_join, 12, 1003), R::Reserved,
           "Garage g3 refusé : il est réservé par un déplacement."},
          {nothing, CHECK_AND_ACT(train_join, 12, 13), R::Forbidden,
           "Il faut une locomotive (0 à 15) et des wagons (16 à 31), pas les trains n° 2 et 2."},
          {nothing, CHECK_AND_ACT(train_join, 15, 14), R::Busy,
           "Le train n° 3 est conduit par un déplacement."},
          {nothing, CHECK_AND_ACT(train_join, 13, 1002), R::Forbidden,
           "Le garage g2 n'est pas alimenté par le canton C13."},
      });
}

TEST(SplitJoinCommands, SplitRefusalsKeepTheLayoutAsItWas) {
  // The checks mirror the join ones, plus the split-only cases: a wagon entry cannot leave wagons,
  // and no wagon entry is free.
  expect_refusals(
      layout,
      {
          {nothing, CHECK_AND_ACT(train_split, 12, 1032), R::OutOfRange,
           "La place 1032 n'est ni un canton (0 à 315) ni un garage (1000 à 1031)"},
          {nothing, CHECK_AND_ACT(train_split, 13, 13), R::Forbidden,
           "Il faut deux places différentes"},
          {nothing, CHECK_AND_ACT(train_split, 12, 0), R::Forbidden,
           "Canton C0 refusé : aucun train conduit à la main n'y est détecté."},
          {nothing, CHECK_AND_ACT(train_split, 0, 1001), R::Forbidden,
           "Canton C0 refusé : aucun train n'y est détecté."},
          {nothing, CHECK_AND_ACT(train_split, 8, 1003), R::Forbidden,
           "Canton C8 refusé : aucun train conduit à la main n'y est détecté."},
          {nothing, CHECK_AND_ACT(train_split, 1002, 14), R::Forbidden,
           "Garage g2 refusé : il est isolé."},
          {nothing, CHECK_AND_ACT(train_split, 1003, 12), R::Reserved,
           "Garage g3 refusé : il est réservé par un déplacement."},
          {nothing, CHECK_AND_ACT(train_split, 1001, 0), R::Forbidden,
           "Canton C0 refusé : aucun train conduit à la main n'y est détecté."},
          {nothing, CHECK_AND_ACT(train_split, 8, 1006), R::Forbidden,
           "Aucun train n'est sur le canton C8."},
          {nothing, CHECK_AND_ACT(train_split, 12, 14), R::Forbidden,
           "Le train n° 2 n'est pas sur le canton C14."},
          {nothing, CHECK_AND_ACT(train_split, 12, 1002), R::Forbidden,
           "Le train n° 2 n'est pas sur le garage g2."},
          {nothing, CHECK_AND_ACT(train_split, 14, 1004), R::Forbidden,
           "Le train n° 31 n'est pas une locomotive (0 à 15) : il ne laisse pas de wagons."},
          {nothing, CHECK_AND_ACT(train_split, 15, 1005), R::Busy,
           "Le train n° 3 est conduit par un déplacement."},
          {every_wagon_in_use, CHECK_AND_ACT(train_split, 12, 13), R::Busy,
           "Plus d'entrée libre pour des wagons (16 à 31 en service)."},
      });
}

TEST(SplitJoinCommands, ASplitAndItsJoinGiveTheCantonsBack) {
  RecordingHost host;
  System sys{host};
  layout(sys);
  // The wagons left on canton 13 get entry 30 because entry 31 is already in use. The join that
  // follows gives canton 13 back to train 2 and frees entry 30.
  ASSERT_TRUE(train_split(sys, 12, 13).done());
  EXPECT_EQ(sys.cantons.num_train[13], 30);  // 31 is in use
  EXPECT_EQ(sys.trains.en[30], 1);
  ASSERT_TRUE(train_join(sys, 13, 12).done());
  EXPECT_EQ(sys.cantons.num_train[13], 2);
  EXPECT_EQ(sys.trains.en[30], 0);
}

}  // namespace
