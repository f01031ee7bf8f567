// Why a compartment's build is in error: the sentences its ErrorReason holds, each naming
// what the user can change.
#pragma once

#include <cstdint>
#include <string>

namespace navo {

inline constexpr const char* kNoSpaceReason =
    "Its bounds enclose no space: each bound must lie beyond the one opposite it.";
inline constexpr const char* kOutsideHullReason = "It holds no part of the hull: its bounds lie outside the hull.";
inline constexpr const char* kNoHullFacesReason = "The hull has no faces to cut it from.";
inline constexpr const char* kWarpedReason =
    "A face of its box is warped more than the tank tolerance of the project allows.";
inline constexpr const char* kExternalMissingReason = "Its external geometry is missing.";
inline constexpr const char* kEmptyMeshReason = "Its faces enclose no space.";
inline constexpr const char* kOpenMeshReason = "Its stored mesh does not close.";

// A mesh built with open edges: the hull has a gap there, or its sections do not close.
inline std::string OpenEdgesReason(int32_t OpenEdges) {
  return "Its faces do not close: " + std::to_string(OpenEdges) + (OpenEdges == 1 ? " edge is" : " edges are") +
         " open where the hull or its sections leave a gap.";
}

}  // namespace navo
