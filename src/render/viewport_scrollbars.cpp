// The two scroll bars beside a view: the horizontal one is the camera's angle, the
// vertical one its elevation. They move with the camera and turn it when the user moves
// them; only a perspective view shows them.
#include <cmath>

#include "render/viewport.h"

namespace navo {

namespace {

constexpr int32_t kBarMin = -180, kBarMax = 180;

int32_t BarPosition(float Degrees) { return static_cast<int32_t>(std::lrint(Degrees)); }

}  // namespace

void TNavoViewport::BindScrollbar(TScrollBar*& Field, TScrollBar* Bar, float Degrees, void (TNavoViewport::*Change)()) {
  if (Field != nullptr) Field->OnChange = {};
  Field = Bar;
  if (Bar == nullptr) return;
  Bar->OnChange = [this, Change] { (this->*Change)(); };
  Bar->SetRange(kBarMin, kBarMax);
  Bar->SetPosition(BarPosition(Degrees));
  Bar->SetVisible(ViewType() == fvPerspective);
}

void TNavoViewport::SetHorScrollbar(TScrollBar* Bar) {
  BindScrollbar(FHorScrollbar, Bar, Angle(), &TNavoViewport::HorScrollbarChange);
}

void TNavoViewport::SetVertScrollbar(TScrollBar* Bar) {
  BindScrollbar(FVertScrollbar, Bar, Elevation(), &TNavoViewport::VertScrollbarChange);
}

void TNavoViewport::UpdateScrollbars(bool ShowOrHide) {
  const auto update = [&](TScrollBar* Bar, float Degrees) {
    if (Bar == nullptr) return;
    if (Bar->Position() != BarPosition(Degrees)) Bar->SetPosition(BarPosition(Degrees));
    if (ShowOrHide) Bar->SetVisible(ViewType() == fvPerspective);
  };
  update(FHorScrollbar, Angle());
  update(FVertScrollbar, Elevation());
}

void TNavoViewport::HorScrollbarChange() {
  if (FHorScrollbar != nullptr && FHorScrollbar->Position() != BarPosition(Angle()))
    SetAngle(static_cast<float>(FHorScrollbar->Position()));
}

void TNavoViewport::VertScrollbarChange() {
  if (FVertScrollbar != nullptr && FVertScrollbar->Position() != BarPosition(Elevation()))
    SetElevation(static_cast<float>(FVertScrollbar->Position()));
}

}  // namespace navo
