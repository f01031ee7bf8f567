#include "ship/view/ship_viewport.h"

#include "ship/ship.h"

namespace navo {

TNavoShipViewport::TNavoShipViewport(TNavoShip& Ship) : FShip(Ship) {
  FView.OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) { FShip.Extents(Min, Max); };
  FView.OnRedraw = [this](TNavoViewport& View) {
    View.AxisFont().Color = FShip.Preferences().FGridFontColor;
    View.SetShowAxisText(false);
    FShip.DrawToViewport(*this);
  };
  FShip.AddViewport(this);
}

TNavoShipViewport::~TNavoShipViewport() { FShip.DeleteViewport(this); }

void TNavoShipViewport::SetWallpaper(const TJPEGImage& Image) {
  TBitmap picture;
  if (JPEGDecoder) picture = JPEGDecoder(Image);
  if (picture.Width() > 0 && picture.Height() > 0)
    FView.SetWallpaper(picture);
  else
    FView.SetWallpaperMode(wmGradient);
}

}  // namespace navo
