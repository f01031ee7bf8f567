// Runs a check that might hang (on a FIFO, say) in a child process that is killed after
// a time limit, so that a hang fails the test instead of stalling the suite.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace navo::test {

constexpr int kTimedOut = 124;
constexpr int kCannotFork = 126;

// The check's result (0 for success, small positive codes for failures), kTimedOut when
// it did not finish within seconds, or kCannotFork. The check must not use gtest
// assertions: it runs in a child process.
inline int RunWithTimeLimit(unsigned seconds, const std::function<int()>& check) {
  const pid_t child = fork();
  if (child < 0) return kCannotFork;
  if (child == 0) {
    alarm(seconds);
    _exit(check());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return kCannotFork;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return kTimedOut;
  return WIFEXITED(status) ? WEXITSTATUS(status) : kCannotFork;
}

}  // namespace navo::test
