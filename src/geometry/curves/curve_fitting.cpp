// Building a NURBS curve that passes through given data points: global interpolation of
// any degree (Fit) and cubic interpolation with prescribed end derivatives. Both reach
// the data points at centripetal parameters, as the interpolating spline does.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/curves/bspline_knots.h"
#include "geometry/curves/nurbs_curve.h"
#include "geometry/curves/spline_solver.h"
#include "geometry/dense_matrix.h"
#include "geometry/geometry_error.h"

namespace navo {

namespace {

using Ext = long double;

// Fit inverts a dense NPoints × NPoints matrix: beyond this many points it would take
// seconds to minutes for no useful gain.
constexpr int32_t kMaxFitPoints = 1000;

void CheckDataPoints(int32_t NPoints, const TNavoCoordinateArray& DataPoints) {
  if (NPoints > static_cast<int32_t>(DataPoints.size())) {
    throw TNavoGeometryError(GetUserString(5928));
  }
}

TFloatArray DataParameters(const TNavoCoordinateArray& DataPoints, int32_t NPoints) {
  TFloatArray params;
  CentripetalParameters(DataPoints, NPoints, CentripetalLength(DataPoints, NPoints), params);
  return params;
}

// Row l of the interpolation matrix holds the basis functions of all control points at
// Params[l]: the Degree + 1 non-zero ones from column First on.
struct TBasisRow {
  int32_t First = 0;
  std::vector<Ext> Values;
};

std::vector<TBasisRow> BasisRows(const TFloatArray& Knots, int32_t Degree, const TFloatArray& Params, int32_t NPoints) {
  std::vector<TBasisRow> rows(static_cast<size_t>(NPoints));
  for (int32_t l = 0; l < NPoints; ++l) {
    const int32_t span = FindKnotSpan(Knots, NPoints, Degree, Params[l]);
    rows[l] = {span - Degree, BasisFunctions(Knots, span, Degree, Params[l], true)};
  }
  return rows;
}

void FillBasisMatrix(const std::vector<TBasisRow>& Rows, int32_t NPoints, TNavoMatrix& A) {
  A.SetSize(NPoints, NPoints);
  for (int32_t l = 0; l < NPoints; ++l) {
    for (size_t i = 0; i < Rows[l].Values.size(); ++i) {
      A.SetValue(l, Rows[l].First + static_cast<int32_t>(i), static_cast<float>(Rows[l].Values[i]));
    }
  }
}

// Control points X with Rows · X = Data, from the single-precision inverse and two steps
// of refinement on the residual in extended precision, so that the curve meets the data
// to the precision of the stored points even where the system is poorly conditioned.
std::vector<TExtPoint> SolveControlPoints(const std::vector<TBasisRow>& Rows, const TNavoMatrix& Inverse,
                                          const TNavoCoordinateArray& Data, int32_t NPoints) {
  std::vector<TExtPoint> X(static_cast<size_t>(NPoints));
  std::vector<TExtPoint> residual(static_cast<size_t>(NPoints));
  for (int32_t l = 0; l < NPoints; ++l) residual[l] = Widen(Data[l]);
  for (int32_t step = 0; step < 3; ++step) {
    for (int32_t r = 0; r < NPoints; ++r) {
      TExtPoint correction;
      for (int32_t l = 0; l < NPoints; ++l)
        correction = correction + static_cast<Ext>(Inverse.GetValue(r, l)) * residual[l];
      X[r] = X[r] + correction;
    }
    for (int32_t l = 0; l < NPoints; ++l) {
      TExtPoint reached;
      for (size_t i = 0; i < Rows[l].Values.size(); ++i) reached = reached + Rows[l].Values[i] * X[Rows[l].First + i];
      residual[l] = Widen(Data[l]) - reached;
    }
  }
  return X;
}

}  // namespace

void TNavoNURBCurve::Fit(int32_t Degree, int32_t NPoints, const TNavoCoordinateArray& DataPoints) {
  TFloatArray params;
  Fit(Degree, NPoints, DataPoints, false, params, false);
}

void TNavoNURBCurve::Fit(int32_t Degree, int32_t NPoints, const TNavoCoordinateArray& DataPoints, bool UseParamInKnot,
                         TFloatArray& Params, bool Debug) {
  CheckDataPoints(NPoints, DataPoints);
  if (NPoints > kMaxFitPoints) {
    throw TNavoGeometryError(FormatUserString(5954, {std::to_string(kMaxFitPoints)}));
  }
  int32_t p = std::min(Degree, NPoints - 1);
  // A degree below 1 leaves no basis to solve with (two points still make a line).
  if (NPoints <= 1 || (p < 1 && NPoints > 2)) throw TNavoGeometryError(GetUserString(5134));
  Clear();
  FKnots.clear();

  if (NPoints == 2 || p <= 1) {
    FDegree = 1;
    for (int32_t i = 0; i < NPoints; ++i) Add(DataPoints[i]);
    FKnots = DefaultKnotVector(NPoints, 1);
    // The polyline reaches data point i at knot i + 1.
    Params.assign(FKnots.begin() + 1, FKnots.begin() + 1 + NPoints);
    Rebuild();
    return;
  }

  Params = DataParameters(DataPoints, NPoints);

  TFloatArray U(static_cast<size_t>(NPoints + p + 1), 0.0f);
  for (int32_t i = NPoints; i <= NPoints + p; ++i) U[i] = 1.0f;
  for (int32_t j = 1; j <= NPoints - p - 1; ++j) {
    Ext knot;
    if (UseParamInKnot) {
      knot = Params[p + j - 2];
    } else {
      knot = 0.0L;
      for (int32_t i = j; i <= j + p - 1; ++i) knot += Params[i];
      knot /= p;
    }
    U[p + j] = static_cast<float>(std::clamp(knot, 0.0L, 1.0L));
  }

  std::vector<TBasisRow> rows = BasisRows(U, p, Params, NPoints);
  TNavoMatrix A;
  FillBasisMatrix(rows, NPoints, A);
  std::unique_ptr<TNavoMatrix> inverse = A.Invert(Debug);
  if (!inverse) {
    U = DefaultKnotVector(NPoints, p);
    rows = BasisRows(U, p, Params, NPoints);
    FillBasisMatrix(rows, NPoints, A);
    inverse = A.Invert(false);
  }
  if (!inverse) return;
  const std::vector<TExtPoint> control = SolveControlPoints(rows, *inverse, DataPoints, NPoints);

  Clear();
  FDegree = p;
  for (const TExtPoint& P : control) Add(Narrow(P));
  FKnots = U;
  Rebuild();
}

void TNavoNURBCurve::InterpolateWithEndDerivatives(int32_t NPoints, const TNavoCoordinateArray& DataPoints,
                                                   const T3DCoordinate& TStart, const T3DCoordinate& TEnd,
                                                   TFloatArray& Params) {
  CheckDataPoints(NPoints, DataPoints);
  if (NPoints < 2) throw TNavoGeometryError(GetUserString(5930));
  const TNavoCoordinateArray& D = DataPoints;
  const int32_t N = NPoints;

  if (N == 2) {
    Clear();
    FKnots.clear();
    FDegree = 3;
    // The handles are the derivatives as given, both along the direction of the curve:
    // C'(0) = 3·TStart and C'(1) = 3·TEnd.
    Add(D[0]);
    Add(VectorSum(D[0], TStart));
    Add(VectorDifference(D[1], TEnd));
    Add(D[1]);
    FKnots = DefaultKnotVector(4, 3);
    Params = {0.0f, 1.0f};
    SetBuild(false);
    return;
  }

  Ext L = 0.0L;
  for (int32_t i = 1; i < N; ++i) L += Length(Widen(D[i]) - Widen(D[i - 1]));
  auto direction = [&](const T3DCoordinate& Given, const T3DCoordinate& From, const T3DCoordinate& To) {
    TExtPoint d = Widen(Given);
    if (Length(d) < 1e-4L) {
      d = Widen(To) - Widen(From);
      const Ext length = Length(d);
      d = length > 0 ? d / length : TExtPoint{};
    }
    return L * d;
  };
  const TExtPoint d0 = direction(TStart, D[0], D[1]);
  const TExtPoint de = direction(TEnd, D[N - 2], D[N - 1]);

  TFloatArray params = DataParameters(D, N);

  TFloatArray U(static_cast<size_t>(N + 6), 0.0f);
  for (int32_t i = 1; i <= N - 2; ++i) U[3 + i] = params[i];
  for (int32_t i = N + 2; i <= N + 5; ++i) U[i] = 1.0f;

  const int32_t count = N + 2;
  std::vector<TExtPoint> P(static_cast<size_t>(count));
  P[0] = Widen(D[0]);
  P[1] = Widen(D[0]) + (static_cast<Ext>(U[4]) / 3) * d0;
  P[N + 1] = Widen(D[N - 1]);
  P[N] = Widen(D[N - 1]) - ((1.0L - U[N + 1]) / 3) * de;

  // The basis functions at knot k: entries 0..2 belong to P_{k−3} .. P_{k−1}.
  auto basis = [&](int32_t k) { return BasisFunctions(U, FindKnotSpan(U, count, 3, U[k]), 3, U[k], true); };
  const int32_t n = N - 1;
  if (n == 2) {
    // A single interior point, solved from its one interpolation row.
    const std::vector<Ext> abc = basis(4);
    P[2] = (Widen(D[1]) - abc[0] * P[1] - abc[2] * P[3]) / abc[1];
  } else {
    std::vector<Ext> dd(static_cast<size_t>(n + 1), 0.0L);
    std::vector<Ext> abc = basis(4);
    float den = static_cast<float>(abc[1]);
    P[2] = (Widen(D[1]) - abc[0] * P[1]) / den;
    for (int32_t i = 3; i < n; ++i) {
      dd[i] = abc[2] / den;
      abc = basis(i + 2);
      den = static_cast<float>(abc[1] - abc[0] * dd[i]);
      P[i] = (Widen(D[i - 1]) - abc[0] * P[i - 1]) / den;
    }
    dd[n] = abc[2] / den;
    abc = basis(n + 2);
    den = static_cast<float>(abc[1] - abc[0] * dd[n]);
    P[n] = (Widen(D[n - 1]) - abc[2] * P[n + 1] - abc[0] * P[n - 1]) / den;
    for (int32_t i = n - 1; i >= 2; --i) P[i] = P[i] - dd[i + 1] * P[i + 1];
  }

  // Coincident consecutive data points give repeated knots, which the elimination takes
  // in its stride; only a pivot that vanishes altogether leaves no curve, and then the
  // curve stays as it was.
  TNavoCoordinateArray points;
  for (const TExtPoint& point : P) points.push_back(Narrow(point));
  for (const T3DCoordinate& point : points) {
    if (!IsFinite(point)) throw TNavoGeometryError(GetUserString(5931));
  }
  Clear();
  FDegree = 3;
  for (const T3DCoordinate& point : points) Add(point);
  FCapacity = count;
  FPoints.resize(static_cast<size_t>(count));
  FKnots = U;
  Params = params;
  SetBuild(false);
}

}  // namespace navo
