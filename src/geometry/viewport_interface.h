// What the geometry kernel needs of the viewport that shows the model: its mode and
// view, the canvas that wireframe drawing goes to, pens and fonts, the projection of
// model points, and the Z-buffer that the shaded modes draw into. The viewport itself
// lives in a higher layer and implements this; tests use a small recording one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/value_types.h"
#include "platform/canvas.h"
#include "platform/screen_types.h"

namespace navo {

// How a viewport fills its background: one colour, a gradient, or a picture.
enum TNavoViewportWallpaperMode : uint8_t { wmSolid = 0, wmGradient = 1, wmWallpaper = 2 };

// vmWireFrame: entities draw lines and markers on the canvas; every other mode: into
// the Z-buffer.
enum TNavoViewportMode : uint8_t {
  vmWireFrame,
  vmShade,
  vmShadeGauss,
  vmShadeDevelopable,
  vmShadeZebra,
  vmSmooth,
  vmMeanCurvature,
  vmMinCurvature,
  vmMaxCurvature,
  vmEnvironmentMap
};

// In the body plan the subdivision elements draw the aft part mirrored.
enum TNavoViewType : uint8_t { fvBodyplan, fvProfile, fvPlan, fvPerspective };

// A model point projected into the Z-buffer.
struct TShadePoint {
  int32_t X = 0;  // pixel
  int32_t Y = 0;
  float Z = 0.0f;  // depth, 0 at the far value, 1 at the near value
  T3DCoordinate P3D;  // the point in view space
  // Filled by the rasteriser for its own use.
  int32_t R = 0, G = 0, B = 0, U = 0, V = 0, Nx = 0, Ny = 0, Nz = 0;
};

// The depth buffer of the shaded modes: one Single depth per pixel, as
// ProjectToZBuffer gives them (larger is nearer).
class TNavoZBuffer {
 public:
  virtual ~TNavoZBuffer() = default;

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  // Resizes and sets every cell to Value (0, the far value, clears it).
  void SetSize(int32_t Width, int32_t Height, float Value = 0.0f);
  void Fill(float Value);
  bool Contains(int32_t Column, int32_t Row) const {
    return Column >= 0 && Row >= 0 && Column < FWidth && Row < FHeight;
  }
  // The cells of one row: FBuffer[Row][Column]; Row in 0 .. Height − 1.
  float* operator[](int32_t Row) { return FBuffer.data() + static_cast<size_t>(Row) * FWidth; }
  const float* operator[](int32_t Row) const { return FBuffer.data() + static_cast<size_t>(Row) * FWidth; }

  // True when the model point, projected into the buffer with a scale of 1.004004,
  // lies inside the buffer and its depth is not below the depth stored at its pixel.
  virtual bool PointVisible(const T3DCoordinate& P) const = 0;

 protected:
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::vector<float> FBuffer;
};

class TNavoViewportInterface {
 public:
  virtual ~TNavoViewportInterface() = default;

  // Client size in pixels: a cursor position outside 0..Width, 0..Height is not on the
  // viewport.
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual TNavoViewportMode ViewportMode() const = 0;
  virtual TNavoViewType ViewType() const = 0;
  // Where wireframe drawing goes.
  virtual TCanvas& DrawingCanvas() = 0;

  // Pen, brush and font of DrawingCanvas for what is drawn next. A value is handed to
  // the canvas only when it differs from the canvas's current one; a brush colour makes
  // a clear brush solid (the brush's rule), so hollow shapes set the clear style after.
  virtual void SetPenColor(TColor Value);
  virtual void SetPenStyle(TPenStyle Value);
  virtual void SetPenWidth(int32_t Value);
  virtual void SetBrushColor(TColor Value);
  virtual void SetBrushStyle(TBrushStyle Value);
  virtual void SetFontName(const std::string& Value);
  virtual void SetFontSize(int32_t Value);  // points
  virtual void SetFontColor(TColor Value);
  TColor PenColor() { return DrawingCanvas().Pen.Color; }
  TPenStyle PenStyle() { return DrawingCanvas().Pen.Style; }
  int32_t PenWidth() { return DrawingCanvas().Pen.Width; }
  TColor BrushColor() { return DrawingCanvas().Brush.Color(); }
  TBrushStyle BrushStyle() { return DrawingCanvas().Brush.Style(); }
  std::string FontName() { return DrawingCanvas().Font.Name; }
  int32_t FontSize() { return DrawingCanvas().Font.Size(); }
  TColor FontColor() { return DrawingCanvas().Font.Color; }

  // Sets the canvas font's height from a height in model units (Height × the view's
  // scale × zoom, in pixels), then limits the point size to MinSize..MaxSize where these
  // are not 0.
  virtual void SetRealFontHeight(float Height, int32_t MinSize, int32_t MaxSize) = 0;

  // The zoom factor, 1 at the default view.
  virtual float Zoom() const = 0;
  // True while drawing on a printer's canvas; its resolution (dots per inch) and the
  // factor by which pen widths grow there.
  virtual bool Printing() const = 0;
  virtual int32_t PrintResolution() const = 0;
  virtual float PrintScaleFactor() const = 0;

  // Corners of the model box the viewport shows.
  virtual T3DCoordinate Min3D() const = 0;
  virtual T3DCoordinate Max3D() const = 0;
  // The eye position in view coordinates.
  virtual T3DCoordinate CameraLocation() const = 0;

  // The pixel at which the viewport draws the model point P with its current view, zoom
  // and pan.
  virtual TPoint Project(const T3DCoordinate& P) = 0;
  // The model point turned about the model midpoint by the view angle and elevation
  // (view coordinates); a direction turned by the same rotation; and the inverse of
  // RotatedPoint.
  virtual T3DCoordinate RotatedPoint(const T3DCoordinate& P) = 0;
  virtual T3DCoordinate RotatedNormal(const T3DCoordinate& P) = 0;
  virtual T3DCoordinate RotatedPointBack(const T3DCoordinate& P) = 0;
  // Pixel, depth (0 far .. 1 near) and view-space point of a model point.
  virtual TShadePoint ProjectToZBuffer(const T3DCoordinate& P) = 0;
  // The colour R, G, B lit at a view-space point with a view-space normal over all
  // lights of the viewport.
  virtual void ShadedColor(const T3DCoordinate& Center, const T3DCoordinate& Normal, uint8_t R, uint8_t G,
                           uint8_t B, uint8_t& ROut, uint8_t& GOut, uint8_t& BOut) = 0;

  virtual TNavoZBuffer& ZBuffer() = 0;

  // The 3D segment drawn with the given pixel width and colour into the shaded image,
  // each pixel depth-tested; the second form shifts its depth by Offset, so that a line
  // lying on a face shows in front of it.
  virtual void DrawLineToZBuffer(int32_t Width, const T3DCoordinate& Point1, const T3DCoordinate& Point2,
                                 int32_t R, int32_t G, int32_t B) = 0;
  virtual void DrawLineToZBuffer(int32_t Width, const T3DCoordinate& Point1, const T3DCoordinate& Point2,
                                 int32_t R, int32_t G, int32_t B, int8_t Offset) = 0;

  // A one-coloured triangle: corners projected with depth offset Offset, the colour lit
  // at the centroid with the face normal unless SkipLighting, drawn with transparency
  // Alpha (255 opaque).
  virtual void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                             uint8_t R, uint8_t G, uint8_t B, int8_t Offset, uint8_t Alpha,
                             bool SkipLighting) = 0;
  // Front and back colour: the back colour only for an opaque triangle (Alpha above
  // 253) that faces away from the camera.
  virtual void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                             uint8_t Rf, uint8_t Gf, uint8_t Bf, uint8_t Rb, uint8_t Gb, uint8_t Bb,
                             uint8_t Alpha) = 0;
  // One colour per corner, interpolated across the triangle.
  virtual void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                             uint8_t R1, uint8_t G1, uint8_t B1, uint8_t R2, uint8_t G2, uint8_t B2, uint8_t R3,
                             uint8_t G3, uint8_t B3, uint8_t Alpha) = 0;
  // One curvature value per corner, coloured through the viewport's curvature scale.
  virtual void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                             long double C1, long double C2, long double C3) = 0;
  // Shaded by environment mapping with one normal per corner.
  virtual void ShadeTriangle_EnvMap(const T3DCoordinate& P_1, const T3DCoordinate& P_2,
                                    const T3DCoordinate& P_3, const T3DCoordinate& N1, const T3DCoordinate& N2,
                                    const T3DCoordinate& N3, int8_t Offset, uint8_t Alpha) = 0;
};

}  // namespace navo
