// zir-remote [--dir DIR] CODE...: sends each code (0..65535) as one datagram to the
// remote-control socket of the ZIR window open on the layout in DIR (the current folder when
// not given). The window takes one code per tick, in order.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/remote_socket.h"

namespace {

int usage() {
  std::fprintf(stderr, "Utilisation : zir-remote [--dir DOSSIER] CODE...   (codes 0..65535)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder = ".";
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--dir") == 0) {
    folder = argv[2];
    first = 3;
  }
  if (first >= argc) return usage();
  for (int i = first; i < argc; ++i) {
    int code = 0;
    if (!parse_remote_code(argv[i], code)) {
      std::fprintf(stderr, "zir-remote : '%s' n'est pas un code 0..65535\n", argv[i]);
      return usage();
    }
  }
  const std::string layout = folder.string();
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "zir-remote : le dossier '%s' n'existe pas\n", layout.c_str());
    return 1;
  }
  const std::string path = remote_socket_path(folder);
  if (path.empty()) {
    std::fprintf(stderr, "zir-remote : ni XDG_RUNTIME_DIR ni HOME ne sont définis\n");
    return 1;
  }
  if (!std::filesystem::exists(path)) {
    std::fprintf(stderr, "zir-remote : ZIR n'est pas ouvert sur le réseau '%s'\n", layout.c_str());
    return 1;
  }
  for (int i = first; i < argc; ++i) {
    int code = 0;
    parse_remote_code(argv[i], code);
    std::string error;
    if (!send_remote_code(path, code, error)) {
      std::fprintf(stderr, "zir-remote : %s : %s\n", path.c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}
