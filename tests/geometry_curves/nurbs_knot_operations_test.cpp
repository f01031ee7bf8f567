// Knot insertion, conversion to Bézier segments, knot removal and degree elevation keep
// the shape, and give the control points and knots scipy computes for the same curve.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "geometry/curves/nurbs_curve.h"
#include "geometry/geometry_error.h"
#include "geometry_curves/bspline_judge.h"

namespace navo {
namespace {

using test::Gap;

// Changes the knots or degree of a curve and checks that its shape stays and that its new data
// agree with scipy. The random tests load a data record into a curve, sample it, apply the
// operation, and compare new samples with the old ones at the same parameters. They also queue one
// line of input per curve and read the result back as a record; one scipy run then judges the
// whole batch. The judge's reply is a flat list of numbers read through a shared position, so
// results must be compared in the order their lines were queued. The other tests use small curves
// whose results can be worked out by hand, and cover refusals.
struct TCurveData {
  // Holds Points.size() + Degree + 1 knots when the record describes a complete curve.
  TFloatArray Knots;
  TNavoCoordinateArray Points;
  int32_t Degree = 0;
};

// Takes a snapshot of the curve as it stands, so a result can be kept after the curve itself goes
// out of scope.
TCurveData DataOf(const TNavoNURBCurve& Curve) {
  TCurveData data{Curve.KnotVector(), {}, Curve.Degree()};
  for (int32_t i = 0; i < Curve.NumberOfPoints(); ++i) data.Points.push_back(Curve.Points(i));
  return data;
}

// Clearing first lets the same curve object be loaded again. The knots come last because they are
// checked against the number of points and the degree.
void Load(TNavoNURBCurve& Curve, const TCurveData& Data) {
  Curve.Clear();
  for (const T3DCoordinate& P : Data.Points) Curve.Add(P);
  Curve.SetDegree(Data.Degree);
  Curve.SetUserKnotvector(Data.Knots);
}

// The largest distance between the curve and the reference points at 101 parameters,
// relative to the size of the reference.
double ShapeDeviation(TNavoNURBCurve& Curve, const TNavoCoordinateArray& Reference) {
  double worst = 0;
  for (int i = 0; i <= 100; ++i) {
    // Reference[i] must have been taken at this same parameter, as Samples does. A curve that kept
    // its path but ran along it at another speed would therefore count as changed.
    const T3DCoordinate P = Curve.Value(i / 100.0L);
    worst = std::max(worst, Gap(P, Reference[i].X, Reference[i].Y, Reference[i].Z));
  }
  return worst / test::PointsSize(Reference);
}

// Gives the 101 points that ShapeDeviation expects as its reference; call it before the operation
// under test.
TNavoCoordinateArray Samples(TNavoNURBCurve& Curve) {
  TNavoCoordinateArray samples;
  for (int i = 0; i <= 100; ++i) samples.push_back(Curve.Value(i / 100.0L));
  return samples;
}

// Compares our points with the judge's from position At on and leaves At behind the last number
// used, ready for the next curve. Size turns the gap into a relative one.
double WorstGap(const TNavoCoordinateArray& Ours, const std::vector<double>& Judged, size_t& At, double Size) {
  double worst = 0;
  for (const T3DCoordinate& P : Ours) {
    // A short reply is reported and ends the comparison before it reads past the list.
    if (At + 3 > Judged.size()) {
      ADD_FAILURE() << "the judge gave fewer points";
      break;
    }
    worst = std::max(worst, Gap(P, Judged[At], Judged[At + 1], Judged[At + 2]) / Size);
    At += 3;
  }
  return worst;
}

// Knots are compared absolutely, since they lie in 0..1. At moves on by one per knot and then
// stands on the first control point of the same curve.
double WorstKnotGap(const TFloatArray& Ours, const std::vector<double>& Judged, size_t& At) {
  double worst = 0;
  for (float knot : Ours) worst = std::max(worst, std::fabs(knot - Judged[At++]));
  return worst;
}

// Per input line "knots|points|degree|values": knot insertion of every value in turn
// with scipy's insert; prints the knot count, the knots and the control points.
constexpr const char* kInsertScript = R"PY(
import json, sys
import numpy as np
from scipy.interpolate import BSpline, insert
for line in open(sys.argv[1]):
    if not line.strip():
        continue
    t, c, k, values = json.loads(line)
    spline = BSpline(np.array(t, float), np.array(c, float), k)
    for u in values:
        spline = insert(u, spline)
    n = len(spline.t) - k - 1
    print(len(spline.t), " ".join("%.17g" % v for v in spline.t))
    for p in spline.c[:n]:
        print("%.17g %.17g %.17g" % tuple(p))
)PY";

// Per input line "knots|points|degree|newknots|newdegree": the control points of the
// curve on the new knot vector and degree, by a least-squares fit to many samples of
// the old curve (exact when the old curve lies in the new space).
constexpr const char* kRefitScript = R"PY(
import json, sys
import numpy as np
from scipy.interpolate import BSpline, make_lsq_spline
for line in open(sys.argv[1]):
    if not line.strip():
        continue
    t, c, k, t2, k2 = json.loads(line)
    spline = BSpline(np.array(t, float), np.array(c, float), k)
    x = np.linspace(0.0, 1.0, 2001)
    refit = make_lsq_spline(x, spline(x), np.array(t2, float), k2)
    n = len(t2) - k2 - 1
    for p in refit.c[:n]:
        print("%.17g %.17g %.17g" % tuple(p))
)PY";

// One JSON array per line in the order the script unpacks it. The line break matters, because the
// script treats each line as one curve.
std::string InsertLine(const TCurveData& Data, const TFloatArray& Values) {
  return "[" + test::Json(Data.Knots) + "," + test::Json(Data.Points) + "," + std::to_string(Data.Degree) + "," +
         test::Json(Values) + "]\n";
}

// Sends the old curve in full but only the knots and degree of the new one, so scipy works out the
// control points without seeing ours.
std::string RefitLine(const TCurveData& Old, const TCurveData& New) {
  return "[" + test::Json(Old.Knots) + "," + test::Json(Old.Points) + "," + std::to_string(Old.Degree) + "," +
         test::Json(New.Knots) + "," + std::to_string(New.Degree) + "]\n";
}

// Runs the insertion script on Input and gives the worst gaps between Results and the
// judge's control points (relative) and knots.
void JudgeInsertions(const std::string& Input, const std::vector<TCurveData>& Results, double& Points,
                     double& Knots) {
  // For each curve the reply holds the knot count, the knots, and then the control points. A cubic
  // of four points after one insertion gives 1 + 9 + 5 * 3 = 25 numbers.
  const std::vector<double> judged = test::Judge(kInsertScript, Input);
  size_t at = 0;
  for (const TCurveData& ours : Results) {
    ASSERT_LT(at, judged.size());
    // A different knot count would shift everything read after it, so it ends the function. A
    // fatal assertion only leaves this function, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(judged[at++], static_cast<double>(ours.Knots.size()));
    // Both results only ever grow, so the caller has to start them at 0.
    Knots = std::max(Knots, WorstKnotGap(ours.Knots, judged, at));
    Points = std::max(Points, WorstGap(ours.Points, judged, at, test::PointsSize(ours.Points)));
  }
}

// Gives 20 curves, four for each degree from 1 to 5. The seed fixes them, so a failure can be
// repeated.
std::vector<TCurveData> RandomCurves(uint32_t Seed) {
  std::mt19937 random(Seed);
  std::vector<TCurveData> curves;
  for (int32_t degree = 1; degree <= 5; ++degree) {
    // The smallest count, degree + 1, leaves no interior knot: the curve is a single Bézier
    // segment. Degree + 3 leaves two.
    for (int32_t count : {degree + 1, degree + 3, 12, 25}) {
      // Braced initialisers are evaluated from left to right, so the knots are drawn before the
      // points and the sequence of random numbers is fixed.
      curves.push_back({test::RandomClampedKnots(random, count, degree), test::RandomPoints(random, count), degree});
    }
  }
  return curves;
}

TEST(NurbsKnotOperations, InsertKnotKeepsTheShapeAndMatchesScipy) {
  std::mt19937 random(77);
  // The range keeps clear of 0 and 1, where insertion into a clamped curve is refused.
  std::uniform_real_distribution<float> inside(0.05f, 0.95f);
  std::string input;
  std::vector<TCurveData> results;
  double shape = 0;
  for (const TCurveData& data : RandomCurves(1402)) {
    TNavoNURBCurve curve;
    Load(curve, data);
    const TNavoCoordinateArray before = Samples(curve);
    const TFloatArray values = {inside(random), inside(random)};
    for (float u : values) EXPECT_TRUE(curve.InsertKnot(u));
    shape = std::max(shape, ShapeDeviation(curve, before));
    // The line carries the curve as it was before the insertions, while the record stored next is
    // the curve after them. Scipy repeats the same insertions in the same order.
    input += InsertLine(data, values);
    results.push_back(DataOf(curve));
  }
  double points = 0;
  double knots = 0;
  ASSERT_NO_FATAL_FAILURE(JudgeInsertions(input, results, points, knots));
  EXPECT_LT(shape, 1e-5);
  EXPECT_LT(points, 1e-5);
  EXPECT_LT(knots, 1e-6);
  std::printf("InsertKnot: shape %.3g, control points %.3g, knots %.3g (relative, worst of %zu curves)\n", shape,
              points, knots, results.size());
}

TEST(NurbsKnotOperations, InsertingIntoACubicOfFourPoints) {
  TNavoNURBCurve curve;
  Load(curve, {{0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}}, 3});
  const TNavoCoordinateArray before = Samples(curve);
  // One insertion adds one knot and one control point. Here the two inner points give way to three
  // midpoints, (0.5, 1, 0), (2, 2, 0.5) and (3.5, 1, 0.5), and the end points stay.
  EXPECT_TRUE(curve.InsertKnot(0.5f));
  EXPECT_EQ(curve.NumberOfPoints(), 5);
  EXPECT_EQ(curve.KnotVector().size(), 9u);
  EXPECT_LT(ShapeDeviation(curve, before), 1e-6);
  // Below the first, above the last and on the clamped ends nothing changes.
  for (float u : {-0.5f, 1.5f, 0.0f, 1.0f}) {
    SCOPED_TRACE(u);
    EXPECT_FALSE(curve.InsertKnot(u));
    EXPECT_EQ(curve.NumberOfPoints(), 5);
  }
  // At the end the multiplicity stays p + 1, so Value(1) is still the last point.
  EXPECT_EQ(curve.KnotMultiplicity(1), 4);
  EXPECT_EQ(curve.Value(1), (T3DCoordinate{4, 0, 0}));
  // Three more copies of 0.5 would pass the degree: only two go in.
  EXPECT_TRUE(curve.InsertKnot(0.5f));
  EXPECT_TRUE(curve.InsertKnot(0.5f));
  // The knot now occurs three times, as often as the degree, so a fourth copy is refused.
  EXPECT_FALSE(curve.InsertKnot(0.5f));
  EXPECT_EQ(curve.KnotMultiplicity(0.5f), 3);
}

TEST(NurbsKnotOperations, ConvertToBezierMatchesScipyAndEverySpanIsBezier) {
  std::string input;
  std::vector<TCurveData> results;
  double shape = 0;
  for (const TCurveData& data : RandomCurves(1403)) {
    TNavoNURBCurve curve;
    Load(curve, data);
    const TNavoCoordinateArray before = Samples(curve);
    curve.ConvertToBezier();
    shape = std::max(shape, ShapeDeviation(curve, before));
    TFloatArray inserted;
    // Walks the interior knots only, leaving out the Degree + 1 knots at each end. The bound is
    // written as a sum so that the unsigned size is never taken below zero.
    for (size_t i = data.Degree + 1; i + data.Degree + 1 < data.Knots.size(); ++i) {
      // An interior knot that occurs once needs Degree - 1 more copies to separate its two
      // segments. For degree 1 nothing is inserted, since each span is already a straight segment.
      for (int32_t m = 1; m < data.Degree; ++m) inserted.push_back(data.Knots[i]);
    }
    const TCurveData ours = DataOf(curve);
    for (size_t i = data.Degree + 1; i + data.Degree + 1 < ours.Knots.size(); ++i) {
      EXPECT_EQ(curve.KnotMultiplicity(ours.Knots[i]), data.Degree);
    }
    // There are Points - Degree spans, and neighbouring segments share an end point. A cubic of 6
    // points has 3 spans and becomes 3 * 3 + 1 = 10 points.
    EXPECT_EQ(ours.Points.size(), static_cast<size_t>(data.Degree * (data.Points.size() - data.Degree) + 1));
    input += InsertLine(data, inserted);
    results.push_back(ours);
  }
  double points = 0;
  double knots = 0;
  ASSERT_NO_FATAL_FAILURE(JudgeInsertions(input, results, points, knots));
  EXPECT_LT(shape, 1e-5);
  EXPECT_LT(points, 1e-5);
  EXPECT_LT(knots, 1e-6);
  std::printf("ConvertToBezier: shape %.3g, control points %.3g, knots %.3g\n", shape, points, knots);
}

TEST(NurbsKnotOperations, RemoveKnotUndoesScipysInsertion) {
  // scipy inserts a knot; removing it again must give back the original curve.
  std::mt19937 random(9);
  std::uniform_real_distribution<float> inside(0.05f, 0.95f);
  std::string input;
  std::vector<TCurveData> originals;
  std::vector<float> values;
  for (const TCurveData& data : RandomCurves(1404)) {
    // The inserted value is kept, because the knot to remove is looked up by it later.
    values.push_back(inside(random));
    input += InsertLine(data, {values.back()});
    originals.push_back(data);
  }
  const std::vector<double> judged = test::Judge(kInsertScript, input);
  size_t at = 0;
  double points = 0;
  double shape = 0;
  for (size_t c = 0; c < originals.size(); ++c) {
    ASSERT_LT(at, judged.size());
    const TCurveData& original = originals[c];
    TCurveData inserted{{}, {}, original.Degree};
    // The reply is unpacked in the order the script prints it: count, knots, points. The position
    // has to be moved past all of them, or the next curve would start in the wrong place.
    const auto knotCount = static_cast<size_t>(judged[at++]);
    for (size_t i = 0; i < knotCount; ++i) inserted.Knots.push_back(static_cast<float>(judged[at++]));
    // One insertion adds one control point, hence the + 1.
    for (size_t i = 0; i < original.Points.size() + 1; ++i, at += 3) {
      inserted.Points.push_back(MakePoint(static_cast<float>(judged[at]), static_cast<float>(judged[at + 1]),
                                          static_cast<float>(judged[at + 2])));
    }
    TNavoNURBCurve curve;
    Load(curve, inserted);
    const TNavoCoordinateArray before = Samples(curve);
    // Finds the index of the first knot equal to the inserted value. The exact comparison relies
    // on the value coming back unchanged from its way through text and double to float.
    int32_t index = 0;
    while (inserted.Knots[index] != values[c]) ++index;
    ASSERT_TRUE(curve.RemoveKnot(index)) << "curve " << c;
    const TCurveData ours = DataOf(curve);
    EXPECT_EQ(ours.Knots, original.Knots);
    ASSERT_EQ(ours.Points.size(), original.Points.size());
    const double size = test::PointsSize(original.Points);
    for (size_t i = 0; i < ours.Points.size(); ++i) {
      // The control points are compared with those from before scipy's insertion, and the shape
      // with the curve that was loaded after it.
      points = std::max(points, static_cast<double>(PointDistance(ours.Points[i], original.Points[i])) / size);
    }
    shape = std::max(shape, ShapeDeviation(curve, before));
  }
  EXPECT_LT(points, 1e-5);
  EXPECT_LT(shape, 1e-5);
  std::printf("RemoveKnot after scipy's insert: control points %.3g, shape %.3g\n", points, shape);
}

TEST(NurbsKnotOperations, RemoveKnotRefusesWhatWouldChangeTheShape) {
  TNavoNURBCurve curve;
  const TCurveData data{
      {0, 0, 0, 0, 0.3f, 0.6f, 1, 1, 1, 1}, {{0, 0, 0}, {1, 3, 0}, {2, -3, 0}, {3, 3, 0}, {4, -3, 0}, {5, 0, 0}}, 3};
  Load(curve, data);
  // Index 4 is the knot 0.3, which may be removed by position, but the zigzag points need it. That
  // gives false and leaves the curve alone, whereas an index out of range throws.
  EXPECT_FALSE(curve.RemoveKnot(4));
  EXPECT_EQ(DataOf(curve).Points, data.Points);
  EXPECT_EQ(curve.KnotVector(), data.Knots);
  // Only Degree + 1 .. NumberOfPoints − 1 can be removed.
  for (int32_t index : {-1, 0, 3, 6, 9, 10}) {
    SCOPED_TRACE(index);
    EXPECT_THROW(curve.RemoveKnot(index), TNavoGeometryError);
  }
}

TEST(NurbsKnotOperations, ElevateDegreeKeepsTheShapeAndMatchesScipysRefit) {
  std::string input;
  std::vector<TCurveData> results;
  double shape = 0;
  int32_t times = 0;
  for (const TCurveData& data : RandomCurves(1405)) {
    TNavoNURBCurve curve;
    Load(curve, data);
    const TNavoCoordinateArray before = Samples(curve);
    // Runs through 1, 2, 3, 1 and so on. With four curves per degree the cycle shifts, so every
    // degree meets all three counts.
    times = times % 3 + 1;
    curve.ElevateDegree(times);
    const TCurveData ours = DataOf(curve);
    EXPECT_EQ(ours.Degree, data.Degree + times);
    // Every distinct knot gains Times copies.
    for (float knot : data.Knots) {
      // Counts in the original vector: an end knot of a quadratic goes from 3 copies to 5 when the
      // degree rises by 2, and a single interior knot from 1 to 3.
      EXPECT_EQ(curve.KnotMultiplicity(knot), std::count(data.Knots.begin(), data.Knots.end(), knot) + times);
    }
    shape = std::max(shape, ShapeDeviation(curve, before));
    input += RefitLine(data, ours);
    results.push_back(ours);
  }
  const std::vector<double> judged = test::Judge(kRefitScript, input);
  size_t at = 0;
  double points = 0;
  for (const TCurveData& ours : results)
    points = std::max(points, WorstGap(ours.Points, judged, at, test::PointsSize(ours.Points)));
  // WorstGap reports a reply that is too short; this catches one with points left over.
  EXPECT_EQ(at, judged.size());
  EXPECT_LT(shape, 1e-5);
  EXPECT_LT(points, 1e-5);
  std::printf("ElevateDegree by 1..3: shape %.3g, control points against scipy's refit %.3g\n", shape, points);
}

TEST(NurbsKnotOperations, ElevatingAQuadraticBezier) {
  TNavoNURBCurve curve;
  Load(curve, {{0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {3, 6, 0}, {6, 0, 3}}, 2});
  curve.ElevateDegree(1);
  EXPECT_EQ(curve.Degree(), 3);
  EXPECT_EQ(curve.KnotVector(), (TFloatArray{0, 0, 0, 0, 1, 1, 1, 1}));
  // The ends stay and the inner points are (P0 + 2 P1) / 3 and (2 P1 + P2) / 3. The first gives (6
  // / 3, 12 / 3, 0) = (2, 4, 0), the second (12 / 3, 12 / 3, 3 / 3) = (4, 4, 1).
  const TNavoCoordinateArray expected = {{0, 0, 0}, {2, 4, 0}, {4, 4, 1}, {6, 0, 3}};
  ASSERT_EQ(curve.NumberOfPoints(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_LT(PointDistance(curve.Points(i), expected[i]), 1e-5f) << i;
}

// Counts whose sum with the degree would overflow are refused like any other too large
// a count, and the curve keeps its shape.
TEST(NurbsKnotOperations, HugeElevationCountsAreRefused) {
  // From degree 2, 49 would give 51, one above the highest degree accepted. The two larger counts
  // plus 2 do not fit in 32 bits.
  for (const int32_t times : {49, std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(times);
    TNavoNURBCurve curve;
    Load(curve, {{0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {3, 6, 0}, {6, 0, 3}}, 2});
    EXPECT_THROW(curve.ElevateDegree(times), TNavoGeometryError);
    EXPECT_EQ(curve.Degree(), 2);
    EXPECT_EQ(curve.NumberOfPoints(), 3);
  }
}

TEST(NurbsKnotOperations, AParabolaStaysOnTheParabola) {
  // The quadratic Bézier (0,0), (0.5,0), (1,1) is y = x² for x in 0..1.
  const TCurveData parabola{{0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {0.5f, 0, 0}, {1, 1, 0}}, 2};
  // Measures against the equation y = x², not against stored samples, so errors cannot build up
  // unseen from one operation to the next.
  auto offParabola = [](TNavoNURBCurve& Curve) {
    double worst = 0;
    for (int i = 0; i <= 100; ++i) {
      const T3DCoordinate P = Curve.Value(i / 100.0L);
      worst = std::max(worst, std::fabs(static_cast<double>(P.Y) - static_cast<double>(P.X) * P.X));
    }
    return worst;
  };
  TNavoNURBCurve curve;
  Load(curve, parabola);
  double worst = offParabola(curve);
  EXPECT_TRUE(curve.InsertKnot(0.3f));
  worst = std::max(worst, offParabola(curve));
  EXPECT_TRUE(curve.InsertKnot(0.7f));
  worst = std::max(worst, offParabola(curve));
  curve.ConvertToBezier();
  // The two insertions made three spans, and three quadratic segments sharing their ends have 2 *
  // 3 + 1 = 7 points.
  EXPECT_EQ(curve.NumberOfPoints(), 7);
  worst = std::max(worst, offParabola(curve));
  curve.ElevateDegree(2);
  worst = std::max(worst, offParabola(curve));
  EXPECT_EQ(curve.Degree(), 4);
  // Starts again from the plain parabola, because the curve above now has degree 4 and many more
  // knots.
  Load(curve, parabola);
  curve.InsertKnot(0.4f);
  // After the insertion the knots are 0, 0, 0, 0.4, 1, 1, 1, so index 3 is the new one and the
  // only one that can be removed.
  ASSERT_TRUE(curve.RemoveKnot(3));
  worst = std::max(worst, offParabola(curve));
  EXPECT_EQ(curve.NumberOfPoints(), 3);
  EXPECT_LT(worst, 1e-6);
  std::printf("Parabola after insert, Bezier, elevate, remove: worst |y - x^2| %.3g\n", worst);
}

TEST(NurbsKnotOperations, UnclampedVectorsAreRefusedWhereTheyWouldReadOutside) {
  // The uniform vector of 6 cubic points: 0, 1/9, ..., 1; the valid range is 3/9 .. 6/9.
  TNavoNURBCurve curve;
  for (int i = 0; i < 6; ++i) curve.Add({static_cast<float>(i), static_cast<float>(i % 2), 0});
  curve.SetDegree(3);
  curve.Rebuild();
  // Replaces the clamped default vector that Rebuild sets for these points.
  curve.SetUniformKnotvector();
  const TFloatArray uniform = curve.KnotVector();
  // Two values below the valid range and two above it. All four lie within 0..1, so a check
  // against the first and last knot alone would let them through.
  for (float u : {0.15f, 0.3f, 0.7f, 0.9f}) {
    SCOPED_TRACE(u);
    EXPECT_THROW(curve.InsertKnot(u), TNavoGeometryError);
    EXPECT_EQ(curve.KnotVector(), uniform);
  }
  EXPECT_THROW(curve.ElevateDegree(1), TNavoGeometryError);
  EXPECT_EQ(curve.KnotVector(), uniform);

  // Conversion to Bezier segments would raise the ends of the valid range and move the
  // curve over the rest of 0 .. 1, so it is refused and nothing changes.
  TNavoCoordinateArray before;
  for (int i = 0; i <= 30; ++i) before.push_back(curve.Value(i / 30.0L));
  EXPECT_THROW(curve.ConvertToBezier(), TNavoGeometryError);
  EXPECT_EQ(curve.KnotVector(), uniform);
  // Nothing may have been recomputed after a refusal, so the samples must be equal exactly, not
  // just close.
  for (int i = 0; i <= 30; ++i) EXPECT_EQ(curve.Value(i / 30.0L), before[i]) << i;

  // The smallest case: three points of a quadratic.
  TNavoNURBCurve small;
  for (int i = 0; i < 3; ++i) small.Add({static_cast<float>(i), static_cast<float>(i * i), 0});
  small.SetDegree(2);
  small.Rebuild();
  // Six knots at 0, 0.2, ..., 1 leave 0.4..0.6 as the valid range, with no knot inside it. The
  // refusal must therefore come from the unclamped ends.
  small.SetUniformKnotvector();
  const TFloatArray smallKnots = small.KnotVector();
  EXPECT_THROW(small.ConvertToBezier(), TNavoGeometryError);
  EXPECT_EQ(small.KnotVector(), smallKnots);

  // Inside the valid range insertion still works and keeps every point of the range.
  TNavoCoordinateArray inside;
  // The parameters run from 3/9 to 6/9. They use the saved vector, because after the insertion
  // index 6 of the curve's own vector is 5/9.
  for (int i = 0; i <= 30; ++i) inside.push_back(curve.Value(uniform[3] + (uniform[6] - uniform[3]) * i / 30.0L));
  EXPECT_TRUE(curve.InsertKnot(0.5f));
  double worst = 0;
  for (int i = 0; i <= 30; ++i) {
    const T3DCoordinate P = curve.Value(uniform[3] + (uniform[6] - uniform[3]) * i / 30.0L);
    worst = std::max(worst, static_cast<double>(PointDistance(P, inside[i])));
  }
  EXPECT_LT(worst, 1e-5);
}

TEST(NurbsKnotOperations, ElevateDegreeRefusals) {
  TNavoNURBCurve curve;
  // A knot of multiplicity 3 inside a quadratic.
  Load(curve,
       {{0, 0, 0, 0.5f, 0.5f, 0.5f, 1, 1, 1}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}}, 2});
  // Three equal knots let the curve break at 0.5, where it jumps from (2, 0, 0) to (3, 1, 0).
  // Elevation accepts an interior knot only up to the degree.
  EXPECT_THROW(curve.ElevateDegree(1), TNavoGeometryError);
  EXPECT_THROW(curve.ElevateDegree(-1), TNavoGeometryError);
  Load(curve, {{0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 2});
  EXPECT_THROW(curve.ElevateDegree(49), TNavoGeometryError);
  // Zero is a valid count and changes nothing, unlike the negative count above.
  curve.ElevateDegree(0);
  EXPECT_EQ(curve.Degree(), 2);
  // Reaches degree 50, the highest accepted. A single segment of that degree has 51 control
  // points.
  curve.ElevateDegree(48);
  EXPECT_EQ(curve.Degree(), 50);
  EXPECT_EQ(curve.NumberOfPoints(), 51);
  // The original quadratic at 0.5 is 0.25 P0 + 0.5 P1 + 0.25 P2 = (1, 0.5, 0), and the elevated
  // curve must still pass through it.
  EXPECT_LT(PointDistance(curve.Value(0.5L), {1, 0.5f, 0}), 1e-4f);
}

}  // namespace
}  // namespace navo
