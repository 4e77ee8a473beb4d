// An operator action's answer (done, or refused with a reason and the French text the operator
// sees) and the row that names an action for the surfaces that call it by name (zir-sim).
#pragma once

#include <span>
#include <string>

struct System;

// Why an action was refused; None when it was done.
enum class CommandReason : int {
  None = 0,
  OutOfRange,  // a number outside its table
  NotDefined,  // the configuration does not describe it
  Reserved,    // a movement or a route holds it
  Busy,        // already running, or in a state that forbids the action
  Forbidden,   // the configuration or the mode in force forbids it
  NoCards,     // the cards are not there
  Failed,      // tried, and the system could not complete it (a file not written)
};

struct CommandResult {
  CommandReason reason = CommandReason::None;
  std::string text;  // French, for the operator; empty when done

  bool done() const { return reason == CommandReason::None; }
  static CommandResult ok() { return {}; }
  static CommandResult refused(CommandReason why, std::string text) {
    return {why, std::move(text)};
  }
};

// The answer an action gives its caller, unchanged; a refusal is also posted as a `refus` event,
// so that the refusals of every surface (screens, panels, keys, the remote, zir-sim) reach the
// journal. Each action answers through it once, the nested action it hands over to included.
CommandResult answered(System& sys, CommandResult result);

// Done when 0 <= n < count; otherwise "<what> n n'existe pas (0 à count - 1)".
CommandResult command_in_range(int n, int count, const char* what);
// Done when value is 0 or 1; otherwise "<what> vaut 0 ou 1, pas value".
CommandResult command_binary(int value, const char* what);

// One action by name: zir-sim's `command NAME ARG...` runs it with `arg_count` whole numbers.
struct CommandRow {
  const char* name;   // the function's own name (`aig_throw`)
  const char* usage;  // its arguments, for a script error (`N POS`)
  int arg_count;
  CommandResult (*run)(System& sys, std::span<const int> args);
};
