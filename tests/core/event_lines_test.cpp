// EVENT lines: the tick, the kind's token and the text with its breaks written \n; a reader's
// cursor gives each event once, in order, and skips what the ring dropped before it read it.
#include "runtime/event_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/event_stream.h"
#include "model/system.h"
#include "support/temp_dir.h"

namespace {

TEST(EventLines, OneRecordIsOneLine) {
  TestSystem t;
  t.sys.ticks.tick = 57;
  post_event(t.sys, EventKind::CantonEnter, 1, 3, "train 1 (AUTORAIL) entre dans le canton 3");
  post_event(t.sys, EventKind::LogLine, -1, -1, "Erreur ligne 1\nligne 2");
  EXPECT_EQ(event_line(*t.sys.events.find(0)),
            "EVENT 57|canton_entree|train 1 (AUTORAIL) entre dans le canton 3");
  EXPECT_EQ(event_line(*t.sys.events.find(1)), "EVENT 57|journal|Erreur ligne 1\\nligne 2");
}

TEST(EventLines, TheCursorGivesEachEventOnceAndSkipsWhatWasDropped) {
  TestSystem t;
  EventCursor cursor;
  std::ostringstream out;
  write_new_events(t.sys, cursor, out);
  EXPECT_EQ(out.str(), "");
  post_event(t.sys, EventKind::Refused, -1, -1, "a");
  post_event(t.sys, EventKind::Refused, -1, -1, "b");
  write_new_events(t.sys, cursor, out);
  write_new_events(t.sys, cursor, out);
  EXPECT_EQ(out.str(), "EVENT 0|refus|a\nEVENT 0|refus|b\n");

  // More than the ring keeps between two reads: the reader goes on from the oldest kept.
  for (size_t k = 0; k < kEventCapacity + 3; ++k)
    post_event(t.sys, EventKind::Refused, -1, -1, std::to_string(k));
  std::ostringstream later;
  write_new_events(t.sys, cursor, later);
  const std::string text = later.str();
  EXPECT_TRUE(text.starts_with("EVENT 0|refus|3\n")) << text.substr(0, 40);
  EXPECT_TRUE(text.ends_with("|refus|" + std::to_string(kEventCapacity + 2) + "\n"));
  EXPECT_EQ(cursor.next, t.sys.events.end());
}

}  // namespace
