// The serial link to the cards: the bytes on the wire and the byte-level operations the search
// and the exchange share. The port object, the card-link objects and the slots are in the model.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/card_link_state.h"

struct System;

constexpr int kComPorts = 6;
constexpr int kWaitLimitMs = 100;  // every wait for the cards ends after this
constexpr int kSyncZeros = 60;
// Bytes on the wire, shared by the program and the card emulator.
constexpr uint8_t kSingleCardProbe = 0x41;  // asks for a card 0 working alone on the line
constexpr uint8_t kAnswerMark = 0x83;       // first byte of an answer
constexpr uint8_t kFrameMark = 0x08;        // second byte of a command frame
constexpr std::array<uint8_t, 4> kFrameTrailer = {0x12, 0x34, 0x56, 0x00};  // bytes 51..54
constexpr int kFrameTrailerByte = 51;
constexpr uint8_t kDirectAccess = 0x02;  // then the register address
constexpr uint8_t kDirectWrite = 0x03;   // then the value
constexpr uint8_t kDirectRead = 0x04;    // the card answers the value

// The probe byte of card c, which is also the first byte of its command frame.
constexpr uint8_t card_byte(int card) {
  return static_cast<uint8_t>(16 * card + 1);
}

// Byte-level operations, true when done (the card link's convention: a bool named for
// success); each fails while the port is not active.
bool send_byte(System& sys, uint8_t byte);
bool send_bytes(System& sys, const uint8_t* data, size_t count);
// The first byte received within 100 ms.
bool wait_byte(System& sys, uint8_t& byte);
// Reads and discards whatever arrives for 100 ms, looking every `step_ms`.
void drain_input(System& sys, int step_ms);
// 60 zeros, one per millisecond.
void send_sync_zeros(System& sys);
// The zeros, then 100 ms of draining: a card caught in the middle of a
// frame finishes it and waits for a command byte again.
void sync_link(System& sys);
// Closes the kept port (if any) and forgets which cards were found.
void close_port(System& sys);
// The operator says the cable is back: the kept port is closed and opened again by its COM
// number, so that a USB adapter plugged in again (a new device behind the same path) is
// reached. False when it cannot be opened or set up: the link stays lost, with no port.
bool reopen_port(System& sys);
