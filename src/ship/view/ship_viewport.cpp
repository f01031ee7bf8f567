#include "ship/view/ship_viewport.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/picture_reader.h"
#include "ship/ship.h"

namespace navo {

TNavoShipViewport::TNavoShipViewport(TNavoShip& Ship) : FShip(Ship) {
  FView.OnRequestExtents = [this](TNavoViewport& View, T3DCoordinate& Min, T3DCoordinate& Max) {
    FShip.Extents(Min, Max);
    // The body plan draws the aft body mirrored: it shows both sides of the centreline.
    if (View.ViewType() == fvBodyplan) {
      const float half = std::max(std::fabs(Min.Y), std::fabs(Max.Y));
      Min.Y = -half;
      Max.Y = half;
    }
  };
  FView.OnRedraw = [this](TNavoViewport& View) {
    View.AxisFont().Color = FShip.Preferences().FGridFontColor;
    View.SetShowAxisText(false);
    FShip.DrawToViewport(*this);
  };
  // The viewport's own gestures come first; clicks, drags and keys go on to the model.
  FView.OnMouseDown = [this](TNavoViewport&, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    bool selected = false;
    FShip.MouseDown(*this, Button, Shift, X, Y, selected);
  };
  FView.OnMouseMove = [this](TNavoViewport&, TShiftState Shift, int32_t X, int32_t Y) {
    FShip.MouseMove(*this, Shift, X, Y);
  };
  FView.OnMouseUp = [this](TNavoViewport&, TMouseButton, TShiftState Shift, int32_t X, int32_t Y) {
    FShip.MouseUp(*this, Shift, X, Y);
  };
  FView.OnSelectWindowEvent = [this](TNavoViewport&, TPoint Start, TPoint End) { FShip.SelectWindow(*this, Start, End); };
  FView.OnKeyUp = [this](TNavoViewport&, uint16_t Key, TShiftState Shift) { FShip.KeyUp(*this, Key, Shift); };
  // While a point is dragged the left drag is the model's, not a zoom band.
  FView.OnAllowPanOrZoomRequest = [this](TNavoViewport&, bool& Allow) {
    if (FShip.CurrentlyMoving()) Allow = false;
  };
  FShip.AddViewport(this);
}

TNavoShipViewport::~TNavoShipViewport() { FShip.DeleteViewport(this); }

void TNavoShipViewport::SetWallpaper(const TJPEGImage& Image) {
  TBitmap picture;
  std::string why;
  if (!Image.Empty() && DecodePicture(Image.Bytes(), "wallpaper", picture, why) && !picture.Empty())
    FView.SetWallpaper(picture);
  else
    FView.SetWallpaperMode(wmGradient);
}

void TNavoShipViewport::ResetBackgroundImage() { FView.BackgroundImage().Clear(); }

void TNavoShipViewport::AssignBackgroundImage(const TBitmap* Picture, const TNavoBackgroundPlacement& P) {
  FView.BackgroundImage().AssignData(Picture, P.View, P.Origin, P.XScale, P.YScale, P.Transparent, P.TransparentColor,
                                     P.NonTransparentColor, P.Alpha, P.Quality, P.Tolerance, false, P.SameXYScale);
}

TNavoBackgroundPlacement TNavoShipViewport::BackgroundPlacement() const {
  const TNavoBackgroundImage& image = FView.BackgroundImage();
  TNavoBackgroundPlacement p;
  p.View = image.ShowInView();
  p.Origin = image.Origin();
  p.XScale = image.XScale();
  p.YScale = image.YScale();
  p.SameXYScale = image.SameXYScale();
  p.Transparent = image.Transparent();
  p.TransparentColor = image.TransparentColor();
  p.NonTransparentColor = image.NonTransparentColor();
  p.Tolerance = image.Tolerance();
  p.Alpha = image.Alpha();
  p.Quality = image.Quality();
  return p;
}

}  // namespace navo
