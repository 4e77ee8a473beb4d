// The operator's driving actions: every refusing state gives its reason and text and changes
// nothing; a direction permission is set and cleared bit by bit.
#include "trains/driving_commands.h"

#include <gtest/gtest.h>

#include "support/operator_state.h"

namespace {

using R = CommandReason;

void nothing(System&) {}

// Keyboard 2 at full speed forward, keyboard 3 at full speed backward.
void layout(System& sys) {
  sys.trains.clav_level[2] = 3;
  sys.trains.clav_level[3] = -3;
}

TEST(DrivingCommands, RefusalsKeepTheLayoutAsItWas) {
  expect_refusals(
      layout,
      {
          {nothing, CHECK_AND_ACT(clav_level, 5, 0), R::OutOfRange,
           "Le clavier 5 n'existe pas (0 à 4)"},
          {nothing, CHECK_AND_ACT(clav_level, 0, 4), R::OutOfRange, "Le cran vaut -3 à 3, pas 4"},
          {nothing, CHECK_AND_ACT(clav_faster, 2), R::Busy, "CLAVIER_2 est déjà au cran 3"},
          {nothing, CHECK_AND_ACT(clav_slower, 3), R::Busy, "CLAVIER_3 est déjà au cran -3"},
          {nothing, CHECK_AND_ACT(clav_slower, -1), R::OutOfRange,
           "Le clavier -1 n'existe pas (0 à 4)"},
          {nothing, CHECK_AND_ACT(arret_urg, 2), R::OutOfRange,
           "L'arrêt d'urgence vaut 0 ou 1, pas 2"},
          {nothing, CHECK_AND_ACT(canton_sens, 16, 0, 1), R::OutOfRange,
           "Le canton 16 n'existe pas (carte × 100 + 0 à 15, cartes 0 à 3)"},
          {nothing, CHECK_AND_ACT(canton_sens, 12, 2, 1), R::OutOfRange,
           "Le sens vaut 0 (+) ou 1 (-), pas 2"},
          {nothing, CHECK_AND_ACT(canton_sens, 12, 0, 3), R::OutOfRange,
           "L'autorisation vaut 0 ou 1, pas 3"},
      });
}

TEST(DrivingCommands, EachDirectionOfACantonIsAllowedOnItsOwn) {
  RecordingHost host;
  System sys{host};
  const size_t slot = 19;  // canton 103
  const struct {
    int dir, allowed, perm;
  } steps[] = {{0, 0, 2}, {0, 0, 2}, {1, 0, 0}, {0, 1, 1}, {1, 1, 3}};
  for (const auto& step : steps) {
    ASSERT_TRUE(canton_sens(sys, 103, step.dir, step.allowed).done());
    EXPECT_EQ(sys.cantons.sens_perm[slot], step.perm);
  }
}

}  // namespace
