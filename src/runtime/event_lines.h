// The event stream as text lines, `EVENT <tick>|<kind token>|<text>`, for the programs that print
// it (zir-sim --events, zir --events); each reader follows the ring with its own cursor.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

struct EventRecord;
struct System;

// One record as its line, without the line break; a break inside the text is written \n.
std::string event_line(const EventRecord& record);

// A reader's place in the stream: the sequence number of the next event it has not read.
struct EventCursor {
  uint64_t next = 0;
};

// Writes every event posted since the cursor, oldest first, one line each, and moves the cursor
// to the end. Events the ring dropped before they were read are skipped.
void write_new_events(const System& sys, EventCursor& cursor, std::ostream& out);
