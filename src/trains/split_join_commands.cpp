// The operator's split and join, checked then done through the record changes the split and
// join engine also makes, and their rows for the surfaces that call them by name.
#include "trains/split_join_commands.h"

#include <algorithm>

#include "core/text.h"
#include "model/system.h"
#include "model/train_places.h"

namespace {

// Turns an index already known to be non-negative into an array subscript.
constexpr size_t at(int k) {
  return static_cast<size_t>(k);
}

CommandResult refused(CommandReason why, std::string text) {
  return CommandResult::refused(why, std::move(text));
}

// Place kSidingCanton + g gives siding g, so with the 1000 base named in the messages, 1005 gives
// 5. Any place outside the kSidings range gives -1.
int siding_of(int32_t k) {
  return k >= kSidingCanton && k < kSidingCanton + kSidings ? k - kSidingCanton : -1;
}

bool is_canton(int32_t k) {
  return canton_slot(k) >= 0;
}

bool detected_canton(const System& sys, int32_t k) {
  return is_canton(k) && sys.io.det[at(canton_slot(k))] == 1;
}

// A state_lock of 1 is an isolated siding, one holding a parked train.
bool isolated_siding(const System& sys, int32_t k) {
  const int g = siding_of(k);
  return g >= 0 && sys.garage.state_lock[at(g)] == 1;
}

// Needs both the given lock and no movement holding the siding (garage.free).
bool siding_with_lock(const System& sys, int32_t k, int32_t state_lock) {
  const int g = siding_of(k);
  return g >= 0 && sys.garage.state_lock[at(g)] == state_lock && sys.garage.free(g);
}

int train_on_canton(const System& sys, int32_t canton) {
  const int slot = canton_slot(canton);
  return slot < 0 ? -1 : sys.cantons.num_train[at(slot)];
}

// The train on a place: a canton's; for a connected siding its canton's; for an isolated siding
// the train it held as the tick began (a join) or none (a split).
int train_on(const System& sys, int32_t k, bool parked_counts) {
  if (is_canton(k)) return train_on_canton(sys, k);
  const int g = siding_of(k);
  if (g < 0) return -1;
  // A split passes false, so an isolated siding never yields a train to split.
  if (isolated_siding(sys, k)) return parked_counts ? sys.cantons.prev_garage_num_train[at(g)] : -1;
  return train_on_canton(sys, sys.garage.ass_canton[at(g)]);
}

bool is_locomotive(int t) {
  return t >= 0 && t < kFirstWagon;
}
bool is_wagon_group(int t) {
  return t >= kFirstWagon && t < kTrainEntries;
}
// The range check makes a -1 from train_on count as not manual, so driven_by_hand refuses it.
bool manual_mode(const System& sys, int t) {
  return t >= 0 && t < kTrainEntries && sys.trains.mode[at(t)] == "SEL";
}

// Any place that is not a canton is named as a siding, so call it only with places two_places
// accepted.
std::string place_name(int32_t k) {
  return is_canton(k) ? format("le canton C%d", k) : format("le garage g%d", siding_of(k));
}

// Two different places, at least one of them a canton.
CommandResult two_places(int32_t a, int32_t b) {
  for (int32_t k : {a, b})
    if (!is_canton(k) && siding_of(k) < 0)
      return refused(
          CommandReason::OutOfRange,
          format("La place %d n'est ni un canton (0 à 315) ni un garage (1000 à 1031)", k));
  if (a == b) return refused(CommandReason::Forbidden, "Il faut deux places différentes");
  if (!is_canton(a) && !is_canton(b))
    return refused(CommandReason::Forbidden, "Deux garages : il faut au moins un canton");
  return CommandResult::ok();
}

// A siding fails here because manual_canton needs a detected canton.
CommandResult by_hand_on(const System& sys, int32_t canton) {
  if (manual_canton(sys, canton)) return CommandResult::ok();
  return refused(
      CommandReason::Forbidden,
      format("Canton C%d refusé : aucun train conduit à la main n'y est détecté.", canton));
}

CommandResult siding_not_held(const System& sys, int32_t k) {
  if (sys.garage.free(siding_of(k))) return CommandResult::ok();
  return refused(CommandReason::Reserved,
                 format("Garage g%d refusé : il est réservé par un déplacement.", siding_of(k)));
}

// A join takes a manual canton or a siding where a train is parked.
CommandResult joinable(const System& sys, int32_t k) {
  if (is_canton(k)) return by_hand_on(sys, k);
  if (CommandResult r = siding_not_held(sys, k); !r.done()) return r;
  if (isolated_siding(sys, k)) return CommandResult::ok();
  return refused(CommandReason::Forbidden,
                 format("Garage g%d refusé : aucun train n'y est garé.", siding_of(k)));
}

// The places of a split: two manual cantons; from a detected canton into a siding, the canton
// manual or the siding free; from a free siding onto a manual canton.
CommandResult splittable(const System& sys, int32_t a, int32_t b) {
  if (is_canton(a) && is_canton(b)) {
    if (CommandResult r = by_hand_on(sys, a); !r.done()) return r;
    return by_hand_on(sys, b);
  }
  if (is_canton(a)) {
    if (!detected_canton(sys, a))
      return refused(CommandReason::Forbidden,
                     format("Canton C%d refusé : aucun train n'y est détecté.", a));
    if (free_siding(sys, b)) return CommandResult::ok();
    return by_hand_on(sys, a);
  }
  if (CommandResult r = siding_not_held(sys, a); !r.done()) return r;
  if (!free_siding(sys, a))
    return refused(CommandReason::Forbidden,
                   format("Garage g%d refusé : il est isolé.", siding_of(a)));
  return by_hand_on(sys, b);
}

CommandResult driven_by_hand(const System& sys, int t) {
  if (manual_mode(sys, t)) return CommandResult::ok();
  return refused(CommandReason::Busy, format("Le train n° %d est conduit par un déplacement.", t));
}

}  // namespace

bool manual_canton(const System& sys, int32_t place) {
  return detected_canton(sys, place) && sys.cantons.ResvMANU[at(canton_slot(place))] == 1;
}

bool parked_siding(const System& sys, int32_t place) {
  return siding_with_lock(sys, place, 1);
}

bool free_siding(const System& sys, int32_t place) {
  return siding_with_lock(sys, place, 0);
}

// Either order of locomotive and wagon group is accepted. When both places are cantons, `siding`
// is a canton and the feed test passes. For example, a = 12 and b = 1004 pass only if
// ass_canton[4] is 12.
CommandResult train_join_check(const System& sys, int32_t a, int32_t b) {
  if (CommandResult r = two_places(a, b); !r.done()) return r;
  for (int32_t k : {a, b})
    if (CommandResult r = joinable(sys, k); !r.done()) return r;
  const int v = train_on(sys, a, true);
  const int t = train_on(sys, b, true);
  const bool pair =
      (is_locomotive(v) && is_wagon_group(t)) || (is_wagon_group(v) && is_locomotive(t));
  if (!pair)
    return refused(CommandReason::Forbidden,
                   format("Il faut une locomotive (0 à 15) et des wagons (16 à 31), pas les "
                          "trains n° %d et %d.",
                          v, t));
  for (int n : {v, t})
    if (CommandResult r = driven_by_hand(sys, n); !r.done()) return r;
  const int32_t siding = is_canton(a) ? b : a;
  const int32_t canton = is_canton(a) ? a : b;
  if (is_canton(siding) || sys.garage.ass_canton[at(siding_of(siding))] == canton)
    return CommandResult::ok();
  return refused(
      CommandReason::Forbidden,
      format("Le garage g%d n'est pas alimenté par le canton C%d.", siding_of(siding), canton));
}

// The check proved one train is 0..15 and the other 16..31, so min and max always hand join_train
// the locomotive first and the wagon group second.
CommandResult train_join(System& sys, int32_t a, int32_t b) {
  CommandResult r = answered(sys, train_join_check(sys, a, b));
  if (!r.done()) return r;
  const int v = train_on(sys, a, true);
  const int t = train_on(sys, b, true);
  join_train(sys, a, b, std::min(v, t), std::max(v, t));
  return r;
}

CommandResult train_split_check(const System& sys, int32_t a, int32_t b) {
  if (CommandResult r = two_places(a, b); !r.done()) return r;
  if (CommandResult r = splittable(sys, a, b); !r.done()) return r;
  // An isolated siding yields -1 here, so with b an isolated siding and a a manual canton, the
  // train test at the next step refuses the split.
  const int t = train_on(sys, a, false);
  if (t < 0)
    return refused(CommandReason::Forbidden, "Aucun train n'est sur " + place_name(a) + ".");
  if (train_on(sys, b, false) != t)
    return refused(CommandReason::Forbidden,
                   format("Le train n° %d n'est pas sur ", t) + place_name(b) + ".");
  if (!is_locomotive(t))
    return refused(CommandReason::Forbidden,
                   format("Le train n° %d n'est pas une locomotive (0 à 15) : il ne laisse pas de "
                          "wagons.",
                          t));
  if (CommandResult r = driven_by_hand(sys, t); !r.done()) return r;
  // A negative result means every wagon entry is in service.
  if (free_wagon_entry(sys) >= 0) return CommandResult::ok();
  return refused(CommandReason::Busy, "Plus d'entrée libre pour des wagons (16 à 31 en service).");
}

// The train and the free wagon entry are looked up again after the check rather than carried over
// from it.
CommandResult train_split(System& sys, int32_t a, int32_t b) {
  CommandResult r = answered(sys, train_split_check(sys, a, b));
  if (r.done()) split_train(sys, a, b, train_on(sys, a, false), free_wagon_entry(sys));
  return r;
}

// The array is static, so the returned span stays valid. Each row gives the name, the argument
// help, the count of 2 and a lambda passing both places on.
std::span<const CommandRow> split_join_command_rows() {
  using Args = std::span<const int>;
  static const CommandRow rows[] = {
      {"train_split", "A B", 2, [](System& s, Args a) { return train_split(s, a[0], a[1]); }},
      {"train_join", "A B", 2, [](System& s, Args a) { return train_join(s, a[0], a[1]); }},
  };
  return rows;
}
