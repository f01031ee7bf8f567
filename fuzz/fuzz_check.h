// A broken promise in a fuzz target: stopping the run makes libFuzzer keep the input.
#pragma once

#include <cstdlib>

namespace navo {

inline void Check(bool Condition) {
  if (!Condition) std::abort();
}

}  // namespace navo
