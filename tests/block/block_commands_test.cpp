// The operator's automatic block actions: a value other than 0 or 1 is refused with its text and
// changes nothing.
#include "block/block_commands.h"

#include <gtest/gtest.h>

#include "support/operator_state.h"

namespace {

using R = CommandReason;

void nothing(System&) {}

void inhibited(System& sys) {
  sys.block.halt_inhibit = 1;
  sys.block.block_inhibit = 1;
}

TEST(BlockCommands, RefusalsKeepBothInhibitionsAsTheyWere) {
  expect_refusals(inhibited, {
                                 {nothing, CHECK_AND_ACT(halt_inhibit, 2), R::OutOfRange,
                                  "L'inhibition des haltes vaut 0 ou 1, pas 2"},
                                 {nothing, CHECK_AND_ACT(block_inhibit, -1), R::OutOfRange,
                                  "L'inhibition du blocage vaut 0 ou 1, pas -1"},
                             });
}

}  // namespace
