// The files of a layout folder as the program reads and writes them: a user's file read whole
// only when it is a plain file, a file written whole through a temporary, a damaged file set
// aside. The platform implements it; the Host hands it out.
#pragma once

#include <filesystem>
#include <string>

enum class UserFileRead {
  Ok,          // `bytes` holds the whole file
  Missing,     // no file of that name
  Folder,      // a folder of that name
  NotPlain,    // a pipe, a device, a socket
  Unreadable,  // it exists but cannot be opened or read
};

class UserFiles {
 public:
  virtual ~UserFiles() = default;
  // The whole file (config.txt, config_tco.txt, virtual_layout.txt), only when it is a plain
  // file: a pipe under that name would hold the program in its open for ever and a device such
  // as /dev/zero would never end. `bytes` is empty unless Ok.
  virtual UserFileRead read(const std::filesystem::path& path, std::string& bytes) = 0;
  // Writes `content` to a temporary in the same folder (NAME.tmp- and six letters or digits),
  // flushed to disk and renamed over NAME, so that a crash or a full disk never leaves a
  // half-written file. On failure the old file is untouched, the temporary is gone and `reason`
  // says why.
  virtual bool write_atomically(const std::filesystem::path& path, const std::string& content,
                                std::string& reason) = 0;
  // Renames a damaged file to NAME.bad, NAME.bad2 ... without ever replacing one; returns the
  // name used, or an empty string with `reason` set.
  virtual std::string set_aside(const std::filesystem::path& path, std::string& reason) = 0;
  // Removes the temporaries of writes that a killed process left beside NAME in `folder`. Only
  // plain files with the names a write makes are touched.
  virtual void remove_stale_temporaries(const std::filesystem::path& folder,
                                        const std::string& name) = 0;
};
