/*
 * Turns model points into pixels and pixels back into viewing rays. Fit derives the turning
 * centre, eye position, scale and screen centre from the model box; a projection then turns the
 * point, divides by its eye distance and adds scale, pan and centre. The way back runs through
 * RayThrough, which undoes those steps at two depths. A changed angle has no effect until
 * CacheAngles runs, and a changed lens or margin none until Fit does. Zoom and pan are read at
 * each projection and need neither.
 */
#include "render/camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/coordinates.h"
#include "geometry/point_sets.h"
#include "platform/system_services.h"

namespace navo {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Camera distance in perspective never exceeds this.
constexpr float kPerspectiveDistanceCap = 100000.0f;
constexpr float kZoomStep = 1.02f;

// Takes 64 bits because the sum of a rounded coordinate, pan and centre can leave the 32-bit range
// before it is clamped.
int32_t ClampToPixels(int64_t Value) {
  return static_cast<int32_t>(std::clamp<int64_t>(Value, -kPixelLimit, kPixelLimit));
}

// A projected extent this small relative to the other one counts as flat: turning by a
// right angle in single precision leaves a few parts in 1e8 of the turned-away extent.
bool IsFlat(float Span, float OtherSpan) { return !(Span > std::max(1e-7f, 1e-5f * OtherSpan)); }

}  // namespace

int32_t PixelRound(double Value) {
  // NaN compares false with both limits below, so without its own test it would reach the integer
  // conversion. The limits come before RoundHalfEven for the same reason: it needs a value inside
  // the 32-bit range. Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  if (std::isnan(Value)) return -kPixelLimit;
  if (Value >= kPixelLimit) return kPixelLimit;
  if (Value <= -kPixelLimit) return -kPixelLimit;
  return RoundHalfEven(Value);
}

float FieldOfViewOf(TNavoCameraType CameraType) {
  // A camera type outside the cases keeps 50, the standard lens: atan(35 / 50) is about 34.99
  // degrees, the default of FFieldOfView.
  float focal = 50.0f;
  switch (CameraType) {
    case ftWide: focal = 20.0f; break;
    case ftStandard: focal = 50.0f; break;
    case ftShortTele: focal = 90.0f; break;
    case ftMediumTele: focal = 130.0f; break;
    case ftFarTele: focal = 200.0f; break;
  }
  return static_cast<float>(std::atan(35.0 / focal) * 180.0 / kPi);
}

TNavoCamera::TNavoCamera() { CacheAngles(); }

void TNavoCamera::CacheAngles() {
  const double angle = FAngle * kRadiansPerDegree;
  const double elevation = FElevation * kRadiansPerDegree;
  FCosAngle = static_cast<float>(std::cos(angle));
  FSinAngle = static_cast<float>(std::sin(angle));
  FCosElevation = static_cast<float>(std::cos(elevation));
  FSinElevation = static_cast<float>(std::sin(elevation));
}

// The exact inverse of RotatedPoint: first undo the elevation, then the angle.
T3DCoordinate TNavoCamera::RotatedPointBack(const T3DCoordinate& P) const {
  const float dx = P.X - FMidPoint.X, dy = P.Y - FMidPoint.Y, dz = P.Z - FMidPoint.Z;
  // A rotation's inverse is its transpose, so the cached sines and cosines serve again with the
  // signs of the sines swapped, and nothing is divided.
  const float t = dx * FCosElevation - dz * FSinElevation;
  const float z = dx * FSinElevation + dz * FCosElevation;
  const float x = t * FCosAngle + dy * FSinAngle;
  const float y = -t * FSinAngle + dy * FCosAngle;
  return {x + FMidPoint.X, y + FMidPoint.Y, z + FMidPoint.Z};
}

TPoint TNavoCamera::ProjectTurned(const T3DCoordinate& Turned) const {
  const T2DCoordinate uv = PlaneCoordinates(Turned);
  const double s = PixelsPerUnit();
  // The scaled coordinate is rounded before the whole-pixel pan and centre are added, so panning
  // shifts the picture without changing how points round. Screen Y grows downward, hence the
  // subtraction for v.
  const int64_t x = int64_t{PixelRound(s * uv.X)} + FPan.X + FScreencenter.X;
  const int64_t y = int64_t{FPan.Y} + FScreencenter.Y - PixelRound(s * uv.Y);
  return {ClampToPixels(x), ClampToPixels(y)};
}

TPoint TNavoCamera::Project(const T3DCoordinate& P) const { return ProjectTurned(RotatedPoint(P)); }

void TNavoCamera::Fit(const T3DCoordinate& Min, const T3DCoordinate& Max, int32_t Width, int32_t Height) {
  // The margin is a percentage added on both sides: 5 on a box 10 long widens it by 0.5 at each
  // end.
  const float margin = FMargin * 0.01f;
  const T3DCoordinate extra{(Max.X - Min.X) * margin, (Max.Y - Min.Y) * margin, (Max.Z - Min.Z) * margin};
  const T3DCoordinate low{Min.X - extra.X, Min.Y - extra.Y, Min.Z - extra.Z};
  const T3DCoordinate high{Max.X + extra.X, Max.Y + extra.Y, Max.Z + extra.Z};
  FMin3D = low;
  FMax3D = high;
  FMidPoint = {0.5f * (low.X + high.X), 0.5f * (low.Y + high.Y), 0.5f * (low.Z + high.Z)};

  // Only the Y and Z extents set the viewing distance; the length along X does not count. The
  // floor of 0.01 keeps the distance above zero for a box without either extent.
  float size = std::sqrt((high.Y - low.Y) * (high.Y - low.Y) + (high.Z - low.Z) * (high.Z - low.Z));
  if (!(size > 0.0f)) size = 0.01f;
  if (FViewType == fvPerspective) {
    const float lens = std::atan(FFieldOfView * static_cast<float>(kRadiansPerDegree));
    FDistance = lens == 0.0f ? kPerspectiveDistanceCap : size * 1.6f / lens;
    // Written as a negated comparison so that NaN also ends at the cap.
    if (!(FDistance <= kPerspectiveDistanceCap)) FDistance = kPerspectiveDistanceCap;
  } else {
    FDistance = kParallelDistance;
  }
  // Must come before the first RotatedPoint below, which reads both the cached values and the new
  // FMidPoint.
  CacheAngles();

  TNavoCoordinateArray corners;
  BoxCorners(low, high, corners);
  // The camera stands the distance beyond the box. Only where that would put it at or
  // inside the turned box (a long model turned toward the eye) does it step back to
  // stand beyond the turned box instead, so the model never surrounds it.
  float cameraX = high.X + FDistance;
  float front = high.X;
  for (const T3DCoordinate& corner : corners) front = std::max(front, RotatedPoint(corner).X);
  // Example: with high.X 10, distance 5 and a turned corner reaching 18, the eye at 15 would be
  // inside the model, so it moves to 23.
  if (!(cameraX > front)) cameraX = front + FDistance;
  FCameraLocation = {cameraX, FMidPoint.Y, FMidPoint.Z};
  // With this factor a point level with the turning centre is divided by exactly its own eye
  // distance and keeps its size; nearer points grow and farther ones shrink.
  FProjectionFactor = FCameraLocation.X - FMidPoint.X;
  if (!(FProjectionFactor > 0.0f)) FProjectionFactor = FDistance;

  float minU = std::numeric_limits<float>::max(), maxU = -minU, minV = minU, maxV = -minU;
  for (const T3DCoordinate& corner : corners) {
    const T2DCoordinate uv = PlaneCoordinates(RotatedPoint(corner));
    minU = std::min(minU, uv.X);
    maxU = std::max(maxU, uv.X);
    minV = std::min(minV, uv.Y);
    maxV = std::max(maxV, uv.Y);
  }
  // The margin shapes only the fit. RayThrough and MaxZoom later work with the box as it was
  // passed in.
  FMin3D = Min;
  FMax3D = Max;
  if (Width <= 0 || Height <= 0) return;  // nothing to fit into: keep scale and centre

  const float spanU = maxU - minU, spanV = maxV - minV;
  const bool flatU = IsFlat(spanU, spanV), flatV = IsFlat(spanV, spanU);
  float scale = 1.0f;
  // The tighter direction decides. For 800 x 600 pixels and spans of 20 and 10, the choice is
  // between 40 and 60, so 40 is taken and FScale becomes 39.6. A flat direction is left out, as
  // dividing by its tiny span would give a huge, meaningless scale.
  if (!flatU && !flatV) {
    scale = std::min(Width / spanU, Height / spanV);
  } else if (!flatU) {
    scale = Width / spanU;  // a box seen edge-on: fit the extent there is
  } else if (!flatV) {
    scale = Height / spanV;
  }
  if (!std::isfinite(scale) || !(scale > 0.0f)) scale = 1.0f;
  FScale = scale * 0.99f;

  FScreencenter = {Width / 2, Height / 2};
  // The plane coordinates are measured from the model's origin line, so the box can land off
  // centre. Its edges are projected with a provisional centre, and the centre is then shifted by
  // the error: edges at 500 and 900 in a width of 800 have their middle at 700, so X goes from 400
  // to 100. Zoom and pan stay out of this.
  const int64_t x1 = int64_t{PixelRound(double{FScale} * minU)} + FScreencenter.X;
  const int64_t x2 = int64_t{PixelRound(double{FScale} * maxU)} + FScreencenter.X;
  const int64_t y1 = FScreencenter.Y - int64_t{PixelRound(double{FScale} * minV)};
  const int64_t y2 = FScreencenter.Y - int64_t{PixelRound(double{FScale} * maxV)};
  FScreencenter.X = ClampToPixels(FScreencenter.X - ((x1 + x2) / 2 - Width / 2));
  FScreencenter.Y = ClampToPixels(FScreencenter.Y - ((y1 + y2) / 2 - Height / 2));
}

void TNavoCamera::RayThrough(const TPoint& P, T3DCoordinate& A, T3DCoordinate& B) const {
  // Divides by the scale, so callers first check that PixelsPerUnit is not close to zero.
  const float s = PixelsPerUnit();
  const float u = static_cast<float>(int64_t{P.X} - FPan.X - FScreencenter.X) / s;
  const float v = static_cast<float>(int64_t{P.Y} - FPan.Y - FScreencenter.Y) / -s;
  float nearDepth = FMax3D.X, farDepth = FMin3D.X;
  // A box without X extent still needs two distinct points on the ray.
  const float reach = std::max(1.0f, PointDistance(FMin3D, FMax3D));
  // Example: a box with X 3 at both ends and a diagonal of 10 gets its far point at depth -7.
  if (!(nearDepth - farDepth > 1e-6f * reach)) farDepth = nearDepth - reach;
  const auto at = [&](float depth) {
    const float e = EyeDistance({depth, 0.0f, 0.0f});
    // Reverses PlaneCoordinates: the same u lies farther from the axis the greater the eye
    // distance, in proportion e / FProjectionFactor.
    return RotatedPointBack({depth, u * e / FProjectionFactor, v * e / FProjectionFactor});
  };
  A = at(farDepth);
  B = at(nearDepth);
}

T3DCoordinate TNavoCamera::ProjectBack(const TPoint& P, const T3DCoordinate& Input) const {
  // Too small a scale gives no usable ray, so the caller's point comes back unchanged; the negated
  // test covers NaN too.
  if (!(PixelsPerUnit() >= 1e-6f)) return Input;
  T3DCoordinate a, b;
  RayThrough(P, a, b);
  const T3DCoordinate ab = VectorDifference(b, a);
  const float lengthSquared = DotProduct(ab, ab);
  if (!(lengthSquared > 0.0f)) return a;
  // Drops a perpendicular from Input onto the line. For a (0,0,0), b (10,0,0) and Input (4,3,0), t
  // is 0.4 and the result (4,0,0). t is not limited to 0 .. 1, so the result may lie beyond either
  // end.
  const float t = -DotProduct(ab, VectorDifference(a, Input)) / lengthSquared;
  return {a.X + ab.X * t, a.Y + ab.Y * t, a.Z + ab.Z * t};
}

T2DCoordinate TNavoCamera::ProjectBackTo2D(const TPoint& P) const {
  const float s = PixelsPerUnit();
  if (!(s >= 1e-6f)) return {};
  T3DCoordinate a, b;
  RayThrough(P, a, b);
  // Each orthogonal view drops one model axis: X for the body plan, Y for the profile, Z for the
  // plan. Perspective has no such plane and falls through to (u, v).
  switch (FViewType) {
    case fvBodyplan: return {b.Y, b.Z};
    case fvProfile: return {b.X, b.Z};
    case fvPlan: return {b.X, b.Y};
    case fvPerspective: break;
  }
  return {static_cast<float>(int64_t{P.X} - FPan.X - FScreencenter.X) / s,
          static_cast<float>(int64_t{P.Y} - FPan.Y - FScreencenter.Y) / -s};
}

// The headroom of each corner's screen coordinate to the integer limit; the zoom may
// grow by the smallest headroom. Systems the kernel does not know as newer keep a
// further factor of 1024 in reserve.
float TNavoCamera::MaxZoom() const {
  double limit = 2147483647.0;
  if (WindowsVersion() < 4) limit /= 1024.0;
  TNavoCoordinateArray corners;
  BoxCorners(FMin3D, FMax3D, corners);
  const double s = PixelsPerUnit();
  double headroom = std::numeric_limits<double>::infinity();
  for (const T3DCoordinate& corner : corners) {
    const T2DCoordinate uv = PlaneCoordinates(RotatedPoint(corner));
    const double sx = s * uv.X + (static_cast<double>(FPan.X) + FScreencenter.X);
    const double sy = static_cast<double>(FPan.Y) + FScreencenter.Y - s * uv.Y;
    for (double c : {sx, sy}) {
      // A coordinate of zero stays zero at any zoom and would divide by zero here, so it sets no
      // limit.
      if (c != 0.0 && std::isfinite(c)) headroom = std::min(headroom, limit / std::fabs(c));
    }
  }
  // Example: at zoom 2 with the largest coordinate at 1000000, the headroom is about 2147 and the
  // result about 4295. Infinite headroom ends as the largest float.
  const double result = FZoom * headroom;
  return result < std::numeric_limits<float>::max() ? static_cast<float>(result)
                                                    : std::numeric_limits<float>::max();
}

bool TNavoCamera::SetZoom(float Value) {
  // Only the lower bound is enforced here; MaxZoom is not consulted, and FPan stays as it is.
  if (!std::isfinite(Value) || !(Value >= kMinimumZoom)) return false;
  FZoom = Value;
  return true;
}

void TNavoCamera::ZoomIn() {
  float factor = kZoomStep;
  const float largest = MaxZoom();
  // The lower bound of 1 keeps a zoom already past the limit from shrinking on a call to zoom in.
  if (FZoom * kZoomStep > largest) factor = std::max(1.0f, largest / FZoom);
  FZoom *= factor;
  // The point under the centre has a scaled coordinate equal to minus the pan, so scaling the pan
  // by the same factor keeps it there, to within rounding.
  FPan = {PixelRound(double{factor} * FPan.X), PixelRound(double{factor} * FPan.Y)};
}

void TNavoCamera::ZoomOut() {
  // Near the minimum the step shortens to land on it: 0.000101 / 1.02 would fall below 0.0001, so
  // the factor becomes 1.01.
  const float factor = FZoom / kZoomStep >= kMinimumZoom ? kZoomStep : FZoom / kMinimumZoom;
  FZoom /= factor;
  FPan = {PixelRound(FPan.X / double{factor}), PixelRound(FPan.Y / double{factor})};
}

}  // namespace navo
