// Runs a step in a child process with a time limit, for steps that could block for ever when
// the code under test is wrong (a read that never returns, a send that waits for room): the
// test then fails instead of hanging.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

// The exit status of `step()` run in a child, or -1 when it had not ended after `limit_ms` (it is
// then killed).
template <typename Step>
int status_within(int limit_ms, Step step) {
  const pid_t child = fork();
  if (child == 0) _exit(step());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
