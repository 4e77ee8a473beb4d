// zir-sim [--dir DIR] [--cards 0,2 | --real-ports] [--layout] [--events] [SCRIPT]: the whole
// start-up without a window, the script, the shutdown. --help prints the usage with every option
// and command.
#include <cstring>
#include <fstream>
#include <iostream>

#include "platform/layout_lock.h"
#include "tools/sim/sim_cards.h"
#include "tools/sim/sim_runner.h"
#include "tools/tool_options.h"

namespace {

using Option = ToolOption<SimOptions>;

// Entry point of zir-sim. It parses the options and at most one script path, takes the layout lock
// for the chosen directory, and runs the simulation on the script stream, writing to standard
// output. kOptions pairs each option with a setter on SimOptions, and take_option applies them. A
// refused value, an unknown dash argument or a second script path stops with the short usage and
// status 2. The lock lives until main returns, so it is held through the whole run_sim call.
const Option kOptions[] = {
    {"--dir", "DIR", "le dossier du réseau (le dossier courant sinon)",
     [](SimOptions& o, const char* v) {
       // Without --dir, dir keeps the SimOptions default.
       o.dir = v;
       return true;
     }},
    {"--cards", "0,2", "des cartes émulées derrière COM1",
     [](SimOptions& o, const char* v) { return parse_card_list(v, o.cards); }},
    {"--real-ports", "", "les ports série de la machine",
     [](SimOptions& o, const char*) {
       o.real_ports = true;
       return true;
     }},
    {"--layout", "", "le réseau virtuel du dossier (virtual_layout.txt) derrière les cartes",
     [](SimOptions& o, const char*) {
       o.layout = true;
       return true;
     }},
    {"--events", "", "chaque événement du réseau, une ligne EVENT <tic>|<genre>|<texte>",
     [](SimOptions& o, const char*) {
       o.events = true;
       return true;
     }},
};

// Shared by the full --help text and the short error usage.
constexpr const char* kSynopsis =
    "Utilisation : zir-sim [--dir DIR] [--cards 0,2 | --real-ports] [--layout] [--events] "
    "[SCRIPT]\n";

void write_usage(std::ostream& out) {
  out << kSynopsis
      << "Démarre le réseau du dossier sans fenêtre, joue le script (un fichier, ou l'entrée\n"
         "standard sans SCRIPT ou avec -), puis l'arrête comme la fermeture de la fenêtre.\n\n";
  write_options<SimOptions>(out, kOptions);
  out << "\nLes commandes du script, une par ligne (# commence un commentaire) :\n";
  write_script_commands(out);
}

// Status 2 marks a usage error; a taken layout and an unreadable script also exit with 2.
int usage() {
  std::cerr << kSynopsis << "(zir-sim --help : chaque option et chaque commande)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  SimOptions options;
  const char* script_path = nullptr;
  for (int i = 1; i < argc; ++i) {
    // --help stops parsing at once and exits 0, whatever came before it.
    if (is_help_option(argv[i])) {
      write_usage(std::cout);
      return 0;
    }
    const OptionTaken taken = take_option<SimOptions>(kOptions, argc, argv, i, options);
    if (taken == OptionTaken::Yes) continue;
    // A lone "-" is not an option but the script name that means standard input.
    const bool unknown_option = argv[i][0] == '-' && argv[i][1] != '\0';
    // At most one script path is accepted; a second plain argument is a usage error.
    if (taken == OptionTaken::Refused || unknown_option || script_path != nullptr) return usage();
    script_path = argv[i];
  }
  // --layout and --real-ports exclude each other.
  if (options.layout && options.real_ports) return usage();
  // One program per layout, as for the window: held until zir-sim ends.
  const LayoutLock lock(options.dir);
  // A layout locked by another program stops the start. A lock that could not be taken at all only
  // warns, and the run continues unlocked.
  if (lock.state() == LayoutLock::State::HeldByOther) {
    std::cerr << "zir-sim : " << options.dir.string() << " : " << layout_taken_text(lock.holder())
              << '\n';
    return 2;
  }
  if (lock.state() == LayoutLock::State::Unavailable)
    std::cerr << "zir-sim : réseau non verrouillé (" << lock.error() << ")\n";
  // No script path, or "-", reads the script from standard input.
  if (script_path == nullptr || std::strcmp(script_path, "-") == 0)
    return run_sim(options, std::cin, std::cout);
  std::ifstream script(script_path);
  if (!script) {
    std::cerr << "zir-sim: cannot read " << script_path << '\n';
    return 2;
  }
  return run_sim(options, script, std::cout);
}
