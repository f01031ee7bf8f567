#include "geometry/plane_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "geometry/dense_matrix.h"

namespace navo {

namespace {

using Ext = long double;
using Matrix3 = std::array<std::array<Ext, 3>, 3>;

struct EigenSystem {
  std::array<Ext, 3> Values;  // descending
  Matrix3 Vectors;            // column k belongs to Values[k]
};

// Eigenvalues and eigenvectors of a symmetric 3 × 3 matrix by cyclic Jacobi rotations.
EigenSystem SymmetricEigen(Matrix3 a) {
  Matrix3 v{};
  for (int i = 0; i < 3; ++i) v[i][i] = 1.0L;
  for (int sweep = 0; sweep < 60; ++sweep) {
    const Ext off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    const Ext diagonal = a[0][0] * a[0][0] + a[1][1] * a[1][1] + a[2][2] * a[2][2];
    if (off <= 1e-36L * diagonal || off == 0.0L) break;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        if (a[p][q] == 0.0L) continue;
        const Ext theta = (a[q][q] - a[p][p]) / (2.0L * a[p][q]);
        const Ext t = (theta >= 0.0L ? 1.0L : -1.0L) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0L));
        const Ext c = 1.0L / std::sqrt(t * t + 1.0L);
        const Ext s = t * c;
        for (int k = 0; k < 3; ++k) {
          const Ext akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < 3; ++k) {
          const Ext apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 3; ++k) {
          const Ext vkp = v[k][p], vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  std::array<int, 3> order = {0, 1, 2};
  std::sort(order.begin(), order.end(), [&a](int i, int j) { return a[i][i] > a[j][j]; });
  EigenSystem result{};
  for (int k = 0; k < 3; ++k) {
    result.Values[k] = a[order[k]][order[k]];
    for (int i = 0; i < 3; ++i) result.Vectors[i][k] = v[i][order[k]];
  }
  return result;
}

struct Spread {
  T3DCoordinate Centroid;
  EigenSystem Axes;
};

Spread AnalyseSpread(const TNavoCoordinateArray& points, int32_t n) {
  Ext cx = 0.0L, cy = 0.0L, cz = 0.0L;
  for (int32_t i = 0; i < n; ++i) {
    cx += points[i].X;
    cy += points[i].Y;
    cz += points[i].Z;
  }
  cx /= n;
  cy /= n;
  cz /= n;
  Matrix3 covariance{};
  for (int32_t i = 0; i < n; ++i) {
    const Ext d[3] = {points[i].X - cx, points[i].Y - cy, points[i].Z - cz};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) covariance[r][c] += d[r] * d[c];
  }
  return {{static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cz)}, SymmetricEigen(covariance)};
}

Ext RmsDistance(const TNavoCoordinateArray& points, int32_t n, const T3DPlane& plane) {
  Ext sum = 0.0L;
  for (int32_t i = 0; i < n; ++i) {
    const Ext s = static_cast<Ext>(plane.a) * points[i].X + static_cast<Ext>(plane.b) * points[i].Y +
                  static_cast<Ext>(plane.c) * points[i].Z + plane.d;
    sum += s * s;
  }
  return std::sqrt(sum / n);
}

// The plane a·x + b·y + c·z = 1 by least squares through the dense matrix, normalised and
// placed through the first point; none when the normal equations are singular or the
// normal vanishes (a plane through the origin).
std::optional<T3DPlane> AlgebraicFit(const TNavoCoordinateArray& points, int32_t n) {
  TNavoMatrix a;
  a.SetSize(3, n);
  for (int32_t i = 0; i < n; ++i) {
    a.SetValue(i, 0, points[i].X);
    a.SetValue(i, 1, points[i].Y);
    a.SetValue(i, 2, points[i].Z);
  }
  std::unique_ptr<TNavoMatrix> transposed = a.Copy();
  transposed->Transpose();
  std::unique_ptr<TNavoMatrix> normal = transposed->Multiply(a);
  if (!normal) return std::nullopt;
  std::unique_ptr<TNavoMatrix> inverse = normal->Invert();
  if (!inverse) return std::nullopt;
  TNavoMatrix ones;
  ones.SetSize(1, n);
  ones.Fill(1.0f);
  std::unique_ptr<TNavoMatrix> rightSide = transposed->Multiply(ones);
  if (!rightSide) return std::nullopt;
  std::unique_ptr<TNavoMatrix> solution = inverse->Multiply(*rightSide);
  if (!solution) return std::nullopt;
  const Ext x = solution->GetValue(0, 0), y = solution->GetValue(1, 0), z = solution->GetValue(2, 0);
  const Ext length = std::sqrt(x * x + y * y + z * z);
  if (!(length > 0.0L) || !std::isfinite(length)) return std::nullopt;
  T3DPlane plane;
  plane.a = static_cast<float>(x / length);
  plane.b = static_cast<float>(y / length);
  plane.c = static_cast<float>(z / length);
  plane.d = static_cast<float>(-(static_cast<Ext>(points[0].X) * plane.a + static_cast<Ext>(points[0].Y) * plane.b +
                                 static_cast<Ext>(points[0].Z) * plane.c));
  return plane;
}

// The plane through the centroid across the direction of least spread.
T3DPlane CentredFit(const Spread& spread) {
  Ext nx = spread.Axes.Vectors[0][2], ny = spread.Axes.Vectors[1][2], nz = spread.Axes.Vectors[2][2];
  const Ext length = std::sqrt(nx * nx + ny * ny + nz * nz);
  nx /= length;
  ny /= length;
  nz /= length;
  const Ext leading = nz != 0.0L ? nz : (ny != 0.0L ? ny : nx);
  if (leading < 0.0L) {
    nx = -nx;
    ny = -ny;
    nz = -nz;
  }
  const T3DCoordinate& c = spread.Centroid;
  T3DPlane plane{static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz), 0.0f};
  plane.d = static_cast<float>(-(static_cast<Ext>(c.X) * plane.a + static_cast<Ext>(c.Y) * plane.b +
                                 static_cast<Ext>(c.Z) * plane.c));
  return plane;
}

}  // namespace

bool FitPlane(const TNavoCoordinateArray& Points, int32_t N, T3DPlane& Plane) {
  N = static_cast<int32_t>(std::clamp<int64_t>(N, 0, static_cast<int64_t>(Points.size())));
  if (N <= 0) return false;
  const T3DCoordinate& first = Points[0];
  bool constant[3] = {true, true, true};
  for (int32_t i = 1; i < N; ++i) {
    const T3DCoordinate& p = Points[i];
    if (std::fabs(static_cast<Ext>(first.X) - p.X) > 1e-6L) constant[0] = false;
    if (std::fabs(static_cast<Ext>(first.Y) - p.Y) > 1e-6L) constant[1] = false;
    if (std::fabs(static_cast<Ext>(first.Z) - p.Z) > 1e-6L) constant[2] = false;
  }
  const int constants = constant[0] + constant[1] + constant[2];
  if (constants >= 2) return false;
  if (constants == 1) {
    if (constant[0]) Plane = {1.0f, 0.0f, 0.0f, -first.X};
    if (constant[1]) Plane = {0.0f, 1.0f, 0.0f, -first.Y};
    if (constant[2]) Plane = {0.0f, 0.0f, 1.0f, -first.Z};
    return true;
  }

  const Spread spread = AnalyseSpread(Points, N);
  // Points along one line span no plane (the equation below would be singular or fit an
  // arbitrary plane through the line).
  if (!(spread.Axes.Values[1] > 1e-10L * spread.Axes.Values[0])) return false;
  const T3DPlane centred = CentredFit(spread);

  // The equation a·x + b·y + c·z = 1 cannot hold on a plane through the origin; near one
  // its solution is noise. Such a fit lies far off the points (by more than a thousandth of
  // their spread), where the centred one does not; rounding alone never strays that far.
  const std::optional<T3DPlane> algebraic = AlgebraicFit(Points, N);
  const Ext spreadRadius = std::sqrt(spread.Axes.Values[0] / N);
  const Ext allowed = 10.0L * RmsDistance(Points, N, centred) + 1e-3L * spreadRadius;
  if (algebraic && RmsDistance(Points, N, *algebraic) <= allowed) {
    Plane = *algebraic;
  } else {
    Plane = centred;
  }
  return true;
}

}  // namespace navo
