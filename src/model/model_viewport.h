// What the ship model needs of a viewport that shows it. The viewport itself lives in a
// higher layer and implements this; tests use a recording one.
#pragma once

#include <cstdint>

#include "foundation/jpeg_image.h"
#include "model/background_placement.h"
#include "platform/bitmap.h"
#include "platform/value_types.h"
#include "geometry/viewport_interface.h"

namespace navo {

class TNavoModelViewport {
 public:
  virtual ~TNavoModelViewport() = default;
  virtual float Zoom() const = 0;
  virtual float PanX() const = 0;
  virtual float PanY() const = 0;
  // Fits the model box into the view (resets zoom and pan) and repaints.
  virtual void ZoomExtents() = 0;
  // Repaints with the current camera.
  virtual void Refresh() = 0;
  virtual bool WireFrame() const = 0;
  // No picture, perspective view, scales 1, origin 0, no transparency, opacity 255,
  // quality 100, tolerance 3; without repainting.
  virtual void ResetBackgroundImage() = 0;
  virtual TNavoViewportWallpaperMode WallpaperMode() const = 0;
  virtual void SetWallpaperMode(TNavoViewportWallpaperMode Mode) = 0;
  virtual void SetWallpaper(const TJPEGImage& Image) = 0;
  virtual void SetColor(TColor Color) = 0;
  // The background colour.
  virtual TColor Color() const { return 0; }
  // Where model objects draw themselves and measure screen distances; nil for a view
  // that has no drawing surface (then objects draw nothing and are never picked).
  virtual TNavoViewportInterface* Drawing() { return nullptr; }
  // The two model coordinates of the view plane under a pixel: (y, z) in the body plan,
  // (x, z) in the profile, (x, y) in the plan.
  virtual T2DCoordinate ProjectBackTo2D(const TPoint&) const { return {}; }
  // Takes the keyboard focus unless it has it.
  virtual void SetFocus() {}
  // The view type shown (perspective for a view without a drawing surface).
  virtual TNavoViewType ViewType() const { return fvPerspective; }
  // Installs Picture (null releases the view's picture) with its placement as the view's
  // background picture, without an event; repaints when the picture changed.
  virtual void AssignBackgroundImage(const TBitmap* Picture, const TNavoBackgroundPlacement& Placement) {}
  // The placement of the view's background picture as the user left it.
  virtual TNavoBackgroundPlacement BackgroundPlacement() const { return {}; }
};

}  // namespace navo
