/*
 * Builds, checks and refines knot vectors and evaluates the basis functions on them, in free
 * functions that keep no state between calls. Evaluation takes two steps: FindKnotSpan picks a
 * non-empty span, which is the Span that BasisFunctions and BasisFunctionDerivatives expect.
 * Insertion is planned first: PlanKnotInsertion fills a TKnotInsertion, from which
 * InsertKnotIntoPoints makes the new points and InsertPlannedKnot the new vector. A plan fits one
 * insertion only, so the next one needs a new plan made from the grown Count and Knots.
 */
#include "geometry/curves/bspline_knots.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/user_strings.h"
#include "geometry/geometry_error.h"
#include "geometry/numeric_tables.h"

namespace navo {

namespace {

using Ext = long double;

// The knot within the tolerance of u, or u itself.
float SnapToKnot(const TFloatArray& Knots, float u) {
  for (float knot : Knots) {
    if (KnotsEqual(knot, u)) return knot;
  }
  return u;
}

}  // namespace

float BinomialCoefficient(int32_t N, int32_t K) {
  // The range test comes before the table is indexed, as N, K and N − K are all used as indices.
  if (N < 0 || K < 0 || K > N || N >= kFactorialCount) {
    throw TNavoGeometryError(GetUserString(5924));
  }
  const auto& factorial = FactorialTable();
  return static_cast<float>(factorial[N] / (factorial[K] * factorial[N - K]));
}

// Count must exceed Degree, or inner is 0 and the first quotient is 0/0. Count 5 and Degree 3 give
// inner = 2 and the nine knots 0, 0, 0, 0, 0.5, 1, 1, 1, 1.
TFloatArray DefaultKnotVector(int32_t Count, int32_t Degree) {
  TFloatArray knots(static_cast<size_t>(Count + Degree + 1), 0.0f);
  const int32_t inner = Count - Degree;
  for (int32_t i = 0; i <= inner; ++i) knots[Degree + i] = static_cast<float>(static_cast<Ext>(i) / inner);
  for (int32_t i = Count + 1; i <= Count + Degree; ++i) knots[i] = 1.0f;
  return knots;
}

// The ends are not repeated, so the valid range is narrower than 0..1: Count 4 and Degree 2 give
// steps of 1/6 and a range from 2/6 to 4/6.
TFloatArray UniformKnotVector(int32_t Count, int32_t Degree) {
  const int32_t last = Count + Degree;
  TFloatArray knots(static_cast<size_t>(last + 1), 0.0f);
  for (int32_t i = 0; i <= last; ++i) knots[i] = static_cast<float>(static_cast<Ext>(i) / last);
  return knots;
}

// The inner max keeps the upper bound at 0 for an empty direction, since std::clamp needs low <=
// high. Degree 3 with 2 points becomes 1.
int32_t FittingDegree(int32_t Degree, int32_t Count) { return std::clamp(Degree, 0, std::max(Count - 1, 0)); }

TFloatArray DefaultOrEmpty(int32_t Count, int32_t Degree) {
  return Count < 1 ? TFloatArray{} : DefaultKnotVector(Count, Degree);
}

TFloatArray UniformOrEmpty(int32_t Count, int32_t Degree) {
  return Count < 1 ? TFloatArray{} : UniformKnotVector(Count, Degree);
}

bool ValidKnotVector(const TFloatArray& Knots, size_t Length) {
  if (Knots.size() != Length || Knots.empty()) return false;
  for (size_t i = 0; i < Knots.size(); ++i) {
    // Needed beside the order test: a NaN compares false with everything and would pass as
    // non-decreasing.
    if (!std::isfinite(Knots[i])) return false;
    if (i > 0 && Knots[i] < Knots[i - 1]) return false;
  }
  return Knots.back() > Knots.front();
}

void AssignUserKnotVector(const TFloatArray& Values, int32_t Count, int32_t& Degree, TFloatArray& Knots) {
  // The expected length follows from the cut degree, not the one passed in: Degree 3 with 3 points
  // becomes 2, so 6 values are required.
  const int32_t degree = FittingDegree(Degree, Count);
  if (!ValidKnotVector(Values, static_cast<size_t>(Count + degree + 1))) {
    throw TNavoGeometryError(GetUserString(5925));
  }
  Degree = degree;
  Knots = Values;
}

int32_t CountKnotMultiplicity(const TFloatArray& Knots, float Value) {
  return static_cast<int32_t>(std::count_if(Knots.begin(), Knots.end(), [&](float k) { return KnotsEqual(k, Value); }));
}

void NormalizeKnots(TFloatArray& Knots) {
  if (Knots.empty()) return;
  // Copied before the loop, whose first step overwrites the front knot with 0.
  const Ext first = Knots.front();
  const Ext range = static_cast<Ext>(Knots.back()) - first;
  if (range == 0) return;
  for (float& knot : Knots) knot = std::min(1.0f, static_cast<float>((knot - first) / range));
}

int32_t FindKnotSpan(const TFloatArray& Knots, int32_t Count, int32_t Degree, long double u) {
  const int32_t p = Degree;
  const int32_t n = Count;
  // Spans are half open, so a u at the end of the range belongs to none and is settled here. With
  // Count 4, Degree 2 and knots 0, 0, 0, 0.5, 1, 1, 1, u = 1 gets span 3.
  if (u >= Knots[n]) {
    int32_t span = n - 1;
    while (span > p && !(Knots[span] < Knots[span + 1])) --span;
    return span;
  }
  if (u <= Knots[p]) {
    int32_t span = p;
    while (span < n - 1 && !(Knots[span] < Knots[span + 1])) ++span;
    return span;
  }
  // Bisection relies on Knots[low] <= u < Knots[high], which the two early returns establish and
  // each step keeps. In the example above u = 0.5 gives mid = 3 at once.
  int32_t low = p;
  int32_t high = n;
  int32_t mid = (low + high) / 2;
  while (u < Knots[mid] || u >= Knots[mid + 1]) {
    if (u < Knots[mid]) {
      high = mid;
    } else {
      low = mid;
    }
    mid = (low + high) / 2;
  }
  return mid;
}

// Raises the degree step by step in place: pass j turns the j functions of degree j − 1 into j + 1
// of degree j, with saved carrying the share that goes to the next function. Knots 0, 0, 0, 0.5,
// 1, 1, 1 with Span 2, degree 2 and u = 0.25 give 0.5, 0.5 and then 0.25, 0.625, 0.125, which sum
// to 1.
std::vector<long double> BasisFunctions(const TFloatArray& Knots, int32_t Span, int32_t Degree, long double u,
                                        bool ClampDistances) {
  const int32_t p = Degree;
  std::vector<Ext> N(static_cast<size_t>(p + 1), 0.0L);
  std::vector<Ext> left(static_cast<size_t>(p + 1), 0.0L);
  std::vector<Ext> right(static_cast<size_t>(p + 1), 0.0L);
  N[0] = 1.0L;
  for (int32_t j = 1; j <= p; ++j) {
    left[j] = u - Knots[Span + 1 - j];
    right[j] = Knots[Span + j] - u;
    if (ClampDistances) {
      left[j] = std::max(left[j], 0.0L);
      right[j] = std::max(right[j], 0.0L);
    }
    Ext saved = 0.0L;
    for (int32_t r = 0; r < j; ++r) {
      const Ext denominator = right[r + 1] + left[j - r];
      // The quotient is held in single precision, as the stored knots are.
      const float temp = denominator == 0 ? 0.0f : static_cast<float>(N[r] / denominator);
      N[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    N[j] = saved;
  }
  return N;
}

std::vector<std::vector<long double>> BasisFunctionDerivatives(const TFloatArray& Knots, int32_t Span, int32_t Degree,
                                                               long double u, int32_t Order) {
  const int32_t p = Degree;
  const auto width = static_cast<size_t>(p + 1);
  auto quotient = [](Ext a, Ext b) { return b == 0 ? 0.0L : a / b; };
  // ndu holds the basis functions of every degree (upper triangle) and the knot
  // differences (lower triangle).
  std::vector<std::vector<Ext>> ndu(width, std::vector<Ext>(width, 0.0L));
  std::vector<Ext> left(width, 0.0L);
  std::vector<Ext> right(width, 0.0L);
  ndu[0][0] = 1.0L;
  for (int32_t j = 1; j <= p; ++j) {
    left[j] = u - Knots[Span + 1 - j];
    right[j] = Knots[Span + j] - u;
    Ext saved = 0.0L;
    for (int32_t r = 0; r < j; ++r) {
      // Row j keeps the knot differences and column j the functions of degree j; the derivative
      // loops below read both.
      ndu[j][r] = right[r + 1] + left[j - r];
      const Ext temp = quotient(ndu[r][j - 1], ndu[j][r]);
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  std::vector<std::vector<Ext>> ders(static_cast<size_t>(Order + 1), std::vector<Ext>(width, 0.0L));
  for (int32_t j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  const int32_t top = std::min(Order, p);
  // Coefficients of one derivative order depend only on those of the order before, so two rows
  // suffice and s1 and s2 swap roles after each order.
  std::vector<std::vector<Ext>> a(2, std::vector<Ext>(width, 0.0L));
  for (int32_t r = 0; r <= p; ++r) {
    int32_t s1 = 0;
    int32_t s2 = 1;
    a[0][0] = 1.0L;
    for (int32_t k = 1; k <= top; ++k) {
      Ext d = 0.0L;
      const int32_t rk = r - k;
      const int32_t pk = p - k;
      if (r >= k) {
        a[s2][0] = quotient(a[s1][0], ndu[pk + 1][rk]);
        d = a[s2][0] * ndu[rk][pk];
      }
      // j1 and j2 keep rk + j within 0..pk, the functions that exist at degree p − k. For p = 2, r
      // = 2, k = 2 they are 1 and 0, so the loop does not run.
      const int32_t j1 = rk >= -1 ? 1 : -rk;
      const int32_t j2 = r - 1 <= pk ? k - 1 : p - r;
      for (int32_t j = j1; j <= j2; ++j) {
        a[s2][j] = quotient(a[s1][j] - a[s1][j - 1], ndu[pk + 1][rk + j]);
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = quotient(-a[s1][k - 1], ndu[pk + 1][r]);
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  // The loops above leave out the factor p · (p − 1) · … · (p − k + 1); for p = 3 the orders 1, 2
  // and 3 are multiplied by 3, 6 and 6.
  Ext factor = p;
  for (int32_t k = 1; k <= top; ++k) {
    for (int32_t j = 0; j <= p; ++j) ders[k][j] *= factor;
    factor *= p - k;
  }
  return ders;
}

bool PlanKnotInsertion(const TFloatArray& Knots, int32_t Count, int32_t Degree, float u, TKnotInsertion& Plan) {
  const int32_t p = Degree;
  const int32_t n = Count;
  if (Knots.size() != static_cast<size_t>(n + p + 1) || n < 1 || p < 0) return false;
  // Snapping comes first so that the span search and the multiplicity count see the stored knot,
  // and no near-duplicate is inserted beside it.
  u = SnapToKnot(Knots, u);
  int32_t k = -1;
  for (int32_t i = 0; i + 1 < static_cast<int32_t>(Knots.size()); ++i) {
    // The span is open on the left and closed on the right, so a u equal to a knot goes in before
    // the existing copies. A NaN matches no span and ends in the false return below.
    if (Knots[i] < u && u <= Knots[i + 1] && Knots[i + 1] - Knots[i] > kKnotTolerance) {
      k = i;
      break;
    }
  }
  if (k < 0) return false;
  if (u < Knots[p] || u > Knots[n]) {
    throw TNavoGeometryError(GetUserString(5926));
  }
  if (CountKnotMultiplicity(Knots, u) >= p) return false;

  Plan.Knot = u;
  Plan.Index = k;
  // Entries past k keep the 0 set here, so those points are the old ones shifted by one. Inserting
  // 0.25 into 0, 0, 0, 0.5, 1, 1, 1 (n = 4, p = 2) gives k = 2 and Alpha = 1, 0.5, 0.25, 0, 0.
  Plan.Alpha.assign(static_cast<size_t>(n + 1), 0.0);
  for (int32_t j = 0; j <= n; ++j) {
    if (j <= k - p) {
      Plan.Alpha[j] = 1.0;
    } else if (j <= k && Knots[j + p] != Knots[j]) {
      Plan.Alpha[j] = (static_cast<double>(u) - Knots[j]) / (static_cast<double>(Knots[j + p]) - Knots[j]);
    }
  }
  // The first new point may only use P_0 and the last only P_{n−1}.
  if (Plan.Alpha[0] != 1.0 || Plan.Alpha[n] != 0.0) {
    throw TNavoGeometryError(GetUserString(5926));
  }
  return true;
}

TNavoCoordinateArray InsertKnotIntoPoints(const TNavoCoordinateArray& Points, int32_t Count,
                                          const TKnotInsertion& Plan) {
  TNavoCoordinateArray result(static_cast<size_t>(Count + 1));
  for (int32_t j = 0; j <= Count; ++j) {
    const double alpha = Plan.Alpha[j];
    // The exact tests also guard the indices: Alpha is exactly 1 at j = 0 and exactly 0 at j =
    // Count, so neither Points[−1] nor Points[Count] is read.
    if (alpha == 1.0) {
      result[j] = Points[j];
    } else if (alpha == 0.0) {
      result[j] = Points[j - 1];
    } else {
      const T3DCoordinate& a = Points[j - 1];
      const T3DCoordinate& b = Points[j];
      result[j] = MakePoint(static_cast<float>((1.0 - alpha) * a.X + alpha * b.X),
                            static_cast<float>((1.0 - alpha) * a.Y + alpha * b.Y),
                            static_cast<float>((1.0 - alpha) * a.Z + alpha * b.Z));
    }
  }
  return result;
}

// Changes the knots alone; the points must be replaced by those of the same plan, or the vector no
// longer has Count + Degree + 1 entries.
void InsertPlannedKnot(TFloatArray& Knots, const TKnotInsertion& Plan) {
  Knots.insert(Knots.begin() + Plan.Index + 1, Plan.Knot);
}

bool HasClampedEnds(const TFloatArray& Knots, int32_t Count, int32_t Degree) {
  if (Degree < 0 || Count < 1 || Knots.size() != static_cast<size_t>(Count) + Degree + 1) return false;
  const size_t last = Knots.size() - 1;
  for (int32_t i = 1; i <= Degree; ++i) {
    if (!KnotsEqual(Knots[i], Knots[0]) || !KnotsEqual(Knots[last - i], Knots[last])) return false;
  }
  return true;
}

// Degree 3 with knots 0, 0, 0, 0, 0.5, 1, 1, 1, 1 gives the single entry {0.5, 2}; the ends, with
// four copies each, need none. A vector of the wrong length gives an empty list instead of an
// exception.
std::vector<TKnotRaise> KnotsBelowDegree(const TFloatArray& Knots, int32_t Count, int32_t Degree) {
  std::vector<TKnotRaise> raises;
  if (Knots.size() != static_cast<size_t>(Count + Degree + 1)) return raises;
  if (!HasClampedEnds(Knots, Count, Degree)) {
    throw TNavoGeometryError(GetUserString(5927));
  }
  const float low = Knots[Degree];
  const float high = Knots[Count];
  size_t i = 0;
  while (i < Knots.size()) {
    const float knot = Knots[i];
    size_t run = i + 1;
    while (run < Knots.size() && KnotsEqual(Knots[run], knot)) ++run;
    const int32_t multiplicity = CountKnotMultiplicity(Knots, knot);
    if (knot >= low && knot <= high && multiplicity < Degree) raises.push_back({knot, Degree - multiplicity});
    // Skips the whole run of equal knots, so that each value is reported once.
    i = run;
  }
  return raises;
}

}  // namespace navo
