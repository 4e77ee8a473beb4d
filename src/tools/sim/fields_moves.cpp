// zir-sim fields of the movements and sidings: depl.N.FIELD with the entries of its lists,
// depl.acc and depl.dec, servo.N.reserved and garage.N.FIELD.
#include "core/tokens.h"
#include "model/system.h"
#include "moves/depl_engine.h"
#include "tools/sim/fields.h"

namespace {

// Resolves the fields of movements, servos and sidings. A movement record is an int32 array
// addressed by column constants. Fixed names go through a RecordField table, and numbered list
// entries are computed from a list base plus a stride of two. depl_field tries, in order: acc/dec
// at index -1, name, state_text, the list entries, then the named columns. A servo index packs
// card and slot into one number, and each siding field picks one per-siding array.
struct RecordField {
  const char* name;
  int index;
};

template <typename Records, size_t N>
bool record_field(Records& records, int index, const RecordField (&names)[N],
                  std::string_view field, SimField& out) {
  // The bound comes from the container's own size, so the template works for any indexable record
  // table.
  if (index < 0 || index >= static_cast<int>(records.size())) return false;
  for (const RecordField& f : names) {
    if (field == f.name) {
      out.value = &records[static_cast<size_t>(index)][static_cast<size_t>(f.index)];
      return true;
    }
  }
  return false;
}

}  // namespace

// depl.N.cantonK, speedK, aigK, posK (K = 1..10): entry K of the movement's lists.
bool depl_list_field(DeplRecord& r, std::string_view field, SimField& out) {
  struct ListColumn {
    std::string_view prefix;
    int base;
  };
  // The lists are interleaved in pairs: canton and speed share DEPL_CANTONS, aig and pos share
  // DEPL_TURNOUTS. So speed3 is DEPL_CANTONS + 1 + 2*2 = DEPL_CANTONS + 5.
  static constexpr ListColumn kLists[] = {
      {"canton", DEPL_CANTONS},
      {"speed", DEPL_CANTONS + 1},
      {"aig", DEPL_TURNOUTS},
      {"pos", DEPL_TURNOUTS + 1},
  };
  for (const ListColumn& list : kLists) {
    int32_t k = 0;
    // Needs the prefix followed by digits that parse_digits accepts with bounds 1 and 10;
    // otherwise the next list is tried.
    if (field.substr(0, list.prefix.size()) != list.prefix ||
        !parse_digits(field.substr(list.prefix.size()), k, 1, 10))
      continue;
    out.value = &r[static_cast<size_t>(list.base + 2 * (k - 1))];
    return true;
  }
  return false;
}

bool depl_field(System& sys, int index, std::string_view field, SimField& out) {
  static const RecordField kNames[] = {
      {"start_request", DEPL_START_REQUEST},
      {"stop_request", DEPL_STOP_REQUEST},
      {"state", DEPL_STATE},
      {"timer", DEPL_TIMER},
      {"train", DEPL_TRAIN},
      {"required_train", DEPL_REQUIRED_TRAIN},
      {"start", DEPL_START},
      {"start2", DEPL_START2},
      {"stop", DEPL_STOP},
      {"ended_in_siding", DEPL_ENDED_IN_SIDING},
      {"current_speed", DEPL_CURRENT_SPEED},
      {"target_speed", DEPL_TARGET_SPEED},
      {"tempo", DEPL_TEMPO},
      {"taf", DEPL_TAF},
      {"tsf", DEPL_TSF},
      {"pass", DEPL_PASS},
      {"libe", DEPL_LIBE},
      {"fin", DEPL_FIN},
      {"halt", DEPL_HALT},
      {"servo", DEPL_SERVO},
      {"servo_position", DEPL_SERVO_POSITION},
  };
  DeplTable& d = sys.depl;
  if (index == -1) {
    // Index -1 holds only the two table-wide rates, acc and dec; any other name leaves value null
    // and fails.
    out.value = field == "acc" ? &d.acc : field == "dec" ? &d.dec : nullptr;
    return out.value != nullptr;
  }
  if (index >= kMovements) return false;
  DeplRecord& r = d.depl_record[static_cast<size_t>(index)];
  if (field == "name") {
    out.is_text = true;
    out.text = d.name[static_cast<size_t>(index)];
    // text_cell lets the runner write the name back. state_text is derived from DEPL_STATE, so it
    // has no cell and is read-only.
    out.text_cell = &d.name[static_cast<size_t>(index)];
    return true;
  }
  if (field == "state_text") {
    out.is_text = true;
    out.text = depl_state_text(r[DEPL_STATE]);
    out.read_only = true;
    return true;
  }
  // List entries are tried before the named columns. A new column named as a list prefix plus
  // digits would never be reached.
  return depl_list_field(r, field, out) || record_field(d.depl_record, index, kNames, field, out);
}

// servo.N.reserved with N = card * 100 + 0..4.
bool servo_field(System& sys, int index, std::string_view field, SimField& out) {
  // N is card * 100 + slot, so 203 means card 2, slot 3. The slot must be below kServoPerCard and
  // the card below kCards.
  if (field != "reserved" || index < 0 || index / 100 >= kCards || index % 100 >= kServoPerCard)
    return false;
  // Packed into the flat array card by card: 203 becomes 2 * kServoPerCard + 3.
  out.value = &sys.io.srv_reserved[static_cast<size_t>(index / 100 * kServoPerCard + index % 100)];
  return true;
}

bool garage_field(System& sys, int index, std::string_view field, SimField& out) {
  GarageTable& g = sys.garage;
  struct Column {
    const char* name;
    std::array<int32_t, kSidings>* column;
  };
  // Built on each call because it holds addresses into this System's garage table.
  const Column columns[] = {
      {"ass_canton", &g.ass_canton}, {"ass_out", &g.ass_out},   {"pol", &g.pol},
      {"num_train", &g.num_train},   {"cmd_lock", &g.cmd_lock}, {"state_lock", &g.state_lock},
      {"res_auto", &g.res_auto},
  };
  for (const Column& c : columns)
    if (field == c.name) return int_cell(*c.column, index, out);
  return false;
}
