// zir-sim's launcher: each external action as one line "EXEC N|file|argument...".
#include "tools/sim/sim_exec.h"

#include <ostream>
#include <string>
#include <vector>

#include "platform/exe_launcher.h"
#include "tools/sim/recording_host.h"

// Arguments are split before anything prints; when splitting fails, the hook returns false with
// the splitter's reason and writes no EXEC line at all.
void install_sim_exec(RecordingHost& host, std::ostream& out) {
  host.external = [&out](const ExternalCommand& command, std::string& reason) {
    std::vector<std::string> args;
    if (!split_arguments(command.arguments, args, reason)) return false;
    out << "EXEC " << command.action << '|' << command.file;
    for (const std::string& a : args) out << '|' << a;
    out << '\n';
    return true;
  };
}
