// How much a piece of code raises the process's peak resident memory: the kernel's peak
// (VmHWM) is reset to the current size through /proc/self/clear_refs, the code runs, and
// the new peak is compared with the size before. Memory, not time: hostile input must not
// make a reader allocate what its header claims.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

namespace navo::test {

// The value of a "Name:  1234 kB" line of /proc/self/status, in bytes; -1 when missing.
inline int64_t ProcStatusBytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name + ":", 0) != 0) continue;
    return std::stoll(line.substr(name.size() + 1)) * 1024;
  }
  return -1;
}

// Bytes by which run raised the peak resident memory, or -1 when the peak cannot be reset
// here. Exceptions of run propagate.
inline int64_t PeakMemoryGrowth(const std::function<void()>& run) {
  {
    std::ofstream clear("/proc/self/clear_refs");
    if (!(clear << "5" << std::flush)) return -1;
  }
  const int64_t before = ProcStatusBytes("VmRSS");
  if (before < 0) return -1;
  run();
  const int64_t peak = ProcStatusBytes("VmHWM");
  return peak < 0 ? -1 : peak - before;
}

inline constexpr int64_t kMiB = 1 << 20;

}  // namespace navo::test
