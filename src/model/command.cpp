// The refusals every owner of operator actions shares (a number outside its table, a value that
// is neither 0 nor 1) and the answer that posts every refusal as an event.
#include "model/command.h"

#include "model/event_stream.h"

CommandResult command_in_range(int n, int count, const char* what) {
  if (n >= 0 && n < count) return CommandResult::ok();
  return CommandResult::refused(CommandReason::OutOfRange,
                                std::string(what) + " " + std::to_string(n) +
                                    " n'existe pas (0 à " + std::to_string(count - 1) + ")");
}

CommandResult command_binary(int value, const char* what) {
  if (value == 0 || value == 1) return CommandResult::ok();
  return CommandResult::refused(CommandReason::OutOfRange,
                                std::string(what) + " vaut 0 ou 1, pas " + std::to_string(value));
}

CommandResult answered(System& sys, CommandResult result) {
  if (!result.done()) post_event(sys, EventKind::Refused, -1, -1, result.text);
  return result;
}
