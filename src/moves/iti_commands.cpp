// The operator's route actions, checked then done, and their rows for the surfaces that call
// them by name.
#include "moves/iti_commands.h"

#include "model/system.h"

namespace {

// Turns a route number into an index; it is used only after described_route has checked the range
// against kRoutes.
constexpr size_t at(int n) {
  return static_cast<size_t>(n);
}

std::string route_text(int n, const char* what) {
  return "L'itinéraire " + std::to_string(n) + what;
}

// Range first, then the #iti description: a route number in range that no line describes is
// refused as NotDefined.
CommandResult described_route(const System& sys, int n) {
  if (CommandResult r = command_in_range(n, kRoutes, "L'itinéraire"); !r.done()) return r;
  if (sys.iti.defined(n)) return CommandResult::ok();
  return CommandResult::refused(CommandReason::NotDefined,
                                route_text(n, " n'est pas décrit dans la section #iti"));
}

// The request changed by `next` once `Check` passes.
template <auto Check, typename Next>
CommandResult change_request(System& sys, int n, ItiField field, Next next) {
  // The check runs before anything is touched, so a refused request leaves the route's record
  // unchanged.
  CommandResult r = answered(sys, Check(sys, n));
  if (!r.done()) return r;
  // A reference into the route's record, so `next` sees the current value and its result is
  // written back in place.
  int32_t& value = sys.iti.iti_record[at(n)][field];
  value = next(value);
  return r;
}

// Ignores the current value: repeated start or stop requests leave a single request of 1.
int32_t requested(int32_t) {
  return 1;
}

// 0 becomes 1 and any other value becomes 0. For example, a start request of 1 that the engine has
// not yet cleared goes back to 0.
int32_t toggled(int32_t value) {
  return value == 0 ? 1 : 0;
}

}  // namespace

CommandResult iti_start_check(const System& sys, int n) {
  if (CommandResult r = described_route(sys, n); !r.done()) return r;
  if (sys.iti.idle(n)) return CommandResult::ok();
  return CommandResult::refused(CommandReason::Busy, route_text(n, " est déjà en cours"));
}

CommandResult iti_start(System& sys, int n) {
  return change_request<iti_start_check>(sys, n, ITI_START_REQUEST, requested);
}

CommandResult iti_stop_check(const System& sys, int n) {
  if (CommandResult r = described_route(sys, n); !r.done()) return r;
  if (sys.iti.active(n)) return CommandResult::ok();
  // ITI_MODE 0 marks a direct route. direct_route in the engine never moves its state, so such a
  // route is never under way and gets its own refusal text.
  const bool direct = sys.iti.iti_record[at(n)][ITI_MODE] == 0;
  return CommandResult::refused(
      CommandReason::Busy,
      route_text(n, direct ? " est direct : il ne s'arrête pas" : " n'est pas en cours"));
}

CommandResult iti_stop(System& sys, int n) {
  return change_request<iti_stop_check>(sys, n, ITI_STOP_REQUEST, requested);
}

// Uses the same check as iti_start, so a pending request can be withdrawn only while that check
// still passes.
CommandResult iti_toggle_start(System& sys, int n) {
  return change_request<iti_start_check>(sys, n, ITI_START_REQUEST, toggled);
}

CommandResult iti_toggle_stop(System& sys, int n) {
  return change_request<iti_stop_check>(sys, n, ITI_STOP_REQUEST, toggled);
}

CommandResult iti_stop_all(System& sys) {
  // Routes not under way are skipped, and each iti_stop result is discarded, so the whole action
  // always reports ok.
  for (int n = 0; n < kRoutes; ++n)
    if (sys.iti.active(n)) iti_stop(sys, n);
  return CommandResult::ok();
}

std::span<const CommandRow> iti_command_rows() {
  // iti_stop_all takes no argument: empty letters, count 0, and its lambda never reads the span.
  static const CommandRow rows[] = {
      {"iti_start", "N", 1, [](System& s, std::span<const int> a) { return iti_start(s, a[0]); }},
      {"iti_stop", "N", 1, [](System& s, std::span<const int> a) { return iti_stop(s, a[0]); }},
      {"iti_toggle_start", "N", 1,
       [](System& s, std::span<const int> a) { return iti_toggle_start(s, a[0]); }},
      {"iti_toggle_stop", "N", 1,
       [](System& s, std::span<const int> a) { return iti_toggle_stop(s, a[0]); }},
      {"iti_stop_all", "", 0, [](System& s, std::span<const int>) { return iti_stop_all(s); }},
  };
  return rows;
}
