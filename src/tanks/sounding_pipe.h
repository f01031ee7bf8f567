// The tank's sounding pipe (points of its curve, each possibly a knuckle, and how its
// table interval is chosen) and its overflows: vertical prisms of a plan outline whose
// outline at the current height is an opening of the tank.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/file_versions.h"
#include "platform/value_types.h"

namespace navo {

class TNavoFileBuffer;

enum TNavoSoundingPipeMode : uint8_t { smAuto = 0, smManual = 1 };

struct TNavoSoundingPipePoint {
  T3DCoordinate Point;
  bool Knuckle = false;
};

class TNavoSoundingPipe {
 public:
  void Clear() { *this = TNavoSoundingPipe(); }
  void LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion Version);
  void SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion Version) const;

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
  // The outline's points at the current height.
  std::vector<T3DCoordinate> Outline() const;

  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

 private:
  std::string FDescription;
  float FMaxHeight = 1.0f;
  float FMinHeight = 1.0f;
  float FCurrentHeight = 1.0f;
  std::vector<T2DCoordinate> FCoordinates;
};

}  // namespace navo
