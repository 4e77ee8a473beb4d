// A user's file read whole with one open: the kind of file is learned from the open descriptor,
// never from its name, so nothing can swap it in between.
#include "platform/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// What the open descriptor is; Ok for a plain file.
UserFileRead kind_of(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return UserFileRead::Unreadable;
  if (S_ISDIR(status.st_mode)) return UserFileRead::Folder;
  return S_ISREG(status.st_mode) ? UserFileRead::Ok : UserFileRead::NotPlain;
}

}  // namespace

UserFileRead read_user_file(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  // Non-blocking, so that opening a pipe returns at once; a plain file reads the same.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? UserFileRead::Missing : UserFileRead::Unreadable;
  UserFileRead result = kind_of(fd);
  char buffer[65536];
  while (result == UserFileRead::Ok) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) result = UserFileRead::Unreadable;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  if (result != UserFileRead::Ok) bytes.clear();
  return result;
}
