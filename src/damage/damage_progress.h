// What a long damage or outflow run reports to the window that started it, on the same
// thread. The engines only call it; the window decides how often it lets events through.
#pragma once

#include <cstdint>

namespace navo {

class TNavoDamageProgress {
 public:
  virtual ~TNavoDamageProgress() = default;
  virtual void SetMaximum(int32_t Value) = 0;
  virtual void Step() = 0;
  // Asked between whole pieces of work: true stops the run there, keeping what was done.
  virtual bool Cancelled() = 0;
};

}  // namespace navo
