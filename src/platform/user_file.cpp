// A user's file read whole with one open: the kind of file is learned from the open descriptor,
// never from its name, so nothing can swap it in between. Files the program writes go through a
// temporary in the same folder, and a damaged file is set aside under a name no other file has.
#include "platform/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// A write makes NAME + this mark + mkstemp's six letters or digits, then renames it to NAME.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporaryLetters = 6;

// What the open descriptor is; Ok for a plain file.
UserFileRead kind_of(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return UserFileRead::Unreadable;
  if (S_ISDIR(status.st_mode)) return UserFileRead::Folder;
  return S_ISREG(status.st_mode) ? UserFileRead::Ok : UserFileRead::NotPlain;
}

bool write_all(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool is_temporary_of(const std::string& file, const std::string& mark) {
  if (file.size() != mark.size() + kTemporaryLetters || !file.starts_with(mark)) return false;
  return std::all_of(
      file.begin() + static_cast<std::ptrdiff_t>(mark.size()), file.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      });
}

}  // namespace

UserFileRead PosixUserFiles::read(const std::filesystem::path& path, std::string& bytes) {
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

// The temporary keeps the old file's permissions; the folder is flushed after the rename so
// that the rename itself survives a crash.
bool PosixUserFiles::write_atomically(const std::filesystem::path& path, const std::string& content,
                                      std::string& reason) {
  std::string temp =
      path.string() + std::string(kTemporaryMark) + std::string(kTemporaryLetters, 'X');
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, content) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    reason = std::strerror(error);
    return false;
  }
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::string PosixUserFiles::set_aside(const std::filesystem::path& path, std::string& reason) {
  for (int k = 1; k < 1000; ++k) {
    std::filesystem::path target = path;
    target += k == 1 ? ".bad" : ".bad" + std::to_string(k);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
      return target.filename().string();
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {  // a file system without RENAME_NOREPLACE
      if (std::filesystem::exists(target)) continue;
      if (std::rename(path.c_str(), target.c_str()) == 0) return target.filename().string();
    }
    reason = std::strerror(errno);
    return "";
  }
  reason = "trop de fichiers mis de côté";
  return "";
}

void PosixUserFiles::remove_stale_temporaries(const std::filesystem::path& folder,
                                              const std::string& name) {
  const std::string mark = name + std::string(kTemporaryMark);
  std::error_code listing;
  for (std::filesystem::directory_iterator it(folder, listing), end; !listing && it != end;
       it.increment(listing)) {
    std::error_code error;  // a file that cannot be removed stays; the next start tries again
    if (is_temporary_of(it->path().filename().string(), mark) &&
        it->symlink_status(error).type() == std::filesystem::file_type::regular) {
      std::filesystem::remove(it->path(), error);
    }
  }
}
