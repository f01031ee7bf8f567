// The tank's sounding pipe (points of its curve, each possibly a knuckle, and how its
// table interval is chosen) and its overflows: vertical prisms of a plan outline whose
// outline at the current height is an opening of the tank.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/file_versions.h"
#include "geometry/coordinates.h"
#include "platform/value_types.h"

namespace navo {

class TNavoFieldTransfer;
class TNavoPreferences;
class TNavoTank;
class TNavoViewportInterface;

enum TNavoSoundingPipeMode : uint8_t { smAuto = 0, smManual = 1 };

struct TNavoSoundingPipePoint {
  T3DCoordinate Point;
  bool Knuckle = false;
};

class TNavoSoundingPipe {
 public:
  void Clear() { *this = TNavoSoundingPipe(); }
  // The pipe's block in the tank's record, at the transfer's version: its points are
  // places, its interval a step along the pipe.
  void Transfer(TNavoFieldTransfer& t);

  // The pipe runs straight from point to point (sounding_pipe_calc.cpp).
  // An automatic pipe: straight up from the tank's lowest point (nearest the centre line,
  // then aftmost) to its highest level. A manual pipe is left alone.
  void Rebuild(TNavoTank& Tank);
  float TotalLength() const;
  // Sounding and ullage of a fluid plane along the pipe, or across the tank's box
  // without a pipe.
  void Calculate(TNavoTank& Tank, const T3DPlane& Plane, float& Sounding, float& Ullage);
  // The fluid plane with Normal at a sounding; always true.
  bool CalculatePlaneFromSoundingLevel(TNavoTank& Tank, float Sounding, const T3DCoordinate& Normal,
                                       T3DPlane& Plane);
  // The points at which tables place fluid planes, every Interval along the pipe, or
  // along Normal from the tank's lowest point. False (no points) for an interval or a
  // normal that is not a finite number.
  bool SoundingPoints(TNavoTank& Tank, const T3DCoordinate& Normal, float Interval, int32_t& NPoints,
                      TNavoCoordinateArray& Points, bool IgnoreSoundingpipe);
  // The pipe, 2 pixels wide in the colour of its mode; with ShowPoints its numbered points.
  void Draw(TNavoViewportInterface& Viewport, bool ShowPoints, const TNavoPreferences& Preferences) const;
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  // Appends a point; throws TNavoRefusedValueError, the pipe unchanged, for a coordinate
  // outside the model space (kSoundingPipeCoordinateRule), which the model file refuses.
  void AddPoint(const T3DCoordinate& Point, bool Knuckle = false);

  TNavoSoundingPipeMode Mode = smManual;
  float Interval = 0.0f;
  bool AutoInterval = true;
  std::vector<TNavoSoundingPipePoint> Points;
};

class TNavoTankOverflow {
 public:
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value) { FDescription = Value; }
  float MinHeight() const { return FMinHeight; }
  float MaxHeight() const { return FMaxHeight; }
  void SetMinHeight(float Value);
  void SetMaxHeight(float Value);
  // The height at which the outline is an opening, within the sorted pair of the two
  // heights; reading it never changes it.
  float CurrentHeight() const;
  // Stores Value clamped to the sorted pair (Min, Max); a non-finite value is refused.
  bool SetCurrentHeight(float Value);
  const std::vector<T2DCoordinate>& Coordinates() const { return FCoordinates; }
  void SetCoordinates(std::vector<T2DCoordinate> Value) { FCoordinates = std::move(Value); }
  // The outline as a circle of NPoints points around Centre, the first straight ahead in
  // +Y: (X + |r| sin a, Y + |r| cos a) at a = i·360/n degrees. Refused (false, nothing
  // changed) for a radius of 0 or not finite, and for fewer than 3 or more than
  // kMaxCirclePoints points.
  bool SetCircle(const T2DCoordinate& Centre, float Radius, int32_t NPoints);
  static constexpr int32_t kMaxCirclePoints = 150;
  // The highest point at which the fluid plane reaches the outline's vertical edges,
  // within the sorted pair of heights.
  void SetHeight(const T3DPlane& Plane);
  // The outline's points at the current height.
  std::vector<T3DCoordinate> Outline() const;
  // The outline at both heights, and at the current one in OpenEdgeColor when asked.
  void Draw(TNavoViewportInterface& Viewport, bool DrawCurrentHeight, TColor OpenEdgeColor) const;
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;

  // The overflow's block in the tank's record: the outline's places and the heights, the
  // two ends of the prism. Loading starts from the defaults.
  void Transfer(TNavoFieldTransfer& t);

 private:
  std::string FDescription;
  float FMaxHeight = 1.0f;
  float FMinHeight = 1.0f;
  float FCurrentHeight = 1.0f;
  std::vector<T2DCoordinate> FCoordinates;
};

}  // namespace navo
