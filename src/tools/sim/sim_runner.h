// zir-sim's script interpreter: start-up in a directory, the commands of a script, shutdown.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

struct SimOptions {
  std::filesystem::path dir = ".";
  std::vector<int> cards;   // emulated cards behind COM1
  bool real_ports = false;  // the machine's COM ports instead of none
  bool layout = false;      // the virtual layout of `dir` behind the emulated cards
  bool events = false;      // each event of the layout printed as an EVENT line
};

// Each script command with its arguments and meaning, then every operator action's name and
// arguments: the usage text's part that the interpreter's own tables give.
void write_script_commands(std::ostream& out);

// Returns the exit status: 0, 1 after a failed expect or a fatal configuration error, 2 after a
// script error. The shutdown runs in every case once start-up is through.
int run_sim(const SimOptions& options, std::istream& script, std::ostream& out);
