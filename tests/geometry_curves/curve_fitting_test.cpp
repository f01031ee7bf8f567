// Fit and InterpolateWithEndDerivatives pass through their data points, meet the end
// derivatives, and give the control points scipy's make_interp_spline computes for the
// same parameters and knots.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/curves/bspline_knots.h"
#include "geometry/curves/nurbs_curve.h"
#include "geometry/geometry_error.h"
#include "geometry_curves/bspline_judge.h"

namespace navo {
namespace {

using test::Gap;

// Per input line "params|data|knots|degree|start|end": make_interp_spline with those
// parameters and knots (end derivatives when start is not null); prints the control
// points.
constexpr const char* kInterpolateScript = R"PY(
import json, sys
import numpy as np
from scipy.interpolate import make_interp_spline
for line in open(sys.argv[1]):
    if not line.strip():
        continue
    x, y, t, k, start, end = json.loads(line)
    bc = None if start is None else ([(1, np.array(start, float))], [(1, np.array(end, float))])
    spline = make_interp_spline(np.array(x, float), np.array(y, float), k=k, t=np.array(t, float), bc_type=bc)
    for p in spline.c:
        print("%.17g %.17g %.17g" % tuple(p))
)PY";

// Builds one input line for the script as a JSON array. Start and End stay null for a plain fit,
// which the script turns into no end conditions; otherwise they hold the end derivatives as JSON
// points.
std::string Line(const TFloatArray& Params, const TNavoCoordinateArray& Data, const TFloatArray& Knots, int Degree,
                 const std::string& Start = "null", const std::string& End = "null") {
  return "[" + test::Json(Params) + "," + test::Json(Data) + "," + test::Json(Knots) + "," + std::to_string(Degree) +
         "," + Start + "," + End + "]\n";
}

// The components are narrowed to double because the script reads its numbers as doubles.
std::string JsonPoint(const TExtPoint& P) {
  return "[" + test::JsonNumber(static_cast<double>(P.X)) + "," + test::JsonNumber(static_cast<double>(P.Y)) + "," +
         test::JsonNumber(static_cast<double>(P.Z)) + "]";
}

// The largest distance between a data point and the curve at that point's parameter, divided by
// the size of the data so that one limit serves curves of different extent. Params must hold an
// entry for each data point.
double WorstDataGap(TNavoNURBCurve& Curve, const TNavoCoordinateArray& Data, const TFloatArray& Params) {
  double worst = 0;
  for (size_t i = 0; i < Data.size(); ++i) {
    worst = std::max(worst, static_cast<double>(PointDistance(Curve.Value(Params[i]), Data[i])));
  }
  return worst / test::PointsSize(Data);
}

// Compares the control points with the judge's numbers, three per point. The judge prints the
// points of all curves in one run, so At is a shared reading position: curves must be passed in
// the order their input lines were written, and each call leaves At at the start of the next
// curve.
double WorstControlGap(const TNavoNURBCurve& Curve, const std::vector<double>& Judged, size_t& At) {
  TNavoCoordinateArray points;
  for (int32_t i = 0; i < Curve.NumberOfPoints(); ++i) points.push_back(Curve.Points(i));
  double worst = 0;
  for (const T3DCoordinate& P : points) {
    if (At + 3 > Judged.size()) {
      // Records a failure and returns, so a short answer from the script does not lead to reading
      // past its end.
      ADD_FAILURE() << "the judge gave fewer points";
      return worst;
    }
    worst = std::max(worst, Gap(P, Judged[At], Judged[At + 1], Judged[At + 2]) / test::PointsSize(points));
    At += 3;
  }
  return worst;
}

// A wavy space curve sampled unevenly.
TNavoCoordinateArray WavyData(std::mt19937& Random, int32_t Count) {
  // The step is always positive, so X keeps growing and no two data points coincide, which would
  // make for repeated parameters.
  std::uniform_real_distribution<float> step(0.5f, 2.0f);
  TNavoCoordinateArray data;
  float s = 0;
  for (int32_t i = 0; i < Count; ++i) {
    data.push_back({s, 3 * std::sin(s * 0.7f), std::cos(s * 0.4f)});
    s += step(Random);
  }
  return data;
}

TEST(CurveFitting, FitPassesThroughTheDataAndMatchesScipy) {
  std::mt19937 random(1406);
  std::string input;
  std::vector<std::unique_ptr<TNavoNURBCurve>> curves;
  double through = 0;
  for (int32_t degree = 2; degree <= 5; ++degree) {
    // degree + 1 is the smallest count that keeps the asked degree; with fewer points Fit lowers
    // it. The larger counts bring in inner knots.
    for (int32_t count : {degree + 1, degree + 2, 9, 16}) {
      for (bool useParams : {false, true}) {
        // Drawn inside the innermost loop, so the two values of useParams are tried on different
        // data.
        const TNavoCoordinateArray data = WavyData(random, count);
        auto curve = std::make_unique<TNavoNURBCurve>();
        TFloatArray params;
        curve->Fit(degree, count, data, useParams, params, false);
        ASSERT_EQ(curve->Degree(), degree);
        ASSERT_EQ(params.size(), static_cast<size_t>(count));
        // The parameters come back through params and must span exactly 0 to 1, one for each data
        // point.
        EXPECT_EQ(params.front(), 0.0f);
        EXPECT_EQ(params.back(), 1.0f);
        // Build() gives true after Fit; the end-derivative test expects false from the same call
        // after InterpolateWithEndDerivatives.
        EXPECT_TRUE(curve->Build());
        through = std::max(through, WorstDataGap(*curve, data, params));
        // Scipy gets the parameters and knots this curve ended up with, so the comparison judges
        // how the control points are solved, not how parameters and knots are chosen.
        input += Line(params, data, curve->KnotVector(), degree);
        curves.push_back(std::move(curve));
      }
    }
  }
  // One call serves all 32 curves: four degrees, four counts and two values of useParams.
  const std::vector<double> judged = test::Judge(kInterpolateScript, input);
  size_t at = 0;
  double control = 0;
  for (const auto& curve : curves) control = std::max(control, WorstControlGap(*curve, judged, at));
  // Checks the other direction too: the script must not have given more numbers than the curves
  // used up.
  EXPECT_EQ(at, judged.size());
  EXPECT_LT(through, 1e-5);
  EXPECT_LT(control, 1e-5);
  std::printf("Fit, %zu curves of degree 2..5: data points %.3g, control points against scipy %.3g (relative)\n",
              curves.size(), through, control);
}

TEST(CurveFitting, FitOfFivePointsOnACircleArc) {
  TNavoCoordinateArray data;
  for (int i = 0; i < 5; ++i) {
    // The points are 0.4 radians apart on a circle of radius 10, so the four chords are equally
    // long.
    const double a = i * 0.4;
    data.push_back({static_cast<float>(10 * std::cos(a)), static_cast<float>(10 * std::sin(a)), 0});
  }
  TNavoNURBCurve curve;
  TFloatArray params;
  curve.Fit(3, 5, data, false, params, false);
  ASSERT_EQ(params.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_LT(PointDistance(curve.Value(params[i]), data[i]), 1e-4f) << i;
  // Equal chords give equal parameter steps.
  EXPECT_NEAR(params[2], 0.5f, 1e-6f);
}

TEST(CurveFitting, FitLowersTheDegreeForFewPoints) {
  const TNavoCoordinateArray data = {{0, 0, 0}, {1, 2, 0}, {3, 1, 0}};
  TNavoNURBCurve curve;
  TFloatArray params;
  // Three points determine at most a parabola, so the asked degree 3 becomes 2, and two points
  // below give degree 1.
  curve.Fit(3, 3, data, false, params, false);
  EXPECT_EQ(curve.Degree(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_LT(PointDistance(curve.Value(params[i]), data[i]), 1e-5f) << i;

  TNavoNURBCurve line;
  line.Fit(3, 2, {{0, 0, 0}, {4, 2, 0}});
  EXPECT_EQ(line.Degree(), 1);
  EXPECT_EQ(line.NumberOfPoints(), 2);
  // A line of degree 1 runs evenly from end to end, so the middle parameter gives the midpoint (2,
  // 1, 0) exactly.
  EXPECT_EQ(line.Value(0.5L), (T3DCoordinate{2, 1, 0}));
}

TEST(CurveFitting, FitRefusesDegreesThatLeaveNothingToSolve) {
  const TNavoCoordinateArray data = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  const struct {
    int32_t Degree;
    int32_t NPoints;
  } bad[] = {{0, 4}, {-2, 3}, {3, 1}, {3, 0}, {2, -5}};
  // In each case the smaller of the degree and the number of points less one is 0 or negative: {3,
  // 1} gives 0 and {2, -5} gives -6.
  for (const auto& c : bad) {
    SCOPED_TRACE(testing::Message() << c.Degree << " " << c.NPoints);
    TNavoNURBCurve curve;
    // A marker point, so that a curve cleared before the check would be noticed.
    curve.Add({9, 9, 9});
    // Caught by hand and not with EXPECT_THROW, so that the message can be checked as well.
    try {
      curve.Fit(c.Degree, c.NPoints, data);
      ADD_FAILURE() << "accepted";
    } catch (const TNavoGeometryError& e) {
      EXPECT_STREQ(e.what(), "Invalid degree.");
    }
    EXPECT_EQ(curve.NumberOfPoints(), 1);  // a refused call changes nothing
  }
  TNavoNURBCurve curve;
  EXPECT_THROW(curve.Fit(3, 9, data), TNavoGeometryError);  // more points asked for than given
  // A dense system of this size would take minutes: refused at once.
  const TNavoCoordinateArray many(5000, T3DCoordinate{1, 2, 3});
  // The data hold all the points asked for here, so it is the size alone that is refused.
  EXPECT_THROW(curve.Fit(3, 5000, many), TNavoGeometryError);
}

TEST(CurveFitting, CoincidentDataGiveUniformParameters) {
  const TNavoCoordinateArray data(6, T3DCoordinate{2, 3, 4});
  TNavoNURBCurve curve;
  TFloatArray params;
  curve.Fit(3, 6, data, false, params, false);
  ASSERT_EQ(params.size(), 6u);
  // All chords have length zero, so the distances give no spacing for the parameters; the even
  // steps 0, 0.2, 0.4 up to 1 are expected instead.
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(params[i], i / 5.0f);
  ASSERT_EQ(curve.NumberOfPoints(), 6);
  // Sampled between the data parameters too, so that a curve swinging away from the point and back
  // would be found.
  for (int i = 0; i <= 10; ++i) EXPECT_LT(PointDistance(curve.Value(i / 10.0L), data[0]), 1e-5f);

  TNavoNURBCurve cubic;
  // Only 5 of the 6 given points are asked for, which is allowed; asking for more than are given
  // is refused. There is no chord direction to fall back on for the zero derivatives, and the
  // curve must still stay at the point.
  cubic.InterpolateWithEndDerivatives(5, data, ZeroPoint, ZeroPoint, params);
  for (int i = 0; i <= 10; ++i) EXPECT_LT(PointDistance(cubic.Value(i / 10.0L), data[0]), 1e-5f);
}

TEST(CurveFitting, EndDerivativesWithTwoEqualConsecutivePoints) {
  // A repeated data point inside gives a repeated knot; the curve still passes through
  // every data point at its parameter, with finite control points.
  const std::vector<TNavoCoordinateArray> cases{
      {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {3, 0, 0}, {4, 1, 0}},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}},
      {{0, 0, 0}, {1, 2, 0}, {2, 2, 1}, {2, 2, 1}, {3, 1, 0}, {5, 0, 0}},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    const TNavoCoordinateArray& data = cases[c];
    TNavoNURBCurve curve;
    TFloatArray params;
    ASSERT_NO_THROW(curve.InterpolateWithEndDerivatives(static_cast<int32_t>(data.size()), data, ZeroPoint,
                                                        ZeroPoint, params))
        << c;
    ASSERT_EQ(params.size(), data.size());
    // Checked apart from the distances below, since a division by a zero knot span would show up
    // first as an infinite or undefined control point.
    for (int32_t i = 0; i < curve.NumberOfPoints(); ++i) EXPECT_TRUE(IsFinite(curve.FGetPoint(i))) << c << " " << i;
    for (size_t i = 0; i < data.size(); ++i)
      EXPECT_LT(PointDistance(curve.Value(params[i]), data[i]), 1e-4f) << c << " point " << i;
  }
  // At an end the repeated point leaves no direction to start or end along: refused,
  // and the curve keeps what it had.
  for (const TNavoCoordinateArray& data : {TNavoCoordinateArray{{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {2, 0, 1}},
                                           TNavoCoordinateArray{{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {3, 1, 0}}}) {
    TNavoNURBCurve curve;
    TFloatArray params;
    // A valid interpolation comes first, so that there is a state the refused call could damage.
    curve.InterpolateWithEndDerivatives(static_cast<int32_t>(cases[0].size()), cases[0], ZeroPoint, ZeroPoint, params);
    const TFloatArray knots = curve.KnotVector();
    EXPECT_THROW(curve.InterpolateWithEndDerivatives(4, data, ZeroPoint, ZeroPoint, params), TNavoGeometryError);
    EXPECT_EQ(curve.KnotVector(), knots);
    // The five points of the first case gave 5 + 2 control points, and these must still be there.
    EXPECT_EQ(curve.NumberOfPoints(), 7);
  }
}

TEST(CurveFitting, EndDerivativesAreMetAndMatchScipy) {
  std::mt19937 random(1407);
  std::uniform_real_distribution<float> component(-1.0f, 1.0f);
  std::string input;
  std::vector<std::unique_ptr<TNavoNURBCurve>> curves;
  double through = 0;
  double ends = 0;
  for (int32_t count : {3, 4, 5, 8, 13, 20}) {
    for (bool given : {true, false}) {
      const TNavoCoordinateArray data = WavyData(random, count);
      // Braces evaluate their elements from left to right, so the random components are drawn in a
      // fixed order. A zero vector in the other case asks for the direction of the end chord.
      const T3DCoordinate start =
          given ? T3DCoordinate{component(random), component(random), component(random)} : ZeroPoint;
      const T3DCoordinate end =
          given ? T3DCoordinate{component(random), component(random), component(random)} : ZeroPoint;
      auto curve = std::make_unique<TNavoNURBCurve>();
      TFloatArray params;
      curve->InterpolateWithEndDerivatives(count, data, start, end, params);
      EXPECT_FALSE(curve->Build());
      // The two end derivatives add two conditions to one per data point, hence two more control
      // points than data.
      ASSERT_EQ(curve->NumberOfPoints(), count + 2);
      through = std::max(through, WorstDataGap(*curve, data, params));
      // The derivatives asked for: the given vectors (or the end chords' directions)
      // times the total chord length.
      long double length = 0;
      for (int32_t i = 1; i < count; ++i) length += PointDistance(data[i], data[i - 1]);
      auto wanted = [&](const T3DCoordinate& Given, const T3DCoordinate& From, const T3DCoordinate& To) {
        // The lambda reads the loop's given: either the vector as drawn, whose length counts, or
        // the unit direction of the chord between From and To.
        const T3DCoordinate d = given ? Given : NormalizeVector(VectorDifference(To, From));
        return length * Widen(d);
      };
      const TExtPoint d0 = wanted(start, data[0], data[1]);
      const TExtPoint de = wanted(end, data[count - 2], data[count - 1]);
      const TFloatArray& U = curve->KnotVector();
      // The derivative of a cubic at its start is 3 / U[4] times the step from control point 0 to
      // 1, because the first four knots are 0 and U[4] is the next one. The end mirrors this: the
      // last knot before the closing ones is U[count + 1], and the last two control points are
      // count and count + 1.
      const TExtPoint c0 = (3.0L / U[4]) * (Widen(curve->Points(1)) - Widen(curve->Points(0)));
      const TExtPoint c1 =
          (3.0L / (1.0L - U[count + 1])) * (Widen(curve->Points(count + 1)) - Widen(curve->Points(count)));
      // The errors are relative to the length of the wanted derivative, so long and short curves
      // are held to the same limit.
      ends = std::max(
          {ends, static_cast<double>(Length(c0 - d0) / Length(d0)), static_cast<double>(Length(c1 - de) / Length(de))});
      // The wanted derivatives are worked out in this test and not read from the curve, so scipy
      // solves for what was asked and not for what was achieved.
      input += Line(params, data, U, 3, JsonPoint(d0), JsonPoint(de));
      curves.push_back(std::move(curve));
    }
  }
  const std::vector<double> judged = test::Judge(kInterpolateScript, input);
  size_t at = 0;
  double control = 0;
  for (const auto& curve : curves) control = std::max(control, WorstControlGap(*curve, judged, at));
  EXPECT_EQ(at, judged.size());
  EXPECT_LT(through, 1e-5);
  EXPECT_LT(ends, 1e-5);
  EXPECT_LT(control, 1e-5);
  std::printf(
      "InterpolateWithEndDerivatives, 3..20 points: data %.3g, end derivatives %.3g, control points "
      "against scipy %.3g (relative)\n",
      through, ends, control);
}

TEST(CurveFitting, ThreePointsPassThroughTheMiddlePoint) {
  const TNavoCoordinateArray data = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  TNavoNURBCurve curve;
  TFloatArray params;
  curve.InterpolateWithEndDerivatives(3, data, ZeroPoint, ZeroPoint, params);
  ASSERT_EQ(params.size(), 3u);
  // Only the middle point is checked, as it is the one that the end conditions could pull the
  // curve away from.
  EXPECT_LT(PointDistance(curve.Value(params[1]), data[1]), 1e-6f);
  // With a zero start derivative the curve leaves along the first chord.
  const T3DCoordinate direction = NormalizeVector(VectorDifference(curve.Points(1), curve.Points(0)));
  // Both vectors are normalized, so this compares the direction alone and leaves the length of the
  // derivative open.
  EXPECT_LT(PointDistance(direction, NormalizeVector(VectorDifference(data[1], data[0]))), 1e-6f);
}

TEST(CurveFitting, TwoPointsUseTheDerivativesAsHandles) {
  TNavoNURBCurve curve;
  TFloatArray params;
  curve.InterpolateWithEndDerivatives(2, {{0, 0, 0}, {6, 0, 0}}, ZeroPoint, ZeroPoint, params);
  ASSERT_EQ(curve.NumberOfPoints(), 4);
  // Here zero derivatives are taken as they are and not replaced by the chord direction, so both
  // inner control points fall on the ends.
  const TNavoCoordinateArray straight = {{0, 0, 0}, {0, 0, 0}, {6, 0, 0}, {6, 0, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(curve.Points(i), straight[i]);
  EXPECT_EQ(curve.KnotVector(), (TFloatArray{0, 0, 0, 0, 1, 1, 1, 1}));

  // Both handles point along the curve: C'(0) = 3·TStart and C'(1) = 3·TEnd.
  curve.InterpolateWithEndDerivatives(2, {{0, 0, 0}, {6, 0, 0}}, {1, 1, 0}, {1, -1, 0}, params);
  // The start handle is the first point plus TStart. The end handle is the last point minus TEnd:
  // (6, 0, 0) - (1, -1, 0) = (5, 1, 0). Unlike with three or more points, the vectors are not
  // multiplied by the chord length, which is 6 here.
  EXPECT_EQ(curve.Points(1), (T3DCoordinate{1, 1, 0}));
  EXPECT_EQ(curve.Points(2), (T3DCoordinate{5, 1, 0}));
  EXPECT_EQ(VectorDifference(curve.Points(3), curve.Points(2)), (T3DCoordinate{1, -1, 0}));
}

TEST(CurveFitting, InterpolationRefusesWhatItCannotSolve) {
  TNavoNURBCurve curve;
  TFloatArray params;
  // One point has no chord and so no curve; the second call asks for four points and gives only
  // two.
  EXPECT_THROW(curve.InterpolateWithEndDerivatives(1, {{0, 0, 0}}, ZeroPoint, ZeroPoint, params), TNavoGeometryError);
  EXPECT_THROW(curve.InterpolateWithEndDerivatives(4, {{0, 0, 0}, {1, 0, 0}}, ZeroPoint, ZeroPoint, params),
               TNavoGeometryError);
}

}  // namespace
}  // namespace navo
