// The refusals of an argument that several owners of operator actions share.
#include "model/command.h"

#include "model/canton_table.h"

CommandResult binary_argument(int value, const char* what) {
  if (value == 0 || value == 1) return CommandResult::ok();
  return CommandResult::refused(CommandReason::OutOfRange,
                                std::string(what) + " vaut 0 ou 1, pas " + std::to_string(value));
}

CommandResult canton_argument(int canton) {
  if (canton_slot(canton) >= 0) return CommandResult::ok();
  return CommandResult::refused(
      CommandReason::OutOfRange,
      "Le canton " + std::to_string(canton) + " n'existe pas (carte × 100 + 0 à 15, cartes 0 à 3)");
}
