// The track-diagram panels' kinds of block as the editor's palette offers them, the default
// render settings, and the cell text read and set. The panels' state is in the model.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/panel_state.h"

enum BlockFamily : int {
  FAMILY_EMPTY = -1,
  FAMILY_TRACK = 0,
  FAMILY_TURNOUT = 1,
  FAMILY_CONTROL = 2,
  FAMILY_EQUIPMENT = 3,
};

// One kind of block as the editor's palette offers it (column and row counted from 1).
struct BlockKind {
  int column;
  int row;
  int family;
  int variant;
};
// The 60 kinds, then a row with column 0.
extern const BlockKind kBlockKinds[61];

// The `rendu` values when config_tco.txt is missing.
extern const std::array<int32_t, kRenduSize> kRenduDefaults;

// The text of a cell without its leading and trailing blanks, and a text stored right-aligned
// (cut to its last 20 characters).
std::string cell_text_trimmed(const TcoCell& c);
void set_cell_text(TcoCell& c, const std::string& text);
