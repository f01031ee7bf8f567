// Stored numbers that could belong to a ship: readers refuse lengths and points beyond
// the model space, densities of no matter and loads beyond any ship, as they refuse
// numbers that are not finite.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "foundation/finite_reads.h"
#include "foundation/user_strings.h"
#include "foundation/value_rules.h"

namespace navo {

// The heaviest matter a stored relative density may stand for (water is 1, lead 11.3):
// a density of nothing, or beyond any matter, makes weights of nought or of no ship.
inline constexpr float kLargestRelativeDensity = 100.0f;

// The model space's limit and its rule are written once, in value_rules.h.
inline bool InModelSpace(float V) { return LengthRule(0).Accepts(V); }
inline bool InModelSpace(const T2DCoordinate& P) { return InModelSpace(P.X) && InModelSpace(P.Y); }
inline bool InModelSpace(const T3DCoordinate& P) { return InModelSpace(P.X) && InModelSpace(P.Y) && InModelSpace(P.Z); }

// Throws Error when Value (a length or a point) is not finite or lies beyond the model space.
template <class Error, class T>
void RefuseOutsideModelSpace(const T& Value) {
  RefuseNonFinite<Error>(Value);
  if (!InModelSpace(Value)) throw Error(GetUserString(5920));
}

// The same, naming the field (a user-string number): "The tank centre of gravity 2000000
// lies outside its range, from -1000000 to 1000000."
template <class Error, class T>
void RefuseOutsideModelSpace(const T& Value, int32_t FieldText) {
  RefuseNonFinite<Error>(Value, FieldText);
  if (InModelSpace(Value)) return;
  const TNavoValueRule rule = LengthRule(FieldText);
  if constexpr (std::is_same_v<T, float>) {
    throw Error(RefusalText(rule, Value));
  } else if constexpr (std::is_same_v<T, T2DCoordinate>) {
    throw Error(RefusalText(rule, InModelSpace(Value.X) ? Value.Y : Value.X));
  } else {
    for (float v : {Value.X, Value.Y, Value.Z})
      if (!InModelSpace(v)) throw Error(RefusalText(rule, v));
  }
}

// LoadFinite for a length or a point, which must also lie within the model space.
template <class Error, class T>
void LoadModelCoordinate(TNavoFileBuffer& Source, T& Value) {
  T read = Value;
  LoadFinite<Error>(Source, read);
  RefuseOutsideModelSpace<Error>(read);
  Value = read;
}
// The same, naming the field (a user-string number) in the refusal.
template <class Error, class T>
void LoadModelCoordinate(TNavoFileBuffer& Source, T& Value, int32_t FieldText) {
  T read = Value;
  Source.Load(read);
  RefuseOutsideModelSpace<Error>(read, FieldText);
  Value = read;
}

}  // namespace navo
