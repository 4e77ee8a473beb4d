// Reading a file the user writes (config.txt, config_tco.txt, virtual_layout.txt): whole, and
// only when it is a plain file, since a pipe under that name would hold the program in its open
// for ever and a device such as /dev/zero would never end.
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

UserFileRead read_user_file(const std::filesystem::path& path, std::string& bytes);
