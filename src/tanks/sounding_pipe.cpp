#include "tanks/sounding_pipe.h"

#include <algorithm>
#include <cmath>

#include "foundation/file_buffer.h"
#include "foundation/model_space.h"
#include "foundation/user_strings.h"
#include "model/model_reading.h"
#include "tanks/tank_value_rules.h"

namespace navo {

void TNavoSoundingPipe::LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion Version) {
  Clear();
  const bool flags = Version >= fv310;
  const int32_t n = LoadCount(Source, flags ? 13 : 12);
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    TNavoSoundingPipePoint p;
    LoadModelCoordinate<TNavoModelReadError>(Source, p.Point, 3157 /* sounding pipe point */);
    if (flags)
      Source.Load(p.Knuckle);
    else
      p.Knuckle = true;
    Points.push_back(p);
  }
  if (!flags) {
    if (n > 0) Mode = smManual;
    return;
  }
  int32_t mode = 0;
  Source.Load(mode);
  if (mode != smAuto && mode != smManual) throw TNavoModelReadError(GetUserString(5548));
  Mode = static_cast<TNavoSoundingPipeMode>(mode);
  LoadModelCoordinate<TNavoModelReadError>(Source, Interval, 3158 /* sounding interval */);
  Source.Load(AutoInterval);
}

void TNavoSoundingPipe::AddPoint(const T3DCoordinate& Point, bool Knuckle) {
  for (float v : {Point.X, Point.Y, Point.Z}) RefuseUnlessAccepted(kSoundingPipeCoordinateRule, v);
  Points.push_back({Point, Knuckle});
}

void TNavoSoundingPipe::SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion Version) const {
  Destination.Add(static_cast<int32_t>(Points.size()));
  const bool flags = Version >= fv310;
  for (const TNavoSoundingPipePoint& p : Points) {
    Destination.Add(p.Point);
    if (flags) Destination.Add(p.Knuckle);
  }
  if (!flags) return;
  Destination.Add(static_cast<int32_t>(Mode));
  Destination.Add(Interval);
  Destination.Add(AutoInterval);
}

void TNavoSoundingPipe::Scale(const T3DCoordinate& Vector) {
  for (TNavoSoundingPipePoint& p : Points) p.Point = {p.Point.X * Vector.X, p.Point.Y * Vector.Y, p.Point.Z * Vector.Z};
}

void TNavoSoundingPipe::Translate(const T3DCoordinate& Vector) {
  for (TNavoSoundingPipePoint& p : Points) p.Point = {p.Point.X + Vector.X, p.Point.Y + Vector.Y, p.Point.Z + Vector.Z};
}

void TNavoTankOverflow::Scale(const T3DCoordinate& Vector) {
  for (T2DCoordinate& p : FCoordinates) p = {p.X * Vector.X, p.Y * Vector.Y};
  FMinHeight *= Vector.Z;
  FMaxHeight *= Vector.Z;
  FCurrentHeight *= Vector.Z;
}

void TNavoTankOverflow::Translate(const T3DCoordinate& Vector) {
  for (T2DCoordinate& p : FCoordinates) p = {p.X + Vector.X, p.Y + Vector.Y};
  FMinHeight += Vector.Z;
  FMaxHeight += Vector.Z;
  FCurrentHeight += Vector.Z;
}

void TNavoTankOverflow::SetMinHeight(float Value) {
  if (std::isfinite(Value)) FMinHeight = Value;
}

void TNavoTankOverflow::SetMaxHeight(float Value) {
  if (std::isfinite(Value)) FMaxHeight = Value;
}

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

void TNavoTankOverflow::LoadBinary(TNavoFileBuffer& Source) {
  *this = TNavoTankOverflow();
  Source.Load(FDescription);
  LoadModelCoordinate<TNavoModelReadError>(Source, FMinHeight, 3159 /* overflow lowest height */);
  LoadModelCoordinate<TNavoModelReadError>(Source, FMaxHeight, 3160 /* overflow highest height */);
  const int32_t n = LoadCount(Source, 8);
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    T2DCoordinate p;
    LoadModelCoordinate<TNavoModelReadError>(Source, p.X, 3161 /* overflow point */);
    LoadModelCoordinate<TNavoModelReadError>(Source, p.Y, 3161 /* overflow point */);
    FCoordinates.push_back(p);
  }
}

void TNavoTankOverflow::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(FDescription);
  Destination.Add(FMinHeight);
  Destination.Add(FMaxHeight);
  Destination.Add(static_cast<int32_t>(FCoordinates.size()));
  for (const T2DCoordinate& p : FCoordinates) {
    Destination.Add(p.X);
    Destination.Add(p.Y);
  }
}

}  // namespace navo
