// The layout folder's files on Linux: read through one open descriptor, written through a
// temporary renamed over the old file, set aside with a rename that never replaces.
#pragma once

#include <filesystem>
#include <string>

#include "core/user_files.h"

class PosixUserFiles final : public UserFiles {
 public:
  UserFileRead read(const std::filesystem::path& path, std::string& bytes) override;
  bool write_atomically(const std::filesystem::path& path, const std::string& content,
                        std::string& reason) override;
  std::string set_aside(const std::filesystem::path& path, std::string& reason) override;
  void remove_stale_temporaries(const std::filesystem::path& folder,
                                const std::string& name) override;
};
