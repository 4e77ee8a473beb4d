// Parsing zir's command line, and its usage and version texts.
#include "app/command_line.h"

#include <filesystem>
#include <string_view>

#include "core/version.h"

namespace {

// Relative to the install prefix when the guide is found, and shown as it stands in the fallback
// text otherwise.
constexpr const char* kGuide = "share/doc/zir/guide.md";

// The installed guide beside the bin folder this program runs from; otherwise said in words.
std::string guide_location() {
  std::error_code error;
  // On Linux this link names the running binary; the error_code overloads report failure instead
  // of throwing. Two parent_path steps go from the binary to the prefix: /usr/bin/zir gives /usr,
  // so the guide is /usr/share/doc/zir/guide.md.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path guide = program.parent_path().parent_path() / kGuide;
    if (std::filesystem::is_regular_file(guide, error)) return guide.string();
  }
  // Reached when the link can't be read or no regular file is there.
  return std::string(kGuide) + " du dossier où ZIR est installé";
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv) {
  CommandLine line;
  // Help and version end the parse at once, wherever they stand: with `zir DIR --help` the answer
  // is Help, and arguments after the flag are never checked.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (arg == "--choose-folder") {
      line.choose_folder = true;
    } else if (arg == "--events") {
      line.events = true;
    } else if (arg.starts_with("-") || !line.folder.empty()) {
      line.action = CommandLine::Action::Error;
      line.error = "argument inattendu : " + std::string(arg);
      return line;
    } else {
      line.folder = arg;
    }
  }
  return line;
}

std::string usage_text() {
  // guide_location runs at each call, so the path reflects where the program runs from now.
  return "Utilisation : zir [DOSSIER]\n"
         "Commande un réseau de trains miniatures décrit par le fichier config.txt du dossier\n"
         "DOSSIER (le dossier courant s'il n'est pas donné).\n\n"
         "  --choose-folder  sans config.txt dans le dossier courant, demander le dossier du\n"
         "                   réseau (le menu du bureau lance ZIR ainsi) ; le choix est retenu\n"
         "  --events         écrire chaque événement du réseau sur la sortie standard, une\n"
         "                   ligne EVENT <tic>|<genre>|<texte> chacun\n"
         "  --help           afficher cette aide\n"
         "  --version        afficher la version\n\n"
         "Le guide de l'utilisateur, en français : " +
         guide_location() + "\n";
}

std::string version_text() {
  // Literal concatenation, so ZIR_VERSION must expand to a string literal.
  return "ZIR " ZIR_VERSION "\n";
}
