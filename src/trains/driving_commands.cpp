// The operator's driving actions, checked then done, and their rows for the surfaces that call
// them by name.
#include "trains/driving_commands.h"

#include "core/text.h"
#include "model/event_stream.h"
#include "model/system.h"
#include "trains/train_commands.h"

namespace {

// Keyboard levels run from -3 to 3.
constexpr int kMaxLevel = 3;

// The bit of a direction in a canton's permissions: 1 forward, 2 backward.
constexpr int direction_bit(int dir) {
  // Any dir other than 0 maps to the backward bit, so callers check that dir is 0 or 1 first.
  return dir == 0 ? 1 : 2;
}

constexpr size_t at(int k) {
  return static_cast<size_t>(k);
}

CommandResult refused(CommandReason why, std::string text) {
  return CommandResult::refused(why, std::move(text));
}

CommandResult keyboard_exists(int j) {
  return command_in_range(j, kClavConfs, "Le clavier");
}

// Refused when the level is already at the end of the range in `delta`'s direction.
CommandResult step_check(const System& sys, int j, int delta) {
  // Stepping past either end is refused as Busy: level 3 with delta +1, or level -3 with delta -1.
  if (CommandResult r = keyboard_exists(j); !r.done()) return r;
  const int level = sys.trains.clav_level[at(j)];
  if (level + delta >= -kMaxLevel && level + delta <= kMaxLevel) return CommandResult::ok();
  return refused(CommandReason::Busy, format("CLAVIER_%d est déjà au cran %d", j, level));
}

// The check result goes through answered, and the level changes only when the check passed.
CommandResult step(System& sys, int j, int delta) {
  CommandResult r = answered(sys, step_check(sys, j, delta));
  if (r.done()) sys.trains.clav_level[at(j)] += delta;
  return r;
}

}  // namespace

CommandResult clav_level_check(const System&, int j, int level) {
  if (CommandResult r = keyboard_exists(j); !r.done()) return r;
  if (level >= -kMaxLevel && level <= kMaxLevel) return CommandResult::ok();
  return refused(CommandReason::OutOfRange,
                 format("Le cran vaut %d à %d, pas %d", -kMaxLevel, kMaxLevel, level));
}

CommandResult clav_level(System& sys, int j, int level) {
  CommandResult r = answered(sys, clav_level_check(sys, j, level));
  if (r.done()) sys.trains.clav_level[at(j)] = level;
  return r;
}

CommandResult clav_faster_check(const System& sys, int j) {
  return step_check(sys, j, 1);
}

CommandResult clav_faster(System& sys, int j) {
  return step(sys, j, 1);
}

CommandResult clav_slower_check(const System& sys, int j) {
  return step_check(sys, j, -1);
}

CommandResult clav_slower(System& sys, int j) {
  return step(sys, j, -1);
}

// Goes through clav_level, so it is checked and answered; clav_stop_all below sets every keyboard
// to 0 with neither.
CommandResult clav_stop(System& sys, int j) {
  return clav_level(sys, j, 0);
}

CommandResult clav_stop_all(System& sys) {
  sys.trains.clav_level.fill(0);
  return CommandResult::ok();
}

CommandResult arret_urg_check(const System&, int on) {
  return command_binary(on, "L'arrêt d'urgence");
}

// An event is posted only when the state changes: repeating the current value returns the result
// without a new event.
CommandResult arret_urg(System& sys, int on) {
  CommandResult r = answered(sys, arret_urg_check(sys, on));
  if (!r.done() || sys.ticks.arret_urg_state == on) return r;
  sys.ticks.arret_urg_state = on;
  post_event(
      sys, EventKind::EmergencyStop, -1, -1,
      on ? "arrêt d'urgence : toutes les alimentations coupées" : "fin de l'arrêt d'urgence");
  return r;
}

CommandResult canton_sens_check(const System&, int canton, int dir, int allowed) {
  if (CommandResult r = canton_argument(canton); !r.done()) return r;
  if (dir != 0 && dir != 1)
    return refused(CommandReason::OutOfRange, format("Le sens vaut 0 (+) ou 1 (-), pas %d", dir));
  return command_binary(allowed, "L'autorisation");
}

// An unknown canton gives slot -1 and so reads as not allowed. This reads the panel permissions,
// which the start-of-tick snapshot copies into sens_ok.
bool canton_sens_allowed(const System& sys, int canton, int dir) {
  const int slot = canton_slot(canton);
  return slot >= 0 && (sys.cantons.sens_perm[at(slot)] & direction_bit(dir)) != 0;
}

CommandResult canton_sens(System& sys, int canton, int dir, int allowed) {
  CommandResult r = answered(sys, canton_sens_check(sys, canton, dir, allowed));
  if (!r.done()) return r;
  int32_t& perm = sys.cantons.sens_perm[at(canton_slot(canton))];
  const int bit = direction_bit(dir);
  // Sets or clears just the bit for the direction: a permission of 3 with dir 1 and allowed 0
  // becomes 3 & ~2 = 1.
  perm = allowed ? perm | bit : perm & ~bit;
  return r;
}

// Clears Inverse only on a canton held manually (ResvMANU or Res2MANU) at a manual speed of 0,
// whose train number is valid and has neither a halt flag nor a block state.
CommandResult reset_inversions(System& sys) {
  CantonTable& c = sys.cantons;
  for (size_t s = 0; s < kCantons; ++s) {
    const int t = c.num_train[s];
    if ((c.ResvMANU[s] == 0 && c.Res2MANU[s] == 0) || c.Vit_MANU[s] != 0) continue;
    if (t < 0 || t >= kTrainEntries) continue;
    if (sys.block.halt_flag[at(t)] == 0 && sys.block.bal_state[at(t)] == 0) c.Inverse[s] = 0;
  }
  return CommandResult::ok();
}

std::span<const CommandRow> driving_command_rows() {
  using Args = std::span<const int>;
  // Each row holds the command name, its argument text, its argument count and a call that reads
  // the arguments in order. The array is static so that the returned span stays valid after the
  // call.
  static const CommandRow rows[] = {
      {"clav_level", "J LEVEL", 2, [](System& s, Args a) { return clav_level(s, a[0], a[1]); }},
      {"clav_faster", "J", 1, [](System& s, Args a) { return clav_faster(s, a[0]); }},
      {"clav_slower", "J", 1, [](System& s, Args a) { return clav_slower(s, a[0]); }},
      {"clav_stop", "J", 1, [](System& s, Args a) { return clav_stop(s, a[0]); }},
      {"clav_stop_all", "", 0, [](System& s, Args) { return clav_stop_all(s); }},
      {"arret_urg", "0|1", 1, [](System& s, Args a) { return arret_urg(s, a[0]); }},
      {"canton_sens", "CANTON DIR 0|1", 3,
       [](System& s, Args a) { return canton_sens(s, a[0], a[1], a[2]); }},
      {"reset_inversions", "", 0, [](System& s, Args) { return reset_inversions(s); }},
  };
  return rows;
}
