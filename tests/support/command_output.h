// Runs a shell command and collects what it prints, for tests that let an independent
// program judge our output.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace navo::test {

// Output gets the command's standard output. The result is pclose's status, or nothing
// when the command could not be started.
inline std::optional<int> CommandOutput(const std::string& Command, std::string& Output) {
  Output.clear();
  FILE* pipe = ::popen(Command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) Output.append(chunk, n);
  return ::pclose(pipe);
}

}  // namespace navo::test
