// A reference picture behind the model in one view of a viewport (a scanned lines plan,
// a photograph), placed so that its pixels line up with model coordinates: image pixel
// Origin lies on the model origin, and one image pixel spans XScale by YScale model
// units. One colour can be made transparent (within a tolerance per channel) and the
// picture blended with the viewport's background colour.
//
// Placement is computed in double precision and clipped to the destination, so that a
// picture seen at any zoom never asks for more pixels than the view has.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "render/picture_file.h"
#include "render/pixel_rows.h"
#include "platform/screen_types.h"
#include "platform/value_types.h"
#include "geometry/viewport_interface.h"

namespace navo {

class TNavoViewport;

// Where the picture lands on the screen, in pixels, before clipping.
struct TNavoPlacement {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TNavoBackgroundImage {
 public:
  explicit TNavoBackgroundImage(TNavoViewport* Owner = nullptr);

  TNavoViewport* Owner() const { return FOwner; }
  const TBitmap& Bitmap() const { return FBitmap; }
  bool HasBitmap() const { return !FBitmap.Empty(); }
  TPoint Origin() const { return FOrigin; }
  float XScale() const { return FXScale; }
  float YScale() const { return FYScale; }
  bool SameXYScale() const { return FSameXYScale; }
  bool Transparent() const { return FTransparent; }
  TColor TransparentColor() const { return FTransparentColor; }
  TColor NonTransparentColor() const { return FNonTransparentColor; }
  bool Visible() const { return FVisible; }
  TNavoViewType ShowInView() const { return FShowInView; }
  uint8_t Quality() const { return FQuality; }
  uint8_t Alpha() const { return FAlpha; }
  uint8_t Tolerance() const { return FTolerance; }

  // Releases the picture and resets every value; OnChangeBackground fires once, after
  // the reset is complete.
  void Clear();
  void SetAlpha(uint8_t Value);
  void SetOrigin(const TPoint& Value);
  void SetTransparent(bool Value);
  void SetSameXYScale(bool Value);
  void SetTolerance(uint8_t Value);
  void SetNonTransparentColor(TColor Value);
  // The viewport's own colour cannot be transparent: it switches transparency off.
  void SetTransparentColor(TColor Value);
  void SetVisible(bool Value);
  // Scales must be finite and above 0; others are refused (false, nothing changes).
  bool SetScales(float XScale, float YScale);
  // The same without OnChangeBackground, for a caller that reports the change itself once
  // its whole step is done.
  bool SetScalesUnreported(float XScale, float YScale);

  // Installs a picture (a null Image releases it) and its placement in one call, without
  // an event; the viewport repaints when the picture changed, unless Quiet. Scales that
  // are not finite and above 0 become 1.
  void AssignData(const TBitmap* Image, TNavoViewType View, const TPoint& Origin, float XScale, float YScale,
                  bool Transp, TColor TranspCol, TColor NonTranspCol, uint8_t Alpha, uint8_t Quality,
                  uint8_t Tolerance, bool Quiet, bool SameXY);

  // The picture's place on the screen, exact and unclipped.
  TNavoPlacement Placement() const;
  // The same in whole pixels, each side limited to ±kPixelLimit.
  TRect TargetRect() const;
  // The image pixel under screen pixel (X, Y); outside the picture it lies outside
  // 0 .. width and 0 .. height.
  TPoint ImageCoordinate(int32_t X, int32_t Y) const;

  // Draws the picture into Pixels (the viewport's destination) over Background.
  void Draw(const TNavoPixelRows& Pixels, TColor Background) const;
  // Draws the picture on a printer's page of Width x Height pixels, over white paper:
  // only the part on the page, at the picture's resolution, stretched by the canvas.
  void DrawOnCanvas(TCanvas& Canvas, int32_t Width, int32_t Height) const;

  // Reads the picture file FileName (chosen by the user in the window's open dialog) and
  // places it with its bottom-left corner on the model origin, spanning to the right edge
  // of the window. A file that cannot be read or placed gives false with Message (naming
  // the file), and the picture stays as it was.
  bool Open(const std::string& FileName, std::string& Message);
  // Writes the picture as a JPEG file at Quality under Chosen (the name the user chose in
  // the window's save dialog, which asked about replacing it), the extension set to ".jpg";
  // a different file of that name is replaced only when MayReplace agrees. False when
  // there is no picture or when declined (Message empty), or when the file cannot be
  // written (Message says why); a file already there then stays whole.
  bool Save(const std::string& Chosen, const TNavoReplaceQuestion& MayReplace, std::string& Message) const;
  // Takes a picture read elsewhere as Open does (false with Message when its size
  // cannot serve).
  bool OpenPicture(const TBitmap& Picture, std::string& Message);

 private:
  class TPixelShade;
  // Visible, with a picture, in its own view.
  bool Shown() const;
  // Shown and placed (P) on a destination of Width x Height pixels with some of it inside.
  bool PlacedOn(int32_t Width, int32_t Height, TNavoPlacement& P) const;
  // Every value but the picture and its view back to its default (a picture opened
  // without a viewport keeps its view).
  void ResetValues();
  void Changed();
  void Repaint(bool Condition);

  TNavoViewport* FOwner;
  TBitmap FBitmap;
  TPoint FOrigin{};
  float FXScale = 1.0f;
  float FYScale = 1.0f;
  bool FSameXYScale = false;
  bool FTransparent = false;
  TColor FTransparentColor = 0;
  TColor FNonTransparentColor = -1;
  bool FVisible = true;
  TNavoViewType FShowInView = fvBodyplan;
  uint8_t FQuality = 100;
  uint8_t FAlpha = 255;
  uint8_t FTolerance = 30;
};

}  // namespace navo
