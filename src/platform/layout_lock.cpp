// The layout lock: the lock file opened without following links, taken with flock, our process
// number written in it, and the holder's number read back when another program has it.
#include "platform/layout_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// The holder writes its number just after taking the lock: a process that finds the lock
// taken in between waits this long at most for the number to appear.
constexpr int kHolderReadTries = 50;
constexpr auto kHolderReadPause = std::chrono::milliseconds(10);

// The number the holder wrote, once its line is complete; 0 otherwise.
int parse_holder(const char* text, ssize_t length) {
  int pid = 0;
  for (ssize_t i = 0; i < length; ++i) {
    if (text[i] == '\n') return pid;
    if (text[i] < '0' || text[i] > '9' || pid > 99999999) return 0;
    pid = pid * 10 + (text[i] - '0');
  }
  return 0;
}

}  // namespace

LayoutLock::LayoutLock(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kLayoutLockFile;
  // Never through a symbolic link: the file is truncated, and a link could name any file.
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = path.string() + " : " + std::strerror(errno);
    return;
  }
  struct stat st {};
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = path.string() + " : pas un fichier ordinaire";
    return;
  }
  take();
}

LayoutLock::~LayoutLock() {
  if (fd_ >= 0) close(fd_);
}

void LayoutLock::take() {
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd_, 0) != 0 || pwrite(fd_, pid.data(), pid.size(), 0) < 0)
      error_ = std::string(kLayoutLockFile) + " : " + std::strerror(errno);  // held all the same
    return;
  }
  if (errno != EWOULDBLOCK) {
    error_ = std::string(kLayoutLockFile) + " : " + std::strerror(errno);
    return;
  }
  state_ = State::HeldByOther;
  read_holder();
}

void LayoutLock::read_holder() {
  for (int attempt = 0; attempt < kHolderReadTries && holder_ == 0; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kHolderReadPause);
    char text[16];
    const ssize_t length = pread(fd_, text, sizeof text, 0);
    if (length > 0) holder_ = parse_holder(text, length);
  }
}

std::string layout_taken_text(int holder) {
  if (holder <= 0) return "ZIR est déjà ouvert sur ce réseau.";
  return "ZIR est déjà ouvert sur ce réseau (processus " + std::to_string(holder) + ").";
}
