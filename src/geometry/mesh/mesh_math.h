// Double-precision vectors for the sums of the mesh (volumes, areas, centres), with the
// ordinary right-handed cross product.
#pragma once

#include "platform/value_types.h"

namespace navo {

struct TVec {
  double X = 0, Y = 0, Z = 0;
  TVec() = default;
  TVec(double x, double y, double z) : X(x), Y(y), Z(z) {}
  explicit TVec(const T3DCoordinate& P) : X(P.X), Y(P.Y), Z(P.Z) {}
  T3DCoordinate ToCoordinate() const {
    return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z)};
  }
  TVec& operator+=(const TVec& B) {
    X += B.X;
    Y += B.Y;
    Z += B.Z;
    return *this;
  }
  friend TVec operator+(TVec A, const TVec& B) { return A += B; }
  friend TVec operator-(const TVec& A, const TVec& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
  friend TVec operator*(const TVec& A, double F) { return {A.X * F, A.Y * F, A.Z * F}; }
  friend TVec operator/(const TVec& A, double F) { return {A.X / F, A.Y / F, A.Z / F}; }
};

inline double Dot(const TVec& A, const TVec& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
// A × B (right-handed; the kernel's CrossProduct returns B × A).
inline TVec Cross(const TVec& A, const TVec& B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}

}  // namespace navo
