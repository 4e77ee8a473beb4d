// The operator's train actions: every refusing state gives its reason and text and changes
// nothing; the done actions change what they name.
#include "trains/train_commands.h"

#include <gtest/gtest.h>

#include "support/operator_state.h"

namespace {

using R = CommandReason;

// On card 0 a canton's slot equals its number, so these slots are the cantons the messages call
// C2, C5, C9 and C12.
constexpr size_t kSlot2 = 2, kSlot5 = 5, kSlot9 = 9, kSlot12 = 12;

// Extra setup for the cases that need nothing beyond layout.
void nothing(System&) {}

// Train 1 on canton 2, train 6 nowhere, train 4 driven by a movement, train 7 parked in g6,
// train 8 parked in g5 which a movement holds; g2 empty and held by a movement, g3 fed by canton
// 5, g4 holding train 1, canton 9 reserved by a movement; two reserve entries, the second without
// a name.
void layout(System& sys) {
  TrainTable& t = sys.trains;
  // Entries 0 and 5 stay free, which the "not in service" cases rely on.
  for (int n : {1, 4, 6, 7, 8}) t.en[static_cast<size_t>(n)] = 1;
  // AUTO mode is what makes train 4 count as driven by a movement.
  t.mode[4] = "AUTO";
  sys.cantons.num_train[kSlot2] = 1;
  sys.cantons.ResvMANU[kSlot2] = 1;
  sys.cantons.ResvAUTO[kSlot9] = 1;
  // g2 gets a canton and so is defined; g0 has none and is refused as not defined.
  sys.garage.ass_canton[2] = 1;
  sys.garage.res_auto[2] = 1;
  sys.garage.ass_canton[3] = 5;
  sys.garage.ass_canton[4] = 9;
  sys.garage.ass_canton[5] = 10;
  sys.garage.ass_canton[6] = 11;
  // Only the siding side records train 1 in g4, which is enough for g4 to be refused as holding
  // it.
  sys.garage.num_train[4] = 1;
  // Train 7 is parked in g6 on both sides, so placing it elsewhere is refused until it is
  // unparked.
  t.train_garage[7] = 6;
  sys.garage.num_train[6] = 7;
  t.train_garage[8] = 5;
  sys.garage.num_train[5] = 8;
  // g5 holds train 8 and is reserved by a movement, so unparking train 8 is refused as Reserved.
  sys.garage.res_auto[5] = 1;
  // Two reserve rows, only row 0 named: row 2 is out of range, since the valid rows are 0 and 1,
  // and row 1 has no name.
  t.reserve_count = 2;
  t.name[kReserveRow0] = "CC 72000";
}

TEST(TrainCommands, RefusalsKeepTheLayoutAsItWas) {
  // Each case gives extra setup, the action, the expected reason and the expected text. The
  // accepted ranges, as the messages give them: trains 0 to 31; commands -1, card × 100 + 0 to 4,
  // or 1000 to 1004, so 105 and 1005 fail; Vmin 0 to 50 and below Vmax; Vmax 6 to 64; Acc and
  // Frein 1 to 28 or -1; sidings 0 to 31.
  expect_refusals(
      layout,
      {
          {nothing, CHECK_AND_ACT(train_add, 32), R::OutOfRange,
           "Le train n° 32 n'existe pas (0 à 31)"},
          {nothing, CHECK_AND_ACT(train_add, 1), R::Busy, "Le train n° 1 est déjà en service"},
          {nothing, CHECK_AND_ACT(train_remove, 0), R::NotDefined,
           "Le train n° 0 n'est pas en service"},
          {nothing, CHECK_AND_ACT(train_remove, 4), R::Busy,
           "Err: Cannot Deactivate an AUTO train"},
          {nothing, CHECK_AND_ACT(train_take_reserve, 1, 2), R::OutOfRange,
           "Le train en réserve n° 2 n'existe pas (2 en réserve)"},
          {nothing, CHECK_AND_ACT(train_take_reserve, 1, -2), R::OutOfRange,
           "Le train en réserve n° -2 n'existe pas (2 en réserve)"},
          {nothing, CHECK_AND_ACT(train_take_reserve, 1, 1), R::NotDefined,
           "Le train en réserve n° 1 n'a pas de nom"},
          {nothing, CHECK_AND_ACT(train_rename, 1, ""), R::Forbidden,
           "Le nouveau nom du train n° 1 est vide"},
          {nothing, CHECK_AND_ACT(train_rename, 0, "BB"), R::NotDefined,
           "Le train n° 0 n'est pas en service"},
          {nothing, CHECK_AND_ACT(train_command, 1, 105), R::OutOfRange,
           "La commande 105 n'existe pas (-1 aucune, potentiomètre carte × 100 + 0 à 4, clavier "
           "1000 à 1004)"},
          {nothing, CHECK_AND_ACT(train_command, 1, 1005), R::OutOfRange,
           "La commande 1005 n'existe pas (-1 aucune, potentiomètre carte × 100 + 0 à 4, clavier "
           "1000 à 1004)"},
          {nothing, CHECK_AND_ACT(train_auto, 1, 2), R::OutOfRange, "Auto vaut 0 ou 1, pas 2"},
          {nothing, CHECK_AND_ACT(train_inv, 1, -1), R::OutOfRange, "Invrs vaut 0 ou 1, pas -1"},
          {nothing, CHECK_AND_ACT(train_inv, 0, 1), R::NotDefined,
           "Le train n° 0 n'est pas en service"},
          {nothing, CHECK_AND_ACT(train_profile, 1, 51, 64, -1, -1, -1), R::OutOfRange,
           "Vmin vaut 0 à 50, pas 51"},
          {nothing, CHECK_AND_ACT(train_profile, 1, 1, 5, -1, -1, -1), R::OutOfRange,
           "Vmax vaut 6 à 64, pas 5"},
          {nothing, CHECK_AND_ACT(train_profile, 1, 1, 64, 0, -1, -1), R::OutOfRange,
           "Acc vaut 1 à 28 ou -1 (pas d'inertie), pas 0"},
          {nothing, CHECK_AND_ACT(train_profile, 1, 1, 64, -1, -1, 29), R::OutOfRange,
           "Frein vaut 1 à 28 ou -1 (pas d'inertie), pas 29"},
          {nothing, CHECK_AND_ACT(train_profile, 1, 40, 40, -1, -1, -1), R::OutOfRange,
           "Vmin (40) doit rester sous Vmax (40)"},
          {nothing, CHECK_AND_ACT(train_place, 6, 16), R::OutOfRange,
           "Le canton 16 n'existe pas (carte × 100 + 0 à 15, cartes 0 à 3)"},
          {nothing, CHECK_AND_ACT(train_place, 4, 12), R::Busy,
           "Train n° 4 refusé : il est conduit par un déplacement."},
          {nothing, CHECK_AND_ACT(train_place, 7, 12), R::Busy,
           "Train n° 7 au garage g6 : le relier d'abord (colonne 'Garag')."},
          {nothing, CHECK_AND_ACT(train_place, 6, 2), R::Busy,
           "Canton C2 refusé : il est tenu par le train n° 1."},
          {nothing, CHECK_AND_ACT(train_place, 6, 9), R::Reserved,
           "Canton C9 refusé : il est réservé par un déplacement."},
          {nothing, CHECK_AND_ACT(train_place_parked, 6, 32), R::OutOfRange,
           "Le garage 32 n'existe pas (0 à 31)"},
          {nothing, CHECK_AND_ACT(train_place_parked, 6, 0), R::NotDefined,
           "Garage g0 refusé : il n'est pas défini."},
          {nothing, CHECK_AND_ACT(train_place_parked, 6, 4), R::Busy,
           "Garage g4 refusé : il contient le train n° 1."},
          {nothing, CHECK_AND_ACT(train_place_parked, 6, 2), R::Reserved,
           "Garage g2 refusé : il est réservé par un déplacement."},
          {nothing, CHECK_AND_ACT(train_place_parked, 7, 3), R::Busy,
           "Train n° 7 au garage g6 : le relier d'abord (colonne 'Garag')."},
          {nothing, CHECK_AND_ACT(train_park, 6, 3), R::Forbidden,
           "Garage g3 refusé : le train n'est pas sur son canton C5."},
          {nothing, CHECK_AND_ACT(train_park, 4, 3), R::Busy,
           "Train n° 4 refusé : il est conduit par un déplacement."},
          {nothing, CHECK_AND_ACT(train_unpark, 6), R::Busy, "Le train n° 6 n'est pas au garage."},
          {nothing, CHECK_AND_ACT(train_unpark, 8), R::Reserved,
           "Garage g5 refusé : il est réservé par un déplacement."},
          {nothing, CHECK_AND_ACT(train_place_lost, -1, 12), R::OutOfRange,
           "Le train n° -1 n'existe pas (0 à 31)"},
          {[](System& s) { s.cantons.pb_capt_t[0] = 1; }, CHECK_AND_ACT(train_place_lost, 0, 12),
           R::NotDefined, "Le train n° 0 n'est pas en service"},
          {nothing, CHECK_AND_ACT(train_place_lost, 6, 12), R::Busy,
           "Le train n° 6 n'est pas perdu."},
          {[](System& s) { s.cantons.pb_capt_t[1] = 1; }, CHECK_AND_ACT(train_place_lost, 1, 12),
           R::Forbidden, "Canton C12 refusé : aucun train n'y est détecté."},
          {[](System& s) {
             // Train 1 is marked lost, and canton 9 is detected but held by train 4. Layout also
             // reserves C9 for a movement, yet the expected reason is Busy, not Reserved.
             s.cantons.pb_capt_t[1] = 1;
             s.io.det[kSlot9] = 1;
             s.cantons.num_train[kSlot9] = 4;
           },
           CHECK_AND_ACT(train_place_lost, 1, 9), R::Busy,
           "Canton C9 refusé : il est tenu par le train n° 4."},
      });
}

TEST(TrainCommands, TheLostTrainLeavesItsCantonsAndItsSidingForTheOneWhereItIsSeen) {
  RecordingHost host;
  System sys{host};
  layout(sys);
  // Train 7, parked in g6 by layout, is marked lost so that train_place_lost accepts it.
  sys.cantons.pb_capt_t[7] = 1;
  sys.cantons.num_train[kSlot5] = 7;  // an old canton of train 7, still named
  sys.cantons.ResvMANU[kSlot5] = 1;
  // Detection on canton 12 is what lets the lost train be placed there.
  sys.io.det[kSlot12] = 1;
  ASSERT_TRUE(train_place_lost(sys, 7, 12).done());
  // Placing it frees the old main canton 5, unparks g6 on both sides with both locks cleared, and
  // makes 12 the train's main canton.
  EXPECT_EQ(sys.cantons.ResvMANU[kSlot5], 0);
  EXPECT_EQ(sys.trains.train_garage[7], -1);
  EXPECT_EQ(sys.garage.num_train[6], -1);
  EXPECT_EQ(sys.garage.cmd_lock[6] + sys.garage.state_lock[6], 0);
  EXPECT_EQ(sys.cantons.num_train[kSlot12], 7);
  EXPECT_EQ(sys.cantons.ResvMANU[kSlot12], 1);
}

TEST(TrainCommands, ADoneActionChangesOnlyWhatItNames) {
  RecordingHost host;
  System sys{host};
  layout(sys);
  // Snapshot of what the operator can change, compared once the actions are undone.
  const auto before = operator_state(sys);
  // Sets Vmin 10, Vmax 50, Acc 14 and Frein 28, all inside the ranges above; the -1 between Acc
  // and Frein is accepted too.
  ASSERT_TRUE(train_profile(sys, 6, 10, 50, 14, -1, 28).done());
  // 302 is a potentiometer command: card 3, input 2.
  ASSERT_TRUE(train_command(sys, 6, 302).done());
  ASSERT_TRUE(train_auto(sys, 6, 1).done());
  EXPECT_EQ(sys.trains.vmin[6], 10);
  EXPECT_EQ(sys.trains.frein[6], 28);
  EXPECT_EQ(sys.trains.cmd[6], 302);
  EXPECT_EQ(sys.trains.en_auto[6], 1);
  // Writing back 0, 64, -1, no command and no auto restores train 6's start values. The state then
  // equals the snapshot only if the actions touched nothing else.
  ASSERT_TRUE(train_profile(sys, 6, 0, 64, -1, -1, -1).done());
  ASSERT_TRUE(train_command(sys, 6, -1).done());
  ASSERT_TRUE(train_auto(sys, 6, 0).done());
  EXPECT_TRUE(operator_state(sys) == before);
}

}  // namespace
