// The event ring: posting with the tick and model time, finding a record by sequence number.
#include "model/event_stream.h"

#include <algorithm>
#include <cstring>

#include "model/system.h"

namespace {

// Indexed by the EventKind value, so the order must follow the enum's order; the static_assert
// below only checks that there is one token for each kind up to Refused.
constexpr const char* kTokens[] = {
    "canton_entree",    "canton_sortie", "train_perdu",       "train_retrouve",   "aig_ordre",
    "aig_position",     "deplacement",   "itineraire_etabli", "itineraire_libre", "horaire_action",
    "horloge_bloquee",  "garage_isole",  "garage_connecte",   "arret_urgence",    "liaison_perdue",
    "liaison_retablie", "config_relue",  "tco_sauve",         "journal",          "refus",
};
static_assert(std::size(kTokens) == static_cast<size_t>(EventKind::Refused) + 1);

// The longest prefix of `text` within `max` bytes that does not end inside a UTF-8 character.
size_t cut_on_character(std::string_view text, size_t max) {
  if (text.size() <= max) return text.size();
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

const char* event_kind_token(EventKind kind) {
  const auto k = static_cast<size_t>(kind);
  // A value outside the table, for example from a cast integer, gets "inconnu" rather than an
  // out-of-range read.
  return k < std::size(kTokens) ? kTokens[k] : "inconnu";
}

void EventStream::push(EventRecord record) {
  record.seq = next_seq_;
  // Slot seq % 2000 overwrites the record posted 2000 events earlier, so seq 2000 replaces seq 0
  // and begin() moves to 1.
  ring_[next_seq_ % kEventCapacity] = record;
  ++next_seq_;
}

const EventRecord* EventStream::find(uint64_t seq) const {
  if (seq < begin() || seq >= next_seq_) return nullptr;
  return &ring_[seq % kEventCapacity];
}

void post_event(System& sys, EventKind kind, int train, int number, std::string_view text) {
  EventRecord record;
  record.tick = sys.ticks.tick;
  record.day = sys.clock.day;
  record.hour = sys.clock.hour;
  record.minute = sys.clock.minute;
  record.kind = kind;
  // Clamps to the int16 fields; anything below -1 collapses to -1 ("none").
  record.train = static_cast<int16_t>(std::clamp(train, -1, 32767));
  record.number = static_cast<int16_t>(std::clamp(number, -1, 32767));
  const size_t n = cut_on_character(text, kEventTextMax);
  // n is at most kEventTextMax, so the terminator always fits in the kEventTextMax + 1 array.
  std::memcpy(record.text.data(), text.data(), n);
  record.text[n] = '\0';
  sys.events.push(record);
}
