/*
 * Keeps one factorial table for the whole program and one random generator per thread; integer
 * draws and the repeatable-sequence guard both work on the calling thread's generator.
 */
#include "geometry/numeric_tables.h"

#include <chrono>

namespace navo {

const std::array<double, kFactorialCount>& FactorialTable() {
  static const std::array<double, kFactorialCount> table = [] {
    std::array<double, kFactorialCount> t{};
    t[0] = 1.0;
    // Each entry builds on the one before: t[3] = 3 * t[2] = 6. Beyond 22! the values are rounded
    // to double.
    for (int32_t k = 1; k < kFactorialCount; ++k) t[k] = k * t[k - 1];
    return t;
  }();
  return table;
}

std::mt19937& KernelRandomGenerator() {
  thread_local std::mt19937 generator(
      static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
  return generator;
}

int32_t RandomInteger(int32_t Range) {
  if (Range < 1) return 0;
  std::uniform_int_distribution<int32_t> distribution(0, Range - 1);
  return distribution(KernelRandomGenerator());
}

TNavoRepeatableRandom::TNavoRepeatableRandom() : FSaved(KernelRandomGenerator()) {
  KernelRandomGenerator().seed(std::mt19937::default_seed);
}

// Must run on the thread that constructed the object, or another thread's generator receives the
// saved state.
TNavoRepeatableRandom::~TNavoRepeatableRandom() { KernelRandomGenerator() = FSaved; }

namespace {
// Start-up: fill the table and seed the generator before main() runs.
[[maybe_unused]] const bool kKernelTablesReady = (FactorialTable(), KernelRandomGenerator(), true);
}  // namespace

}  // namespace navo
