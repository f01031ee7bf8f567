// The mouse modes that place the background picture: dragging its origin, scaling it to
// the model coordinates typed for a clicked picture pixel, and picking its transparent
// colour. The owner enters a mode; a completed click (a drag for the origin) or the
// right button leaves it.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "render/viewport.h"

namespace navo {

namespace {

// The picture scale that puts a picture pixel Distance pixels from the origin at Value
// model units; a distance of 0 keeps Current.
float ScaleFor(float Value, int32_t Distance, float Current) { return Distance == 0 ? Current : Value / Distance; }

}  // namespace

void TNavoViewport::SetBackgroundMode(TNavoViewportBackgroundMode Value) {
  FBackgroundMode = Value;
  switch (Value) {
    case emSetOrigin: FCursorShape = kCursorSetOrigin; break;
    case emSetScale: FCursorShape = kCursorSetScale; break;
    case emSetTransparentColor: FCursorShape = kCursorTransparentColor; break;
    default: FCursorShape = kCursorDefault; break;
  }
}

void TNavoViewport::EndBackgroundMode() {
  SetBackgroundMode(emNormal);
  if (OnChangeBackground) OnChangeBackground(*this);
}

TPoint TNavoViewport::BackgroundPixelDistance(int32_t X, int32_t Y) {
  const TPoint p0 = Project(T3DCoordinate{0, 0, 0});
  const double s = static_cast<double>(Scale()) * Zoom();
  const double sx = s * FBackgroundImage.XScale(), sy = s * FBackgroundImage.YScale();
  const double dx = p0.X - X, dy = p0.Y - Y;
  return {PixelRound(sx == 0 ? dx : dx / sx), PixelRound(sy == 0 ? dy : dy / sy)};
}

bool TNavoViewport::BackgroundMouseDown(TMouseButton Button, int32_t X, int32_t Y) {
  if (FBackgroundMode == emNormal) return false;
  if (Button == mbRight) {
    SetBackgroundMode(emNormal);
    return true;
  }
  if (Button != mbLeft) return false;
  if (FBackgroundMode == emSetOrigin) FBackgroundOrigin = FBackgroundImage.Origin();
  if (FBackgroundMode == emSetScale) AskBackgroundScale(X, Y);
  if (FBackgroundMode == emSetTransparentColor) PickTransparentColor(X, Y);
  return true;
}

// Two fields, one number each: a single "x, y" text cannot be split where the decimal
// separator is itself a comma.
void TNavoViewport::AskBackgroundScale(int32_t X, int32_t Y) {
  const TPoint d = BackgroundPixelDistance(X, Y);
  std::vector<std::string> values(2);
  FormatValueCompact(4, values[0], -static_cast<long double>(FBackgroundImage.XScale()) * d.X);
  FormatValueCompact(4, values[1], static_cast<long double>(FBackgroundImage.YScale()) * d.Y);
  const std::string prompt = GetUserString(196);
  if (!OnAskBackgroundScale || !OnAskBackgroundScale(GetUserString(91), {prompt + " X:", prompt + " Y:"}, values))
    return;
  // Either decimal separator is read, whatever the user's locale.
  for (std::string& value : values) NormalizeDecimalText(value);
  float x = 0, y = 0;
  bool valid = ValidFloat(values[0], x) && ValidFloat(values[1], y);
  if (valid) {
    float xScale = ScaleFor(x, -d.X, FBackgroundImage.XScale());
    float yScale = ScaleFor(y, d.Y, FBackgroundImage.YScale());
    if (FBackgroundImage.SameXYScale()) xScale = yScale = std::abs(d.Y) < std::abs(d.X) ? xScale : yScale;
    // A coordinate on the other side of the origin would turn the picture over. The mode's
    // end reports the new scales, so the click is one undo step.
    valid = FBackgroundImage.SetScalesUnreported(xScale, yScale);
  }
  if (!valid) {
    if (OnBackgroundScaleRefused) OnBackgroundScaleRefused(GetUserString(197) + "!");
    return;
  }
  Repaint();
  EndBackgroundMode();
}

void TNavoViewport::PickTransparentColor(int32_t X, int32_t Y) {
  const TPoint d = BackgroundPixelDistance(X, Y);
  const TPoint origin = FBackgroundImage.Origin();
  const int64_t px = int64_t{origin.X} - d.X, py = int64_t{origin.Y} - d.Y;
  const TBitmap& picture = FBackgroundImage.Bitmap();
  if (px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height()) {
    FBackgroundImage.SetTransparent(true);
    FBackgroundImage.SetTransparentColor(picture.Pixel(static_cast<int32_t>(px), static_cast<int32_t>(py)));
  } else {
    FBackgroundImage.SetTransparent(false);
  }
  Repaint();
  EndBackgroundMode();
}

bool TNavoViewport::BackgroundMouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (FBackgroundMode != emSetOrigin || Shift != TShiftState{ssLeft}) return false;
  const TPoint a = FBackgroundImage.ImageCoordinate(FPreviousPosition.X, FPreviousPosition.Y);
  const TPoint b = FBackgroundImage.ImageCoordinate(X, Y);
  const int64_t dx = int64_t{b.X} - a.X, dy = int64_t{b.Y} - a.Y;
  if (dx == 0 && dy == 0) return true;
  const TPoint origin = FBackgroundImage.Origin();
  FBackgroundImage.SetOrigin(TPoint{PixelRound(double(origin.X) - dx), PixelRound(double(origin.Y) - dy)});
  // Only a component that moved the picture is used up, so slow drags still add up.
  if (dx != 0) FPreviousPosition.X = X;
  if (dy != 0) FPreviousPosition.Y = Y;
  Repaint();
  return true;
}

bool TNavoViewport::BackgroundMouseUp() {
  if (FBackgroundMode != emSetOrigin) return false;
  if (!(FBackgroundImage.Origin() == FBackgroundOrigin)) EndBackgroundMode();
  return true;
}

}  // namespace navo
