/*
 * Turns a form's pixel positions into fractions of the screen and back, so a stored layout scales
 * with the screen it is restored on. StoreForm replaces the lists and values kept before;
 * RestoreForm writes them back, matching viewports and panels by name. Both must use the same
 * screen dimension for a value, also for panels, which are measured against the screen and not the
 * form.
 */
#include "model/form_storage.h"

#include <cmath>

namespace navo {

namespace {

// A screen size of zero or less gives 0 instead of a division by zero. 480 of 1920 gives 0.25,
// which Pixels turns into 640 on a screen 2560 wide.
float Fraction(int32_t Value, int32_t Whole) { return Whole > 0 ? static_cast<float>(Value) / Whole : 0.0f; }

int32_t Pixels(float Fraction, int32_t Whole) {
  const long double v = std::nearbyint(static_cast<long double>(Fraction) * Whole);
  // Negated so that NaN, which fails the comparison, also ends as 0; casting it to int32_t would
  // be undefined.
  if (!(std::fabs(v) < 1e9L)) return 0;
  return static_cast<int32_t>(v);
}

}  // namespace

void TNavoFormStorage::Clear() {
  FFormClass.clear();
  FFormName.clear();
  FViewports.clear();
  FComps.clear();
}

void TNavoFormStorage::StoreForm(const TNavoFormPlacement& Form) {
  const TScreenSize screen = Form.Screen();
  const TNavoFormBounds bounds = Form.Bounds();
  FFormClass = Form.ClassName();
  FFormName = Form.Name();
  FTop = Fraction(bounds.Top, screen.Height);
  FLeft = Fraction(bounds.Left, screen.Width);
  FWidth = Fraction(bounds.Width, screen.Width);
  FHeight = Fraction(bounds.Height, screen.Height);
  FState = Form.WindowState();
  FViewports.clear();
  FComps.clear();
  for (const TNavoPlacedComponent& c : Form.RememberedComponents()) {
    if (c.IsViewport) {
      FViewports.push_back({c.Name, c.Viewport.View, c.Viewport.Mode, c.Viewport.Elevation, c.Viewport.Angle});
    } else {
      FComps.push_back({c.Name, Fraction(c.Bounds.Width, screen.Width), Fraction(c.Bounds.Height, screen.Height),
                        Fraction(c.Bounds.Left, screen.Width), Fraction(c.Bounds.Top, screen.Height)});
    }
  }
}

void TNavoFormStorage::RestoreForm(TNavoFormPlacement& Form) const {
  const TScreenSize screen = Form.Screen();
  if (Form.WindowState() != FState) Form.SetWindowState(FState);
  Form.SetBounds({Pixels(FLeft, screen.Width), Pixels(FTop, screen.Height), Pixels(FWidth, screen.Width),
                  Pixels(FHeight, screen.Height)});
  // The form's own components lead the search: one without a stored entry of its name keeps its
  // present place.
  for (const TNavoPlacedComponent& c : Form.AllComponents()) {
    if (c.IsViewport) {
      for (const TNavoViewportStorage& v : FViewports) {
        if (v.Name != c.Name) continue;
        Form.SetViewportSettings(c.Name, {v.View, v.Mode, v.Elevation, v.Angle}, v.View == kPerspectiveView);
        break;
      }
    } else {
      for (const TNavoCompStorage& s : FComps) {
        if (s.Name != c.Name) continue;
        Form.SetComponentBounds(c.Name, {Pixels(s.L, screen.Width), Pixels(s.T, screen.Height),
                                         Pixels(s.W, screen.Width), Pixels(s.H, screen.Height)});
        break;
      }
    }
  }
}

}  // namespace navo
