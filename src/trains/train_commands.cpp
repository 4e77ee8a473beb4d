// The operator's train actions, checked then done: the entries and their settings, and where a
// train stands (a canton, a siding, the lost train's canton); their rows for the surfaces that
// call them by name.
#include "trains/train_commands.h"

#include "core/text.h"
#include "core/tokens.h"
#include "model/system.h"
#include "model/train_places.h"
#include "trains/train_config.h"

namespace {

constexpr int kWagonColour = 20;
// A potentiometer command is card * 100 + input. Only values below kPotentiometers whose remainder
// is below kCanPerCard count as potentiometers.
constexpr int kPotentiometers = 400;  // card * 100 + 0..4, cards 0..3
// These inclusive bounds are checked by train_profile_check, which also requires vmin < vmax. For
// example, vmin 50 needs a vmax of at least 51.
constexpr int kMinVmin = 0, kMaxVmin = 50;
constexpr int kMinVmax = 6, kMaxVmax = 64;
constexpr int kMaxInertia = 28;

// Turns an entry number into a subscript for the tables. Callers pass it only after a range check
// has passed, or with an index already known to be non-negative.
constexpr size_t at(int n) {
  return static_cast<size_t>(n);
}

CommandResult refused(CommandReason why, std::string text) {
  return CommandResult::refused(why, std::move(text));
}

// A train counts as driven by a movement when its mode word matches "AUTO" under same_word.
bool in_auto(const System& sys, int n) {
  return same_word(sys.trains.mode[at(n)], "AUTO");
}

CommandResult entry_exists(int n) {
  return command_in_range(n, kTrainEntries, "Le train n°");
}

// The range check runs first and then en must be non-zero. Every action check starts here, so its
// later table reads at at(n) stay within the tables.
CommandResult in_service(const System& sys, int n) {
  if (CommandResult r = entry_exists(n); !r.done()) return r;
  if (sys.trains.en[at(n)] != 0) return CommandResult::ok();
  return refused(CommandReason::NotDefined, format("Le train n° %d n'est pas en service", n));
}

// Both bounds are inclusive. Vmax 5 is refused because its bound starts at 6, and Vmax 64 is
// accepted.
CommandResult within(int value, int lo, int hi, const char* what) {
  if (value >= lo && value <= hi) return CommandResult::ok();
  return refused(CommandReason::OutOfRange, format("%s vaut %d à %d, pas %d", what, lo, hi, value));
}

// -1 means no inertia. 0 and anything above kMaxInertia are refused.
CommandResult inertia(int value, const char* what) {
  if (value == -1 || (value >= 1 && value <= kMaxInertia)) return CommandResult::ok();
  return refused(CommandReason::OutOfRange,
                 format("%s vaut 1 à %d ou -1 (pas d'inertie), pas %d", what, kMaxInertia, value));
}

// -1 clears the command. Values 400 and above are never potentiometers. kClavCmdBase + k covers
// keyboard configurations 0 to kClavConfs - 1.
bool valid_command(int cmd) {
  const bool potentiometer = cmd >= 0 && cmd < kPotentiometers && cmd % 100 < kCanPerCard;
  const bool keyboard = cmd >= kClavCmdBase && cmd < kClavCmdBase + kClavConfs;
  return cmd == -1 || potentiometer || keyboard;
}

// ---- Where a train stands --------------------------------------------------------------------

CommandResult siding_exists(int g) {
  return command_in_range(g, kSidings, "Le garage");
}

// A train that a movement drives is the movement's to place.
CommandResult driven_by_hand(const System& sys, int n) {
  if (!in_auto(sys, n)) return CommandResult::ok();
  return refused(CommandReason::Busy,
                 format("Train n° %d refusé : il est conduit par un déplacement.", n));
}

// A parked train is connected again before it is placed anywhere but its own siding: otherwise
// that siding would stay isolated, holding a train that is no longer there.
CommandResult not_parked_elsewhere(const System& sys, int n, int g) {
  // A negative train_garage means the train is not parked. train_place passes g = -1, so any
  // parked train is refused there until its siding is connected again.
  const int parked = sys.trains.train_garage[at(n)];
  if (parked < 0 || parked == g) return CommandResult::ok();
  return refused(
      CommandReason::Busy,
      format("Train n° %d au garage g%d : le relier d'abord (colonne 'Garag').", n, parked));
}

CommandResult canton_free_for(const System& sys, int n, int canton) {
  // canton_slot is not checked here. This relies on canton_argument having accepted the number
  // earlier in the same check.
  const size_t c = at(canton_slot(canton));
  const int holder = sys.cantons.num_train[c];
  // A canton the train already holds is accepted; only a different holder refuses it.
  if (holder >= 0 && holder != n)
    return refused(CommandReason::Busy,
                   format("Canton C%d refusé : il est tenu par le train n° %d.", canton, holder));
  if (sys.cantons.ResvAUTO[c])
    return refused(CommandReason::Reserved,
                   format("Canton C%d refusé : il est réservé par un déplacement.", canton));
  return CommandResult::ok();
}

CommandResult siding_free_for(const System& sys, int n, int g) {
  const GarageTable& garage = sys.garage;
  // The refusals come in a fixed order: an undefined siding first, then a siding holding another
  // train, then a siding reserved by a movement.
  if (!garage.defined(g))
    return refused(CommandReason::NotDefined,
                   format("Garage g%d refusé : il n'est pas défini.", g));
  const int parked = garage.num_train[at(g)];
  if (parked >= 0 && parked != n)
    return refused(CommandReason::Busy,
                   format("Garage g%d refusé : il contient le train n° %d.", g, parked));
  if (!garage.free(g))
    return refused(CommandReason::Reserved,
                   format("Garage g%d refusé : il est réservé par un déplacement.", g));
  return CommandResult::ok();
}

// Train t stands in siding g: the cantons it held are let go, as when its siding isolates it.
void park_in_siding(System& sys, int t, int g) {
  // Every canton held by t loses its holder, both manual reservations and its inversion. ResvAUTO
  // is left as it is. This happens before park_train_in_siding records the siding.
  CantonTable& c = sys.cantons;
  for (size_t k = 0; k < kCantons; ++k) {
    if (c.num_train[k] != t) continue;
    c.num_train[k] = -1;
    c.ResvMANU[k] = 0;
    c.Res2MANU[k] = 0;
    c.Inverse[k] = 0;
  }
  park_train_in_siding(sys, t, g);
}

}  // namespace

// A negative slot means the number names no canton.
CommandResult canton_argument(int canton) {
  if (canton_slot(canton) >= 0) return CommandResult::ok();
  return refused(CommandReason::OutOfRange,
                 format("Le canton %d n'existe pas (carte × 100 + 0 à 15, cartes 0 à 3)", canton));
}

// ---- The entries ---------------------------------------------------------------------------

CommandResult train_add_check(const System& sys, int n) {
  if (CommandResult r = entry_exists(n); !r.done()) return r;
  if (sys.trains.en[at(n)] == 0) return CommandResult::ok();
  return refused(CommandReason::Busy, format("Le train n° %d est déjà en service", n));
}

// The check's result goes through answered before anything changes, and the entry is touched only
// on a done result. Entries from kFirstWagon on are set up by make_wagon_entry. Lower entries get
// en = 1, the name "TRAIN nn" and en_auto = 1.
CommandResult train_add(System& sys, int n) {
  CommandResult r = answered(sys, train_add_check(sys, n));
  if (!r.done()) return r;
  if (n >= kFirstWagon) {
    make_wagon_entry(sys, n);
  } else {
    sys.trains.en[at(n)] = 1;
    sys.trains.name[at(n)] = format("TRAIN %2d", n);
    sys.trains.en_auto[at(n)] = 1;
  }
  return r;
}

CommandResult train_remove_check(const System& sys, int n) {
  if (CommandResult r = in_service(sys, n); !r.done()) return r;
  if (!in_auto(sys, n)) return CommandResult::ok();
  return refused(CommandReason::Busy, "Err: Cannot Deactivate an AUTO train");
}

CommandResult train_remove(System& sys, int n) {
  CommandResult r = answered(sys, train_remove_check(sys, n));
  if (!r.done()) return r;
  // The entry is cleared first, then lift_train releases whatever the train held.
  clear_wagon_entry(sys, n);  // any entry goes back to rest as a joined wagon entry does
  lift_train(sys, n);
  return r;
}

CommandResult train_take_reserve_check(const System& sys, int n, int r) {
  if (CommandResult result = in_service(sys, n); !result.done()) return result;
  const TrainTable& t = sys.trains;
  // r can go from -1 up to the smaller of reserve_count - 1 and kReserveEntries - 1. For example,
  // with 3 in reserve, r = 3 is refused.
  if (r < -1 || r >= t.reserve_count || r >= kReserveEntries)
    return refused(
        CommandReason::OutOfRange,
        format("Le train en réserve n° %d n'existe pas (%d en réserve)", r, t.reserve_count));
  // A reserve row counts only if it has a name.
  if (r >= 0 && t.name[at(kReserveRow0 + r)].empty())
    return refused(CommandReason::NotDefined,
                   format("Le train en réserve n° %d n'a pas de nom", r));
  return CommandResult::ok();
}

CommandResult train_take_reserve(System& sys, int n, int r) {
  CommandResult result = answered(sys, train_take_reserve_check(sys, n, r));
  if (!result.done()) return result;
  TrainTable& t = sys.trains;
  const size_t i = at(n);
  // With r = -1, only wagon entries change, taking kWagonColour. Train entries are left exactly as
  // they are.
  if (r == -1) {
    if (n >= kFirstWagon) t.color[i] = kWagonColour;
    return result;
  }
  const size_t row = at(kReserveRow0 + r);
  t.name[i] = t.name[row];
  // Name, inversion and all five profile values are copied from the reserve row. The colour is
  // copied only when the reserve colour is non-negative; otherwise the entry keeps its own.
  t.inv[i] = t.inv[row], t.vmin[i] = t.vmin[row], t.vmax[i] = t.vmax[row];
  t.acc[i] = t.acc[row], t.dec[i] = t.dec[row], t.frein[i] = t.frein[row];
  if (t.reserve_color[at(r)] >= 0) t.color[i] = t.reserve_color[at(r)];
  return result;
}

CommandResult train_rename_check(const System& sys, int n, std::string_view name) {
  if (CommandResult r = in_service(sys, n); !r.done()) return r;
  if (!name.empty()) return CommandResult::ok();
  return refused(CommandReason::Forbidden, format("Le nouveau nom du train n° %d est vide", n));
}

CommandResult train_rename(System& sys, int n, std::string_view name) {
  CommandResult r = answered(sys, train_rename_check(sys, n, name));
  if (!r.done()) return r;
  // The name is cut to kNameLength and then padded with blanks, so train_name_from_file always
  // receives exactly kNameLength characters. For example, "ab" becomes "ab" followed by blanks.
  std::string padded(name.substr(0, kNameLength));
  padded.resize(kNameLength, ' ');
  sys.trains.name[at(n)] = train_name_from_file(padded);
  return r;
}

CommandResult train_command_check(const System& sys, int n, int cmd) {
  if (CommandResult r = in_service(sys, n); !r.done()) return r;
  if (valid_command(cmd)) return CommandResult::ok();
  return refused(CommandReason::OutOfRange,
                 format("La commande %d n'existe pas (-1 aucune, potentiomètre carte × 100 + 0 à "
                        "4, clavier 1000 à 1004)",
                        cmd));
}

CommandResult train_command(System& sys, int n, int cmd) {
  CommandResult r = answered(sys, train_command_check(sys, n, cmd));
  // A refused command leaves the previous cmd in place.
  if (r.done()) sys.trains.cmd[at(n)] = cmd;
  return r;
}

CommandResult train_auto_check(const System& sys, int n, int on) {
  if (CommandResult r = in_service(sys, n); !r.done()) return r;
  return command_binary(on, "Auto");
}

CommandResult train_auto(System& sys, int n, int on) {
  CommandResult r = answered(sys, train_auto_check(sys, n, on));
  if (r.done()) sys.trains.en_auto[at(n)] = on;
  return r;
}

CommandResult train_inv_check(const System& sys, int n, int on) {
  if (CommandResult r = in_service(sys, n); !r.done()) return r;
  return command_binary(on, "Invrs");
}

CommandResult train_inv(System& sys, int n, int on) {
  CommandResult r = answered(sys, train_inv_check(sys, n, on));
  if (r.done()) sys.trains.inv[at(n)] = on;
  return r;
}

CommandResult train_profile_check(const System& sys, int n, int vmin, int vmax, int acc, int dec,
                                  int frein) {
  // All six checks are evaluated, and the first failure in listed order is returned. An entry that
  // is not in service reports that even when its values are also out of range. The vmin < vmax
  // rule is tested only after every individual range has passed.
  const CommandResult checks[] = {
      in_service(sys, n),
      within(vmin, kMinVmin, kMaxVmin, "Vmin"),
      within(vmax, kMinVmax, kMaxVmax, "Vmax"),
      inertia(acc, "Acc"),
      inertia(dec, "Dec"),
      inertia(frein, "Frein"),
  };
  for (const CommandResult& r : checks)
    if (!r.done()) return r;
  if (vmin < vmax) return CommandResult::ok();
  return refused(CommandReason::OutOfRange,
                 format("Vmin (%d) doit rester sous Vmax (%d)", vmin, vmax));
}

CommandResult train_profile(System& sys, int n, int vmin, int vmax, int acc, int dec, int frein) {
  CommandResult r = answered(sys, train_profile_check(sys, n, vmin, vmax, acc, dec, frein));
  if (!r.done()) return r;
  TrainTable& t = sys.trains;
  const size_t i = at(n);
  t.vmin[i] = vmin, t.vmax[i] = vmax, t.acc[i] = acc, t.dec[i] = dec, t.frein[i] = frein;
  return r;
}

// ---- Where a train stands ------------------------------------------------------------------

CommandResult train_place_check(const System& sys, int n, int canton) {
  if (CommandResult r = in_service(sys, n); !r.done()) return r;
  if (CommandResult r = canton_argument(canton); !r.done()) return r;
  if (CommandResult r = driven_by_hand(sys, n); !r.done()) return r;
  // Passing -1 as the siding means a parked train is always refused here, whichever siding it is
  // in.
  if (CommandResult r = not_parked_elsewhere(sys, n, -1); !r.done()) return r;
  return canton_free_for(sys, n, canton);
}

CommandResult train_place(System& sys, int n, int canton) {
  CommandResult r = answered(sys, train_place_check(sys, n, canton));
  if (r.done()) place_train_on_canton(sys, n, canton);
  return r;
}

CommandResult train_place_parked_check(const System& sys, int n, int g) {
  if (CommandResult r = in_service(sys, n); !r.done()) return r;
  if (CommandResult r = siding_exists(g); !r.done()) return r;
  if (CommandResult r = driven_by_hand(sys, n); !r.done()) return r;
  // Passing g accepts a train already parked in this same siding, so it can be placed there again.
  if (CommandResult r = not_parked_elsewhere(sys, n, g); !r.done()) return r;
  return siding_free_for(sys, n, g);
}

CommandResult train_place_parked(System& sys, int n, int g) {
  CommandResult r = answered(sys, train_place_parked_check(sys, n, g));
  if (r.done()) park_in_siding(sys, n, g);
  return r;
}

CommandResult train_park_check(const System& sys, int n, int g) {
  if (CommandResult r = train_place_parked_check(sys, n, g); !r.done()) return r;
  // A siding whose ass_canton names no canton gives a negative slot and is refused like a train
  // that is not on it.
  const int canton = sys.garage.ass_canton[at(g)];
  const int k = canton_slot(canton);
  if (k >= 0 && sys.cantons.num_train[at(k)] == n) return CommandResult::ok();
  return refused(CommandReason::Forbidden,
                 format("Garage g%d refusé : le train n'est pas sur son canton C%d.", g, canton));
}

CommandResult train_park(System& sys, int n, int g) {
  CommandResult r = answered(sys, train_park_check(sys, n, g));
  // Only the siding's cmd_lock is set here; the train is moved later by the siding engine.
  if (r.done()) sys.garage.cmd_lock[at(g)] = 1;
  return r;
}

CommandResult train_unpark_check(const System& sys, int n) {
  if (CommandResult r = in_service(sys, n); !r.done()) return r;
  const int g = sys.trains.train_garage[at(n)];
  // Any train_garage outside 0 to kSidings - 1 counts as not parked, which also keeps the index
  // used in train_unpark within range.
  if (g < 0 || g >= kSidings)
    return refused(CommandReason::Busy, format("Le train n° %d n'est pas au garage.", n));
  if (sys.garage.free(g)) return CommandResult::ok();
  return refused(CommandReason::Reserved,
                 format("Garage g%d refusé : il est réservé par un déplacement.", g));
}

CommandResult train_unpark(System& sys, int n) {
  CommandResult r = answered(sys, train_unpark_check(sys, n));
  // The index was checked by train_unpark_check in this same call.
  if (r.done()) sys.garage.cmd_lock[at(sys.trains.train_garage[at(n)])] = 0;
  return r;
}

CommandResult train_place_lost_check(const System& sys, int t, int canton) {
  if (CommandResult r = in_service(sys, t); !r.done()) return r;
  if (CommandResult r = canton_argument(canton); !r.done()) return r;
  // The train must be flagged lost in pb_capt_t.
  if (sys.cantons.pb_capt_t[at(t)] != 1)
    return refused(CommandReason::Busy, format("Le train n° %d n'est pas perdu.", t));
  const size_t k = at(canton_slot(canton));
  if (sys.io.det[k] != 1)
    return refused(CommandReason::Forbidden,
                   format("Canton C%d refusé : aucun train n'y est détecté.", canton));
  const int holder = sys.cantons.num_train[k];
  // Any holder refuses the canton, including t itself. Only a canton with no holder (-1) is
  // accepted.
  if (holder == -1) return CommandResult::ok();
  return refused(CommandReason::Busy,
                 format("Canton C%d refusé : il est tenu par le train n° %d.", canton, holder));
}

CommandResult train_place_lost(System& sys, int t, int canton) {
  CommandResult r = answered(sys, train_place_lost_check(sys, t, canton));
  if (!r.done()) return r;
  // lift_train runs first, so the old cantons and the siding are released before the new canton is
  // taken.
  lift_train(sys, t);
  place_train_on_canton(sys, t, canton);
  return r;
}

std::span<const CommandRow> train_command_rows() {
  using Args = std::span<const int>;
  // Each row gives a name, an argument hint, an argument count and a handler. Each handler reads
  // exactly as many arguments as its count, so callers must supply that many.
  static const CommandRow rows[] = {
      {"train_add", "N", 1, [](System& s, Args a) { return train_add(s, a[0]); }},
      {"train_remove", "N", 1, [](System& s, Args a) { return train_remove(s, a[0]); }},
      {"train_take_reserve", "N R", 2,
       [](System& s, Args a) { return train_take_reserve(s, a[0], a[1]); }},
      {"train_command", "N CMD", 2, [](System& s, Args a) { return train_command(s, a[0], a[1]); }},
      {"train_auto", "N 0|1", 2, [](System& s, Args a) { return train_auto(s, a[0], a[1]); }},
      {"train_inv", "N 0|1", 2, [](System& s, Args a) { return train_inv(s, a[0], a[1]); }},
      {"train_profile", "N VMIN VMAX ACC DEC FREIN", 6,
       [](System& s, Args a) { return train_profile(s, a[0], a[1], a[2], a[3], a[4], a[5]); }},
      {"train_place", "N CANTON", 2, [](System& s, Args a) { return train_place(s, a[0], a[1]); }},
      {"train_place_parked", "N G", 2,
       [](System& s, Args a) { return train_place_parked(s, a[0], a[1]); }},
      {"train_park", "N G", 2, [](System& s, Args a) { return train_park(s, a[0], a[1]); }},
      {"train_unpark", "N", 1, [](System& s, Args a) { return train_unpark(s, a[0]); }},
      {"train_place_lost", "T CANTON", 2,
       [](System& s, Args a) { return train_place_lost(s, a[0], a[1]); }},
  };
  return rows;
}
