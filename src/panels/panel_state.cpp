// The default render settings, and the cell text (20 characters, aligned right) read and set.
#include "panels/panel_state.h"

// clang-format off
const std::array<int32_t, kRenduSize> kRenduDefaults = {
    0,  7,  0, 1,   // CANTON LIBRE
    0,  4,  0, 1,   // ERREUR OCCUPATION
    24, 19, 0, 1,   // CANT MANUEL PROCHAIN
    24, 7,  1, 1,   // CANT MANUEL OCCUPÉ
    24, 6,  0, 1,   // CANT AUTO PROCHAIN
    24, 6,  1, 1,   // CANT AUTO OCCUPÉ
    24, 16, 0, 0,   // GARAGE ISOLÉ (no arrows), then the unused 27
    7,  7,  19, 5,  // panel background, undefined canton, grid, text
    4,  19, 6, 19, 2, 10, 2, 17, 3, 19, 4, 7,  // lamps ON/OFF
};
// clang-format on

std::string cell_text_trimmed(const TcoCell& c) {
  const std::string text(c.txt.data(), kCellText);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void set_cell_text(TcoCell& c, const std::string& text) {
  const std::string tail = text.size() > kCellText ? text.substr(text.size() - kCellText) : text;
  c.txt.fill(' ');
  tail.copy(c.txt.data() + (kCellText - tail.size()), tail.size());
  c.txt[kCellText] = '\0';
}
