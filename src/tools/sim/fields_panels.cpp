// zir-sim fields of the panels: the cells (tco.P.X.Y.FIELD), the blink counter, the render
// settings (rendu.N.value), the canton colours by canton number (cantcolor.NNN.value), the open
// overlay (screen.panel_mode) and the editor's buffer and selected field (editor.FIELD).
#include <charconv>
#include <string>
#include <string_view>

#include "core/text.h"
#include "model/system.h"
#include "panels/panel_interaction.h"
#include "panels/panel_state.h"
#include "tools/sim/fields.h"

namespace {

// Resolves panel fields. A cell path carries the panel as the index, while take_number peels the
// column and row off the field string, and the rest names a cell column or txt. Cell text is read
// as UTF-8. A set_text callback converts it back to CP1252 and stores it with set_cell_text,
// holding a reference to the cell. The editor reuses the same cell lookup on its buffer. The
// overlay mode and the editor's selected field are read-only texts.
struct CellColumn {
  const char* name;
  int field;
};

// v1..v4 and c1..c4 are consecutive columns starting at CELL_V1 and CELL_C1.
constexpr CellColumn kCellColumns[] = {
    {"family", CELL_FAMILY}, {"variant", CELL_VARIANT}, {"cant", CELL_CANT}, {"p1", CELL_P1},
    {"p2", CELL_P2},         {"v1", CELL_V1},           {"v2", CELL_V1 + 1}, {"v3", CELL_V1 + 2},
    {"v4", CELL_V1 + 3},     {"c1", CELL_C1},           {"c2", CELL_C1 + 1}, {"c3", CELL_C1 + 2},
    {"c4", CELL_C1 + 3},     {"opt", CELL_OPT},         {"sens", CELL_SENS},
};

// The next number of a dotted path and what follows its dot.
bool take_number(std::string_view& rest, int& value) {
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // Fails when no digits were read, when the number ends the string, or when a dot does not follow
  // it. So "3.4.family" yields 3, then 4, and leaves "family".
  if (error != std::errc() || end == rest.data() || end == rest.data() + rest.size() || *end != '.')
    return false;
  // The + 1 also drops the dot after the number.
  rest.remove_prefix(static_cast<size_t>(end - rest.data()) + 1);
  return true;
}

void text_field(TcoCell& cell, SimField& out) {
  out.is_text = true;
  out.text = cp1252_to_utf8(cell_text_trimmed(cell));
  // The lambda captures the cell by reference, so this SimField must not be used after that cell
  // is gone.
  out.set_text = [&cell](const std::string& utf8) {
    std::string bytes;
    // When the text cannot be converted to CP1252, the UTF-8 bytes are stored unchanged.
    if (!utf8_to_cp1252(utf8, bytes)) bytes = utf8;
    set_cell_text(cell, bytes);
  };
}

bool cell_field(TcoCell& cell, std::string_view field, SimField& out) {
  if (field == "txt") {
    text_field(cell, out);
    return true;
  }
  for (const CellColumn& c : kCellColumns) {
    if (field != c.name) continue;
    out.value = &cell.f[static_cast<size_t>(c.field)];
    return true;
  }
  return false;
}

}  // namespace

bool tco_field(System& sys, int index, std::string_view field, SimField& out) {
  // The panels' blink counter is the only field at index -1.
  if (index == -1 && field == "blink") {
    out.value = &sys.panels.blink;
    return true;
  }
  int x = -1;
  int y = -1;
  // The panel, the column and the row are each checked against their own bound before the cell is
  // fetched.
  if (index < 0 || index >= kTcoPanels || !take_number(field, x) || !take_number(field, y) ||
      x < 0 || x >= kTcoColumns || y < 0 || y >= kTcoRows)
    return false;
  return cell_field(sys.panels.cell(index, x, y), field, out);
}

bool rendu_field(System& sys, int index, std::string_view field, SimField& out) {
  return field == "value" && int_cell(sys.panels.rendu, index, out);
}

bool cantcolor_field(System& sys, int index, std::string_view field, SimField& out) {
  // A negative slot means the canton number has no slot, and it is refused before int_cell is
  // reached.
  const int slot = canton_slot(index);
  return field == "value" && slot >= 0 && int_cell(sys.panels.cant_color, slot, out);
}

// ---- Run mode: tcoact.FIELD, the panel action state ---------------------------------------

bool tcoact_field(System& sys, int index, std::string_view field, SimField& out) {
  if (index != -1) return false;
  PanelAction& a = sys.panels.action;
  struct Column {
    const char* name;
    int32_t* value;
  };
  // The two countdowns live in the tick state and the rest in the panel action. Built on each call
  // from this System.
  const Column columns[] = {
      {"countdown", &sys.ticks.panel_countdown[kSelectionCountdown]},
      {"result_countdown", &sys.ticks.panel_countdown[kResultCountdown]},
      {"source", &a.source},
      {"destination", &a.destination},
      {"result", &a.result},
      {"held", &a.selection_held},
  };
  for (const Column& c : columns) {
    if (field != c.name) continue;
    out.value = c.value;
    return true;
  }
  return false;
}

// ---- Overlays and editor -------------------------------------------------------------------

namespace {

// The names of the editor's selected field, by EditField.
constexpr const char* kEditFieldNames[] = {"none", "cant", "p1", "p2",  "v1",
                                           "v2",   "v3",   "v4", "opt", "txt"};

}  // namespace

bool panel_mode_field(System& sys, int index, std::string_view field, SimField& out) {
  if (index != -1 || field != "panel_mode") return false;
  const char mode = sys.screen.panel_mode;
  out.is_text = true;
  out.read_only = true;
  // A space means no overlay is open and is shown as "none". Any other mode is shown as its one
  // character.
  out.text = mode == ' ' ? "none" : std::string(1, mode);
  return true;
}

bool editor_field(System& sys, int index, std::string_view field, SimField& out) {
  if (index != -1) return false;
  EditorState& e = sys.panels.editor;
  // Every name except field is looked up as a cell field of the editor's buffer, including txt.
  if (field != "field") return cell_field(e.buffer, field, out);
  out.is_text = true;
  out.read_only = true;
  // e.field is used directly as an index, so kEditFieldNames must stay in EditField's order.
  out.text = kEditFieldNames[static_cast<size_t>(e.field)];
  return true;
}
