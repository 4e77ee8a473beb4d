// The event ring: stamps, the oldest dropped past its capacity, texts cut on a character.
#include "model/event_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "model/system.h"
#include "support/temp_dir.h"

namespace {

TEST(EventStream, StampsTickAndModelTime) {
  TestSystem t;
  EXPECT_EQ(t.sys.events.last(), nullptr);
  t.sys.ticks.tick = 42;
  t.sys.clock.day = 2;
  t.sys.clock.hour = 7;
  t.sys.clock.minute = 35;
  post_event(t.sys, EventKind::TurnoutReached, -1, 3, "aiguillage 3 en position 1");
  const EventRecord* e = t.sys.events.last();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->seq, 0u);
  EXPECT_EQ(e->tick, 42);
  EXPECT_EQ(e->day, 2);
  EXPECT_EQ(e->hour, 7);
  EXPECT_EQ(e->minute, 35);
  EXPECT_EQ(e->number, 3);
  EXPECT_EQ(e->train, -1);
  EXPECT_EQ(e->view(), "aiguillage 3 en position 1");
  EXPECT_STREQ(event_kind_token(e->kind), "aig_position");
}

TEST(EventStream, KeepsTheLastCapacityEvents) {
  TestSystem t;
  const uint64_t posted = kEventCapacity + 5;
  for (uint64_t k = 0; k < posted; ++k) {
    post_event(t.sys, EventKind::LogLine, -1, -1, std::to_string(k));
  }
  EXPECT_EQ(t.sys.events.end(), posted);
  EXPECT_EQ(t.sys.events.begin(), 5u);
  EXPECT_EQ(t.sys.events.find(4), nullptr);
  EXPECT_EQ(t.sys.events.find(posted), nullptr);
  ASSERT_NE(t.sys.events.find(5), nullptr);
  EXPECT_EQ(t.sys.events.find(5)->view(), "5");
  EXPECT_EQ(t.sys.events.last()->view(), std::to_string(posted - 1));
}

TEST(EventStream, LongTextCutOnACharacterBoundary) {
  TestSystem t;
  // "é" is two bytes: a cut after an odd count of ASCII bytes would split one.
  std::string accents = "x";
  for (int k = 0; k < 100; ++k) accents += "é";
  post_event(t.sys, EventKind::Refused, 1, -1, accents);
  const std::string_view kept = t.sys.events.last()->view();
  EXPECT_LE(kept.size(), kEventTextMax);
  EXPECT_EQ(kept.size() % 2, 1u);  // "x" then whole "é"s
  EXPECT_EQ(kept, std::string_view(accents).substr(0, kept.size()));
}

}  // namespace
