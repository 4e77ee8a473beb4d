// zir-sim fields of the automatic block and automatic turnouts: the per-train results
// (train.N.vitmax_lim ...), the panel switches block.halt_inhibit and block.block_inhibit, the
// rule tables vitmax.N.*, halt.N.*, cant.N.*, aigauto.N.* and their counts. The rules come from
// config.txt and their results from the engine: they are shown, never set.
#include <string>
#include <string_view>

#include "model/system.h"
#include "tools/sim/fields.h"

namespace {

// Points the field at `cell` and marks it read-only. It always returns true, so a lookup can end a
// chain of `||` tests with it.
bool shown(int32_t& cell, SimField& out) {
  out.value = &cell;
  out.read_only = true;
  return true;
}

// "nameK" with K 1..size: the cell K - 1 of `list`.
template <size_t N>
bool numbered(std::array<int32_t, N>& list, std::string_view name, std::string_view field,
              SimField& out) {
  // Builds each candidate name by appending the one-based number. With name "plusur" and N = 4,
  // "plusur1" maps to list[0] and "plusur4" to list[3], while "plusur0" or "plusur5" match nothing
  // and fall through to false.
  for (size_t k = 0; k < N; ++k) {
    if (field == std::string(name) + std::to_string(k + 1)) return shown(list[k], out);
  }
  return false;
}

// A condition list contributes the read-only cells "varK" and "valK" for K from 1 to N, taken from
// its `var` and `val` arrays.
template <int N>
bool condition_field(VarList<N>& list, std::string_view field, SimField& out) {
  return numbered(list.var, "var", field, out) || numbered(list.val, "val", field, out);
}

// Pairs a field name with the cell of `sys` it shows; each lookup builds its own table of these on
// the stack.
struct Named {
  std::string_view name;
  int32_t* cell;
};

// The first entry whose name equals `field` wins. False on no match, so the caller can go on to
// its numbered or condition fields.
template <size_t M>
bool named_field(const std::array<Named, M>& cells, std::string_view field, SimField& out) {
  for (const Named& c : cells) {
    if (field == c.name) return shown(*c.cell, out);
  }
  return false;
}

// Half-open range [0, count): the -1 used for table-wide fields, and any index past the end, are
// refused.
bool in_range(int index, int count) {
  return index >= 0 && index < count;
}

// Null when `index` lies outside the table. For a table of 3 rules, index 3 gives null and index 2
// gives the last rule.
template <typename Rules>
auto* rule_at(Rules& rules, int index) {
  return in_range(index, static_cast<int>(rules.size())) ? &rules[static_cast<size_t>(index)]
                                                         : nullptr;
}

}  // namespace

// The index is the train number, and each name selects that train's cell in a per-train array. For
// example, train 2's "bal_dec" reads b.bal_dec[2].
bool block_train_field(System& sys, int index, std::string_view field, SimField& out) {
  BlockState& b = sys.block;
  if (!in_range(index, kTrainEntries)) return false;
  const auto t = static_cast<size_t>(index);
  const std::array<Named, 5> cells{{{"vitmax_lim", &b.vitmax_lim[t]},
                                    {"halt_flag", &b.halt_flag[t]},
                                    {"bal_state", &b.bal_state[t]},
                                    {"bal_dec", &b.bal_dec[t]},
                                    {"bal_ral", &b.bal_ral[t]}}};
  return named_field(cells, field, out);
}

// The two panel options, settable from a script.
bool block_field(System& sys, int index, std::string_view field, SimField& out) {
  // Only the un-numbered form is accepted. The result is whether out.value got set, so `out` must
  // arrive with a null value. read_only is left unset, which keeps both switches writable.
  if (index != -1) return false;
  if (field == "halt_inhibit") out.value = &sys.block.halt_inhibit;
  if (field == "block_inhibit") out.value = &sys.block.block_inhibit;
  return out.value != nullptr;
}

bool vitmax_field(System& sys, int index, std::string_view field, SimField& out) {
  VitmaxRule* r = rule_at(sys.block.vitmax, index);
  if (r == nullptr) return false;
  const std::array<Named, 3> cells{
      {{"canton", &r->canton}, {"limit", &r->limit}, {"active", &r->active}}};
  // Rule cells are tried first, then the condition cells var1.. and val1...
  return named_field(cells, field, out) || condition_field(r->cond, field, out);
}

bool halt_field(System& sys, int index, std::string_view field, SimField& out) {
  HaltRule* r = rule_at(sys.block.halt, index);
  if (r == nullptr) return false;
  const std::array<Named, 3> cells{
      {{"canton", &r->canton}, {"direction", &r->direction}, {"active", &r->active}}};
  return named_field(cells, field, out) || condition_field(r->cond, field, out);
}

bool cant_field(System& sys, int index, std::string_view field, SimField& out) {
  CantRule* r = rule_at(sys.block.cant, index);
  if (r == nullptr) return false;
  const std::array<Named, 5> cells{{{"canton", &r->canton},
                                    {"direction", &r->direction},
                                    {"dec", &r->dec},
                                    {"ral", &r->ral},
                                    {"state", &r->state}}};
  // The numbered "plusurK" cells come from the rule's own array. The blocking conditions use the
  // same "varK"/"valK" names as the other tables.
  return named_field(cells, field, out) || numbered(r->plusur, "plusur", field, out) ||
         condition_field(r->blocage, field, out);
}

bool balauto_field(System& sys, int index, std::string_view field, SimField& out) {
  // Only index -1: the sizes of the vitmax and halt tables.
  if (index != -1) return false;
  const std::array<Named, 2> cells{
      {{"vitmax_count", &sys.block.vitmax_count}, {"halt_count", &sys.block.halt_count}}};
  return named_field(cells, field, out);
}

bool aigauto_field(System& sys, int index, std::string_view field, SimField& out) {
  // With index -1 the only field is "count". Since shown() returns true, the `&&` yields true
  // exactly when the name is "count".
  if (index == -1) return field == "count" && shown(sys.block.aigauto_count, out);
  AigautoRule* r = rule_at(sys.block.aigauto, index);
  if (r == nullptr) return false;
  const std::array<Named, 3> cells{
      {{"canton", &r->canton}, {"speed", &r->speed}, {"done", &r->done}}};
  // The list is tried in order. For example, "aig2" shows r->aig[1] and "pos2" shows r->pos[1].
  return named_field(cells, field, out) || numbered(r->plusur, "plusur", field, out) ||
         condition_field(r->cond, field, out) || numbered(r->aig, "aig", field, out) ||
         numbered(r->pos, "pos", field, out);
}
