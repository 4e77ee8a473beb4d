// Every fuzz target over its seed corpus (seeds/<target>/) and the inputs kept in
// regressions/<target>/, so that a fault fuzzing found and that was mended stays mended; the
// whole-file targets also over every layout of the tree. A target with no seed would replay
// nothing, and a seed folder that names no target would never be read: both fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_target.h"

// A failing replay names its target.
void PrintTo(const FuzzTarget& target, std::ostream* out) {
  *out << target.name;
}

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = ZIR_SOURCE_DIR;
const fs::path kFuzzDir = kSourceDir / "tests" / "fuzz";

std::vector<fs::path> layout_files(const char* name) {
  std::vector<fs::path> files;
  for (const char* dir : {"examples", "tests/scenarios"})
    for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / dir))
      if (entry.path().filename() == name) files.push_back(entry.path());
  return files;
}

std::vector<fs::path> files_below(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The layouts of the tree a whole-file target reads as they are.
std::vector<fs::path> tree_layouts(std::string_view target) {
  if (target == "config" || target == "screens") return layout_files("config.txt");
  if (target == "panels") return layout_files("config_tco.txt");
  if (target == "virtual_layout") return layout_files("virtual_layout.txt");
  return {};
}

bool is_target(std::string_view name) {
  return std::any_of(fuzz_targets().begin(), fuzz_targets().end(),
                     [name](const FuzzTarget& target) { return name == target.name; });
}

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, SurvivesItsSeedsRegressionsAndLayouts) {
  const FuzzTarget& target = GetParam();
  const std::vector<fs::path> seeds = files_below(kFuzzDir / "seeds" / target.name);
  ASSERT_FALSE(seeds.empty()) << "tests/fuzz/seeds/" << target.name << "/ is empty";
  std::vector<fs::path> inputs = seeds;
  for (const auto& dir :
       {files_below(kFuzzDir / "regressions" / target.name), tree_layouts(target.name)})
    inputs.insert(inputs.end(), dir.begin(), dir.end());
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    const std::vector<uint8_t> bytes = bytes_of(input);
    EXPECT_EQ(target.body(bytes.data(), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz_targets()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) {
                           return std::string(info.param.name);
                         });

TEST(FuzzReplayFolders, EveryKeptFolderNamesATarget) {
  for (const char* kind : {"seeds", "regressions"}) {
    if (!fs::is_directory(kFuzzDir / kind)) continue;
    for (const auto& entry : fs::directory_iterator(kFuzzDir / kind))
      EXPECT_TRUE(entry.is_directory() && is_target(entry.path().filename().string()))
          << entry.path() << " is not the folder of a fuzz target";
  }
}

}  // namespace
