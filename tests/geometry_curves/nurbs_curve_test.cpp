// The B-spline curve: evaluation against the Bernstein form and scipy, the knot
// vectors, and the refusals that keep bad input from reading outside the arrays.
#include "geometry/curves/nurbs_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/geometry_error.h"
#include "geometry_curves/bspline_judge.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

using test::Gap;

// Builds curves from point lists and checks their values, knot vectors, refusals, basis function
// derivatives, copies and drawing. The helpers below put the points in first and then set the
// degree and the optional knots, and most tests start from them. The random tests collect our
// results and the matching input side by side, send all input to the scipy judge in one run, and
// walk its flat list of numbers in the same order. Comparisons with scipy allow for
// single-precision results, while end points and knots are mostly compared exactly.
void Fill(TNavoNURBCurve& Curve, const TNavoCoordinateArray& Points) {
  for (const T3DCoordinate& P : Points) Curve.Add(P);
}

// The points and degree go in before the knots, because a user vector is checked against both:
// four cubic points need 4 + 3 + 1 = 8 knots. With Knots left empty, no user vector is set and the
// curve makes its own.
TNavoNURBCurve& MakeCurve(TNavoNURBCurve& Curve, const TNavoCoordinateArray& Points, int32_t Degree,
                          const TFloatArray& Knots = {}) {
  Fill(Curve, Points);
  Curve.SetDegree(Degree);
  if (!Knots.empty()) Curve.SetUserKnotvector(Knots);
  return Curve;
}

TEST(NurbsCurve, CubicOnFourPointsIsTheBernsteinForm) {
  const TNavoCoordinateArray P = {{0, 0, 0}, {1, 3, -1}, {4, 2, 2}, {5, -1, 0}};
  TNavoNURBCurve curve;
  MakeCurve(curve, P, 3);
  double worst = 0;
  for (int i = 0; i <= 100; ++i) {
    const double t = i / 100.0;
    // The four cubic Bernstein weights, which sum to 1. At t = 0.5 they are 0.125, 0.375, 0.375,
    // 0.125, so x = 0.375 * 1 + 0.375 * 4 + 0.125 * 5 = 2.5.
    const double b[4] = {(1 - t) * (1 - t) * (1 - t), 3 * t * (1 - t) * (1 - t), 3 * t * t * (1 - t), t * t * t};
    double x = 0, y = 0, z = 0;
    for (int k = 0; k < 4; ++k) {
      x += b[k] * P[k].X;
      y += b[k] * P[k].Y;
      z += b[k] * P[k].Z;
    }
    worst = std::max(worst, Gap(curve.Value(t), x, y, z));
  }
  EXPECT_LT(worst, 1e-5);
  EXPECT_EQ(curve.KnotVector(), (TFloatArray{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(curve.Value(0), P[0]);
  EXPECT_EQ(curve.Value(1), P[3]);
  // Parameters beyond either end give the end point itself, not an extrapolation.
  EXPECT_EQ(curve.Value(1.5L), curve.Value(1));
  EXPECT_EQ(curve.Value(-1), curve.Value(0));
  EXPECT_EQ(curve.KnotMultiplicity(0), 4);
  std::printf("Bernstein cubic: worst gap %.3g over 101 parameters\n", worst);
}

TEST(NurbsCurve, RandomClampedCurvesAgreeWithScipy) {
  std::mt19937 random(1401);
  std::vector<test::TBSplineRecord> records;
  std::vector<TNavoCoordinateArray> ours;
  for (int32_t degree = 1; degree <= 5; ++degree) {
    for (int32_t count : {2, 3, 4, 6, 9, 15, 22, 30}) {
      // Degree p needs at least p + 1 points, so two points are tried with degree 1 only.
      if (degree > count - 1) continue;
      test::TBSplineRecord record{test::RandomClampedKnots(random, count, degree), test::RandomPoints(random, count),
                                  degree, test::Parameters101()};
      TNavoNURBCurve curve;
      MakeCurve(curve, record.Points, degree, record.Knots);
      TNavoCoordinateArray values;
      for (double t : record.Params) values.push_back(curve.Value(t));
      records.push_back(record);
      ours.push_back(values);
    }
  }
  const std::vector<double> judged = test::JudgeEvaluation(records);
  // The loop below indexes judged without a check of its own, so a wrong count has to stop the
  // test here. Every curve gives 101 points of three numbers.
  ASSERT_EQ(judged.size(), records.size() * 101 * 3);
  double worst = 0;
  size_t at = 0;
  for (size_t r = 0; r < records.size(); ++r) {
    // Dividing by the size of the point set makes the tolerance relative, so one limit serves all
    // random curves.
    const double size = test::PointsSize(records[r].Points);
    for (const T3DCoordinate& P : ours[r]) {
      worst = std::max(worst, Gap(P, judged[at], judged[at + 1], judged[at + 2]) / size);
      at += 3;
    }
  }
  EXPECT_LT(worst, 1e-5);
  std::printf("%zu random clamped curves, degree 1..5, 2..30 points: worst relative gap to scipy %.3g\n",
              records.size(), worst);
}

TEST(NurbsCurve, RebuildLowersTheDegreeAndSetsDefaultKnots) {
  TNavoNURBCurve curve;
  // Three points cannot carry a cubic, so Rebuild lowers the degree to 2, and the default vector
  // then has 3 + 2 + 1 = 6 knots.
  MakeCurve(curve, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 3);
  curve.Rebuild();
  EXPECT_EQ(curve.Degree(), 2);
  EXPECT_EQ(curve.KnotVector(), (TFloatArray{0, 0, 0, 1, 1, 1}));

  std::mt19937 random(3);
  TNavoNURBCurve five;
  MakeCurve(five, test::RandomPoints(random, 5), 3);
  five.Rebuild();
  // Five cubic points need 9 knots. The clamped ends take 4 each, which leaves one interior knot
  // in the middle.
  EXPECT_EQ(five.KnotVector(), (TFloatArray{0, 0, 0, 0, 0.5f, 1, 1, 1, 1}));
  five.SetUniformKnotvector();
  EXPECT_EQ(five.KnotVector().size(), 9u);
  // Nine evenly spaced knots over 0..1 are i / 8 apart from zero, so the ends are no longer
  // repeated.
  EXPECT_FLOAT_EQ(five.KnotVector()[1], 0.125f);
}

TEST(NurbsCurve, UserKnotVectorsAreChecked) {
  TNavoNURBCurve curve;
  MakeCurve(curve, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 3);
  const TFloatArray before = {0, 0, 0, 0, 1, 1, 1, 1};
  curve.SetUserKnotvector(before);
  // Four cubic points take exactly 8 knots. The first two cases fail on the count; the others have
  // 8 knots and fail on their values.
  const struct {
    const char* Name;
    TFloatArray Knots;
  } bad[] = {
      {"one knot too few", {0, 0, 0, 0, 1, 1, 1}},    {"empty", {}},
      {"decreasing", {0, 0, 0, 0.6f, 0.4f, 1, 1, 1}}, {"all equal", {1, 1, 1, 1, 1, 1, 1, 1}},
      {"not a number", {0, 0, 0, 0, NAN, 1, 1, 1}},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.Name);
    // The exception is caught by hand because its text is checked too. After each refusal the
    // previous vector must still be in place.
    try {
      curve.SetUserKnotvector(c.Knots);
      ADD_FAILURE() << "accepted";
    } catch (const TNavoGeometryError& e) {
      EXPECT_STREQ(e.what(), "Knotvector is not valid!");
    }
    EXPECT_EQ(curve.KnotVector(), before);
  }
  // A refused vector leaves the degree alone too.
  TNavoNURBCurve empty;
  EXPECT_THROW(empty.SetUserKnotvector({0}), TNavoGeometryError);
  EXPECT_EQ(empty.Degree(), 3);
}

TEST(NurbsCurve, NormalizeMapsOntoTheUnitRange) {
  TNavoNURBCurve curve;
  // The range 2..4 is shifted by 2 and divided by its length 2, so the middle knot 3 becomes 0.5.
  MakeCurve(curve, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 1, {2, 2, 3, 4, 4});
  curve.NormalizeKnotVector();
  EXPECT_EQ(curve.KnotVector(), (TFloatArray{0, 0, 0.5f, 1, 1}));
}

TEST(NurbsCurve, DegenerateInputNeverReadsOutside) {
  TNavoNURBCurve empty;
  EXPECT_EQ(empty.Value(0.5L), ZeroPoint);
  empty.Rebuild();
  EXPECT_EQ(empty.Degree(), 3);  // kept for the points to come
  TNavoNURBCurve one;
  one.Add({1, 2, 3});
  EXPECT_EQ(one.Value(0.5L), ZeroPoint);
  EXPECT_THROW(one.SetDegree(-1), TNavoGeometryError);
  // Points added after an empty rebuild still make a cubic.
  empty.Add({0, 0, 0});
  empty.Add({1, 0, 0});
  empty.Add({2, 1, 0});
  empty.Add({3, 1, 0});
  EXPECT_EQ(empty.Value(1), (T3DCoordinate{3, 1, 0}));
  EXPECT_EQ(empty.Degree(), 3);
  // A degree far above the points is lowered, a NaN parameter is taken as 0.
  TNavoNURBCurve high;
  MakeCurve(high, {{0, 0, 0}, {1, 0, 0}}, 40);
  // Two points allow degree 1 at most, so 40 has come down to 1 once the value is taken.
  EXPECT_EQ(high.Value(std::nanl("")), (T3DCoordinate{0, 0, 0}));
  EXPECT_EQ(high.Degree(), 1);
}

TEST(NurbsCurve, RepeatedEndKnotStillEvaluatesTheEnd) {
  // A user vector whose end knot repeats p + 2 times: the last span has length zero and
  // the one before it is taken.
  TNavoNURBCurve curve;
  MakeCurve(curve, {{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 0, 0}, {4, 0, 0}}, 2, {0, 0, 0, 0.5f, 1, 1, 1, 1});
  const T3DCoordinate end = curve.Value(1);
  EXPECT_TRUE(std::isfinite(end.X) && std::isfinite(end.Y));
  // The knots from index 4 on are all 1, so the last span with any length is the one from 0.5 to
  // 1, at index 3. With degree 2 it uses points 1 to 3, and at its end the value is point 3, not
  // the last point of the list.
  EXPECT_EQ(end, (T3DCoordinate{3, 0, 0}));
}

TEST(NurbsCurve, DerivativesHoldTheBasisFunctionsAndTheirDerivatives) {
  TNavoNURBCurve curve;
  MakeCurve(curve, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 3);
  // The second argument is the index of the knot span that holds the parameter. Four cubic points
  // have a single span, index 3, which is why 4 and 2 are refused below.
  const TFloatGrid table = curve.Derivatives(0.5L, 3);
  ASSERT_EQ(table.size(), 5u);
  EXPECT_TRUE(table[4].empty());
  // Row 0 holds the basis functions themselves, here the Bernstein weights at 0.5.
  const float expected[4] = {0.125f, 0.375f, 0.375f, 0.125f};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(table[0][i], expected[i]);
  EXPECT_THROW(curve.Derivatives(0.5L, 4), TNavoGeometryError);
  EXPECT_THROW(curve.Derivatives(0.5L, 2), TNavoGeometryError);

  // Against scipy: derivative k of basis function i is that of the spline whose
  // coefficients are the unit vector e_i.
  std::mt19937 random(1411);
  std::string input;
  std::vector<float> ours;
  for (int32_t degree = 1; degree <= 5; ++degree) {
    // Degree + 4 points leave three interior knots, so the curve has several spans to choose from.
    const int32_t count = degree + 4;
    TNavoNURBCurve c;
    MakeCurve(c, test::RandomPoints(random, count), degree, test::RandomClampedKnots(random, count, degree));
    for (double u : {0.13, 0.5, 0.77}) {
      // Starts at the first valid span and moves on while the next knot is not above u, never past
      // count - 1. For degree 2 with 6 points the result lies in 2..5.
      int32_t span = degree;
      while (span < count - 1 && c.KnotVector()[span + 1] <= u) ++span;
      const TFloatGrid d = c.Derivatives(u, span);
      for (int32_t k = 0; k <= degree + 1; ++k) {
        for (int32_t i = 0; i <= degree; ++i) ours.push_back(d[k][i]);
      }
      input += "[" + test::Json(c.KnotVector()) + "," + std::to_string(degree) + "," + std::to_string(count) + "," +
               std::to_string(span) + "," + test::JsonNumber(u) + "]\n";
    }
  }
  // On a given span only p + 1 basis functions can differ from zero, and local function i is
  // global function span - p + i, so the unit coefficient goes there.
  const char* script = R"PY(
import json, sys
import numpy as np
from scipy.interpolate import BSpline
for line in open(sys.argv[1]):
    if not line.strip():
        continue
    t, p, n, span, u = json.loads(line)
    for k in range(p + 2):
        row = []
        for i in range(p + 1):
            e = np.zeros(n)
            e[span - p + i] = 1.0
            spline = BSpline(np.array(t, float), e, p)
            row.append(spline(u) if k == 0 else (spline.derivative(k)(u) if k <= p else 0.0))
        print(" ".join("%.17g" % v for v in row))
)PY";
  const std::vector<double> judged = test::Judge(script, input);
  ASSERT_EQ(judged.size(), ours.size());
  double worst = 0;
  // Adding 1 to the divisor keeps the measure absolute near zero and makes it relative for large
  // derivatives.
  for (size_t i = 0; i < ours.size(); ++i)
    worst = std::max(worst, std::fabs(ours[i] - judged[i]) / (1 + std::fabs(judged[i])));
  EXPECT_LT(worst, 1e-5);
  std::printf("Basis function derivatives of degree 1..5 against scipy: worst relative gap %.3g\n", worst);
}

TEST(NurbsCurve, CopyKeepsDegreeAndKnotsAndDrawsThroughTheBase) {
  TNavoNURBCurve curve;
  // The interior knots are uneven, so a copy that fell back to default knots would show. The
  // parameter 0.45 below lies between them.
  MakeCurve(curve, {{0, 0, 0}, {10, 20, 0}, {20, 20, 0}, {30, 0, 0}, {40, 0, 0}}, 2, {0, 0, 0, 0.3f, 0.6f, 1, 1, 1});
  curve.SetFragments(30);
  const auto copy = curve.Copy();
  // Copy hands back a base class pointer, so the cast proves that the copy is still a B-spline
  // curve.
  auto* nurbs = dynamic_cast<TNavoNURBCurve*>(copy.get());
  ASSERT_NE(nurbs, nullptr);
  EXPECT_EQ(nurbs->Degree(), 2);
  EXPECT_EQ(nurbs->KnotVector(), curve.KnotVector());
  EXPECT_EQ(nurbs->Value(0.45L), curve.Value(0.45L));

  TNavoTestViewport viewport(200, 200);
  viewport.View = fvPlan;
  viewport.ModelMin = {0, 0, 0};
  viewport.ModelMax = {40, 20, 0};
  curve.SetColor(0x0000FF);
  curve.Draw(viewport);
  const auto lines = viewport.Canvas().RecordsOf(TCanvasCall::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].Points.size(), 30u);
  EXPECT_EQ(lines[0].Pen.Color, 0x0000FF);
  // Thirty fragments mean 30 points at i / 29, so the first lies at parameter 0 and the last at 1.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(lines[0].Points[i], viewport.Project(curve.Value(i / 29.0L)));
}

}  // namespace
}  // namespace navo
