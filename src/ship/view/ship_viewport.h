// A viewport that shows one ship model: it asks the model for its box and lets the model
// draw itself on every paint, and answers what the model asks of the views registered
// with it. The viewport is Qt-free; a panel widget shows its picture.
#pragma once

#include "model/model_viewport.h"
#include "render/viewport.h"

namespace navo {

class TNavoShip;

class TNavoShipViewport : public TNavoModelViewport {
 public:
  // Registers with Ship, which must outlive the viewport; the destructor unregisters.
  explicit TNavoShipViewport(TNavoShip& Ship);
  ~TNavoShipViewport() override;
  TNavoShipViewport(const TNavoShipViewport&) = delete;
  TNavoShipViewport& operator=(const TNavoShipViewport&) = delete;

  TNavoViewport& View() { return FView; }
  TNavoShip& Ship() { return FShip; }

  float Zoom() const override { return FView.Zoom(); }
  float PanX() const override { return static_cast<float>(FView.Pan().X); }
  float PanY() const override { return static_cast<float>(FView.Pan().Y); }
  void ZoomExtents() override { FView.ZoomExtents(); }
  void Refresh() override { FView.Invalidate(); }
  bool WireFrame() const override { return FView.ViewportMode() == vmWireFrame; }
  void ResetBackgroundImage() override;
  TNavoViewportWallpaperMode WallpaperMode() const override { return FView.WallpaperMode(); }
  void SetWallpaperMode(TNavoViewportWallpaperMode Mode) override { FView.SetWallpaperMode(Mode); }
  // Decoded by the platform's picture decoder; a picture it cannot read leaves the view
  // its gradient.
  void SetWallpaper(const TJPEGImage& Image) override;
  void SetColor(TColor Color) override { FView.SetColor(Color); }
  TColor Color() const override { return FView.Color(); }
  TNavoViewportInterface* Drawing() override { return &FView; }
  T2DCoordinate ProjectBackTo2D(const TPoint& P) const override { return FView.ProjectBackTo2D(P); }
  TNavoViewType ViewType() const override { return FView.ViewType(); }
  void AssignBackgroundImage(const TBitmap* Picture, const TNavoBackgroundPlacement& Placement) override;
  TNavoBackgroundPlacement BackgroundPlacement() const override;
  void SetFocus() override {
    if (FView.OnFocusRequest) FView.OnFocusRequest();
  }

 private:
  TNavoShip& FShip;
  TNavoViewport FView;
};

}  // namespace navo
