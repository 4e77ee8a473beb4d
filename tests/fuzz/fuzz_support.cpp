// What the fuzz targets share: the layout folder an input is written to, the section text
// around the fuzzed bytes, and the list of registered targets.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_target.h"
#include "runtime/tick.h"

namespace {

// A folder made for the run and removed at its end, with what the inputs left in it.
struct RunFolder {
  std::filesystem::path path;
  RunFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zir-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~RunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::filesystem::path& fuzz_folder() {
  static const RunFolder folder;
  return folder.path;
}

FuzzLayout::FuzzLayout(std::string_view text) : sys(host, fuzz_folder()) {
  std::ofstream(fuzz_folder() / "config.txt", std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  std::filesystem::remove(fuzz_folder() / "config_tco.txt");
}

void tick_unseen(System& sys, int ticks) {
  constexpr int kNoScreen = -1;
  sys.screen.screen_mode = kNoScreen;
  for (int i = 0; i < ticks; ++i) tick(sys);
}

std::string section_text(const char* header, const uint8_t* data, size_t size) {
  std::string text = header;
  text += "\n";
  text.append(reinterpret_cast<const char*>(data), size);
  text += "\n]\n";
  return text;
}

namespace {
std::vector<FuzzTarget>& target_list() {
  static std::vector<FuzzTarget> targets;
  return targets;
}
}  // namespace

bool register_fuzz_target(const char* name, FuzzBody body) {
  target_list().push_back({name, body});
  return true;
}

const std::vector<FuzzTarget>& fuzz_targets() {
  return target_list();
}
