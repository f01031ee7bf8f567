// A small viewport for tests of everything that draws into a viewport: an orthographic
// projection, a recording canvas for wireframe drawing and a real depth buffer with an
// image for the shaded modes. Every call into the Z-buffer is also recorded.
//
// Projection: RotatedPoint turns P − midpoint of Min3D..Max3D into view coordinates
// (right, up, towards the eye) by the view type: profile (X, Z, −Y), plan (X, Y, Z),
// body plan (Y, Z, X); perspective turns the profile view by Angle about the vertical
// and by Elevation about the horizontal (degrees). Project gives
// (Origin.X + rnd(Scale·Zoom·v.X), Origin.Y − rnd(Scale·Zoom·v.Y)); the depth of
// ProjectToZBuffer is 0.5 + v.Z / (2·DepthRange), larger nearer.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/viewport_interface.h"
#include "platform/bitmap.h"
#include "platform/recording_canvas.h"

namespace navo {

// One call into the shaded image, as the test viewport received it.
enum class TZBufferCall { DrawLine, ShadeTriangle, ShadeTriangleFrontBack, ShadeTriangleCorners,
                          ShadeTriangleCurvature, ShadeTriangleEnvMap };

struct TZBufferRecord {
  TZBufferCall Call = TZBufferCall::DrawLine;
  std::vector<T3DCoordinate> Points;   // the corners, then N1..N3 for the environment map
  std::vector<int32_t> Colors;         // R, G, B values in the call's order
  std::vector<long double> Values;     // curvature values
  int32_t Width = 0;                   // DrawLine
  int8_t Offset = 0;
  uint8_t Alpha = 255;
  bool SkipLighting = false;
};

class TNavoTestZBuffer : public TNavoZBuffer {
 public:
  explicit TNavoTestZBuffer(TNavoViewportInterface& Viewport) : FViewport(Viewport) {}
  bool PointVisible(const T3DCoordinate& P) const override;

 private:
  TNavoViewportInterface& FViewport;
};

class TNavoTestViewport : public TNavoViewportInterface {
 public:
  // A viewport of Width × Height pixels, Origin at its centre, 1 pixel per unit.
  explicit TNavoTestViewport(int32_t Width = 200, int32_t Height = 200);
  // Its canvas and depth buffer refer to the viewport itself.
  TNavoTestViewport(const TNavoTestViewport&) = delete;
  TNavoTestViewport& operator=(const TNavoTestViewport&) = delete;

  // Settings a test changes freely.
  TNavoViewportMode Mode = vmWireFrame;
  TNavoViewType View = fvProfile;
  float Scale = 1.0f;  // pixels per model unit at zoom 1
  float ZoomFactor = 1.0f;
  TPoint Origin;
  float Angle = 0.0f;      // perspective only, degrees
  float Elevation = 0.0f;  // perspective only, degrees
  float DepthRange = 1000.0f;
  bool IsPrinting = false;
  int32_t PrinterResolution = 600;
  float PrinterScaleFactor = 1.0f;
  T3DCoordinate ModelMin;
  T3DCoordinate ModelMax;
  T3DCoordinate Camera{0.0f, 0.0f, 1000.0f};

  // What was drawn: the wireframe calls, the shaded calls, and the shaded image with
  // its depth buffer (cleared to white and far by ClearImage).
  TRecordingCanvas& Canvas() { return FCanvas; }
  std::vector<TZBufferRecord> ZBufferCalls;
  TBitmap& Image() { return FImage; }
  TNavoTestZBuffer& DepthBuffer() { return FZBuffer; }
  void ClearImage();
  // Pixels of the image that are not white.
  int32_t PaintedPixels() const;

  int32_t Width() const override { return FImage.Width(); }
  int32_t Height() const override { return FImage.Height(); }
  TNavoViewportMode ViewportMode() const override { return Mode; }
  TNavoViewType ViewType() const override { return View; }
  TCanvas& DrawingCanvas() override { return FCanvas; }
  void SetRealFontHeight(float Height, int32_t MinSize, int32_t MaxSize) override;
  float Zoom() const override { return ZoomFactor; }
  bool Printing() const override { return IsPrinting; }
  int32_t PrintResolution() const override { return PrinterResolution; }
  float PrintScaleFactor() const override { return PrinterScaleFactor; }
  T3DCoordinate Min3D() const override { return ModelMin; }
  T3DCoordinate Max3D() const override { return ModelMax; }
  T3DCoordinate CameraLocation() const override { return Camera; }
  TPoint Project(const T3DCoordinate& P) override;
  T3DCoordinate RotatedPoint(const T3DCoordinate& P) override;
  T3DCoordinate RotatedNormal(const T3DCoordinate& P) override;
  T3DCoordinate RotatedPointBack(const T3DCoordinate& P) override;
  TShadePoint ProjectToZBuffer(const T3DCoordinate& P) override;
  // A head light: the colour times 0.3 + 0.7·|cos| of the angle between the normal and
  // the view direction.
  void ShadedColor(const T3DCoordinate& Center, const T3DCoordinate& Normal, uint8_t R, uint8_t G, uint8_t B,
                   uint8_t& ROut, uint8_t& GOut, uint8_t& BOut) override;
  TNavoZBuffer& ZBuffer() override { return FZBuffer; }
  void DrawLineToZBuffer(int32_t Width, const T3DCoordinate& Point1, const T3DCoordinate& Point2, int32_t R,
                         int32_t G, int32_t B) override;
  void DrawLineToZBuffer(int32_t Width, const T3DCoordinate& Point1, const T3DCoordinate& Point2, int32_t R,
                         int32_t G, int32_t B, int8_t Offset) override;
  void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3, uint8_t R,
                     uint8_t G, uint8_t B, int8_t Offset, uint8_t Alpha, bool SkipLighting) override;
  void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3, uint8_t Rf,
                     uint8_t Gf, uint8_t Bf, uint8_t Rb, uint8_t Gb, uint8_t Bb, uint8_t Alpha) override;
  void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3, uint8_t R1,
                     uint8_t G1, uint8_t B1, uint8_t R2, uint8_t G2, uint8_t B2, uint8_t R3, uint8_t G3, uint8_t B3,
                     uint8_t Alpha) override;
  void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                     long double C1, long double C2, long double C3) override;
  void ShadeTriangle_EnvMap(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                            const T3DCoordinate& N1, const T3DCoordinate& N2, const T3DCoordinate& N3,
                            int8_t Offset, uint8_t Alpha) override;

 private:
  TBitmap FImage;
  TRecordingCanvas FCanvas;
  TNavoTestZBuffer FZBuffer;
};

}  // namespace navo
