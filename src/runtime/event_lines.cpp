// EVENT lines: one record as text, and the new records of the stream written in order.
#include "runtime/event_lines.h"

#include <algorithm>
#include <ostream>

#include "model/event_stream.h"
#include "model/system.h"

std::string event_line(const EventRecord& record) {
  std::string line =
      "EVENT " + std::to_string(record.tick) + "|" + event_kind_token(record.kind) + "|";
  for (char c : record.view()) {
    if (c == '\n')
      line += "\\n";
    else
      line += c;
  }
  return line;
}

void write_new_events(const System& sys, EventCursor& cursor, std::ostream& out) {
  const EventStream& events = sys.events;
  for (uint64_t seq = std::max(cursor.next, events.begin()); seq < events.end(); ++seq)
    out << event_line(*events.find(seq)) << '\n';
  cursor.next = events.end();
}
