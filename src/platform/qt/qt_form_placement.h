// A Qt dialog seen through the form-placement interface: its geometry and state, the
// panels its splitters divide, and its viewports (widgets that offer their settings).
#pragma once

#include <QWidget>
#include <optional>

#include "platform/form_placement.h"

namespace navo {

class TQtFormPlacement : public TNavoFormPlacement {
 public:
  // Screen: the screen size to measure against; the form's own screen when not given.
  explicit TQtFormPlacement(QWidget* Form, std::optional<TScreenSize> Screen = std::nullopt)
      : FForm(Form), FScreen(Screen) {}

  std::string ClassName() const override;
  std::string Name() const override;
  TScreenSize Screen() const override;
  TNavoFormBounds Bounds() const override;
  void SetBounds(const TNavoFormBounds& Bounds) override;
  TNavoWindowState WindowState() const override;
  void SetWindowState(TNavoWindowState State) override;
  std::vector<TNavoPlacedComponent> RememberedComponents() const override;
  std::vector<TNavoPlacedComponent> AllComponents() const override;
  void SetComponentBounds(const std::string& Name, const TNavoFormBounds& Bounds) override;
  void SetViewportSettings(const std::string& Name, const TNavoViewportSettings& Settings, bool WithAngles) override;

 private:
  TNavoPlacedComponent Describe(QWidget* Widget) const;

  QWidget* FForm;
  std::optional<TScreenSize> FScreen;
};

}  // namespace navo
