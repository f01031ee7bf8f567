// The viewport's camera: view angles, lens, fit to a model box, zoom and pan, and the
// projection of model points to pixels and back. Plain math, no drawing.
//
// Points turn about the model box's centre into the view frame, where +X points toward
// the camera. The picture is measured from the model's origin line (view Y and Z as they
// are, not relative to the camera), as stored views expect.
#pragma once

#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/value_types.h"
#include "platform/screen_types.h"
#include "render/render_types.h"

namespace navo {

// Projected pixel coordinates are clamped to this, so that later integer arithmetic on
// them cannot overflow.
inline constexpr int32_t kPixelLimit = 1 << 26;
// Nothing is projected nearer to the eye than this fraction of the camera distance.
inline constexpr float kNearFraction = 1e-3f;
// The smallest zoom factor the viewport accepts.
inline constexpr float kMinimumZoom = 1e-4f;
// Orthogonal views put the camera this far away, which makes the projection parallel.
inline constexpr float kParallelDistance = 100000000.0f;

// Rounds half to even and clamps to ±kPixelLimit; NaN goes to the far negative side.
int32_t PixelRound(double Value);
// Rounds a value well inside the 32-bit range half to even, without a library call
// (the processor's rounding mode is round to nearest, ties to even).
inline int32_t RoundHalfEven(double Value) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(Value));
#else
  return static_cast<int32_t>(std::nearbyint(Value));
#endif
}

// Field of view in degrees of a lens: arctan(35 / focal length).
float FieldOfViewOf(TNavoCameraType CameraType);

struct TNavoCamera {
  float FAngle = 20.0f;
  float FElevation = 20.0f;
  float FDistance = 10000.0f;
  float FFieldOfView = 34.99f;
  TNavoCameraType FCameraType = ftStandard;
  TNavoViewType FViewType = fvPerspective;
  float FZoom = 1.0f;
  float FScale = 1.0f;
  float FMargin = 0.0f;
  TPoint FPan;
  TPoint FScreencenter;
  T3DCoordinate FMin3D;
  T3DCoordinate FMax3D{1.0f, 1.0f, 1.0f};
  T3DCoordinate FMidPoint{0.5f, 0.5f, 0.5f};
  T3DCoordinate FCameraLocation{10000.0f, 0.5f, 0.5f};
  // Camera distance from the turning centre along view X: the perspective factor.
  float FProjectionFactor = 10000.0f;
  float FCosAngle = 0.0f, FSinAngle = 0.0f, FCosElevation = 0.0f, FSinElevation = 0.0f;

  TNavoCamera();

  // Recomputes the cached cosines and sines of Angle and Elevation.
  void CacheAngles();
  // Fits the camera to the box Min..Max (widened by Margin percent) for a picture of
  // Width x Height pixels. A size of 0 keeps the scale and centre.
  void Fit(const T3DCoordinate& Min, const T3DCoordinate& Max, int32_t Width, int32_t Height);

  T3DCoordinate RotatedPoint(const T3DCoordinate& P) const;
  T3DCoordinate RotatedNormal(const T3DCoordinate& N) const;
  T3DCoordinate RotatedPointBack(const T3DCoordinate& P) const;

  // Distance in front of the camera of a turned point, never below a small positive
  // value, so points at or behind the eye are not mirrored.
  float EyeDistance(const T3DCoordinate& Turned) const;
  // Perspective-divided coordinates (u, v) of a turned point, before scale and pan.
  T2DCoordinate PlaneCoordinates(const T3DCoordinate& Turned) const;
  // Depth of a turned point, growing toward the camera, measured from the turning centre.
  float RawDepth(const T3DCoordinate& Turned) const;
  TPoint ProjectTurned(const T3DCoordinate& Turned) const;
  TPoint Project(const T3DCoordinate& P) const;

  // The point of the viewing ray through pixel P nearest to Input.
  T3DCoordinate ProjectBack(const TPoint& P, const T3DCoordinate& Input) const;
  // The two in-plane model coordinates under pixel P in an orthogonal view; the plane
  // coordinates (u, v) in perspective.
  T2DCoordinate ProjectBackTo2D(const TPoint& P) const;

  // The largest zoom that keeps every box corner's pixel within integer range.
  float MaxZoom() const;
  // Zoom in by 2 % (limited by MaxZoom) or out by 2 %, keeping the model point under the
  // screen centre in place.
  void ZoomIn();
  void ZoomOut();
  // Refuses zero, negative and non-finite values; returns whether the zoom was taken.
  bool SetZoom(float Value);

 private:
  // The two view-frame points of the viewing ray through P, turned back into the model.
  void RayThrough(const TPoint& P, T3DCoordinate& A, T3DCoordinate& B) const;
  float PixelsPerUnit() const { return FZoom * FScale; }
};

// The turns and the perspective division run for every corner drawn: inline.
inline T3DCoordinate TNavoCamera::RotatedNormal(const T3DCoordinate& N) const {
  const float t = N.X * FCosAngle - N.Y * FSinAngle;
  return {t * FCosElevation + N.Z * FSinElevation, N.X * FSinAngle + N.Y * FCosAngle,
          -t * FSinElevation + N.Z * FCosElevation};
}

inline T3DCoordinate TNavoCamera::RotatedPoint(const T3DCoordinate& P) const {
  const T3DCoordinate turned = RotatedNormal({P.X - FMidPoint.X, P.Y - FMidPoint.Y, P.Z - FMidPoint.Z});
  return {turned.X + FMidPoint.X, turned.Y + FMidPoint.Y, turned.Z + FMidPoint.Z};
}

inline float TNavoCamera::EyeDistance(const T3DCoordinate& Turned) const {
  const float e = FCameraLocation.X - Turned.X;
  const float nearest = FProjectionFactor * kNearFraction;
  return e >= nearest ? e : nearest;  // also replaces NaN
}

inline T2DCoordinate TNavoCamera::PlaneCoordinates(const T3DCoordinate& Turned) const {
  const float e = EyeDistance(Turned);
  return {FProjectionFactor * Turned.Y / e, FProjectionFactor * Turned.Z / e};
}

inline float TNavoCamera::RawDepth(const T3DCoordinate& Turned) const {
  return FProjectionFactor * (Turned.X - FMidPoint.X) / EyeDistance(Turned);
}

}  // namespace navo
