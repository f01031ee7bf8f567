// Stored geometry that could belong to a ship: readers refuse lengths and points beyond
// the model space as they refuse numbers that are not finite.
#pragma once

#include <cmath>

#include "foundation/finite_reads.h"

namespace navo {

// The farthest a stored coordinate of a model may lie from its origin (metres or feet).
// Geometry beyond it is no ship: its volumes and moments overflow, and the tables that
// show them read "INF" and "NAN".
inline constexpr float kModelSpaceLimit = 1e6f;

inline bool InModelSpace(float V) { return std::isfinite(V) && std::fabs(V) <= kModelSpaceLimit; }
inline bool InModelSpace(const T2DCoordinate& P) { return InModelSpace(P.X) && InModelSpace(P.Y); }
inline bool InModelSpace(const T3DCoordinate& P) { return InModelSpace(P.X) && InModelSpace(P.Y) && InModelSpace(P.Z); }

// Throws Error when Value (a length or a point) is not finite or lies beyond the model space.
template <class Error, class T>
void RefuseOutsideModelSpace(const T& Value) {
  RefuseNonFinite<Error>(Value);
  if (!InModelSpace(Value)) throw Error("A coordinate read from the file lies beyond any ship");
}

// LoadFinite for a length or a point, which must also lie within the model space.
template <class Error, class T>
void LoadModelCoordinate(TNavoFileBuffer& Source, T& Value) {
  T read = Value;
  LoadFinite<Error>(Source, read);
  RefuseOutsideModelSpace<Error>(read);
  Value = read;
}

}  // namespace navo
