// What a long damage or outflow run reports to the window that started it, on the same
// thread. The engines only call it; the window decides how often it lets events through.
#pragma once

#include <cstdint>
#include <functional>

namespace navo {

class TNavoDamageProgress {
 public:
  virtual ~TNavoDamageProgress() = default;
  virtual void SetMaximum(int32_t Value) = 0;
  virtual void Step() = 0;
  // Asked between whole pieces of work: true stops the run there, keeping what was done.
  virtual bool Cancelled() = 0;
};

// A run that works beside the window's thread: the window calls Step on a timer of its
// own thread (Step prepares what comes next and returns false once the run has ended),
// shows Position of Maximum, and calls Cancel when the user asks to stop. Without a
// window the caller steps it in a loop, waiting through Wait (milliseconds) in between.
struct TNavoPolledRun {
  std::function<bool()> Step;
  std::function<void(int32_t)> Wait;
  std::function<int32_t()> Position;
  std::function<void()> Cancel;
  int32_t Maximum = 0;
};

}  // namespace navo
