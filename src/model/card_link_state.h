// The serial link's state: the one port object, the four card-link objects and the
// direct-access slots riding after the frames.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/host.h"
#include "model/io_image_state.h"

constexpr int kCommandBytes = 55;
constexpr int kAnswerBytes = 25;
constexpr int kDirectSlots = 5;

// The port object: the port kept by the search, which cards answered, the error counter.
struct SerialLink {
  std::unique_ptr<SerialPort> port;
  int32_t com = 0;  // 1..6 while a port is kept
  std::array<int32_t, kCards> card_found{};
  int32_t active = 0;  // reads and writes fail while 0
  int32_t error_counter = 0;
};

// One per card; object k carries card k once the search has bound it.
struct CardLink {
  int32_t card = 0;
  int32_t linked = 0;
  std::array<uint8_t, kCommandBytes> command{};
  std::array<uint8_t, kAnswerBytes> answer{};
};

// A direct register access riding after the card's frame: 'w' write once, 'r' read once,
// 'a' read at every tick, 'x' done or idle.
struct DirectSlot {
  char state = 'x';
  int32_t address = 0;
  int32_t data = 0;
};

struct CardLinkState {
  SerialLink serial;
  std::array<CardLink, kCards> links{{{0}, {1}, {2}, {3}}};
  std::array<DirectSlot, kCards * kDirectSlots> slots{};
};
