// Every refusal of an operator action, whatever the action and whoever asks, is posted once as a
// `refus` event with the text the operator reads; an action done posts no refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/event_stream.h"
#include "model/system.h"
#include "runtime/commands.h"
#include "support/temp_dir.h"
#include "turnouts/aig_commands.h"

namespace {

std::vector<std::string> refusals_since(const System& sys, uint64_t from) {
  std::vector<std::string> texts;
  for (uint64_t seq = from; seq < sys.events.end(); ++seq) {
    const EventRecord& e = *sys.events.find(seq);
    if (e.kind == EventKind::Refused) texts.emplace_back(e.view());
  }
  return texts;
}

TEST(RefusalEvents, EveryActionPostsEachOfItsRefusalsOnce) {
  // Arguments out of every table, at its edges and inside: each row refuses some of them.
  const int kArguments[] = {-1, 0, 1, 2, 999};
  int refused = 0;
  for (const CommandRow& row : all_commands()) {
    const std::string name = row.name;
    if (name == "program_quit") continue;  // ends the program
    for (int value : kArguments) {
      SCOPED_TRACE(name + " with " + std::to_string(value));
      TestSystem t;
      t.dir.write("config.txt", "");
      const std::vector<int> args(static_cast<size_t>(row.arg_count), value);
      const uint64_t from = t.sys.events.end();
      const CommandResult result = row.run(t.sys, args);
      const std::vector<std::string> texts = refusals_since(t.sys, from);
      if (result.done()) {
        EXPECT_TRUE(texts.empty());
        continue;
      }
      ++refused;
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], result.text);
    }
  }
  EXPECT_GT(refused, 100);
}

// A turnout a movement or a route holds, thrown from a panel or a key (both toggle it).
TEST(RefusalEvents, AHeldTurnoutToggledIsRefusedWithItsReason) {
  TestSystem t;
  t.sys.aig.aig_reserved[6] = 1;
  const uint64_t from = t.sys.events.end();
  EXPECT_FALSE(aig_toggle(t.sys, 6).done());
  EXPECT_EQ(
      refusals_since(t.sys, from),
      std::vector<std::string>{"L'aiguillage 6 est réservé par un déplacement ou un itinéraire"});
  EXPECT_EQ(t.sys.events.last()->number, -1);
  EXPECT_EQ(t.sys.aig.aig_cmd[6], 0);
}

}  // namespace
