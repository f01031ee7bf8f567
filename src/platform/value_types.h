// Plain value records that the file buffer stores and the geometry kernel computes with.
// They live at the bottom so that the buffer can write them without knowing geometry.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace navo {

// Platform colour: red in the lowest byte, then green and blue; negative values are
// system colours.
using TColor = int32_t;
// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

struct T2DCoordinate {
  float X = 0.0f;
  float Y = 0.0f;
  friend bool operator==(const T2DCoordinate&, const T2DCoordinate&) = default;
};

struct T3DCoordinate {
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;
  friend bool operator==(const T3DCoordinate&, const T3DCoordinate&) = default;
};

// The plane a·x + b·y + c·z + d = 0.
struct T3DPlane {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;
  friend bool operator==(const T3DPlane&, const T3DPlane&) = default;
};

// 4 × 4 matrix indexed [row][column], stored row after row.
using TNavoTransformationMatrix = std::array<std::array<float, 4>, 4>;

using TFloatArray = std::vector<float>;
using TNavoByteArray = std::vector<uint8_t>;

// Every component is a finite number.
inline bool IsFinite(float V) { return std::isfinite(V); }
inline bool IsFinite(const T2DCoordinate& P) { return std::isfinite(P.X) && std::isfinite(P.Y); }
inline bool IsFinite(const T3DCoordinate& P) { return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z); }
inline bool IsFinite(const T3DPlane& P) {
  return std::isfinite(P.a) && std::isfinite(P.b) && std::isfinite(P.c) && std::isfinite(P.d);
}

}  // namespace navo
