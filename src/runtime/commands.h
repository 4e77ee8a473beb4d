// Every operator action by name, gathered from the rows of the subsystems that own them.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "model/command.h"

// Every row, owner by owner.
const std::vector<CommandRow>& all_commands();
// The row named `name`, or null.
const CommandRow* find_command(std::string_view name);
