// A dialog as the model's form-placement store sees it: its identity, placement and
// window state, the controls whose sizes the user changes (panels resized by splitters)
// and its viewports' view settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/main_window.h"
#include "platform/ui.h"

namespace navo {

struct TNavoFormBounds {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const TNavoFormBounds&, const TNavoFormBounds&) = default;
};

// The view of a viewport; View 3 is the perspective view, whose angles are kept too.
struct TNavoViewportSettings {
  int32_t View = 0;
  int32_t Mode = 0;
  float Elevation = 0.0f;
  float Angle = 0.0f;
};
inline constexpr int32_t kPerspectiveView = 3;

struct TNavoPlacedComponent {
  std::string Name;
  bool IsViewport = false;
  TNavoFormBounds Bounds;             // controls
  TNavoViewportSettings Viewport;     // viewports
};

// What a viewport widget offers so that a dialog's viewports keep their views.
class TNavoViewportSettingsHost {
 public:
  virtual ~TNavoViewportSettingsHost() = default;
  virtual TNavoViewportSettings ViewportSettings() const = 0;
  virtual void SetViewportSettings(const TNavoViewportSettings& Settings, bool WithAngles) = 0;
};

class TNavoFormPlacement {
 public:
  virtual ~TNavoFormPlacement() = default;
  virtual std::string ClassName() const = 0;
  virtual std::string Name() const = 0;
  virtual TScreenSize Screen() const = 0;
  virtual TNavoFormBounds Bounds() const = 0;
  virtual void SetBounds(const TNavoFormBounds& Bounds) = 0;
  virtual TNavoWindowState WindowState() const = 0;
  virtual void SetWindowState(TNavoWindowState State) = 0;
  // The controls worth remembering, each once: those resized by splitters and every
  // viewport, in component order.
  virtual std::vector<TNavoPlacedComponent> RememberedComponents() const = 0;
  // Every named component in component order (controls and viewports).
  virtual std::vector<TNavoPlacedComponent> AllComponents() const = 0;
  virtual void SetComponentBounds(const std::string& Name, const TNavoFormBounds& Bounds) = 0;
  virtual void SetViewportSettings(const std::string& Name, const TNavoViewportSettings& Settings,
                                   bool WithAngles) = 0;
};

}  // namespace navo
