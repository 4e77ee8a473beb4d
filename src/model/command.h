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

// Refusals of an argument that several owners share: a switch that is neither 0 nor 1 ("<what>
// vaut 0 ou 1, pas N"), a number that names no canton.
CommandResult binary_argument(int value, const char* what);
CommandResult canton_argument(int canton);

// One action by name: zir-sim's `command NAME ARG...` runs it with `arg_count` whole numbers.
struct CommandRow {
  const char* name;   // the function's own name (`aig_throw`)
  const char* usage;  // its arguments, for a script error (`N POS`)
  int arg_count;
  CommandResult (*run)(System& sys, std::span<const int> args);
};
