// Runs a check as a user without special file permissions. Root may write into any
// folder, so a test of a read-only folder runs its check in a child process that has
// given up root's privileges (as "nobody"); other users run it in place.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace navo::test {

constexpr int kCannotDropPrivileges = 125;

// The check's result (0 for success, small positive codes for failures), or
// kCannotDropPrivileges when root's privileges could not be given up. The check must not
// use gtest assertions: it may run in a child process.
inline int RunUnprivileged(const std::function<int()>& check) {
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  if (child < 0) return kCannotDropPrivileges;
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(kCannotDropPrivileges);
    _exit(check());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return kCannotDropPrivileges;
  return WEXITSTATUS(status);
}

}  // namespace navo::test
