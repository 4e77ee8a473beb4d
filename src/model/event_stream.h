// The layout's event stream: one small record per thing that happened (a train entering a
// canton, a turnout reaching its position, a movement waiting and why, an operator action
// refused...), posted by the engine where it decides it. A bounded ring keeps the last
// kEventCapacity records; readers (the status line, the journal, zir-sim --events) follow it by
// sequence number, so nothing is copied per reader and nothing grows without bound.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

struct System;

constexpr size_t kEventCapacity = 2000;
constexpr size_t kEventTextMax = 159;  // bytes of UTF-8, cut on a character boundary

// What happened. The token of each kind (event_kind_token) is what `EVENT` lines print.
enum class EventKind : uint8_t {
  CantonEnter,       // a train enters a canton (tracking)
  CantonLeave,       // a train leaves a canton
  TrainLost,         // tracking lost a train
  TrainFound,        // tracking found a lost train again
  TurnoutOrdered,    // a turnout is ordered to a position
  TurnoutReached,    // a turnout reached its position
  MoveState,         // a movement changed state (waiting: with what holds it)
  RouteSet,          // a route is established
  RouteReleased,     // a route is released
  TimetableAction,   // a timetable action fired
  ClockBlocked,      // the clock is blocked by a timetable action
  SidingIsolated,    // a siding is isolated
  SidingConnected,   // a siding is connected
  EmergencyStop,     // an emergency stop, on or off
  CardLinkLost,      // the card link is lost
  CardLinkRestored,  // the card link is back
  ConfigReloaded,    // the configuration was read again
  PanelsSaved,       // the panels were saved, or not (with why)
  LogLine,           // a line written to Train_ZIR_log.txt
  Refused,           // an operator action refused, with its French reason
};

// The ASCII token of a kind, stable for scenario files (`canton_entree`, `refus`...).
const char* event_kind_token(EventKind kind);

struct EventRecord {
  uint64_t seq = 0;  // 0 for the first event of the run, then +1 each
  int32_t tick = 0;  // the tick counter when it was posted
  int32_t day = 0;   // model time (0 = Monday), hour and minute
  int32_t hour = 0;
  int32_t minute = 0;
  EventKind kind = EventKind::LogLine;
  int16_t train = -1;   // the train it concerns, -1 for none
  int16_t number = -1;  // the canton, turnout, movement, route, siding... it concerns, -1 for none
  std::array<char, kEventTextMax + 1> text{};  // French, UTF-8, NUL-terminated

  std::string_view view() const { return text.data(); }
};

class EventStream {
 public:
  EventStream() : ring_(kEventCapacity) {}

  // Keeps the record, dropping the oldest once kEventCapacity are kept; sets its seq.
  void push(EventRecord record);
  // The sequence number the next event will get; every seq below it has been posted.
  uint64_t end() const { return next_seq_; }
  // The oldest sequence number still kept.
  uint64_t begin() const { return next_seq_ > kEventCapacity ? next_seq_ - kEventCapacity : 0; }
  // The record of `seq`, or nullptr when it was dropped or is not posted yet.
  const EventRecord* find(uint64_t seq) const;
  // The newest record, or nullptr before the first event.
  const EventRecord* last() const { return next_seq_ == 0 ? nullptr : find(next_seq_ - 1); }

 private:
  std::vector<EventRecord> ring_;  // sized once: kEventCapacity records
  uint64_t next_seq_ = 0;
};

// Posts an event stamped with the tick counter and the model time. `train` and `number` are -1
// when the event concerns none. The text is cut at kEventTextMax bytes on a character boundary.
void post_event(System& sys, EventKind kind, int train, int number, std::string_view text);
