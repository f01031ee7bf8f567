// Why a compartment's build is in error: the sentences its ErrorReason holds, each naming
// what the user can change.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"

namespace navo {

struct TNavoHydrostaticHull;

inline std::string NoSpaceReason() { return GetUserString(1540); }
inline std::string OutsideHullReason() { return GetUserString(1541); }
inline std::string NoHullFacesReason() { return GetUserString(1542); }
inline std::string WarpedReason() { return GetUserString(1543); }
inline std::string ExternalMissingReason() { return GetUserString(1544); }
inline std::string EmptyMeshReason() { return GetUserString(1545); }
inline std::string OpenMeshReason() { return GetUserString(1546); }

// A box that holds no part of the hull, with the bounds to move where it lies wholly
// beside the hull's envelope along one axis: "... move its aft or forward bound inside
// x 0.000 - 24.000". The plain reason where the boxes overlap on every axis.
std::string OutsideHullReason(const TNavoHydrostaticHull* Hull, const T3DCoordinate& Min, const T3DCoordinate& Max);

// A mesh built with open edges: the hull has a gap there, or its sections do not close.
inline std::string OpenEdgesReason(int32_t OpenEdges) {
  return FormatUserString(OpenEdges == 1 ? 1547 : 1548, {std::to_string(OpenEdges)});
}

}  // namespace navo
