#include "foundation/user_strings.h"
#include "geometry/interpolation.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace navo {

float LinearInterpolation(float X, float X1, float Y1, float X2, float Y2, bool Clamp) {
  const long double x = X, x1 = X1, y1 = Y1, x2 = X2, y2 = Y2;
  const float mean = static_cast<float>((y1 + y2) / 2);
  if (std::fabs(x1 - x2) < 1e-5L && ((x1 <= x && x <= x2) || x1 == x2)) return mean;
  const float result = static_cast<float>(y1 + (y2 - y1) * (x - x1) / (x2 - x1));
  if (!std::isfinite(result)) return mean;
  if (Clamp && !(Y1 <= result && result <= Y2)) return mean;
  return result;
}

float RegulaFalsiStep(float Target, float V1, float L1, float V2, float L2, float Factor) {
  const long double l1 = L1, l2 = L2;
  const float mean = static_cast<float>((l1 + l2) / 2);
  float h;
  if (std::fabs(static_cast<long double>(V2) - V1) < 0.001L)
    h = mean;
  else
    h = static_cast<float>(l1 + (l2 - l1) * (static_cast<long double>(Target) - V1) / (static_cast<long double>(V2) - V1));
  if (Factor != 0.0f) {
    const float relaxation = static_cast<float>(static_cast<long double>(h) / Factor);
    h = static_cast<float>(static_cast<long double>(h) + relaxation);
  }
  // Also catches an estimate that over-relaxation drove out of float range.
  if (!(h >= L1 && h <= L2)) return mean;
  return h;
}

bool InterpolateTable(const TFloatGrid& Table, TFloatArray& Row, float X, std::string* Error) {
  for (const TFloatArray& row : Table) {
    if (row.size() == Table.front().size()) continue;
    if (Error != nullptr) *Error = GetUserString(5973);
    return false;
  }
  if (Table.empty() || Table.front().empty()) return false;
  const size_t columns = Table.front().size();
  for (size_t i = 1; i < Table.size(); ++i) {
    const long double b = Table[i - 1][0], c = Table[i][0], x = X;
    if (!((b <= x && x <= c) || (c <= x && x <= b))) continue;
    // Two rows with the same key that equals X: the earlier row holds, not 0/0.
    const long double t = (c == b) ? 0.0L : (x - b) / (c - b);
    Row.resize(columns);
    for (size_t j = 0; j < columns; ++j) {
      const long double lower = Table[i - 1][j], upper = Table[i][j];
      Row[j] = static_cast<float>(lower + t * (upper - lower));
    }
    return true;
  }
  return false;
}

namespace {

// Forward differences of a row of values, each stored as a float.
TFloatArray Differences(const TFloatArray& values) {
  TFloatArray result(values.empty() ? 0 : values.size() - 1);
  for (size_t k = 0; k < result.size(); ++k)
    result[k] = static_cast<float>(static_cast<long double>(values[k + 1]) - values[k]);
  return result;
}

void FairComponent(TNavoCoordinateArray& points, int32_t n, float T3DCoordinate::*component) {
  TFloatArray values(n);
  for (int32_t k = 0; k < n; ++k) values[k] = points[k].*component;
  const TFloatArray d3 = Differences(Differences(Differences(values)));
  const TFloatArray d4 = Differences(d3);
  // Each point moves to the least-squares parabola through the five points around it.
  // At its middle y − 3/35·Δ⁴y is (−3, 12, 17, 12, −3)/35 of the five (a cubic fit gives
  // the same); the two points at each end take the parabola through the five at that end,
  // (31, 9, −3, −5, 3)/35 and (9, 13, 12, 6, −5)/35 of them, as differences below.
  const long double c = 0.08571429f;  // 3/35 as a float
  auto add = [&](int32_t k, long double delta) {
    points[k].*component = static_cast<float>(static_cast<long double>(values[k]) + delta);
  };
  for (int32_t k = 2; k <= n - 3; ++k) add(k, -c * d4[k - 2]);
  add(0, static_cast<long double>(d3[0]) / 5 + c * d4[0]);
  add(1, -(0.4L * d3[0] + static_cast<long double>(d4[0]) / 7));
  add(n - 2, 0.4L * d3[n - 4] - static_cast<long double>(d4[n - 5]) / 7);
  add(n - 1, -static_cast<long double>(d3[n - 4]) / 5 + c * d4[n - 5]);
}

}  // namespace

void FairPoints(TNavoCoordinateArray& Points, int32_t N) {
  // A count beyond the array's length smooths what is there.
  const int32_t n = std::min<int32_t>(N, static_cast<int32_t>(Points.size()));
  if (n <= 4) return;
  FairComponent(Points, n, &T3DCoordinate::X);
  FairComponent(Points, n, &T3DCoordinate::Y);
  FairComponent(Points, n, &T3DCoordinate::Z);
}

}  // namespace navo
