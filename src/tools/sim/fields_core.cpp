// zir-sim fields of the foundation: tick, special.N.sv, the #general settings (general.*) and
// the screen state (screen.*).
#include "model/system.h"
#include "tools/sim/fields.h"

namespace {

// Resolves the foundation's fields into SimField pointers: the tick, the special sv cells, the
// general settings and the screen state. Named pairs a name with an int32 member pointer and a
// write range that defaults to the whole int32 span. named_member scans such a table. Object-level
// fields are asked for with index -1, while indexed ones are handed with their array and index to
// int_cell. Every named entry here keeps the default full range.
template <typename T>
struct Named {
  const char* name;
  int32_t T::*member;
  int32_t low = INT32_MIN;  // the values a script may set
  int32_t high = INT32_MAX;
};

// Sets only value, low and high. read_only stays whatever the caller's SimField already holds.
template <typename T, size_t N>
bool named_member(T& object, const Named<T> (&names)[N], std::string_view field, SimField& out) {
  for (const Named<T>& n : names) {
    if (field == n.name) {
      out.value = &(object.*n.member);
      out.low = n.low;
      out.high = n.high;
      return true;
    }
  }
  return false;
}

}  // namespace

bool tick_field(System& sys, int index, std::string_view field, SimField& out) {
  // The tick has neither index nor subfield, so only index -1 with an empty field matches.
  // Anything else fails.
  if (index != -1 || !field.empty()) return false;
  out.value = &sys.ticks.tick;
  out.read_only = true;
  return true;
}

bool special_field(System& sys, int index, std::string_view field, SimField& out) {
  // The name is tested first, so int_cell is reached only for sv, and the index goes to it
  // unchecked here.
  return field == "sv" && int_cell(sys.special.sv, index, out);
}

bool general_field(System& sys, int index, std::string_view field, SimField& out) {
  // A function-local static, so the table is built on the first call and reused after that.
  static const Named<GeneralSettings> kNames[] = {
      {"show_cards_found", &GeneralSettings::show_cards_found},
      {"memorisation_train", &GeneralSettings::memorisation_train},
      {"memorisation_aig", &GeneralSettings::memorisation_aig},
      {"aigauto", &GeneralSettings::aigauto},
      {"ir_aig_digit", &GeneralSettings::ir_aig_digit},
      {"relief", &GeneralSettings::relief},
      {"width", &GeneralSettings::width},
      {"height", &GeneralSettings::height},
      {"maximise", &GeneralSettings::maximise},
  };
  // Index -1 means a named setting. Any other index addresses an element of one of the three io
  // arrays below.
  if (index == -1) return named_member(sys.general, kNames, field, out);
  if (field == "inv_canton") return int_cell(sys.io.canton_inverted, index, out);
  if (field == "inv_pot") return int_cell(sys.io.pot_inverted, index, out);
  if (field == "leds_card") return int_cell(sys.io.leds_shown, index, out);
  return false;
}

bool screen_field(System& sys, int index, std::string_view field, SimField& out) {
  static const Named<ScreenState> kNames[] = {
      {"mode", &ScreenState::screen_mode},   {"last_panel", &ScreenState::last_panel},
      {"width", &ScreenState::client_width}, {"height", &ScreenState::client_height},
      {"last_key", &ScreenState::last_key},  {"remote_key", &ScreenState::remote_key},
  };
  // The screen fields, like the general ones, exist only at index -1.
  return index == -1 && named_member(sys.screen, kNames, field, out);
}
