// The track-diagram panels' default render settings and the cell text read and set. The panels'
// state is in the model; the kinds of tile are in the tile catalogue.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/panel_state.h"

// The `rendu` values when config_tco.txt is missing.
extern const std::array<int32_t, kRenduSize> kRenduDefaults;

// The text of a cell without its leading and trailing blanks, and a text stored right-aligned
// (cut to its last 20 characters).
std::string cell_text_trimmed(const TcoCell& c);
void set_cell_text(TcoCell& c, const std::string& text);
