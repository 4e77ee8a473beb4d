// The layout lock: one holder that names itself, a killed holder leaving no lock, no lock kept
// by a program ZIR started, and no lock through a link or on a folder.
#include "platform/layout_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "support/temp_dir.h"

namespace {

// The holder writes its process id and a newline into the lock file. A second lock in the same
// process is turned away and reads that id as the holder.
TEST(LayoutLock, TheFirstHoldsAndNamesItselfTheNextIsTurnedAway) {
  TempDir dir;
  auto first = std::make_unique<LayoutLock>(dir.path());
  ASSERT_EQ(first->state(), LayoutLock::State::Held) << first->error();
  EXPECT_EQ(dir.read(kLayoutLockFile), std::to_string(getpid()) + "\n");

  LayoutLock second(dir.path());
  EXPECT_EQ(second.state(), LayoutLock::State::HeldByOther);
  EXPECT_EQ(second.holder(), getpid());
  EXPECT_EQ(layout_taken_text(second.holder()),
            "ZIR est déjà ouvert sur ce réseau (processus " + std::to_string(getpid()) + ").");

  // Destroying the first releases the lock, so a third can take it.
  first.reset();
  LayoutLock third(dir.path());
  EXPECT_EQ(third.state(), LayoutLock::State::Held) << "released when its holder lets it go";
}

TEST(LayoutLock, AKilledHolderLeavesNoLockBehind) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  // The child holds the lock, reports y or n through the pipe, then waits in pause until it is
  // killed.
  if (holder == 0) {
    LayoutLock lock(dir.path());
    const char held = lock.state() == LayoutLock::State::Held ? 'y' : 'n';
    if (write(ready[1], &held, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  // Closing the parent's write end makes read return 0 rather than block if the child ends without
  // writing.
  close(ready[1]);
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);
  ASSERT_EQ(held, 'y');
  {
    LayoutLock taken(dir.path());
    EXPECT_EQ(taken.state(), LayoutLock::State::HeldByOther);
    EXPECT_EQ(taken.holder(), holder);
  }
  // SIGKILL runs no destructor, yet the next lock is Held: a dead holder's lock does not linger.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  LayoutLock after(dir.path());
  EXPECT_EQ(after.state(), LayoutLock::State::Held) << after.error();
}

TEST(LayoutLock, AProgramStartedMeanwhileDoesNotKeepTheLock) {
  TempDir dir;
  auto lock = std::make_unique<LayoutLock>(dir.path());
  ASSERT_EQ(lock->state(), LayoutLock::State::Held);
  pid_t child = 0;
  char sleep_path[] = "/bin/sleep";
  char seconds[] = "5";
  char* argv[] = {sleep_path, seconds, nullptr};
  // The spawned program outlives the lock's holder. The next lock being Held shows the program
  // kept no hold on the lock.
  ASSERT_EQ(posix_spawn(&child, sleep_path, nullptr, nullptr, argv, environ), 0);
  lock.reset();  // ZIR ends while the program it started runs on
  LayoutLock next(dir.path());
  EXPECT_EQ(next.state(), LayoutLock::State::Held);
  // The sleep is killed and reaped so that it does not outlive the test.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

TEST(LayoutLock, NeverThroughALinkNorOnSomethingElseThanAFile) {
  TempDir dir;
  dir.write("config.txt", "#general\n");
  // The lock file's name is a link to config.txt: the lock refuses it, gives an error, and writes
  // nothing through the link.
  std::filesystem::create_symlink(dir.path() / "config.txt", dir.path() / kLayoutLockFile);
  LayoutLock linked(dir.path());
  EXPECT_EQ(linked.state(), LayoutLock::State::Unavailable);
  EXPECT_FALSE(linked.error().empty());
  EXPECT_EQ(dir.read("config.txt"), "#general\n");

  TempDir other;
  std::filesystem::create_directory(other.path() / kLayoutLockFile);
  LayoutLock folder(other.path());
  EXPECT_EQ(folder.state(), LayoutLock::State::Unavailable);
}

}  // namespace
