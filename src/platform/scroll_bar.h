// A scroll bar some other object drives and listens to, such as the two bars beside a
// perspective view that show and set its camera angle and elevation. The object that
// binds a bar does not own it.
#pragma once

#include <cstdint>
#include <functional>

namespace navo {

class TScrollBar {
 public:
  virtual ~TScrollBar() = default;
  virtual int32_t Position() const = 0;
  // Moving the bar in code does not fire OnChange; only the user's moves do.
  virtual void SetPosition(int32_t Value) = 0;
  virtual void SetRange(int32_t Min, int32_t Max) = 0;
  virtual void SetVisible(bool Value) = 0;
  // The user moved the bar (empty: nobody listens).
  std::function<void()> OnChange;
};

}  // namespace navo
