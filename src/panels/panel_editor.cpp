// The panel editor: its fields and colour swatches, the checks a tile passes before it is
// placed, clicks on the panel and in the window, typing, and its painting with a preview.
#include "panels/panel_editor.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/surface.h"
#include "core/text.h"
#include "model/aig_table.h"
#include "model/canton_table.h"
#include "model/system.h"
#include "model/var_bus.h"
#include "panels/panel_overlay.h"
#include "panels/panel_render.h"
#include "panels/tile_catalogue.h"

namespace {

constexpr int kCell = kCellPixels;
// Field rows are measured as dy from this y.
constexpr int kFieldsTop = 400;  // Y0: the fields area
constexpr int kPreviewX = 320;
constexpr int kPreviewY = 40;
constexpr int kHelpTop = 538;
constexpr int kHelpLine = 10;
// In tenths of a pixel: 89 gives 8.9 pixels per character.
constexpr int kHelpPitch = 89;  // tenths of a pixel: the longest help line fits its box
constexpr int kTextPitch = 90;  // the TXT box: 4 characters every 36 pixels
constexpr int kSwatchX = 340;
constexpr int kLegendX = 384;
constexpr int kLegendTop = 205;
// A typed value above this becomes -1 (unset).
constexpr int kLargestValue = 100000;

// ---- The fields that take typed characters ---------------------------------------------------

// A numeric field's place in the cell, by EditField (None and Txt have none).
constexpr int kFieldIndex[] = {-1,          CELL_CANT,   CELL_P1,     CELL_P2,  CELL_V1,
                               CELL_V1 + 1, CELL_V1 + 2, CELL_V1 + 3, CELL_OPT, -1};

// The box a left click selects a field in (window coordinates; dy from the fields area top).
struct FieldBox {
  EditField field;
  int left, right, top, bottom;  // inclusive
};
// The boxes do not overlap, so the loop that sets the field for every match picks at most one.
constexpr FieldBox kFieldBoxes[] = {
    {EditField::Cant, 41, 89, 1, 9},     {EditField::P1, 141, 189, 1, 9},
    {EditField::P2, 241, 289, 1, 9},     {EditField::V1, 41, 289, 21, 29},
    {EditField::V2, 41, 289, 41, 49},    {EditField::V3, 41, 289, 61, 69},
    {EditField::V4, 41, 289, 81, 89},    {EditField::Opt, 41, 139, 101, 109},
    {EditField::Txt, 41, 239, 121, 129},
};

bool within(int v, int low, int high) {
  // Both ends are included: within(5, 5, 9) is true.
  return v >= low && v <= high;
}

bool in_swatch_column(int x) {
  // The x range shared by the S+ box, the C1..C4 swatches and the RAZ swatch.
  return within(x, 341, 359);
}

// The colour swatch C1..C4 (0..3) that dy hits, its rows starting `first` pixels below the
// fields area top; -1 for none.
int swatch_hit(int dy, int first) {
  // Each row is 9 pixels high, every 20. With first 20 they are 20..28, 40..48, 60..68 and 80..88,
  // and any other dy gives -1.
  for (int k = 0; k < 4; ++k)
    if (within(dy, first + 20 * k, first + 8 + 20 * k)) return k;
  return -1;
}

// Colour steps: -1, 0..23 round again.
int32_t next_colour(int32_t c) {
  // 23 wraps to -1, and -1 becomes 0. An out-of-range value such as 40 or -5 becomes -1.
  return c < -1 || c >= 23 ? -1 : c + 1;
}
int32_t previous_colour(int32_t c) {
  // -1 wraps to 23, and 0 becomes -1. An out-of-range value becomes 23.
  return c <= -1 || c > 23 ? 23 : c - 1;
}

bool text_character(int32_t ch) {
  if ((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) return true;
  // The ch != 0 test is needed because strchr matches the terminator when asked for 0.
  return ch != 0 && std::strchr(" _-*()<>[]", ch) != nullptr;
}

// ---- Placing checks ----------------------------------------------------------------------------

struct RuleText {
  FieldRule rule;
  const char* reason;
};
constexpr RuleText kReasons[] = {
    {FieldRule::CantonOrSiding,
     "ni un canton (0-15, 100-115, 200-215, 300-315) ni un garage (1000-1031)"},
    {FieldRule::Canton, "pas un canton (0-15, 100-115, 200-215, 300-315)"},
    {FieldRule::SecondaryTrack, "pas une voie secondaire (0-16, +100 à +800 pour un pont)"},
    {FieldRule::Turnout, "pas un aiguillage (0-63)"},
    {FieldRule::Variable, "pas une variable de ZIR"},
    {FieldRule::ServoSetpoint,
     "pas une consigne de servo (8000-8004, 8100-8104, 8200-8204, 8300-8304)"},
};

// The fields placing checks, in the order they are checked, with the names the editor shows.
struct CheckedField {
  const char* name;
  int index;
};
// Kept in the same order as a kind's rules: rule i checks field i.
constexpr CheckedField kCheckedFields[] = {
    {"CANT", CELL_CANT}, {"#1", CELL_P1},     {"#2", CELL_P2},     {"V1", CELL_V1},
    {"V2", CELL_V1 + 1}, {"V3", CELL_V1 + 2}, {"V4", CELL_V1 + 3},
};
static_assert(sizeof kCheckedFields / sizeof kCheckedFields[0] == kRuledFields);

bool is_variable(System& sys, int32_t n) {
  return var_readable(sys, n) || var_writable(sys, n);
}

bool passes(System& sys, FieldRule rule, int32_t v) {
  // An unset field (-1) passes every rule.
  if (v == -1) return true;
  switch (rule) {
    case FieldRule::None:
      return true;
    case FieldRule::CantonOrSiding:
      return canton_slot(v) >= 0 || within(v, 1000, 1000 + kSidings - 1);
    case FieldRule::Canton:
      return canton_slot(v) >= 0;
    case FieldRule::SecondaryTrack:
      // The hundreds must be 0..8 and the rest 0..16: 316 passes, 817 fails, and a negative value
      // fails.
      return v >= 0 && v % 100 <= 16 && v / 100 <= 8;
    case FieldRule::Turnout:
      return within(v, 0, kTurnouts - 1);
    case FieldRule::Variable:
      return is_variable(sys, v);
    case FieldRule::ServoSetpoint:
      return servo_setpoint(v);
  }
  return false;
}

const char* reason_of(FieldRule rule) {
  for (const RuleText& t : kReasons)
    if (t.rule == rule) return t.reason;
  // An empty reason for a rule without text.
  return "";
}

// The box refusing the first bad field; false when there is none.
bool refuse_bad_field(System& sys, const TcoCell& tile) {
  // Checking stops at the first field that fails, so one placement shows at most one warning box.
  const TileRules& rules = tile_of(tile).rules;
  for (int i = 0; i < kRuledFields; ++i) {
    const FieldRule rule = rules[static_cast<size_t>(i)];
    const int32_t v = tile.f[static_cast<size_t>(kCheckedFields[i].index)];
    if (passes(sys, rule, v)) continue;
    sys.host.message_box(
        "ZIR - TCO",
        format("Bloc non placé : %s = %d n'est %s.", kCheckedFields[i].name, v, reason_of(rule)),
        BoxIcon::Warning);
    return true;
  }
  return false;
}

// ---- Where a click falls -------------------------------------------------------------------

int window_left(const System& sys) {
  return editor_left(editor_position(sys.screen.panel_mode));
}

// The window's own pixels, at every position.
bool in_window(int left, int x, int y) {
  // Spans kEditorWidth pixels from left, over the whole overlay height.
  return within(x, left, left + kEditorWidth - 1) && within(y, 0, kOverlayHeight - 1);
}

// The cell under a point of the panel; false outside the grid (negative points included).
bool grid_cell(int x, int y, int& column, int& row) {
  // Negative points are refused before the division, so they cannot round toward 0 onto column 0
  // or row 0.
  if (x < 0 || y < 0) return false;
  column = x / kCell;
  row = y / kCell;
  return column < kTcoColumns && row < kTcoRows;
}

void move_window(System& sys, int step) {
  // Positions 1 to 4 map to the editor modes starting at kOverlayEditorFirst; a step past either
  // end changes nothing.
  const int position = editor_position(sys.screen.panel_mode) + step;
  if (position >= 1 && position <= 4)
    sys.screen.panel_mode = static_cast<char>(kOverlayEditorFirst + position - 1);
}

void title_button(System& sys, int x) {
  // The previous, next and close buttons, at the same x as the boxes paint_title draws.
  if (within(x, 353, 366)) move_window(sys, -1);
  if (within(x, 369, 382)) move_window(sys, 1);
  if (within(x, 385, 398)) sys.screen.panel_mode = kOverlayNone;
}

void pick_palette(EditorState& e, int x, int y) {
  for (const TileDescriptor& k : tile_kinds()) {
    // The descriptor whose palette cell holds the point sets the buffer's kind; the other fields
    // are kept.
    if (k.column != x / kCell || k.row != y / kCell) continue;
    set_tile_kind(e.buffer, k.kind);
    return;
  }
}

void flip_sens(TcoCell& b) {
  // The low bit decides: 0 becomes 1, 1 becomes 0, 2 becomes 1 and 3 becomes 0.
  b.f[CELL_SENS] = 1 - (b.f[CELL_SENS] & 1);
}

void clear_text(TcoCell& b) {
  b.txt.fill(' ');
  // The text is padded with spaces and terminated at kCellText.
  b.txt[kCellText] = '\0';
}

// A left click inside the window, x from its left edge.
void window_left_click(System& sys, int x, int y) {
  EditorState& e = sys.panels.editor;
  TcoCell& b = e.buffer;
  const int dy = y - kFieldsTop;
  // The clear box beside TXT is checked first, and it also selects the text field.
  if (within(x, 237, 255) && within(dy, 119, 129)) {
    clear_text(b);
    e.field = EditField::Txt;
    return;
  }
  // The field is cleared first, so a click outside every box leaves no field selected.
  e.field = EditField::None;
  // The title row is tested on y, not dy.
  if (within(y, 1, 14)) title_button(sys, x);
  // Palette cells are matched on every left click, since only a hit on one sets the kind.
  pick_palette(e, x, y);
  if (in_swatch_column(x)) {
    // Both clicks flip SENS in the S+ box; the directions differ only on the swatches.
    if (within(dy, 1, 14)) flip_sens(b);
    const int k = swatch_hit(dy, 20);
    // A left click steps the hit colour forward, with rows from dy 20.
    if (k >= 0) b.f[static_cast<size_t>(CELL_C1 + k)] = next_colour(b.f[CELL_C1 + k]);
    // The RAZ swatch sets all four colours back to -1.
    if (within(dy, 121, 129))
      for (int i = 0; i < 4; ++i) b.f[static_cast<size_t>(CELL_C1 + i)] = -1;
  }
  for (const FieldBox& box : kFieldBoxes)
    if (within(x, box.left, box.right) && within(dy, box.top, box.bottom)) e.field = box.field;
}

void window_right_click(System& sys, int x, int y) {
  TcoCell& b = sys.panels.editor.buffer;
  const int dy = y - kFieldsTop;
  if (!in_swatch_column(x)) return;
  if (within(dy, 1, 14)) flip_sens(b);
  // Right-click rows start at 21, one pixel below the left-click rows, and step the colour
  // backward.
  const int k = swatch_hit(dy, 21);
  if (k >= 0) b.f[static_cast<size_t>(CELL_C1 + k)] = previous_colour(b.f[CELL_C1 + k]);
}

// ---- Typing ------------------------------------------------------------------------------

void type_digit(int32_t& value, int digit) {
  // Typing into an unset field (-1) starts from 0. 10000 then '0' gives 100000, but 10000 then '1'
  // gives 100001, which becomes -1.
  const int64_t typed = static_cast<int64_t>(value < 0 ? 0 : value) * 10 + digit;
  value = typed > kLargestValue ? -1 : static_cast<int32_t>(typed);
}

// The text fills from the right: every character pushes the others one place to the left.
void type_text(TcoCell& b, char ch) {
  // The leftmost character is dropped and the new one goes in the last place.
  std::memmove(b.txt.data(), b.txt.data() + 1, kCellText - 1);
  b.txt[kCellText - 1] = ch;
}

void backspace(EditorState& e) {
  TcoCell& b = e.buffer;
  if (e.field == EditField::Txt) {
    // Backspace shifts the text right and puts a space in front, so the last character typed is
    // dropped.
    std::memmove(b.txt.data() + 1, b.txt.data(), kCellText - 1);
    b.txt[0] = ' ';
    return;
  }
  int32_t& v = b.f[static_cast<size_t>(kFieldIndex[static_cast<int>(e.field)])];
  // 123 becomes 12, and a single digit, or -1, becomes -1.
  v = v < 10 ? -1 : v / 10;
}

// ---- Painting ----------------------------------------------------------------------------

// The tile as the preview shows it: a variable number that names nothing is drawn as none
// (the fields are typed digit by digit), and the occupancy marker does not write its variable.
TileArgs preview_tile(System& sys, const TcoCell& buffer, int left) {
  // The preview cell sits at x 320 and y 40 inside the window.
  TileArgs b = cell_tile(buffer, left + kPreviewX, kPreviewY);
  for (int& v : b.v)
    if (v != -1 && !is_variable(sys, v)) v = -1;
  const TileKind kind = b.tile->kind;
  // With V1 at -1, draw_occupancy_marker's write condition fails, so the preview writes nothing to
  // the bus.
  if (kind == TileKind::OccupancyMarkerOE || kind == TileKind::OccupancyMarkerNS) b.v[0] = -1;
  return b;
}

void paint_palette(System& sys, Surface& s, int left) {
  for (const TileDescriptor& k : tile_kinds()) {
    TileArgs b(k);
    b.x = left + kCell * k.column;
    b.y = kCell * k.row;
    // The palette tiles get placeholder text, and signals and the multi-function tile get OPT 1,
    // so that each kind shows its shape.
    b.sens = -10;
    b.text = "    text        ";
    // Signals show three lamps, the multi-function tile its first function.
    if (k.kind == TileKind::SignalOE || k.kind == TileKind::SignalNS) {
      b.text = "      123      ";
      b.opt = 1;
    }
    if (k.kind == TileKind::MultiFunction) b.opt = 1;
    draw_tile(sys, s, b, true);
  }
}

// A 13 x 13 title button with an arrow pointing left (-1) or right (1), of six short lines.
void arrow_button(Surface& s, int l, int direction) {
  // Left arrow: tip at l+3, tail at l+10 and head back at l+6. Each stroke is doubled one pixel
  // along the direction.
  overlay_box(s, l, 2, l + 13, 15, 7);
  const int tip = direction < 0 ? l + 3 : l + 10;
  const int tail = direction < 0 ? l + 10 : l + 3;
  const int back = tip - 3 * direction;
  s.draw_line(tail, 8, tip, 8);
  s.draw_line(tail, 9, tip, 9);
  s.draw_line(tip, 8, back, 5);
  s.draw_line(tip, 9, back, 12);
  s.draw_line(tip + direction, 8, back + direction, 5);
  s.draw_line(tip + direction, 9, back + direction, 12);
}

void paint_title(Surface& s, int left) {
  // The whole window's box is drawn first, and every other part is painted over it.
  overlay_box(s, left, 0, left + kEditorWidth - 1, kOverlayHeight - 1, 18);
  overlay_boxed_text(s, left + 40, 4, left + 350, 14, "TOUCHE '+' : FENÊTRE SUIVANTE");
  overlay_text(s, left + 320, 17, "ESC:QUIT");
  arrow_button(s, left + 353, -1);
  arrow_button(s, left + 369, 1);
  // The close button is a cross drawn from two diagonals.
  overlay_box(s, left + 385, 2, left + 398, 15, 7);
  s.draw_line(left + 388, 5, left + 396, 13);
  s.draw_line(left + 395, 5, left + 387, 13);
}

void paint_help(Surface& s, int left, const TcoCell& buffer) {
  // Help lines start at y 538, 10 pixels apart, with one line for each entry the kind's help
  // gives.
  overlay_box(s, left + 4, 537, left + 396, 675, 7);
  int y = kHelpTop;
  for (const char* line : tile_of(buffer).help) {
    overlay_text_pitch(s, left + 10, y, line, kHelpPitch);
    y += kHelpLine;
  }
}

// A value box; the selected field's box is lit.
void value_box(Surface& s, int l, int r, int y, int32_t value, bool selected) {
  // Colour 27 marks the selected box, and 7 the others.
  overlay_box(s, l, y - 2, r, y + 10, selected ? 27 : 7);
  overlay_text(s, l + 2, y, format("%d", value), r - l - 3);
}

void paint_numbers(Surface& s, int left, const EditorState& e) {
  const auto& f = e.buffer.f;
  const int y0 = kFieldsTop;
  auto selected = [&e](EditField field) { return e.field == field; };
  overlay_text(s, left + 1, y0, "CANT", 38);
  value_box(s, left + 40, left + 90, y0, f[CELL_CANT], selected(EditField::Cant));
  overlay_text(s, left + 115, y0, "#1");
  value_box(s, left + 140, left + 190, y0, f[CELL_P1], selected(EditField::P1));
  overlay_text(s, left + 215, y0, "#2");
  value_box(s, left + 240, left + 290, y0, f[CELL_P2], selected(EditField::P2));
  // The V rows lie 20 pixels apart below the fields top, matching the click boxes at dy 21, 41, 61
  // and 81.
  for (int k = 0; k < 4; ++k) {
    const int y = y0 + 20 * (k + 1);
    const int32_t v = f[static_cast<size_t>(CELL_V1 + k)];
    overlay_text(s, left + 10, y, format("V%d", k + 1));
    value_box(s, left + 40, left + 90, y, v,
              selected(static_cast<EditField>(static_cast<int>(EditField::V1) + k)));
    // An unset variable gets no label box.
    if (v == -1) continue;
    char label[kLabelBufferSize];
    var_to_label_quiet(v, label);
    overlay_box(s, left + 100, y - 2, left + 290, y + 10, 7);
    overlay_text(s, left + 102, y, label, 187);
  }
  overlay_text(s, left + 10, y0 + 100, "OPT");
  value_box(s, left + 40, left + 140, y0 + 100, f[CELL_OPT], selected(EditField::Opt));
}

void paint_text_field(Surface& s, int left, const EditorState& e) {
  const int y = kFieldsTop + 120;
  overlay_text(s, left + 10, y, "TXT");
  overlay_box(s, left + 40, y - 2, left + 221, y + 10, e.field == EditField::Txt ? 27 : 7);
  // Separator marks every 36 pixels at x 76, 112, 148 and 184 group the text by 4 characters,
  // matching kTextPitch.
  for (int mark = 76; mark < 220; mark += 36) s.draw_line(left + mark, y - 2, left + mark, y + 11);
  const std::string_view text(e.buffer.txt.data(), kCellText);
  // An all-space text is not drawn.
  if (text.find_first_not_of(' ') != std::string_view::npos)
    overlay_text_pitch(s, left + 41, y, text, kTextPitch);
  // The clear box drawn at 236..256 surrounds the click area of 237..255.
  overlay_box(s, left + 236, y - 1, left + 256, y + 9, 7);
  s.draw_line(left + 242, y + 1, left + 251, y + 8);
  s.draw_line(left + 250, y + 1, left + 241, y + 8);
}

// The S+ box's arrow: right for 0, left for 1, none otherwise.
void sens_arrow(Surface& s, int l, int t, int sens) {
  // Any SENS other than 0 or 1 leaves the S+ box empty.
  if (sens != 0 && sens != 1) return;
  const int tip = sens == 0 ? l + 16 : l + 4;
  const int back = sens == 0 ? l + 5 : l + 15;
  const int xy[6] = {tip, t + 7, back, t + 3, back, t + 11};
  s.select_line(0);
  s.select_fill(0);
  s.polygon(xy, 3);
}

void paint_colours(Surface& s, int left, const TcoCell& b) {
  const int y0 = kFieldsTop;
  overlay_text(s, left + 292, y0 - 28, "CLIC-DROIT", 90);
  overlay_text(s, left + 292, y0 - 16, "ou GAUCHE", 90);
  overlay_text(s, left + 312, y0 + 4, "S+");
  overlay_box(s, left + kSwatchX, y0, left + 360, y0 + 15, 7);
  sens_arrow(s, left + kSwatchX, y0, b.f[CELL_SENS]);
  // C1..C4 sit one pixel below the V rows, between the rows the two buttons hit.
  for (int k = 0; k < 4; ++k) {
    // Swatches are drawn at dy 21 + 20k, inside both the left-click rows (from 20) and the
    // right-click rows (from 21).
    const int y = y0 + 21 + 20 * k;
    overlay_text(s, left + 312, y, format("C%d", k + 1));
    overlay_swatch(s, left + kSwatchX, y, 20, 10, b.f[static_cast<size_t>(CELL_C1 + k)]);
  }
  overlay_text(s, left + 287, y0 + 120, "RAZ");
  overlay_swatch(s, left + kSwatchX, y0 + 120, 20, 10, -1);
  // A legend of colours 0..23 every 10 pixels, with -1 below them.
  for (int c = 0; c < 24; ++c) overlay_swatch(s, left + kLegendX, kLegendTop + 10 * c, 12, 8, c);
  overlay_swatch(s, left + kLegendX, kLegendTop + 240, 12, 8, -1);
}

}  // namespace

void paint_editor(System& sys, Surface& s, int left) {
  const EditorState& e = sys.panels.editor;
  paint_title(s, left);
  paint_palette(sys, s, left);
  // The preview uses preview_tile, never the raw buffer, so it never writes to the bus.
  draw_tile(sys, s, preview_tile(sys, e.buffer, left), true);
  paint_help(s, left, e.buffer);
  paint_numbers(s, left, e);
  paint_text_field(s, left, e);
  paint_colours(s, left, e.buffer);
}

void editor_left_press(System& sys, int panel, int x, int y) {
  const int left = window_left(sys);
  // Clicks inside the window take precedence over the grid cell beneath it.
  if (in_window(left, x, y)) {
    window_left_click(sys, x - left, y);
    return;
  }
  int column = 0;
  int row = 0;
  // place_tile checks the panel itself, so no check is needed here.
  if (grid_cell(x, y, column, row)) place_tile(sys, panel, column, row);
}

void editor_right_press(System& sys, int panel, int x, int y) {
  const int left = window_left(sys);
  if (in_window(left, x, y)) {
    window_right_click(sys, x - left, y);
    return;
  }
  int column = 0;
  int row = 0;
  // A right click on the grid copies that cell into the buffer, so its kind and fields can be
  // placed again.
  if (panel >= 0 && panel < kTcoPanels && grid_cell(x, y, column, row))
    sys.panels.editor.buffer = sys.panels.cell(panel, column, row);
}

void editor_key(System& sys, int32_t ch) {
  EditorState& e = sys.panels.editor;
  // Undo works even when no field is selected.
  if (ch == kKeyCtrlZ) {
    undo_placement(sys);
    return;
  }
  if (e.field == EditField::None) return;
  if (ch == kKeyBackspace) {
    backspace(e);
    return;
  }
  if (e.field == EditField::Txt) {
    if (text_character(ch)) type_text(e.buffer, static_cast<char>(ch));
    return;
  }
  // Every other numeric field is found through kFieldIndex; a space sets it to -1.
  int32_t& value = e.buffer.f[static_cast<size_t>(kFieldIndex[static_cast<int>(e.field)])];
  if (ch >= '0' && ch <= '9') type_digit(value, ch - '0');
  if (ch == ' ') value = -1;
}

bool place_tile(System& sys, int panel, int x, int y) {
  // x and y here are the column and row, not pixels.
  if (panel < 0 || panel >= kTcoPanels || x < 0 || x >= kTcoColumns || y < 0 || y >= kTcoRows)
    return false;
  EditorState& e = sys.panels.editor;
  // A refused buffer leaves both the cell and the undo history untouched.
  if (refuse_bad_field(sys, e.buffer)) return false;
  TcoCell& cell = sys.panels.cell(panel, x, y);
  // A ring of kEditUndoDepth entries: the overwritten cell is saved at undo_top, and then undo_top
  // moves on. Once the ring is full the count stays capped and the oldest entry is overwritten.
  e.undo[static_cast<size_t>(e.undo_top)] = {panel, x, y, cell};
  e.undo_top = (e.undo_top + 1) % kEditUndoDepth;
  if (e.undo_count < kEditUndoDepth) ++e.undo_count;
  cell = e.buffer;
  return true;
}

bool undo_placement(System& sys) {
  EditorState& e = sys.panels.editor;
  if (e.undo_count == 0) return false;
  // The top is stepped back before reading, giving the most recent placement; undo_count stops it
  // from passing the oldest saved one.
  e.undo_top = (e.undo_top + kEditUndoDepth - 1) % kEditUndoDepth;
  --e.undo_count;
  const EditUndo& u = e.undo[static_cast<size_t>(e.undo_top)];
  // The saved cell replaces whatever the cell now holds, including any later edits to it.
  sys.panels.cell(u.panel, u.x, u.y) = u.before;
  return true;
}
