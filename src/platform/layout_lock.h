// One program per layout: the window and zir-sim hold an exclusive lock on the file .zir.lock
// of the layout folder for their whole run, with their process number written in it. The
// kernel releases the lock when the process ends, however it ends, so a crash never leaves a
// stale lock; the descriptor is closed on exec, so a program started by ZIR never inherits it.
#pragma once

#include <filesystem>
#include <string>

constexpr const char* kLayoutLockFile = ".zir.lock";

class LayoutLock {
 public:
  enum class State {
    Held,         // this process holds the layout
    HeldByOther,  // another process does: holder() says which
    Unavailable,  // no lock can be taken here (a read-only folder...): error() says why
  };

  explicit LayoutLock(const std::filesystem::path& folder);
  ~LayoutLock();
  LayoutLock(const LayoutLock&) = delete;
  LayoutLock& operator=(const LayoutLock&) = delete;

  State state() const { return state_; }
  // The process number the holder wrote, or 0 when it could not be read.
  int holder() const { return holder_; }
  const std::string& error() const { return error_; }

 private:
  void take();
  void read_holder();

  int fd_ = -1;
  State state_ = State::Unavailable;
  int holder_ = 0;
  std::string error_;
};

// "ZIR est déjà ouvert sur ce réseau (processus N)."
std::string layout_taken_text(int holder);
