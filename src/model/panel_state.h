// The track-diagram panels' state: eight grids of cells, the render settings (`rendu`), the
// canton colour table, the editor, the panel action state and the blink counter. Train colours
// live in the train table (TrainTable::color), shared with the panels.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <vector>

constexpr int kTcoPanels = 8;
constexpr int kTcoColumns = 32;
constexpr int kTcoRows = 25;
constexpr int kCellFields = 15;
constexpr int kCellText = 20;
constexpr int kCellPixels = 40;
constexpr int kRenduSize = 44;
constexpr int kCantonColours = 64;

// The fields of a cell, in their stored order.
enum CellField : int {
  CELL_FAMILY = 0,
  CELL_VARIANT = 1,
  CELL_CANT = 2,
  CELL_P1 = 3,  // #1
  CELL_P2 = 4,  // #2
  CELL_V1 = 5,  // V1..V4: 5..8
  CELL_C1 = 9,  // C1..C4: 9..12
  CELL_OPT = 13,
  CELL_SENS = 14,  // S+
};

struct TcoCell {
  std::array<int32_t, kCellFields> f;
  std::array<char, kCellText + 1> txt;  // right-aligned, Windows-1252, NUL-terminated

  TcoCell() { clear(); }
  void clear() {
    f.fill(-1);
    txt.fill(' ');
    txt[kCellText] = '\0';
  }
  bool operator==(const TcoCell&) const = default;
};

// The field of the edit buffer that typed characters go to.
enum class EditField : int { None, Cant, P1, P2, V1, V2, V3, V4, Opt, Txt };

// One placement the editor can take back: the cell as it was before.
struct EditUndo {
  int panel = 0;
  int x = 0;
  int y = 0;
  TcoCell before;
};
constexpr int kEditUndoDepth = 100;

// The panel editor: its buffer (the block being edited, the empty cell at first), the field
// being typed into, and the last placements, newest at `undo_top - 1` (a ring).
struct EditorState {
  TcoCell buffer;
  EditField field = EditField::None;
  std::array<EditUndo, kEditUndoDepth> undo{};
  int undo_top = 0;
  int undo_count = 0;
};

// The run-mode state that carries a gesture across events and ticks. The two countdowns (the
// pending selection, the result frame) live with the tick, which counts them down.
struct PanelAction {
  int32_t source = 0;          // canton or 1000 + siding of the selected start
  int32_t destination = 0;     // canton or siding of the last target, -1 none
  int32_t result = 0;          // 0 nothing done, 1 a movement started, 2 a split or join done
  int32_t selection_held = 0;  // from the press that started a selection to the next release
  // Multi-function blocks look pressed from their press to the next left release: functions
  // 1..8 at their number, block 56 at 0.
  std::array<int32_t, 9> held{};
};

// A push or servo button held down: the variable let go at the next left release.
struct HeldButton {
  enum Kind : int32_t { Push = 0, Servo = 1 };
  int32_t var = -1;
  int32_t kind = Push;
};

struct PanelState {
  std::vector<TcoCell> cells = std::vector<TcoCell>(kTcoPanels * kTcoColumns * kTcoRows);
  std::array<int32_t, kRenduSize> rendu{};
  std::array<int32_t, kCantonColours> cant_color{};  // card * 16 + index
  PanelAction action;
  HeldButton held_button;
  int32_t blink = 0;
  EditorState editor;
  // config_tco.txt was read at start-up (or found missing): only then may it be written.
  bool loaded = false;
  // Variables the bus refused to a panel; each is logged once a run.
  std::set<int32_t> refused_read;
  std::set<int32_t> refused_write;

  TcoCell& cell(int panel, int x, int y) {
    return cells[static_cast<size_t>((panel * kTcoColumns + x) * kTcoRows + y)];
  }
  const TcoCell& cell(int panel, int x, int y) const {
    return cells[static_cast<size_t>((panel * kTcoColumns + x) * kTcoRows + y)];
  }
};
