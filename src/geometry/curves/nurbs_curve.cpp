/*
 * Evaluates a B-spline curve and edits its knots and degree. Points, degree and knots must agree:
 * n points of degree p need n + p + 1 knots. The setters can put them out of step, so evaluation
 * and the knot operations first call EnsureBuilt, which restores the match through Rebuild. The
 * operations then work out the new points while the old knots are still in place and store both,
 * so that the counts agree again on return.
 */
#include "geometry/curves/nurbs_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/user_strings.h"
#include "geometry/curves/bspline_knots.h"
#include "geometry/geometry_error.h"
#include "geometry/numeric_tables.h"

namespace navo {

namespace {

using Ext = long double;

}  // namespace

std::unique_ptr<TNavoEntity> TNavoNURBCurve::NewInstance() const { return std::make_unique<TNavoNURBCurve>(); }

// The knots stay as they are; when their count no longer suits the new degree, the next rebuild
// replaces them with the default vector.
void TNavoNURBCurve::SetDegree(int32_t Value) {
  if (Value < 0) throw TNavoGeometryError(GetUserString(5134));
  FDegree = Value;
  SetBuild(false);
}

// FKnots is not emptied here. Rebuild keeps any vector of the right length, so a caller that wants
// default knots after refilling the curve must clear FKnots too, as Fit does.
void TNavoNURBCurve::Clear() {
  SetBuild(false);
  TNavoCurve::Clear();
  FDegree = 3;
}

// An entity of another kind passes on only what the base copies; this curve's degree and knots
// then stay.
void TNavoNURBCurve::Assign(const TNavoEntity& Entity) {
  TNavoCurve::Assign(Entity);
  const auto* source = dynamic_cast<const TNavoNURBCurve*>(&Entity);
  if (source == nullptr || source == this) return;
  FDegree = source->FDegree;
  FKnots = source->FKnots;
}

// Compares counts only, not knot values: 4 points of degree 3 need 8 knots.
bool TNavoNURBCurve::KnotsFit() const {
  const int32_t n = NumberOfPoints();
  return n >= 2 && FDegree >= 0 && FDegree <= n - 1 && FKnots.size() == static_cast<size_t>(n + FDegree + 1);
}

// With fewer than two points KnotsFit is false by definition, so the count is tested first;
// otherwise such a curve would be rebuilt on each call.
void TNavoNURBCurve::EnsureBuilt() {
  if (!Build() || (NumberOfPoints() >= 2 && !KnotsFit())) Rebuild();
}

void TNavoNURBCurve::Rebuild() {
  if (Build()) SetBuild(false);
  const int32_t n = NumberOfPoints();
  // With fewer than two points there is nothing to evaluate; the degree is kept for the
  // points still to come.
  if (n >= 2) {
    // The lowering is stored: 3 points turn degree 3 into 2, and points added later do not raise
    // it again.
    FDegree = std::min(FDegree, n - 1);
    // A user knot vector survives a rebuild only while its length still matches; after a change in
    // the number of points the default vector takes its place.
    if (FKnots.size() != static_cast<size_t>(n + FDegree + 1)) FKnots = DefaultKnotVector(n, FDegree);
  }
  // The flag goes up before the base runs. If the base evaluates the curve, Value calls
  // EnsureBuilt, which would otherwise start Rebuild again without end.
  SetBuild(true);
  TNavoCurve::Rebuild();
}

T3DCoordinate TNavoNURBCurve::Value(long double Parameter) {
  const int32_t n = NumberOfPoints();
  if (n < 2) return ZeroPoint;
  EnsureBuilt();
  // NaN is caught first because clamp would let it through to the span search.
  const Ext t = std::isnan(Parameter) ? 0.0L : std::clamp(Parameter, 0.0L, 1.0L);
  const int32_t span = FindKnotSpan(FKnots, n, FDegree, t);
  const std::vector<Ext> N = BasisFunctions(FKnots, span, FDegree, t, true);
  TExtPoint sum;
  // Only FDegree + 1 basis functions are non-zero on a span: a cubic on span 5 blends points 2 to
  // 5.
  for (int32_t i = 0; i <= FDegree; ++i) sum = sum + N[i] * Widen(FPoints[span - FDegree + i]);
  return Narrow(sum);
}

// Leaves knots and build flag alone, so the caller must store a knot vector of matching length
// afterwards.
void TNavoNURBCurve::SetAllPoints(TNavoCoordinateArray Points) {
  FPoints = std::move(Points);
  FNoPoints = static_cast<int32_t>(FPoints.size());
  FCapacity = FNoPoints;
}

void TNavoNURBCurve::SetDefaultKnotvector() {
  const int32_t n = NumberOfPoints();
  // The degree the points allow is used for the vector but not stored; Rebuild lowers FDegree
  // itself.
  FKnots = DefaultOrEmpty(n, FittingDegree(FDegree, n));
}

void TNavoNURBCurve::SetUniformKnotvector() {
  const int32_t n = NumberOfPoints();
  FKnots = UniformOrEmpty(n, FittingDegree(FDegree, n));
}

void TNavoNURBCurve::SetUserKnotvector(const TFloatArray& Values) {
  AssignUserKnotVector(Values, NumberOfPoints(), FDegree, FKnots);
}

void TNavoNURBCurve::NormalizeKnotVector() { NormalizeKnots(FKnots); }

int32_t TNavoNURBCurve::KnotMultiplicity(float KnotValue) const { return CountKnotMultiplicity(FKnots, KnotValue); }

bool TNavoNURBCurve::InsertKnot(float Parameter) {
  const int32_t n = NumberOfPoints();
  if (n < 2) return false;
  EnsureBuilt();
  TKnotInsertion plan;
  if (!PlanKnotInsertion(FKnots, n, FDegree, Parameter, plan)) return false;
  // The points are computed from the plan made for the old knots, and the knots change last; a
  // refused plan has touched neither.
  SetAllPoints(InsertKnotIntoPoints(FPoints, n, plan));
  InsertPlannedKnot(FKnots, plan);
  return true;
}

void TNavoNURBCurve::ConvertToBezier() {
  if (NumberOfPoints() < 2) return;
  EnsureBuilt();
  // The list is complete before the first insertion alters FKnots, and it names knots by value, so
  // shifting indices do not matter. A simple knot of a cubic is raised twice.
  for (const TKnotRaise& raise : KnotsBelowDegree(FKnots, NumberOfPoints(), FDegree)) {
    for (int32_t i = 0; i < raise.Times; ++i) InsertKnot(raise.Knot);
  }
}

// Solves the knot insertion equations backwards from both ends of the affected points, first ..
// last, and compares the two results where they meet. The curve's points and knots are written
// only once that test has passed.
bool TNavoNURBCurve::RemoveKnot(int32_t Index) {
  const int32_t count = NumberOfPoints();
  if (count < 2) throw TNavoGeometryError(GetUserString(5932));
  EnsureBuilt();
  const TFloatArray& U = FKnots;
  if (Index < 0 || Index >= static_cast<int32_t>(U.size())) throw TNavoGeometryError(GetUserString(5932));
  const int32_t p = FDegree;
  const float u = U[Index];
  // The removal works on the last copy of the knot and its multiplicity s.
  int32_t r = Index;
  while (r + 1 < static_cast<int32_t>(U.size()) && KnotsEqual(U[r + 1], u)) ++r;
  int32_t s = 1;
  while (r - s >= 0 && KnotsEqual(U[r - s], u)) ++s;
  if (s > p) throw TNavoGeometryError(GetUserString(5933));
  const int32_t first = r - p;
  const int32_t last = r - s;
  // The points just outside first .. last are the fixed ends of the solve, so both must exist.
  if (first < 1 || last + 1 > count - 1) throw TNavoGeometryError(GetUserString(5932));

  const int32_t off = first - 1;
  std::vector<TExtPoint> temp(static_cast<size_t>(last + 2 - off));
  temp[0] = Widen(FPoints[off]);
  temp[last + 1 - off] = Widen(FPoints[last + 1]);
  int32_t i = first;
  int32_t j = last;
  int32_t ii = 1;
  int32_t jj = last - off;
  while (j - i > 0) {
    // For each i and j in this range U[i] lies below u and U[i + p + 1] above it, so neither
    // alphaI nor 1 − alphaJ is zero.
    const Ext alphaI = (static_cast<Ext>(u) - U[i]) / (static_cast<Ext>(U[i + p + 1]) - U[i]);
    const Ext alphaJ = (static_cast<Ext>(u) - U[j]) / (static_cast<Ext>(U[j + p + 1]) - U[j]);
    temp[ii] = (Widen(FPoints[i]) - (1.0L - alphaI) * temp[ii - 1]) / alphaI;
    temp[jj] = (Widen(FPoints[j]) - alphaJ * temp[jj + 1]) / (1.0L - alphaJ);
    ++i;
    ++ii;
    --j;
    --jj;
  }
  // The two solutions that meet in the middle must agree, or the knot is needed.
  Ext deviation;
  // An even number of affected points leaves two solutions for the same place; an odd number
  // leaves one middle point, which must lie on the blend of its two new neighbours.
  if (j - i < 0) {
    deviation = Length(temp[ii - 1] - temp[jj + 1]);
  } else {
    const Ext alphaI = (static_cast<Ext>(u) - U[i]) / (static_cast<Ext>(U[i + p + 1]) - U[i]);
    deviation = Length(Widen(FPoints[i]) - (alphaI * temp[ii + 1] + (1.0L - alphaI) * temp[ii - 1]));
  }
  // Written as a negation so that a NaN deviation also refuses the removal.
  if (!(deviation <= kKnotRemovalTolerance)) return false;

  i = first;
  j = last;
  while (j - i > 0) {
    FPoints[i] = Narrow(temp[i - off]);
    FPoints[j] = Narrow(temp[j - off]);
    ++i;
    --j;
  }
  FKnots.erase(FKnots.begin() + r);
  // The middle affected point drops out. With p = 3, s = 1 and r = 4, points 1 to 3 are affected:
  // 1 and 3 are replaced and (8 − 1 − 3) / 2 = 2 is erased.
  const int32_t fout = (2 * r - s - p) / 2;
  FPoints.erase(FPoints.begin() + fout);
  FNoPoints = count - 1;
  FPoints.resize(FNoPoints);
  FCapacity = FNoPoints;
  return true;
}

// Goes through the curve span by span: inserts knots until the span is a Bézier segment, raises
// that segment's degree, then removes the surplus knots at the join with the previous one. Results
// collect in Q and Uh, and the curve takes them over at the end.
void TNavoNURBCurve::ElevateDegree(int32_t Times) {
  if (Times < 0) throw TNavoGeometryError(GetUserString(5934));
  if (Times == 0 || NumberOfPoints() < 2) return;
  EnsureBuilt();
  const int32_t p = FDegree;
  const int32_t t = Times;
  // Compared before adding, so that no count, however large, overflows the sum.
  if (p < 1 || t >= kFactorialCount - p) throw TNavoGeometryError(GetUserString(5934));
  const int32_t ph = p + t;
  const TFloatArray& U = FKnots;
  const int32_t n = NumberOfPoints() - 1;  // last control point index
  const int32_t m = n + p + 1;             // last knot index
  // Clamped ends and interior multiplicities up to p, or the segments below do not exist.
  bool valid = HasClampedEnds(U, n + 1, p);
  valid = valid && !KnotsEqual(U[p], U[p + 1]) && !KnotsEqual(U[n], U[n + 1]);
  for (int32_t i = p + 1; valid && i + p <= n; ++i) valid = !KnotsEqual(U[i], U[i + p]);
  if (!valid) {
    throw TNavoGeometryError(GetUserString(5955));
  }

  // Bézier degree elevation coefficients.
  std::vector<std::vector<Ext>> bezalfs(static_cast<size_t>(ph + 1), std::vector<Ext>(static_cast<size_t>(p + 1), 0));
  bezalfs[0][0] = 1.0L;
  bezalfs[ph][p] = 1.0L;
  const int32_t ph2 = ph / 2;
  for (int32_t i = 1; i <= ph2; ++i) {
    const Ext inv = 1.0L / BinomialCoefficient(ph, i);
    for (int32_t j = std::max(0, i - t); j <= std::min(p, i); ++j) {
      // Raising a line by one (p = 1, t = 1) gives row 1 the weights 0.5 and 0.5, so the new
      // middle point is the midpoint.
      bezalfs[i][j] = inv * BinomialCoefficient(p, j) * BinomialCoefficient(t, i - j);
    }
  }
  for (int32_t i = ph2 + 1; i <= ph - 1; ++i) {
    // The table is symmetric, so the second half mirrors the first and needs no binomials.
    for (int32_t j = std::max(0, i - t); j <= std::min(p, i); ++j) bezalfs[i][j] = bezalfs[ph - i][p - j];
  }

  // Every span gains t points and every distinct knot t copies.
  const size_t capacity = static_cast<size_t>(n + 1) * static_cast<size_t>(t + 1) + static_cast<size_t>(ph + 1);
  std::vector<TExtPoint> Q(capacity);
  TFloatArray Uh(capacity + static_cast<size_t>(ph + 1), 0.0f);
  std::vector<TExtPoint> bpts(static_cast<size_t>(p + 1));
  std::vector<TExtPoint> ebpts(static_cast<size_t>(ph + 1));
  std::vector<TExtPoint> nextbpts(static_cast<size_t>(std::max(p - 1, 1)));
  std::vector<Ext> alfs(static_cast<size_t>(std::max(p - 1, 1)));

  // kind and cind are the next free places in Uh and Q; the first ph + 1 knots and the first point
  // are written before the loop. The current span runs from knot a to knot b, and r is −1 until a
  // join has been met.
  int32_t kind = ph + 1;
  int32_t r = -1;
  int32_t a = p;
  int32_t b = p + 1;
  int32_t cind = 1;
  Ext ua = U[0];
  Q[0] = Widen(FPoints[0]);
  for (int32_t i = 0; i <= ph; ++i) Uh[i] = U[0];
  for (int32_t i = 0; i <= p; ++i) bpts[i] = Widen(FPoints[i]);

  while (b < m) {
    const int32_t start = b;
    while (b < m && KnotsEqual(U[b], U[b + 1])) ++b;
    const int32_t mul = b - start + 1;
    const Ext ub = U[b];
    const int32_t oldr = r;
    // The number of insertions that bring ub to multiplicity p: 2 for a simple knot of a cubic.
    // The closing knot has multiplicity p + 1, which gives −1 and inserts nothing.
    r = p - mul;
    // Elevated points lbz .. rbz of this segment go into Q; those nearer a join are left out
    // because knot removal makes them surplus. For a cubic raised once with one simple inner knot,
    // the first segment stores points 1 to 3 and the second 2 to 4, which with Q[0] makes 7.
    const int32_t lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
    const int32_t rbz = r > 0 ? ph - (r + 1) / 2 : ph;
    if (r > 0) {
      // Insert ub r times to make the current span a Bézier segment.
      const Ext numer = ub - ua;
      for (int32_t k = p; k > mul; --k) alfs[k - mul - 1] = numer / (static_cast<Ext>(U[a + k]) - ua);
      for (int32_t j = 1; j <= r; ++j) {
        const int32_t save = r - j;
        const int32_t s = mul + j;
        // k runs downwards so that bpts[k − 1] still holds the value of the previous round.
        for (int32_t k = p; k >= s; --k) bpts[k] = alfs[k - s] * bpts[k] + (1.0L - alfs[k - s]) * bpts[k - 1];
        // The last point of each round belongs to the next segment and is kept for it, since bpts
        // is overwritten.
        nextbpts[save] = bpts[p];
      }
    }
    for (int32_t i = lbz; i <= ph; ++i) {
      ebpts[i] = TExtPoint{};
      for (int32_t j = std::max(0, i - t); j <= std::min(p, i); ++j) ebpts[i] = ebpts[i] + bezalfs[i][j] * bpts[j];
    }
    if (oldr > 1) {
      // Remove ua oldr − 1 times where the segments meet.
      int32_t first = kind - 2;
      int32_t last = kind;
      const Ext den = ub - ua;
      const Ext bet = (ub - Uh[kind - 1]) / den;
      for (int32_t tr = 1; tr < oldr; ++tr) {
        int32_t i = first;
        int32_t j = last;
        int32_t kj = j - kind + 1;
        // Works inwards from both sides of the join: i corrects points already in Q, kj those of
        // the current segment still in ebpts. Each further removal starts one place wider.
        while (j - i > tr) {
          if (i < cind) {
            const Ext alf = (ub - Uh[i]) / (ua - Uh[i]);
            Q[i] = alf * Q[i] + (1.0L - alf) * Q[i - 1];
          }
          if (j >= lbz) {
            if (j - tr <= kind - ph + oldr) {
              const Ext gam = (ub - Uh[j - tr]) / den;
              ebpts[kj] = gam * ebpts[kj] + (1.0L - gam) * ebpts[kj + 1];
            } else {
              ebpts[kj] = bet * ebpts[kj] + (1.0L - bet) * ebpts[kj + 1];
            }
          }
          ++i;
          --j;
          --kj;
        }
        --first;
        ++last;
      }
    }
    if (a != p) {
      // ph − oldr copies give ua its old multiplicity plus t: a simple knot of a cubic raised once
      // gets 4 − 2 = 2. The first knot is skipped because it is already in Uh.
      for (int32_t i = 0; i < ph - oldr; ++i) Uh[kind++] = static_cast<float>(ua);
    }
    for (int32_t j = lbz; j <= rbz; ++j) Q[cind++] = ebpts[j];
    if (b < m) {
      // The next segment starts with the r points saved during insertion; the rest come unchanged
      // from the curve.
      for (int32_t j = 0; j < r; ++j) bpts[j] = nextbpts[j];
      for (int32_t j = r; j <= p; ++j) bpts[j] = Widen(FPoints[b - p + j]);
      a = b;
      ++b;
      ua = ub;
    } else {
      for (int32_t i = 0; i <= ph; ++i) Uh[kind + i] = static_cast<float>(ub);
    }
  }

  TNavoCoordinateArray points(static_cast<size_t>(cind));
  for (int32_t i = 0; i < cind; ++i) points[i] = Narrow(Q[i]);
  // The arrays were sized by an upper bound; this cuts the knots to the count KnotsFit expects.
  Uh.resize(static_cast<size_t>(cind + ph + 1));
  SetAllPoints(std::move(points));
  FKnots = std::move(Uh);
  FDegree = ph;
}

TFloatGrid TNavoNURBCurve::Derivatives(long double Parameter, int32_t Span) {
  const int32_t n = NumberOfPoints();
  if (n >= 2) EnsureBuilt();
  // Checked after EnsureBuilt, which may lower the degree and with it the smallest valid span.
  if (n < 2 || Span < FDegree || Span > n - 1) throw TNavoGeometryError(GetUserString(5932));
  TFloatGrid table(static_cast<size_t>(n + 1));
  for (int32_t row = 0; row < n; ++row) table[row].assign(static_cast<size_t>(FDegree + 1), 0.0f);
  // Parameter is used as given, without the clamping to 0..1 that Value applies.
  const std::vector<Ext> N = BasisFunctions(FKnots, Span, FDegree, Parameter, false);
  for (int32_t i = 0; i <= FDegree; ++i) table[0][i] = static_cast<float>(N[i]);
  // Row k holds the k-th derivatives, up to the degree; higher ones are zero.
  const auto ders = BasisFunctionDerivatives(FKnots, Span, FDegree, Parameter, std::min(FDegree, n - 1));
  for (int32_t k = 1; k < static_cast<int32_t>(ders.size()); ++k) {
    for (int32_t i = 0; i <= FDegree; ++i) table[k][i] = static_cast<float>(ders[k][i]);
  }
  return table;
}

}  // namespace navo
