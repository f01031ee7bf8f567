// The rule of a stored coordinate (a point of the hull, of a curve, a plane's place): a
// finite number within the model space. A reader refuses a coordinate that breaks it,
// naming what holds it, the coordinate and its value, as it refuses any stored number:
// "Control point 12: the x-coordinate is not a number (NaN)."
#pragma once

#include <string>

#include "foundation/model_space.h"
#include "foundation/snapshot_reading.h"
#include "foundation/value_rules.h"

namespace navo {

// The rule of one coordinate; Field names it as a user reads it ("x-coordinate").
inline TNavoValueRule CoordinateRule(const char* Field) {
  return {Field, -static_cast<double>(kModelSpaceLimit), static_cast<double>(kModelSpaceLimit)};
}

// "Holder: the field ..." for a refusal of a coordinate of Holder.
inline std::string CoordinateRefusalText(const std::string& Holder, const char* Field, float Value) {
  std::string text = RefusalText(CoordinateRule(Field), Value);
  if (Holder.empty()) return text;
  text[0] = 't';  // "The" goes on after the holder's name
  return Holder + ": " + text;
}

// Throws Error when Value, the Field of Holder ("Control point 12"), is not finite or lies
// beyond the model space. A snapshot the process wrote reads back as written (see
// RefuseUnlessAccepted).
template <class Error>
void RefuseUnplacedCoordinate(float Value, const char* Field, const std::string& Holder) {
  if (InModelSpace(Value) || TNavoSnapshotReading::Active()) return;
  throw Error(CoordinateRefusalText(Holder, Field, Value));
}

// The same for each axis of a point.
template <class Error>
void RefuseUnplacedPoint(const T3DCoordinate& P, const std::string& Holder) {
  if (InModelSpace(P)) return;
  RefuseUnplacedCoordinate<Error>(P.X, "x-coordinate", Holder);
  RefuseUnplacedCoordinate<Error>(P.Y, "y-coordinate", Holder);
  RefuseUnplacedCoordinate<Error>(P.Z, "z-coordinate", Holder);
}

template <class Error>
void RefuseUnplacedPoint(const T2DCoordinate& P, const std::string& Holder) {
  if (InModelSpace(P)) return;
  RefuseUnplacedCoordinate<Error>(P.X, "first coordinate", Holder);
  RefuseUnplacedCoordinate<Error>(P.Y, "second coordinate", Holder);
}

}  // namespace navo
