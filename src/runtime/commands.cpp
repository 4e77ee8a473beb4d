// The list of operator actions by name: each owner's rows, gathered once.
#include "runtime/commands.h"

#include "block/block_commands.h"
#include "clock/clock_commands.h"
#include "moves/depl_commands.h"
#include "moves/garage_commands.h"
#include "moves/iti_commands.h"
#include "panels/panel_commands.h"
#include "runtime/runtime_commands.h"
#include "trains/driving_commands.h"
#include "trains/split_join_commands.h"
#include "trains/train_commands.h"
#include "turnouts/aig_commands.h"

namespace {

using RowsOf = std::span<const CommandRow> (*)();

// One line per owner of operator actions.
constexpr RowsOf kOwners[] = {
    aig_command_rows,   train_command_rows, split_join_command_rows, driving_command_rows,
    block_command_rows, depl_command_rows,  iti_command_rows,        garage_command_rows,
    clock_command_rows, panel_command_rows, runtime_command_rows,
};

// Copies every owner's rows in the order of kOwners, so the list starts with the turnout rows and
// ends with the program's own rows; rows with the same name are all kept.
std::vector<CommandRow> gather() {
  std::vector<CommandRow> rows;
  for (RowsOf owner : kOwners)
    for (const CommandRow& row : owner()) rows.push_back(row);
  return rows;
}

}  // namespace

// Built on the first call only; each later call returns the same vector, so the pointers
// find_command hands out stay valid for the rest of the program.
const std::vector<CommandRow>& all_commands() {
  static const std::vector<CommandRow> rows = gather();
  return rows;
}

// A linear walk in gathering order: when two owners name a row alike, the earlier owner's row is
// the one found.
const CommandRow* find_command(std::string_view name) {
  for (const CommandRow& row : all_commands())
    if (name == row.name) return &row;
  return nullptr;
}
