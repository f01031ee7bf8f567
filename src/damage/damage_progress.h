// What a long damage or outflow run reports to the window that started it, on the same
// thread. The engines only call it; the window decides how often it lets events through.
#pragma once

#include <cstdint>
#include <functional>

namespace navo {

// A run that works beside the window's thread: the window calls Step from its own thread
// (Step prepares what comes next and returns false once the run has ended), shows
// Position of Maximum, and calls Cancel when the user asks to stop. Wait blocks briefly
// until there is news, for a window that has no timer of its own.
struct TNavoPolledRun {
  std::function<bool()> Step;
  std::function<int32_t()> Position;
  std::function<void()> Cancel;
  std::function<void()> Wait;
  int32_t Maximum = 0;
};

class TNavoDamageProgress {
 public:
  virtual ~TNavoDamageProgress() = default;
  virtual void SetMaximum(int32_t Value) = 0;
  virtual void Step() = 0;
  // Asked between whole pieces of work: true stops the run there, keeping what was done.
  virtual bool Cancelled() = 0;
  // Steps Run until it ends, showing its position and passing on a request to stop. This
  // form waits with Run.Wait between steps; a window steps it on a timer instead.
  virtual void RunPolled(TNavoPolledRun& Run);
};

}  // namespace navo
