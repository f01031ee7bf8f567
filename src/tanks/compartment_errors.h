// Why a compartment's build is in error: the sentences its ErrorReason holds, each naming
// what the user can change.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

inline std::string NoSpaceReason() { return GetUserString(1540); }
inline std::string OutsideHullReason() { return GetUserString(1541); }
inline std::string NoHullFacesReason() { return GetUserString(1542); }
inline std::string WarpedReason() { return GetUserString(1543); }
inline std::string ExternalMissingReason() { return GetUserString(1544); }
inline std::string EmptyMeshReason() { return GetUserString(1545); }
inline std::string OpenMeshReason() { return GetUserString(1546); }

// A mesh built with open edges: the hull has a gap there, or its sections do not close.
inline std::string OpenEdgesReason(int32_t OpenEdges) {
  return FormatUserString(OpenEdges == 1 ? 1547 : 1548, {std::to_string(OpenEdges)});
}

}  // namespace navo
