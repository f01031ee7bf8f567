/*
 * Moves a sounding pipe and a tank overflow between memory and the model file, and checks values
 * that callers set on them. One Transfer routine per type serves both loading and the other
 * directions, and loading first resets the object so that fields a file lacks keep their defaults.
 * An overflow's two heights may stand in either order, so code that uses them sorts the pair
 * first.
 */
#include "tanks/sounding_pipe.h"

#include <algorithm>
#include <cmath>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/model_space.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "model/model_reading.h"
#include "tanks/tank_value_rules.h"

namespace navo {

void TNavoSoundingPipe::Transfer(TNavoFieldTransfer& t) {
  if (t.Loading()) Clear();
  // Files before 3.10 hold the points alone, every one a knuckle.
  const bool flags = t.Holds(fv310);
  TransferList(t, Points, flags ? 13 : 12, [&](TNavoSoundingPipePoint& P) {
    for (int32_t axis = 0; axis < 3; ++axis)
      t.Number(Component(P.Point, axis), static_cast<TNavoFieldKind>(fkPlaceX + axis), kSoundingPipeCoordinateRule);
    // Checked once the three axes are in, since the test needs the whole point.
    if (t.Loading()) RefuseOutsideModelSpace<TNavoModelReadError>(P.Point, 3157 /* sounding pipe point */);
    if (flags)
      t.Field(P.Knuckle);
    else
      P.Knuckle = true;
  });
  // Older files end here, so on loading Mode, Interval and AutoInterval keep what Clear gave them:
  // manual, 0 and true.
  if (!flags) return;
  t.As<int32_t>(Mode, [](int32_t Stored) {
    // Checked as an integer before the cast, so a stored 2 throws and never becomes a mode.
    if (Stored != smAuto && Stored != smManual) throw TNavoModelReadError(GetUserString(5548));
    return static_cast<TNavoSoundingPipeMode>(Stored);
  });
  // The step of the pipe's table along the pipe.
  t.Number(Interval, fkLength, kSoundingIntervalRule);
  if (t.Loading()) RefuseOutsideModelSpace<TNavoModelReadError>(Interval, 3158 /* sounding interval */);
  t.Field(AutoInterval);
}

void TNavoSoundingPipe::AddPoint(const T3DCoordinate& Point, bool Knuckle) {
  // All three coordinates are tested before the append, which is what leaves the pipe unchanged on
  // a refusal.
  for (float v : {Point.X, Point.Y, Point.Z}) RefuseUnlessAccepted(kSoundingPipeCoordinateRule, v);
  Points.push_back({Point, Knuckle});
}

void TNavoTankOverflow::SetMinHeight(float Value) {
  if (std::isfinite(Value)) FMinHeight = Value;
}

void TNavoTankOverflow::SetMaxHeight(float Value) {
  if (std::isfinite(Value)) FMaxHeight = Value;
}

// The setters of the two heights leave FCurrentHeight alone, so the clamp is repeated on reading:
// with heights 5 and 2 and a stored 1, this returns 2.
float TNavoTankOverflow::CurrentHeight() const {
  return std::clamp(FCurrentHeight, std::min(FMinHeight, FMaxHeight), std::max(FMinHeight, FMaxHeight));
}

bool TNavoTankOverflow::SetCurrentHeight(float Value) {
  if (!std::isfinite(Value)) return false;
  FCurrentHeight = std::clamp(Value, std::min(FMinHeight, FMaxHeight), std::max(FMinHeight, FMaxHeight));
  return true;
}

bool TNavoTankOverflow::SetCircle(const T2DCoordinate& Centre, float Radius, int32_t NPoints) {
  if (!std::isfinite(Radius) || Radius == 0.0f || !std::isfinite(Centre.X) || !std::isfinite(Centre.Y) ||
      NPoints < 3 || NPoints > kMaxCirclePoints)
    return false;
  const double r = std::fabs(static_cast<double>(Radius));
  std::vector<T2DCoordinate> points;
  points.reserve(static_cast<size_t>(NPoints));
  for (int32_t i = 0; i < NPoints; ++i) {
    // Sine goes to X and cosine to Y: four points of radius 2 around the origin are (0, 2), (2,
    // 0), (0, -2), (-2, 0). The first point is not repeated at the end.
    const double angle = i * 2.0 * M_PI / NPoints;
    points.push_back({static_cast<float>(Centre.X + r * std::sin(angle)),
                      static_cast<float>(Centre.Y + r * std::cos(angle))});
  }
  FCoordinates = std::move(points);
  return true;
}

std::vector<T3DCoordinate> TNavoTankOverflow::Outline() const {
  std::vector<T3DCoordinate> points;
  const float z = CurrentHeight();
  for (const T2DCoordinate& p : FCoordinates) points.push_back({p.X, p.Y, z});
  return points;
}

void TNavoTankOverflow::Transfer(TNavoFieldTransfer& t) {
  // This also resets the current height to 1, so after loading heights 3 and 5 it reads as 3 until
  // it is set.
  if (t.Loading()) *this = TNavoTankOverflow();
  t.Field(FDescription);
  t.Bounds(FMinHeight, FMaxHeight, 2, &kOverflowHeightRule, &kOverflowHeightRule);
  if (t.Loading()) {
    RefuseOutsideModelSpace<TNavoModelReadError>(FMinHeight, 3159 /* overflow lowest height */);
    RefuseOutsideModelSpace<TNavoModelReadError>(FMaxHeight, 3160 /* overflow highest height */);
  }
  // Not stored: where the last fluid plane reached, which goes with the heights.
  if (t.Walking()) t.Number(FCurrentHeight, fkPlaceZ, kOverflowHeightRule);
  TransferList(t, FCoordinates, 8, [&](T2DCoordinate& P) {
    t.Number(P.X, fkPlaceX, kOverflowCoordinateRule);
    t.Number(P.Y, fkPlaceY, kOverflowCoordinateRule);
    if (t.Loading()) RefuseOutsideModelSpace<TNavoModelReadError>(P, 3161 /* overflow point */);
  });
}

}  // namespace navo
