// The program's own operator actions: a save that could not be written, a quit the operator
// takes back after it, a search that finds no card are refusals with their reason and text.
#include "runtime/runtime_commands.h"

#include <gtest/gtest.h>

#include "model/system.h"
#include "support/temp_dir.h"

namespace {

TEST(RuntimeCommands, RefusalsSayWhatWasNotDone) {
  const struct {
    CommandResult (*act)(System&);
    bool answer;  // to "Quitter quand même ?"
    CommandReason reason;
    const char* text;
  } cases[] = {
      {panels_save, false, CommandReason::Failed,
       "Les TCO n'ont pas été sauvés dans 'config_tco.txt'"},
      {program_quit, false, CommandReason::Failed,
       "Les TCO n'ont pas été sauvés : ZIR ne s'arrête pas"},
      {program_quit, true, CommandReason::None, ""},
      {cards_search, false, CommandReason::NoCards,
       "Pas trouvé de carte ZIR : le programme fonctionne sans carte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TestSystem t;
    t.sys.panels.loaded = true;
    t.sys.dir = t.dir.path() / "gone";  // no folder to save the panels in
    t.host.answers = {c.answer};
    const CommandResult r = c.act(t.sys);
    EXPECT_EQ(r.reason, c.reason);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(t.host.quit_requested, r.done());
    EXPECT_FALSE(t.host.boxes.empty());  // the save's or the search's own box came first
  }
}

}  // namespace
