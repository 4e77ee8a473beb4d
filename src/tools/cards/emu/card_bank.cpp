// The emulated cards' side of the line: bytes gathered into probes, frames and register
// accesses, the answers built from each card's state, and the operator's commands and faults.
#include "tools/cards/emu/card_bank.h"

#include <cstdio>
#include <sstream>

#include "cards/card_link.h"
#include "core/tokens.h"

namespace {

// Written over the answer's first byte, in place of kAnswerMark, while a card's corrupt count
// lasts.
constexpr uint8_t kCorruptMark = 0x82;

// The card a command byte (16 x card + 1) addresses, or -1.
int command_card(uint8_t byte) {
  // With the probe at 0x41 as stated below, 0x01, 0x11, 0x21 and 0x31 give cards 0 to 3, and 0x41
  // itself gives -1.
  return (byte & 0x0F) == 1 && byte < kSingleCardProbe ? byte >> 4 : -1;
}

}  // namespace

// Items are single digits 0 to 3. An empty item such as one from ",," fails, duplicates are kept,
// and an empty string gives no item and so false.
bool parse_card_list(const std::string& list, std::vector<int>& cards) {
  cards.clear();
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item.size() != 1 || item[0] < '0' || item[0] > '3') return false;
    cards.push_back(item[0] - '0');
  }
  return !cards.empty();
}

CardBank::CardBank(const std::vector<int>& cards) {
  for (int c : cards) {
    // Cards out of range and repeats are skipped, so card_count_ counts distinct present cards.
    if (c < 0 || c >= kCards || cards_[static_cast<size_t>(c)].present) continue;
    cards_[static_cast<size_t>(c)].present = true;
    ++card_count_;
  }
}

// A state machine fed one byte at a time, so a request may be split across several writes.
void CardBank::receive(const uint8_t* data, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint8_t byte = data[i];
    switch (state_) {
      case State::Idle:
        idle_byte(byte);
        break;
      case State::Command:
        // A probe is followed by silence, a frame by 0x08; anything else is no request.
        if (frame_[0] != kSingleCardProbe && byte == kFrameMark) {
          frame_[1] = byte;
          frame_size_ = 2;
          state_ = State::Frame;
        } else {
          state_ = State::Idle;
          idle_byte(byte);
        }
        break;
      case State::Frame:
        // The frame is complete when the buffer is full; the trailer is checked only then.
        frame_[frame_size_++] = byte;
        if (frame_size_ == frame_.size()) frame_complete();
        break;
      case State::DirectAddress:
        address_ = byte;
        state_ = State::DirectOperation;
        break;
      case State::DirectOperation:
        state_ = State::Idle;
        if (byte == kDirectWrite) {
          state_ = State::DirectData;
        } else if (byte == kDirectRead) {
          // The answer is the register's value, for the three bytes of access, address and
          // operation. selected_ is the card of the last valid frame.
          if (answers(selected_)) reply({cards_[static_cast<size_t>(selected_)].reg[address_]}, 3);
        } else {
          idle_byte(byte);
        }
        break;
      case State::DirectData:
        // The write goes to the card of the last valid frame, if that card is present.
        if (present(selected_)) cards_[static_cast<size_t>(selected_)].reg[address_] = byte;
        state_ = State::Idle;
        break;
    }
  }
}

// Bytes that start no request are dropped.
void CardBank::idle_byte(uint8_t byte) {
  if (byte == kSingleCardProbe || command_card(byte) >= 0) {
    frame_[0] = byte;
    state_ = State::Command;
  } else if (byte == kDirectAccess) {
    state_ = State::DirectAddress;
  }
}

// Called before the port hands out answers: a command byte with nothing after it was a probe.
void CardBank::line_quiet() {
  if (state_ == State::Command) answer_probe();
}

// 0x41 asks for a card 0 working alone: it answers only when no other card shares the line,
// so that a line with several cards is always searched card by card.
void CardBank::answer_probe() {
  state_ = State::Idle;
  const uint8_t probe = frame_[0];
  if (probe == kSingleCardProbe) {
    if (answers(0) && card_count_ == 1) reply({kAnswerMark}, 1);
    return;
  }
  const int c = command_card(probe);
  // A card answers with the answer mark raised by 16 per card number.
  if (answers(c)) reply({static_cast<uint8_t>(kAnswerMark + 16 * c)}, 1);
}

void CardBank::frame_complete() {
  state_ = State::Idle;
  // A wrong trailer drops the frame with no answer and no record.
  for (size_t i = 0; i < kFrameTrailer.size(); ++i) {
    if (frame_[kFrameTrailerByte + i] != kFrameTrailer[i]) return;
  }
  const int c = command_card(frame_[0]);
  if (!present(c)) return;
  EmulatedCard& card = cards_[static_cast<size_t>(c)];
  // Recorded before the faults, so frame_line and on_frame see frames that a silent or dropping
  // card leaves unanswered. While a card is silent, its drop count is not used up.
  card.last_frame = frame_;
  ++card.frames;
  selected_ = c;
  if (on_frame) on_frame(c, frame_);
  if (card.silent) return;
  if (card.drop > 0) {
    --card.drop;
    return;
  }
  std::vector<uint8_t> answer = answer_of(card);
  // Only answers actually sent use up the corrupt count.
  if (card.corrupt > 0) {
    --card.corrupt;
    answer[0] = kCorruptMark;
  }
  reply(std::move(answer), frame_.size());
}

// Byte 0 is the mark, then the can values from byte 1. Inputs 40 to 79 go 8 per byte from byte 6,
// and detections 8 per byte from byte 11. Inputs 0 to 35 go 4 per byte in the low bits from byte
// 16. For example, input 41 sets bit 1 of byte 6, and input 5 sets bit 1 of byte 17.
std::vector<uint8_t> CardBank::answer_of(const EmulatedCard& c) const {
  std::vector<uint8_t> a(kAnswerBytes, 0);
  a[0] = kAnswerMark;
  for (size_t i = 0; i < c.can.size(); ++i) a[1 + i] = c.can[i];
  for (size_t i = 40; i < 80; ++i) {
    if (c.in[i]) a[6 + (i - 40) / 8] |= static_cast<uint8_t>(1u << ((i - 40) % 8));
  }
  for (size_t i = 0; i < c.det.size(); ++i) {
    if (c.det[i]) a[11 + i / 8] |= static_cast<uint8_t>(1u << (i % 8));
  }
  for (size_t i = 0; i < 36; ++i) {
    if (c.in[i]) a[16 + i / 4] |= static_cast<uint8_t>(1u << (i % 4));
  }
  return a;
}

void CardBank::reply(std::vector<uint8_t> bytes, size_t request_bytes) {
  outbox_.push_back({std::move(bytes), request_bytes});
}

// Drops a half-received request and every answer not yet read.
void CardBank::reset_line() {
  state_ = State::Idle;
  frame_size_ = 0;
  outbox_.clear();
}

// The card word is checked before the verb, so an unknown verb with an absent card reports the
// card. An empty result means the command took effect.
std::string CardBank::apply(const std::vector<std::string>& words) {
  if (words.size() < 2) return "commande incomplète";
  const std::string& verb = words[0];
  int32_t c = -1;
  if (!parse_digits(words[1], c) || !present(c)) return "carte absente : " + words[1];
  EmulatedCard& card = cards_[static_cast<size_t>(c)];
  std::vector<int> args;
  for (size_t i = 2; i < words.size(); ++i) {
    int32_t v = 0;
    if (!parse_whole(words[i], v)) return "nombre attendu : " + words[i];
    args.push_back(v);
  }
  // Stores args[1] at index args[0] only when there are exactly two numbers, both in range.
  auto set_cell = [&](auto& table, int max_value) -> std::string {
    if (args.size() != 2) return "attendu : " + verb + " C INDEX VALEUR";
    if (args[0] < 0 || args[0] >= static_cast<int>(table.size())) return "index hors limites";
    if (args[1] < 0 || args[1] > max_value) return "valeur hors limites";
    table[static_cast<size_t>(args[0])] = static_cast<uint8_t>(args[1]);
    return {};
  };
  auto set_count = [&](int& counter) -> std::string {
    if (args.size() != 1 || args[0] < 0) return "attendu : " + verb + " C N";
    counter = args[0];
    return {};
  };
  if (verb == "det") return set_cell(card.det, 1);
  if (verb == "in") return set_cell(card.in, 1);
  if (verb == "can") return set_cell(card.can, 255);
  if (verb == "reg") return set_cell(card.reg, 255);
  if (verb == "drop") return set_count(card.drop);
  if (verb == "corrupt") return set_count(card.corrupt);
  // "silent" sets the flag and "resume" clears it; neither takes a number.
  if (verb == "silent" || verb == "resume") {
    if (!args.empty()) return "attendu : " + verb + " C";
    card.silent = verb == "silent";
    return {};
  }
  return "commande inconnue : " + verb;
}

// A card out of range gives only the heading; otherwise the last frame's bytes follow as two-digit
// lowercase hex.
std::string CardBank::frame_line(int c) const {
  std::string line = "FRAME " + std::to_string(c) + ":";
  if (c < 0 || c >= kCards) return line;
  for (uint8_t byte : cards_[static_cast<size_t>(c)].last_frame) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02x", byte);
    line += hex;
  }
  return line;
}
