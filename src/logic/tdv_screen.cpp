// The truth-table screen: one table at a time with its init pairs, inputs and outputs live,
// the table chosen by its box or turned by the right button.
#include "logic/tdv_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/surface.h"
#include "core/text.h"
#include "model/screen_frame.h"
#include "model/system.h"
#include "model/var_bus.h"

namespace {

// Shows one truth table of the tdv program at a time. table_lists walks the program items from the
// table's start and groups its init pairs, inputs and outputs, and table_redraw writes them in
// three columns, with the live values of the inputs and outputs. table_paint draws the fixed
// parts, counts the defined and running tables and draws a box per table, then calls table_redraw.
// The chosen table is kept in sys.logicscreen.table, and current_table pulls it back to 0 when it
// is out of range. A left press on a box or a right press changes the table and asks the host to
// repaint.
constexpr int kWhite = 7, kBlack = 0, kBlue = 13, kRed = 4;

constexpr int kListTop = 70;
constexpr int kListRow = 20;
constexpr int kListRows = 25;
constexpr int kListX[] = {2, 270, 540};
constexpr int kBoxLeft = 30;
constexpr int kBoxWidth = 30;
constexpr int kBoxHeight = 20;
constexpr int kBoxesPerRow = 25;
constexpr int kBoxTop[] = {652, 674};
constexpr int kTableLegendTop = 574;

// A table exists when its start index in the program is not negative; a negative start marks an
// unused slot.
bool table_exists(const System& sys, int t) {
  return t >= 0 && t < kTdvTables && sys.tdv.start[static_cast<size_t>(t)] >= 0;
}

// Only an on flag of exactly 1 counts as running.
bool table_on(const System& sys, int t) {
  return t >= 0 && t < kTdvTables && sys.tdv.on[static_cast<size_t>(t)] == 1;
}

// Writes 0 back into the screen state when the stored number is out of range, so next_table and
// the other readers always start from a valid table number.
int current_table(System& sys) {
  int32_t& t = sys.logicscreen.table;
  if (t < 0 || t >= kTdvTables) t = 0;
  return t;
}

// The three lists of a table: init pairs, inputs, outputs, each up to 25 entries.
struct TableLists {
  std::string line[3][kListRows];
  int count[3] = {0, 0, 0};
  // Entries past the 25th are dropped without notice, so a long list shows only its first 25
  // lines.
  void add(int list, std::string text) {
    if (count[list] < kListRows) line[list][count[list]++] = std::move(text);
  }
};

TableLists table_lists(System& sys, int t) {
  TableLists lists;
  const TdvLogic& tdv = sys.tdv;
  // The length is clamped to the program array so that no index can run past it. The table ends at
  // the next table's start when that table exists, and otherwise at the program's end.
  const int32_t length = std::clamp(tdv.length, 0, kProgramMax);
  int32_t stop = length;
  if (t + 1 < kTdvTables && tdv.start[static_cast<size_t>(t + 1)] >= 0) {
    stop = std::min(stop, tdv.start[static_cast<size_t>(t + 1)]);
  }
  auto item = [&](int32_t k) { return tdv.prog[static_cast<size_t>(k)]; };
  // Which list the following operands belong to: 0 for init, 1 for inputs, 2 for outputs and -1
  // for none, so operands after any other opcode are skipped.
  int list = -1;
  for (int32_t k = std::max(tdv.start[static_cast<size_t>(t)], 0); k < stop; ++k) {
    const int32_t v = item(k);
    if (v == kOpInit) {
      list = 0;
    } else if (v == kOpIn) {
      list = 1;
    } else if (v == kOpOut) {
      list = 2;
    } else if (v >= kOpcodeBase) {
      // The walk stops at the first row or at the end opcode, so only a table's header is listed
      // and never its rows.
      if (v == kOpRow || v == kOpEnd) break;
      list = -1;
    } else if (list == 0 && k + 1 < stop && item(k + 1) < kOpcodeBase) {
      lists.add(0, var_label(sys, item(k + 1)) + (v == kCodeSet ? " = 1" : " = 0"));
      ++k;
    } else if (list > 0) {
      // Input and output operands are variable numbers, shown with their current value as it is
      // read on each redraw.
      lists.add(list, var_label(sys, v) + format(" = %d", var_read(sys, v)));
    }
  }
  return lists;
}

void table_redraw(System& sys, Surface& s, int) {
  // Clears the list area on every redraw, so a missing or off table leaves it blank.
  s.fill_rect(0, kListTop, 800, kListTop + kListRows * kListRow - 1, kWhite);
  const int t = current_table(sys);
  if (!table_exists(sys, t) || !table_on(sys, t)) return;
  const TableLists lists = table_lists(sys, t);
  s.set_text_colour(kBlack);
  for (int list = 0; list < 3; ++list) {
    for (int row = 0; row < lists.count[list]; ++row) {
      // Each column may use the width up to the next column's left edge less 2 pixels, which gives
      // 266, 268 and 258 for the last column, which runs to 800.
      s.draw_text_fit(kListX[list], kListTop + row * kListRow, lists.line[list][row],
                      (list < 2 ? kListX[list + 1] : 800) - kListX[list] - 2);
    }
  }
}

void table_paint(System& sys, Surface& s, int page) {
  const int t = current_table(sys);
  s.set_text_colour(kBlack);
  s.draw_text_fit(2, 28,
                  table_on(sys, t)
                      ? format("Numéro de la table en cours = %d, table à 'ON' ", t)
                      : format("Numéro de la table en cours = %d, !!! table à 'OFF' !!! table à "
                               "'OFF'!!!",
                               t),
                  796);
  const char* heads[] = {"Variables initialisées", "Variables d'entrées", "Variables de sorties"};
  for (int list = 0; list < 3; ++list) s.draw_text(kListX[list], 50, heads[list]);
  draw_legend_box(s, kTableLegendTop, " CLIC-DROIT :AFFICHE LA TABLE SUIVANTE [1-50]");
  // valid counts the defined tables, and running counts those that are also on.
  int valid = 0;
  int running = 0;
  for (int k = 0; k < kTdvTables; ++k) {
    valid += table_exists(sys, k);
    running += table_exists(sys, k) && table_on(sys, k);
  }
  char text[160];
  std::snprintf(text, sizeof text, "Nombre de tables valides = %d  en fonction = %d", valid,
                running);
  s.draw_text(2, 598, text);
  std::snprintf(text, sizeof text,
                "Nombre d'éléments dans toutes les tables et équations = %d (%d éléments "
                "maximum)",
                sys.tdv.length, kProgramMax);
  s.draw_text_fit(2, 614, text, 796);
  s.draw_text_fit(2, 634,
                  " CLIQUEZ sur une case pour un accès direct à la table n° (rouge=à off):", 796);
  for (int k = 0; k < kTdvTables; ++k) {
    // Box k sits in row k / 25 at left 30 + (k % 25) * 30; table 27, for example, is in the second
    // row at left 90.
    const int left = kBoxLeft + (k % kBoxesPerRow) * kBoxWidth;
    const int top = kBoxTop[k / kBoxesPerRow];
    s.select_line(kBlack);
    s.select_fill(kWhite);
    s.rectangle(left, top, left + kBoxWidth + 1, top + kBoxHeight + 1);
    // Every box is drawn, but only defined tables get their number, in blue when on and red when
    // off.
    if (!table_exists(sys, k)) continue;
    s.set_text_colour(table_on(sys, k) ? kBlue : kRed);
    s.draw_text(left + 5, top + 3, format("%2d", k));
  }
  table_redraw(sys, s, page);
}

// The right button and the legend box show the next table, from the last back to the first.
void next_table(System& sys, int) {
  const int next = current_table(sys) + 1;
  // Past table 49, or when the next table does not exist, the choice goes back to table 0, so
  // tables after a gap in the numbering cannot be reached this way.
  sys.logicscreen.table = next < kTdvTables && table_exists(sys, next) ? next : 0;
  sys.host.request_repaint();
}

void table_press(System& sys, int) {
  const int x = sys.screen.press_x;
  const int y = sys.screen.press_y;
  for (int row = 0; row < 2; ++row) {
    // The two box rows span 652 to 672 and 674 to 694, so at most one row can match a press;
    // presses left of the first box are ignored.
    if (y < kBoxTop[row] || y > kBoxTop[row] + kBoxHeight || x < kBoxLeft) continue;
    // For example, a press at x 95, y 660 gives column (95 - 30) / 30 = 2 in row 0, which is table
    // 2. A press on a box that has no table changes nothing.
    const int column = (x - kBoxLeft) / kBoxWidth;
    const int t = row * kBoxesPerRow + column;
    if (column < kBoxesPerRow && table_exists(sys, t)) {
      sys.logicscreen.table = t;
      sys.host.request_repaint();
    }
  }
}

constexpr ScreenPage kPages[] = {
    {.screen = 31, .menu_id = 944, .menu_text = "Tables de vérité  'Tdv:'"}};

// Covers the list area that table_redraw clears and fills.
constexpr CopyRect kRects[] = {{0, kListTop, 800, 499}};

}  // namespace

// Connects this screen to the frame: paint for the full drawing, redraw for the live lists, a left
// press to pick a box and a right press to step to the next table.
constinit const ScreenRow kTdvScreenRow{
    .id = kScreenTdv,
    .title = "AFFICHE LA COMPOSITION DES TABLES DE VÉRITÉS       (50 tables maximum)",
    .legend_top = kTableLegendTop,
    .pages = kPages,
    .rects = kRects,
    .paint = table_paint,
    .redraw = table_redraw,
    .left = table_press,
    .right = next_table,
};
