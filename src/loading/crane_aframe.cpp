/*
 * Keeps an A-frame's pose (rotation, extension, wire length) and turns it into a mesh and a hook
 * point. The legs are laid out upright at the pivot and then turned by Rotated, while the base
 * beams and cylinder feet stay as placed on deck. A changed pose clears FBuild; Draw, Extents and
 * MastTopPosition then call BuildSurface, which renews the mesh and FMastTopPosition together.
 * Code that writes a pose field directly must clear FBuild too, or the old shape stays in use.
 */
#include "loading/crane_aframe.h"

#include <algorithm>
#include <cmath>

#include "foundation/field_transfer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/point_sets.h"

namespace navo {

TNavoLoadAFrame::TNavoLoadAFrame(TNavoLoadCaseList* Owner) : TNavoLoadCraneBase(Owner) {
  // Clear goes first because the mesh is built from the sizes it sets.
  Clear();
  BuildSurface();
}

void TNavoLoadAFrame::Clear() {
  TNavoLoadCraneBase::Clear();
  FDescription = GetUserString(7012);  // a new frame's name; a model file gives its own
  FAttachPoint = {0.17f, 0.0f, 6.8f};
  // Assigning a fresh base part resets sizes, limits and pose in one step, so a field added to
  // that struct needs no line here.
  static_cast<TNavoAFrameDimensions&>(*this) = TNavoAFrameDimensions();
  FBuild = false;
}

// FXScale is −1 by default and mirrors the lengthwise distance: 0.17 − 1.782 puts the pivot at X
// −1.612, and 6.8 + 0.66 puts it at Z 7.46.
T3DCoordinate TNavoLoadAFrame::PivotPoint() const {
  return {FAttachPoint.X + FXScale * FLongDistToPivotPoint, FAttachPoint.Y, FAttachPoint.Z + FVertDistToPivotPoint};
}

// Turns in the XZ plane and leaves Y alone. At 30°, a point 10 straight above the pivot moves 5
// towards −X and ends 8.66 above it.
T3DCoordinate TNavoLoadAFrame::Rotated(const T3DCoordinate& P) const {
  const T3DCoordinate pivot = PivotPoint();
  const long double r = FRotation * kDegreesToRadians;
  const long double x = static_cast<long double>(P.X) - pivot.X, z = static_cast<long double>(P.Z) - pivot.Z;
  return {static_cast<float>(pivot.X + x * std::cos(r) - z * std::sin(r)), P.Y,
          static_cast<float>(pivot.Z + x * std::sin(r) + z * std::cos(r))};
}

// Value counts from the lower limit while FRotation holds the absolute angle: with limits −15 and
// 53, a Value of 20 stores 5 and one of 80 stores 53. Non-finite input is dropped first because
// std::clamp lets NaN through.
void TNavoLoadAFrame::SetRotation(float Value) {
  if (!std::isfinite(Value)) return;
  const float stored = FMinAngle + std::clamp(Value, 0.0f, FMaxAngle - FMinAngle);
  if (std::fabs(stored - FRotation) <= 0.001f) return;
  FRotation = stored;
  FBuild = false;
}

void TNavoLoadAFrame::SetExtension(float Value) {
  if (!std::isfinite(Value)) return;
  Value = std::clamp(Value, 0.0f, FMaxExtension);
  if (std::fabs(Value - FExtension) <= 1e-5f) return;
  FExtension = Value;
  FBuild = false;
}

void TNavoLoadAFrame::SetMaxExtension(float Value) {
  if (!std::isfinite(Value) || Value < 0.0f) return;
  FMaxExtension = Value;
  if (FExtension > FMaxExtension) SetExtension(FMaxExtension);
}

// Takes back what Pose gave, so First is the absolute angle; passing it through SetRotation would
// add FMinAngle a second time. A new wire length alone keeps the mesh, as BuildSurface here does
// not use it.
void TNavoLoadAFrame::RestorePose(const TNavoDevicePose& Value) {
  if (Value.First != FRotation || Value.Second != FExtension) FBuild = false;
  FRotation = Value.First;
  FExtension = Value.Second;
  FRunningLength = Value.RunningLength;
}

T3DCoordinate TNavoLoadAFrame::MastTopPosition() {
  if (!FBuild) BuildSurface();
  return FMastTopPosition;
}

void TNavoLoadAFrame::SetStowedPosition() {
  FRotation = FMinAngle;
  FExtension = 0.0f;
  FRunningLength = 1.0f;
  FBuild = false;
}

void TNavoLoadAFrame::SetTargetPoint(const T3DCoordinate& Target) {
  if (!IsFinite(Target)) return;
  // Full extension comes first because the arm depends on it. By default the arm is 4.29 + 2.984 =
  // 7.274 and the pivot X −1.612, so a target at X −5.249 gives ratio 0.5, an angle of 30° and a
  // SetRotation value of 45.
  SetExtension(FMaxExtension);
  // The hook lies at Pivot.X − (FixedBeamLength + Extension)·sin R.
  const long double arm = static_cast<long double>(FFixedBeamLength) + FExtension;
  long double ratio = arm > 1e-6L ? (static_cast<long double>(PivotPoint().X) - Target.X) / arm : 0.0L;
  // Beyond ±1 asin returns NaN, which SetRotation would ignore; clamped, a target out of reach
  // still turns the frame as far towards it as the limits allow.
  if (ratio < -1.0L) ratio = -1.0L;
  if (ratio > 1.0L) ratio = 1.0L;
  const float angle = static_cast<float>(std::asin(ratio) / kDegreesToRadians);
  SetRotation(angle - FMinAngle);
  // The wire is measured from the hook position actually reached, also where a limit stopped the
  // rotation, so the mesh is built before the next line.
  BuildSurface();
  FRunningLength = FMastTopPosition.Z - Target.Z;
}

void TNavoLoadAFrame::Draw(TNavoViewportInterface& Viewport) {
  if (!FBuild) BuildSurface();
  TNavoLoadCraneBase::Draw(Viewport);
  T3DCoordinate hook = FMastTopPosition;
  if (AdditionalTransformation) AdditionalTransformation(T3DCoordinate(hook), hook);
  DrawWire(Viewport, hook);
}

void TNavoLoadAFrame::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  if (!FBuild) BuildSurface();
  TNavoLoadCraneBase::Extents(Min, Max);
}

// ---- Mesh ----

void TNavoLoadAFrame::AddRotatedBox(const std::vector<T3DCoordinate>& Ring, const T3DCoordinate& Axis) {
  std::vector<T3DCoordinate> turned;
  for (const T3DCoordinate& p : Ring) turned.push_back(Rotated(p));
  // Axis is a direction but Rotated turns points about the pivot; subtracting two turned points
  // cancels the pivot and leaves the turned direction.
  const T3DCoordinate end = Rotated(VectorSum(Ring.front(), Axis));
  AddBox(turned, VectorDifference(end, turned.front()), true);
}

void TNavoLoadAFrame::AddTriangle(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3) {
  const TNavoMeshPointList ring = CreatePoints({P1, P2, P3});
  AddCap(ring);
  MarkCreaseEdges(ring, true);
}

void TNavoLoadAFrame::AddTube(const T3DCoordinate& Start, const T3DCoordinate& End, float Radius) {
  TNavoCoordinateArray c1, c2;
  CylinderRings(Start, End, 25, Radius, c1, c2);
  const TNavoMeshPointList r1 = CreatePoints(c1), r2 = CreatePoints(c2);
  ConnectRings(r1, r2);
  AddCap(r1);
  AddCap(r2);
  MarkCreaseEdges(r1, true);
  MarkCreaseEdges(r2, true);
  // Marks 12 lengthwise lines (k = 1, 3, up to 23). The size test keeps k inside r1 should it be
  // shorter; r2 must be as long as r1.
  for (size_t k = 1; k < 24 && k < r1.size(); k += 2) MarkCreaseEdge(r1[k], r2[k]);
}

void TNavoLoadAFrame::BuildSurface() {
  TNavoLoadCraneBase::BuildSurface();
  const T3DCoordinate& a = FAttachPoint;
  const T3DCoordinate p = PivotPoint();
  const float xs = FXScale;
  const float sides[2] = {a.Y + 0.5f * FBaseWidth, a.Y - 0.5f * FBaseWidth};
  // A rectangle ring about C: corners (−,−), (+,−), (+,+), (−,+) in the two axes given.
  const auto rectangle = [](const T3DCoordinate& C, const T3DCoordinate& U, const T3DCoordinate& V) {
    return std::vector<T3DCoordinate>{VectorDifference(VectorDifference(C, U), V), VectorDifference(VectorSum(C, U), V),
                                      VectorSum(VectorSum(C, U), V), VectorSum(VectorDifference(C, U), V)};
  };

  for (float y : sides) {
    const float x0 = a.X - 0.5f * xs * FBaseLength;
    AddBox(rectangle({x0, y, a.Z + 0.5f * FHeightBaseBeams}, {0.0f, 0.5f * FWidthBaseBeams, 0.0f},
                     {0.0f, 0.0f, 0.5f * FHeightBaseBeams}),
           {xs * FBaseLength, 0.0f, 0.0f}, true);
  }
  for (float y : sides) {
    AddTriangle({p.X - 1.25f * xs * FVertDistToPivotPoint, y, a.Z + FHeightBaseBeams},
                {a.X + 0.5f * xs * FBaseLength, y, a.Z + FHeightBaseBeams},
                {p.X, y, a.Z + 1.2f * FVertDistToPivotPoint});
    AddRotatedBox(rectangle({p.X, y, p.Z}, {0.5f * FFixedBeamWidth, 0.0f, 0.0f}, {0.0f, 0.5f * FFixedBeamHeight, 0.0f}),
                  {0.0f, 0.0f, FFixedBeamLength});
  }
  for (float y : sides) {
    // At full extension the upper leg starts at the top of the fixed leg; at extension 0 it starts
    // FMaxExtension lower, by default 1.306 above the pivot.
    const float z = p.Z + FFixedBeamLength - FMaxExtension + FExtension;
    AddRotatedBox(
        rectangle({p.X, y, z}, {0.5f * FTelescopicBeamWidth, 0.0f, 0.0f}, {0.0f, 0.5f * FTelescopicBeamHeight, 0.0f}),
        {0.0f, 0.0f, FTelescopicBeamLength});
  }
  // The added half height puts the underside of the cross beam level with the hook point.
  const float crossZ = p.Z + FFixedBeamLength + FExtension + 0.5f * FCrossBeamHeight;
  AddRotatedBox(rectangle({p.X, a.Y - 0.5f * FBaseWidth + 0.5f * FTelescopicBeamWidth, crossZ},
                          {0.5f * FCrossBeamWidth, 0.0f, 0.0f}, {0.0f, 0.0f, 0.5f * FCrossBeamHeight}),
                {0.0f, FBaseWidth - FTelescopicBeamWidth, 0.0f});
  for (float y : sides) {
    // The foot stays while the upper end e turns with the leg, so their distance varies with the
    // pose. The thick tube keeps its FCylinderLength and the thin rod covers the rest.
    const T3DCoordinate foot{a.X + xs * FLongDistHydrCylinder, y, a.Z + FVertDistToPivotPoint};
    AddTriangle({a.X - 0.5f * xs * FBaseLength, y, a.Z + FHeightBaseBeams},
                {a.X + 0.8f * xs * FLongDistHydrCylinder, y, a.Z + FHeightBaseBeams}, foot);
    const T3DCoordinate upper{p.X - xs * FFixedBeamHeight, y, p.Z + FVertDistHydrCylinder};
    const T3DCoordinate e = Rotated(upper);
    AddTriangle(Rotated({upper.X + 0.5f * xs * FFixedBeamHeight, y, upper.Z - 0.5f * FFixedBeamHeight}),
                Rotated({upper.X + 0.5f * xs * FFixedBeamHeight, y, upper.Z + 0.5f * FFixedBeamHeight}), e);
    const T3DCoordinate m = VectorSum(foot, ScaleVector(NormalizeVector(VectorDifference(e, foot)), FCylinderLength));
    AddTube(foot, m, 0.5f * FCylinderDiameter);
    AddTube(m, e, 0.3f * FCylinderDiameter);
  }
  FMastTopPosition = Rotated({p.X, p.Y, p.Z + FFixedBeamLength + FExtension});
  FBuild = true;
}

// ---- Model file ----

void TNavoLoadAFrame::Transfer(TNavoFieldTransfer& t) {
  TNavoLoadCraneBase::Transfer(t);
  t.Field(FTelescopic);
  // The foot on deck once more: the copy is read where it holds a point, and follows
  // nothing of itself (the foot above has moved already).
  T3DCoordinate attach = FAttachPoint;
  t.Point(attach, pkFixed);
  if (t.Loading() && IsFinite(attach)) FAttachPoint = attach;
  // A number the file does not hold keeps the value a new frame has.
  bool repaired = false;
  const auto number = [&](float& Field, TNavoFieldKind Kind, const TNavoValueRule* Rule) {
    // The value from before the read, which is a new frame's default only if the frame was new or
    // cleared.
    const float cleared = Field;
    if (Rule != nullptr)
      t.Number(Field, Kind, *Rule);
    else
      t.Number(Field, Kind);
    if (!t.Loading() || std::isfinite(Field)) return;
    Field = cleared;
    repaired = true;
  };
  // The machine's sizes lie from 0, the distances between its parts either way; only the
  // unit switch converts them. The extension is the pose's, a length of the machine too.
  const auto size = [&](float& Field) { number(Field, fkOwnLength, &kDeviceSizeRule); };
  const auto distance = [&](float& Field) { number(Field, fkOwnLength, &kDeviceOffsetRule); };
  for (float* f : {&FBaseLength, &FBaseWidth, &FHeightBaseBeams, &FWidthBaseBeams}) size(*f);
  distance(FLongDistToPivotPoint);
  distance(FVertDistToPivotPoint);
  for (float* f : {&FFixedBeamHeight, &FFixedBeamWidth, &FFixedBeamLength, &FTelescopicBeamHeight,
                   &FTelescopicBeamWidth, &FTelescopicBeamLength, &FMaxExtension, &FCrossBeamWidth,
                   &FCrossBeamHeight})
    size(*f);
  distance(FLongDistHydrCylinder);
  distance(FVertDistHydrCylinder);
  size(FCylinderLength);
  size(FCylinderDiameter);
  number(FMinAngle, fkAngle, nullptr);
  number(FMaxAngle, fkAngle, nullptr);
  size(FExtension);
  number(FRotation, fkAngle, nullptr);
  if (!t.Loading()) return;
  // std::clamp is undefined when the lower limit exceeds the upper, so this comes before the pose
  // is clamped below. Limits of 60 and 10 become −15 and 53.
  if (FMinAngle > FMaxAngle || FMaxExtension < 0.0f) {
    const TNavoAFrameDimensions defaults;
    FMinAngle = defaults.FMinAngle;
    FMaxAngle = defaults.FMaxAngle;
    FMaxExtension = std::fabs(FMaxExtension);
    repaired = true;
  }
  if (repaired) Warn(FormatUserString(2586, {FDescription}));
  FRotation = std::clamp(FRotation, FMinAngle, FMaxAngle);
  FExtension = std::clamp(FExtension, 0.0f, FMaxExtension);
  FBuild = false;
}

}  // namespace navo
