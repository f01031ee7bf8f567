// The viewport's own mouse and keys: zooming to a dragged band, selection bands for the
// owner, panning, turning a perspective view, the wheel, the zoom keys and the read-out
// of the model coordinates under the cursor; everything else goes to the owner.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/colors.h"
#include "platform/number_format.h"
#include "render/viewport.h"

namespace navo {

namespace {

// An angle brought into -180 .. 180 by steps of 360.
float WrapDegrees(float Value) {
  while (Value > 180.0f) Value -= 360.0f;
  while (Value < -180.0f) Value += 360.0f;
  return Value;
}

// Two axes read from one screen get decimals that suit the zoom. A span of 100 has a decimal
// logarithm of 2 and gives 4 - 2 = 2 decimals; a span of 0.01 gives 6. The floor of 1e-6 keeps the
// logarithm finite for a zero span and caps the result at 10, while large spans stop at 0.
int32_t DecimalsForSpan(double Span) {
  return std::max(0, 4 - static_cast<int32_t>(std::nearbyint(std::log(std::max(std::fabs(Span), 1e-6)) / 2.30258)));
}

}  // namespace

void TNavoViewport::RepaintOverlay() {
  if (OnInvalidate) OnInvalidate();
}

// The colour follows the drag in progress. For zooming it contrasts with the background: white has
// a mean of 255, above 127, and gets the dark grey.
TColor TNavoViewport::BandColor() const {
  if (FSelectState == fsZooming) {
    const int32_t mean = (RedOf(FColor) + GreenOf(FColor) + BlueOf(FColor)) / 3;
    return mean > 127 ? RGBColor(80, 80, 80) : RGBColor(175, 175, 175);
  }
  // The drag direction picks the colour, so the user sees which way the band runs; this needs
  // FSelectStart and FSelectEnd in drag order, not sorted.
  if (FSelectState == fsSelecting)
    return FSelectEnd.X < FSelectStart.X ? RGBColor(187, 0, 140) : RGBColor(50, 105, 54);
  return RGBColor(255, 0, 0);
}

// Band and read-out go onto a fresh copy, so FDrawingBuffer stays free of them and a moved band
// leaves no trace of its earlier place.
void TNavoViewport::ComposeWindow() {
  FWindowBuffer = FDrawingBuffer;
  const auto tint = [this](const TRect& R, TColor Color, int32_t Weight) {
    for (int32_t y = std::max(R.Top, 0); y < std::min(R.Bottom, FWindowBuffer.Height()); ++y) {
      for (int32_t x = std::max(R.Left, 0); x < std::min(R.Right, FWindowBuffer.Width()); ++x) {
        const TColor c = FWindowBuffer.Pixel(x, y);
        // The two weights add up to 255 while the divisor is 256, so a mix cannot exceed 255 but
        // loses a little: white over white comes out as 254.
        const auto mix = [Weight](int32_t Band, int32_t Channel) { return (Band * Weight + Channel * (256 - Weight - 1)) / 256; };
        FWindowBuffer.SetPixel(x, y, RGBColor(mix(RedOf(Color), RedOf(c)), mix(GreenOf(Color), GreenOf(c)),
                                              mix(BlueOf(Color), BlueOf(c))));
      }
    }
  };
  auto canvas = CreateBitmapCanvas(FWindowBuffer);
  if (FBandVisible) {
    // The tint comes before the outline, otherwise the black border would be mixed with the band
    // colour.
    tint(FBandRect, BandColor(), 85);
    canvas->Pen.Color = clBlack;
    canvas->Pen.Width = 1;
    canvas->Pen.Style = psSolid;
    canvas->Brush.SetStyle(bsClear);
    canvas->Rectangle(FBandRect.Left, FBandRect.Top, FBandRect.Right, FBandRect.Bottom);
  }
  if (!FCoordinatesText.empty()) {
    const TSize size = canvas->TextExtent(FCoordinatesText);
    // For a text 40 by 12 in a client 300 wide the box runs from 249 to 295 and from 5 to 21. The
    // text starts at 252, which leaves 3 pixels free on both sides.
    const TRect box{FClientWidth - size.cx - 11, 5, FClientWidth - 5, 5 + size.cy + 4};
    tint(box, clWhite, 145);
    canvas->Pen.Color = clGray;
    canvas->Brush.SetStyle(bsClear);
    canvas->Rectangle(box.Left, box.Top, box.Right, box.Bottom);
    canvas->Font.Color = clBlack;
    canvas->TextOut(box.Left + 3, box.Top + 2, FCoordinatesText);
  }
}

// The text stays empty in perspective, with the read-out switched off, or when the handler clears
// show; comparing it with the old text then removes a read-out still on display.
void TNavoViewport::UpdateCursorCoordinates(int32_t X, int32_t Y) {
  std::string text;
  if (FShowCoordinates && ViewType() != fvPerspective) {
    const T2DCoordinate a = ProjectBackTo2D(TPoint{0, 0});
    const T2DCoordinate b = ProjectBackTo2D(TPoint{FClientWidth, FClientHeight});
    const double spanX = b.X - a.X, spanY = b.Y - a.Y;
    // The smaller span sets the decimals for both axes: 200 by 50 units gives 2, from the 50.
    const int32_t decimals = DecimalsForSpan(std::fabs(spanX) < std::fabs(spanY) ? spanX : spanY);
    T2DCoordinate p = ProjectBackTo2D(TPoint{X, Y});
    bool show = true;
    if (OnRequestCursorCoordinates) OnRequestCursorCoordinates(*this, TPoint{X, Y}, p, show);
    if (show) {
      const char* first = ViewType() == fvBodyplan ? "Y=" : "X=";
      const char* second = ViewType() == fvPlan ? ",   Y=" : ",   Z=";
      text = first + FormatFixed(p.X, 15, decimals) + second + FormatFixed(p.Y, 15, decimals);
    }
  }
  // Moves that leave the rounded text unchanged cost no repaint.
  if (text == FCoordinatesText) return;
  FCoordinatesText = text;
  RepaintOverlay();
}

void TNavoViewport::PanelMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnFocusRequest) OnFocusRequest();
  // FSelectStart stays at the press to measure the drag threshold, while FPreviousPosition follows
  // the moves.
  FPreviousPosition = FSelectStart = TPoint{X, Y};
  FSelectState = fsNone;
  FMousePressedInWindow = true;
  // A press taken by the background does not reach the owner, but the drag state above is already
  // set by then.
  if (BackgroundMouseDown(Button, X, Y)) return;
  if (OnMouseDown) OnMouseDown(*this, Button, Shift, X, Y);
  if (Button == mbMiddle && ViewType() == fvPerspective) FCursorShape = kCursorRotate;
}

void TNavoViewport::PanelMouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  UpdateCursorCoordinates(X, Y);
  bool started = false;
  // A drag needs more than 2 pixels in one direction, so a slightly shaky click starts no band.
  // The press must also have come through PanelMouseDown.
  if (FSelectState == fsNone && Shift.Contains(ssLeft) && FMousePressedInWindow && FBackgroundMode != emSetOrigin &&
      (std::abs(X - FSelectStart.X) > 2 || std::abs(Y - FSelectStart.Y) > 2)) {
    if (!Shift.Contains(ssCtrl)) {
      bool allow = true;
      if (OnAllowPanOrZoomRequest) OnAllowPanOrZoomRequest(*this, allow);
      if (allow) FSelectState = fsZooming;
    } else if (OnSelectWindowEvent) {
      FSelectState = fsSelecting;
    }
    if (FSelectState != fsNone) {
      started = true;
      // The band starts at the last position seen before the threshold was passed. Press at 10,
      // move to 12, then to 15: the move to 12 updates FPreviousPosition, so the band starts at
      // 12.
      FSelectStart = FSelectEnd = FPreviousPosition;
      FBandVisible = true;
      FBandRect = {FSelectStart.X, FSelectStart.Y, FSelectStart.X, FSelectStart.Y};
      RepaintOverlay();
    }
  }
  // The move that starts a band still goes on to the background and the owner; later moves end
  // here.
  if (!started && (FSelectState == fsZooming || FSelectState == fsSelecting) && FMousePressedInWindow) {
    FSelectEnd = TPoint{X, Y};
    FBandRect = {std::min(FSelectStart.X, X), std::min(FSelectStart.Y, Y), std::max(FSelectStart.X, X),
                 std::max(FSelectStart.Y, Y)};
    RepaintOverlay();
    return;
  }
  if (BackgroundMouseMove(Shift, X, Y)) return;
  if (Shift.Empty() && FBackgroundMode != emNormal) {
    SetBackgroundMode(FBackgroundMode);  // the mode's cursor again
  } else if (Shift.Contains(ssRight)) {
    bool allow = FSelectState != fsSelecting;
    if (OnAllowPanOrZoomRequest) OnAllowPanOrZoomRequest(*this, allow);
    if (allow) {
      if (X != FPreviousPosition.X || Y != FPreviousPosition.Y) {
        SetPan(TPoint{Pan().X + X - FPreviousPosition.X, Pan().Y + Y - FPreviousPosition.Y});
        FPreviousPosition = TPoint{X, Y};
        // Panning changes which model point lies under the cursor, so the read-out is worked out
        // again.
        UpdateCursorCoordinates(X, Y);
      }
      // Leaving fsNone also keeps a band from starting until the buttons are handled again.
      FSelectState = fsPanning;
    }
  } else if (Shift.Contains(ssMiddle) && ViewType() == fvPerspective) {
    // Four pixels turn the view by one degree: 40 pixels from 175 give 185, wrapped to -175.
    const float angle = WrapDegrees(Angle() + (X - FPreviousPosition.X) / 4.0f);
    const float elevation = WrapDegrees(Elevation() + (Y - FPreviousPosition.Y) / 4.0f);
    FCamera.FAngle = angle;
    FCamera.FElevation = elevation;
    FCamera.CacheAngles();
    UpdateScrollbars(false);
    InitializeViewport(FCamera.FMin3D, FCamera.FMax3D);
  }
  FPreviousPosition = TPoint{X, Y};
  if (OnMouseMove) {
    OnMouseMove(*this, Shift, X, Y);
    UpdateCursorCoordinates(X, Y);
  }
}

void TNavoViewport::PanelMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnFocusRequest) OnFocusRequest();
  if (FSelectState == fsZooming || FSelectState == fsSelecting) {
    FSelectEnd = TPoint{X, Y};
    // The band is hidden before any handler runs, so a repaint from inside one does not show it.
    FBandVisible = false;
    RepaintOverlay();
    if (FSelectState == fsZooming) {
      // Both sides must exceed 3 pixels; this also keeps the divisors in ZoomWindow away from
      // zero.
      if (std::abs(FSelectEnd.X - FSelectStart.X) > 3 && std::abs(FSelectEnd.Y - FSelectStart.Y) > 3) ZoomWindow();
    } else if (OnSelectWindowEvent) {
      OnSelectWindowEvent(*this, FSelectStart, FSelectEnd);
    }
  }
  if (!BackgroundMouseUp()) {
    if (OnMouseUp) OnMouseUp(*this, Button, Shift, X, Y);
    FCursorShape = kCursorDefault;
  }
  // The state is cleared last, so the handlers above still run with the state of the drag.
  FSelectState = fsNone;
  FMousePressedInWindow = false;
}

void TNavoViewport::ZoomWindow() {
  const float s = Zoom() * Scale();
  const auto unscaled = [&](const TPoint& P) {
    if (s < 1e-6f) return T2DCoordinate{};
    return T2DCoordinate{(P.X - Pan().X - Screencenter().X) / s, (P.Y - Pan().Y - Screencenter().Y) / -s};
  };
  // The corners must be converted before SetZoom, because the conversion uses the zoom and pan the
  // band was drawn under.
  const T2DCoordinate a = unscaled(FSelectStart), b = unscaled(FSelectEnd);
  const double width = std::abs(FSelectEnd.X - FSelectStart.X), height = std::abs(FSelectEnd.Y - FSelectStart.Y);
  // The smaller ratio keeps the whole band in sight: 200 by 100 in a client of 800 by 600 gives
  // min(6, 4) = 4.
  double f = std::min(FClientHeight / height, FClientWidth / width);
  if (MaxZoom() < Zoom() * f) f = MaxZoom() / Zoom();
  if (!FCamera.SetZoom(static_cast<float>(Zoom() * f))) return;
  const double z = static_cast<double>(Zoom()) * Scale();
  // With the new zoom, this pan puts the band's middle at the middle of the client area. The Y
  // term is added because screen Y grows downwards.
  FCamera.FPan = TPoint{FClientWidth / 2 - static_cast<int32_t>(std::nearbyint(z * (a.X + b.X) / 2)) - Screencenter().X,
                        FClientHeight / 2 + static_cast<int32_t>(std::nearbyint(z * (a.Y + b.Y) / 2)) - Screencenter().Y};
  Repaint();
}

bool TNavoViewport::PanelMouseWheel(TShiftState, int32_t WheelDelta, int32_t X, int32_t Y, bool HasFocus) {
  if (!HasFocus || X < 0 || Y < 0 || X >= FClientWidth || Y >= FClientHeight) return false;
  if (FSelectState == fsZooming || FSelectState == fsSelecting || WheelDelta == 0) return false;
  const TPoint pan = Pan();
  if (WheelDelta < 0) {
    FCamera.SetZoom(Zoom() / 1.1f);
    // Scaling the pan with the zoom holds the model point at Screencenter() in place.
    FCamera.FPan = TPoint{static_cast<int32_t>(std::nearbyint(pan.X / 1.1)), static_cast<int32_t>(std::nearbyint(pan.Y / 1.1))};
  } else {
    float f = 1.1f;
    // Near the limit the step shrinks to what is left, and the pan below uses the same shortened
    // factor.
    if (Zoom() * 1.1f > MaxZoom()) f = MaxZoom() / Zoom();
    FCamera.SetZoom(Zoom() * f);
    FCamera.FPan = TPoint{static_cast<int32_t>(std::nearbyint(pan.X * f)), static_cast<int32_t>(std::nearbyint(pan.Y * f))};
  }
  Repaint();
  return true;
}

void TNavoViewport::PanelKeyPress(char Key) {
  if (Key == 1) ZoomExtents();
  if (Key == 9) ZoomIn();
  if (Key == 15) ZoomOut();
}

void TNavoViewport::PanelKeyUp(uint16_t Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(*this, Key, Shift);
}

void TNavoViewport::PanelDoubleClick(int32_t X, int32_t Y) {
  if (OnDblClick) OnDblClick(*this, X, Y);
}

void TNavoViewport::PanelMouseEnter() {
  if (OnMouseEnter) OnMouseEnter(*this);
}

void TNavoViewport::PanelMouseLeave() {
  FCursorShape = kCursorDefault;
  if (!FCoordinatesText.empty()) {
    FCoordinatesText.clear();
    RepaintOverlay();
  }
  if (OnMouseLeave) OnMouseLeave(*this);
}

}  // namespace navo
