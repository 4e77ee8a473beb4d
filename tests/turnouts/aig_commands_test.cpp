// The operator's turnout actions: each refusing state gives its reason and text and changes
// nothing; a done action changes only what it names.
#include "turnouts/aig_commands.h"

#include <gtest/gtest.h>

#include "model/system.h"
#include "tools/sim/recording_host.h"

namespace {

// Each case gets a fresh System, and only the last case reserves turnout 5, so the first three
// refusals come from the range checks alone; the position case names a valid turnout and still
// reports OutOfRange.
TEST(AigCommands, RefusalsKeepEveryTurnoutAsItWas) {
  const struct {
    int n, pos;
    bool reserved;
    CommandReason reason;
    const char* text;
  } cases[] = {
      {-1, 0, false, CommandReason::OutOfRange, "L'aiguillage -1 n'existe pas (0 à 63)"},
      {64, 1, false, CommandReason::OutOfRange, "L'aiguillage 64 n'existe pas (0 à 63)"},
      {5, 2, false, CommandReason::OutOfRange, "La position vaut 0 ou 1, pas 2"},
      {5, 1, true, CommandReason::Reserved,
       "L'aiguillage 5 est réservé par un déplacement ou un itinéraire"},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    System sys{host};
    sys.aig.aig_reserved[5] = c.reserved ? 1 : 0;
    // The copy is taken after the reservation is set, so the comparisons below prove the refusal
    // touched neither the commands nor the reservations.
    const AigTable before = sys.aig;
    // The check runs before the action and must give the same reason, so asking first never
    // predicts a different outcome.
    const CommandResult check = aig_throw_check(sys, c.n, c.pos);
    const CommandResult act = aig_throw(sys, c.n, c.pos);
    EXPECT_EQ(check.reason, c.reason) << c.text;
    EXPECT_EQ(act.reason, c.reason) << c.text;
    EXPECT_EQ(act.text, c.text);
    EXPECT_EQ(sys.aig.aig_cmd, before.aig_cmd) << c.text;
    EXPECT_EQ(sys.aig.aig_reserved, before.aig_reserved) << c.text;
  }
}

TEST(AigCommands, ToggleRespectsTheReservationAndTheForcedVariantDoesNot) {
  RecordingHost host;
  System sys{host};
  sys.aig.aig_cmd[7] = 5;  // anything but 0 goes to 0
  EXPECT_TRUE(aig_toggle(sys, 7).done());
  EXPECT_EQ(sys.aig.aig_cmd[7], 0);
  // The reservation value 1 is accepted here, while the value 2 further down is refused as
  // OutOfRange and leaves this 1 in place.
  ASSERT_TRUE(aig_reserve(sys, 7, 1).done());
  EXPECT_EQ(aig_toggle(sys, 7).reason, CommandReason::Reserved);
  EXPECT_EQ(sys.aig.aig_cmd[7], 0);
  // Unlike aig_toggle, the forced variant ignores the reservation and moves the command from 0 to
  // 1.
  EXPECT_TRUE(aig_toggle_forced(sys, 7).done());
  EXPECT_EQ(sys.aig.aig_cmd[7], 1);
  EXPECT_EQ(aig_reserve(sys, 7, 2).reason, CommandReason::OutOfRange);
  EXPECT_EQ(sys.aig.aig_reserved[7], 1);
}

}  // namespace
