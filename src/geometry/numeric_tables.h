// Tables and the random-number generator of the kernel: the factorials 0! .. 50! for
// binomial coefficients, and the generator that random colours draw from.
//
// The table is a function-local static, filled on first use in a thread-safe way. The
// generator is one per thread, so colours drawn on a calculation's worker never race the
// GUI thread's, and a file read repeats its colours on whichever thread it runs. The
// translation unit touches both while the program's static objects are initialised, so
// a program that links the kernel has them ready (for its main thread) before main() runs.
#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace navo {

inline constexpr int32_t kFactorialCount = 51;

// Entry k holds k! in double precision, k = 0 .. 50.
const std::array<double, kFactorialCount>& FactorialTable();

// The calling thread's generator, seeded from the clock when the thread first asks.
std::mt19937& KernelRandomGenerator();
// A random integer 0 .. Range − 1 from the calling thread's generator; 0 when Range < 1.
int32_t RandomInteger(int32_t Range);

// While it lives, the calling thread's generator runs a fixed sequence, and afterwards it
// goes on where it was: what a reader makes up (the colour of a group it has to add) then
// comes out the same each time the same file is read.
class TNavoRepeatableRandom {
 public:
  TNavoRepeatableRandom();
  ~TNavoRepeatableRandom();
  TNavoRepeatableRandom(const TNavoRepeatableRandom&) = delete;
  TNavoRepeatableRandom& operator=(const TNavoRepeatableRandom&) = delete;

 private:
  std::mt19937 FSaved;
};

}  // namespace navo
