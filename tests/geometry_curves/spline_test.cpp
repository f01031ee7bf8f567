// The interpolating spline: against scipy's CubicSpline, on shapes with known answers,
// and on degenerate input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "curve_fixtures.h"
#include "geometry/geometry_error.h"
#include "support/python_judge.h"

namespace navo {
namespace {

using test::Distance;
using test::Finite;
using test::MakeSpline;

// For each case: the parameters, points and knuckles read from the spline, and the end
// conditions. The script cuts the curve at its knuckles into pieces, solves each piece
// per coordinate with CubicSpline (natural at knuckles, the spline's own end conditions
// at its ends) and prints the positions at t = 0, 0.01, ..., 1.
constexpr char kCubicSplineScript[] = R"(
import sys
import numpy as np
from scipy.interpolate import CubicSpline
lines = [l for l in open(sys.argv[1]).read().split('\n') if l.strip()]
pos = 0
while pos < len(lines):
    n = int(lines[pos]); pos += 1
    rows = [list(map(float, lines[pos + i].split())) for i in range(n)]; pos += n
    ends = lines[pos].split(); pos += 1
    T = np.array([r[0] for r in rows]); P = np.array([r[1:4] for r in rows])
    cuts = [0] + [i for i in range(1, n - 1) if rows[i][4] != 0] + [n - 1]
    pieces = []
    for a, b in zip(cuts, cuts[1:]):
        per_axis = []
        for c in range(3):
            left = (1, float(ends[2 * c + 1])) if a == 0 and ends[2 * c] == '1' else (2, 0.0)
            right = (1, float(ends[6 + 2 * c + 1])) if b == n - 1 and ends[6 + 2 * c] == '1' else (2, 0.0)
            per_axis.append(CubicSpline(T[a:b + 1], P[a:b + 1, c], bc_type=(left, right)))
        pieces.append((a, b, per_axis))
    for s in range(101):
        t = s / 100.0
        piece = next(p for p in pieces if t <= T[p[1]] or p[1] == n - 1)
        print(' '.join(repr(float(f(t))) for f in piece[2]))
)";

struct TRandomCase {
  std::unique_ptr<TNavoSpline> Spline;
  double Size = 0.0;
};

TRandomCase RandomSpline(std::mt19937& random, bool Clamped) {
  std::uniform_int_distribution<int> count(3, 40);
  std::uniform_real_distribution<float> coordinate(-10.0f, 10.0f);
  std::uniform_real_distribution<float> slope(-30.0f, 30.0f);
  std::bernoulli_distribution knuckle(0.15), prescribed(0.8);
  TRandomCase result;
  result.Spline = std::make_unique<TNavoSpline>();
  const int n = count(random);
  T3DCoordinate low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
  for (int i = 0; i < n; ++i) {
    const T3DCoordinate P{coordinate(random), coordinate(random), coordinate(random)};
    result.Spline->Add(P);
    GrowExtents(P, low, high);
  }
  for (int i = 1; i < n - 1; ++i)
    if (knuckle(random)) result.Spline->SetKnuckle(i, true);
  if (Clamped) {
    TNavoTangentPoint start, end;
    for (TNavoTangencyData* t : {&start.XTangent, &start.YTangent, &start.ZTangent, &end.XTangent, &end.YTangent,
                                 &end.ZTangent})
      if (prescribed(random)) *t = {ttPrescribed, slope(random)};
    result.Spline->SetStartTangent(start);
    result.Spline->SetEndTangent(end);
  }
  result.Size = Distance(low, high);
  return result;
}

void WriteCase(std::ostringstream& Out, TNavoSpline& Spline) {
  Out.precision(17);
  Out << Spline.NumberOfPoints() << "\n";
  for (int i = 0; i < Spline.NumberOfPoints(); ++i) {
    const T3DCoordinate P = Spline.Points(i);
    Out << Spline.Parameter(i) << " " << P.X << " " << P.Y << " " << P.Z << " " << Spline.Knuckle(i) << "\n";
  }
  for (const TNavoTangentPoint* end : {&Spline.StartTangent(), &Spline.EndTangent()})
    for (const TNavoTangencyData* t : {&end->XTangent, &end->YTangent, &end->ZTangent})
      Out << static_cast<int>(t->TangentyType) << " " << t->TangentValue << " ";
  Out << "\n";
}

TEST(SplineAgainstScipy, RandomPointSetsWithNaturalAndPrescribedEnds) {
  std::mt19937 random(1913);
  std::vector<TRandomCase> cases;
  std::ostringstream input;
  for (int i = 0; i < 80; ++i) {
    cases.push_back(RandomSpline(random, i % 2 == 1));
    WriteCase(input, *cases.back().Spline);
  }
  std::string output;
  ASSERT_TRUE(test::RunPython(kCubicSplineScript, input.str(), output)) << "python3-scipy is needed";
  std::istringstream lines(output);
  double worst = 0.0;
  for (size_t c = 0; c < cases.size(); ++c) {
    for (int s = 0; s <= 100; ++s) {
      double x, y, z;
      ASSERT_TRUE(lines >> x >> y >> z) << "case " << c;
      const T3DCoordinate ours = cases[c].Spline->Value(s / 100.0L);
      const double gap = Distance(ours, {float(x), float(y), float(z)}) / cases[c].Size;
      worst = std::max(worst, gap);
      ASSERT_LT(gap, 1e-5) << "case " << c << " of " << cases[c].Spline->NumberOfPoints() << " points, t = " << s;
    }
  }
  RecordProperty("worst_relative_gap", test::Figure(worst));
}

// A knuckle ends both pieces: each piece is the spline of its own points alone,
// whatever the other pieces hold.
TEST(SplineKnuckles, EachPieceIsTheSplineOfItsOwnPoints) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
  std::vector<T3DCoordinate> points;
  for (int i = 0; i < 12; ++i) points.push_back({coordinate(random), coordinate(random), coordinate(random)});
  const std::vector<int> knuckles{4, 8};
  auto whole = MakeSpline(points, knuckles);
  int first = 0;
  for (const int last : {4, 8, 11}) {
    auto piece = MakeSpline(std::vector<T3DCoordinate>(points.begin() + first, points.begin() + last + 1));
    const long double t0 = whole->Parameter(first), t1 = whole->Parameter(last);
    for (int s = 0; s <= 20; ++s) {
      const long double u = s / 20.0L;
      EXPECT_LT(Distance(whole->Value(t0 + (t1 - t0) * u), piece->Value(u)), 2e-5)
          << "piece " << first << ".." << last << " at " << double(u);
    }
    first = last;
  }
  for (const int k : knuckles) test::ExpectNearPoint(whole->Derivative(k), ZeroPoint, 0.0f);
}

TEST(SplineShapes, CollinearEvenlySpacedPointsGiveAStraightLine) {
  std::vector<T3DCoordinate> points;
  for (int i = 0; i < 10; ++i) points.push_back({1.0f + i, 2.0f * i, -0.5f * i});
  auto spline = MakeSpline(points);
  for (int s = 0; s <= 200; ++s) {
    const float t = s / 200.0f;
    const T3DCoordinate expected{1.0f + 9.0f * t, 18.0f * t, -4.5f * t};
    EXPECT_LT(Distance(spline->Value(t), expected), 1e-5) << t;
  }
  EXPECT_NEAR(spline->CoordLength(0.0f, 1.0f), Distance(points.front(), points.back()), 1e-4);
  T3DCoordinate position, normal;
  EXPECT_NEAR(double(spline->Curvature(0.5L, position, normal)), 0.0, 1e-3);
  EXPECT_EQ(normal, ZeroPoint);
}

// 36 points of a circle of radius 10, 10 degrees apart, with the circle's own end
// slopes: its curvature, and its crossings with 50 planes, against the true circle.
class SplineCircle : public ::testing::Test {
 protected:
  void SetUp() override {
    spline = MakeSpline(test::CirclePoints(36, 10.0, 10.0));
    // Equal chords give equal parameter steps, so dP/dt = R·(total angle)·(−sin, cos).
    const double speed = 10.0 * 350.0 * M_PI / 180.0;
    const double endAngle = 350.0 * M_PI / 180.0;
    TNavoTangentPoint start, end;
    start.XTangent = {ttPrescribed, 0.0f};
    start.YTangent = {ttPrescribed, float(speed)};
    end.XTangent = {ttPrescribed, float(-speed * std::sin(endAngle))};
    end.YTangent = {ttPrescribed, float(speed * std::cos(endAngle))};
    spline->SetStartTangent(start);
    spline->SetEndTangent(end);
  }
  std::unique_ptr<TNavoSpline> spline;
};

// Cuts the circle with the plane x·cos φ + y·sin φ = c, which meets it at φ ± acos(c/10);
// false when a true crossing lies outside the 350 degrees the curve covers.
bool CutCircle(TNavoSpline& Spline, double Phi, double C, TNavoIntersectionData& Output,
               std::vector<T3DCoordinate>& Truth) {
  const double spread = std::acos(C / 10.0);
  std::vector<double> angles{Phi - spread, Phi + spread};
  for (double& a : angles) {
    a = std::fmod(a + 4.0 * M_PI, 2.0 * M_PI);
    if (a < 1e-3 || a > 350.0 * M_PI / 180.0 - 1e-3) return false;
  }
  std::sort(angles.begin(), angles.end());
  Truth.clear();
  for (const double a : angles) Truth.push_back({float(10.0 * std::cos(a)), float(10.0 * std::sin(a)), 0.0f});
  Spline.IntersectPlane({float(std::cos(Phi)), float(std::sin(Phi)), 0.0f, float(-C)}, Output);
  return true;
}

// Planes through the centre cross the curve at right angles, so the crossing found
// (within 1e-4 of the plane) is also within 1e-4 of the true point.
TEST_F(SplineCircle, CrossingsWithPlanesThroughTheCentre) {
  double worst = 0.0;
  for (int k = 0; k < 50; ++k) {
    const double phi = (91.0 + k * 168.0 / 49.0) * M_PI / 180.0;
    TNavoIntersectionData output;
    std::vector<T3DCoordinate> truth;
    ASSERT_TRUE(CutCircle(*spline, phi, 0.0, output, truth));
    ASSERT_EQ(output.NumberOfIntersections, 2) << "plane " << k;
    EXPECT_LT(output.Parameters[0], output.Parameters[1]);
    for (int i = 0; i < 2; ++i) {
      const double gap = Distance(output.Points[i], truth[i]);
      worst = std::max(worst, gap);
      EXPECT_LT(gap, 1e-4) << "plane " << k << " crossing " << i;
    }
  }
  RecordProperty("worst_crossing_gap", test::Figure(worst));
}

// Oblique cuts: every crossing lies within 1e-4 of its plane and of the true circle.
TEST_F(SplineCircle, CrossingsWithObliquePlanes) {
  std::mt19937 random(36);
  std::uniform_real_distribution<double> angle(0.0, 2.0 * M_PI), offset(-9.0, 9.0);
  double worstPlane = 0.0, worstRadius = 0.0, worstPoint = 0.0;
  for (int planes = 0; planes < 50;) {
    const double phi = angle(random), c = offset(random);
    TNavoIntersectionData output;
    std::vector<T3DCoordinate> truth;
    if (!CutCircle(*spline, phi, c, output, truth)) continue;
    ++planes;
    ASSERT_EQ(output.NumberOfIntersections, 2) << "plane " << planes;
    for (int i = 0; i < 2; ++i) {
      const T3DCoordinate& P = output.Points[i];
      const double offPlane = std::fabs(P.X * std::cos(phi) + P.Y * std::sin(phi) - c);
      const double offCircle = std::fabs(std::hypot(double(P.X), double(P.Y)) - 10.0);
      const double offPoint = Distance(P, truth[i]);
      worstPlane = std::max(worstPlane, offPlane);
      worstRadius = std::max(worstRadius, offCircle);
      worstPoint = std::max(worstPoint, offPoint);
      EXPECT_LT(offPlane, 1e-4) << planes;
      EXPECT_LT(offCircle, 1e-4) << planes;
      // Along a shallow cut the 1e-4 left to the plane becomes more along the curve.
      EXPECT_LT(offPoint, 1e-3) << planes;
    }
  }
  RecordProperty("worst_gaps_plane_circle_point",
                 test::Figure(worstPlane) + " " + test::Figure(worstRadius) + " " + test::Figure(worstPoint));
}

TEST_F(SplineCircle, CurvatureIsTheInverseRadiusAwayFromTheEnds) {
  double worst = 0.0;
  for (int s = 10; s <= 90; ++s) {
    T3DCoordinate position, normal;
    const double kappa = double(spline->Curvature(s / 100.0L, position, normal));
    worst = std::max(worst, std::fabs(kappa - 0.1) / 0.1);
    EXPECT_NEAR(kappa, 0.1, 0.001) << s;
    // The normal points to the centre.
    EXPECT_LT(Distance({position.X + 10.0f * normal.X, position.Y + 10.0f * normal.Y, 0.0f}, ZeroPoint), 0.05);
  }
  RecordProperty("worst_relative_curvature_error", test::Figure(worst));
}

TEST(SplineParameters, CentripetalFromTheSquareRootOfEachChord) {
  auto two = MakeSpline({{0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(two->Parameter(0), 0.0f);
  EXPECT_EQ(two->Parameter(1), 1.0f);
  test::ExpectNearPoint(two->Derivative(0), ZeroPoint, 0.0f);
  test::ExpectNearPoint(two->Value(0.25L), {0.25f, 0.0f, 0.0f}, 1e-7f);

  auto three = MakeSpline({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}});
  three->Rebuild();
  EXPECT_FLOAT_EQ(three->TotalLength(), 3.0f);
  EXPECT_FLOAT_EQ(three->Parameter(1), 1.0f / 3.0f);

  auto together = MakeSpline({{2, 2, 2}, {2, 2, 2}, {2, 2, 2}});
  EXPECT_EQ(together->Parameter(1), 0.5f);
  EXPECT_EQ(together->Parameter(2), 1.0f);
}

TEST(SplineParameters, KnuckleMakesACorner) {
  auto spline = MakeSpline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {1});
  test::ExpectNearPoint(spline->Value(spline->Parameter(1)), {1, 1, 0}, 1e-6f);
  test::ExpectNearPoint(spline->Derivative(1), ZeroPoint, 0.0f);
  // Straight pieces: the quarter point lies on the first chord.
  const T3DCoordinate quarter = spline->Value(spline->Parameter(1) / 2.0L);
  EXPECT_NEAR(quarter.X, quarter.Y, 1e-6);
}

TEST(SplineParameters, PrescribedZeroSlopeLeavesHorizontally) {
  const std::vector<T3DCoordinate> arch{{0, 0, 0}, {1, 2, 0}, {2, 3, 0}, {3, 2, 0}, {4, 0, 0}};
  auto spline = MakeSpline(arch);
  TNavoTangentPoint start;
  start.YTangent = {ttPrescribed, 0.0f};
  spline->SetStartTangent(start);
  auto slopeAtStart = [](TNavoSpline& s) {
    const T3DCoordinate a = s.Value(0.0L), b = s.Value(1e-4L);
    return (double(b.Y) - a.Y) / (double(b.X) - a.X);
  };
  EXPECT_LT(std::fabs(slopeAtStart(*spline)), 0.01);
  auto natural = MakeSpline(arch);
  EXPECT_GT(slopeAtStart(*natural), 1.0);
}

TEST(SplineParameters, UnbuiltAfterEveryChangeOfDefiningData) {
  auto spline = MakeSpline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  auto rebuilt = [&] {
    spline->Rebuild();
    return spline->Build();
  };
  ASSERT_TRUE(rebuilt());
  spline->SetKnuckle(1, true);
  EXPECT_FALSE(spline->Build());
  EXPECT_EQ(spline->TotalLength(), 0.0f);
  ASSERT_TRUE(rebuilt());
  spline->SetStartTangent({});
  EXPECT_FALSE(spline->Build());
  ASSERT_TRUE(rebuilt());
  spline->SetPoints(0, {0, 1, 0});
  EXPECT_FALSE(spline->Build());
  ASSERT_TRUE(rebuilt());
  spline->SetFragments(50);
  spline->SetShowCurvature(true);
  EXPECT_TRUE(spline->Build());
}

TEST(SplinePointList, InsertDeleteAndInvertCarryKnuckles) {
  auto spline = MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {1});
  spline->InsertPoint(1, {0.5f, 1, 0});
  ASSERT_EQ(spline->NumberOfPoints(), 4);
  EXPECT_FALSE(spline->Knuckle(1));
  EXPECT_TRUE(spline->Knuckle(2));
  spline->InvertDirection();
  EXPECT_TRUE(spline->Knuckle(1));
  EXPECT_EQ(spline->Points(0), (T3DCoordinate{2, 0, 0}));
  spline->DeletePoint(1);
  EXPECT_EQ(spline->NumberOfPoints(), 3);
  EXPECT_FALSE(spline->Knuckle(1));
  EXPECT_EQ(spline->Points(1), (T3DCoordinate{0.5f, 1, 0}));
}

TEST(SplinePointList, IndexErrorsNameTheAccessor) {
  auto spline = MakeSpline({{0, 0, 0}, {1, 0, 0}});
  auto message = [](auto&& call) {
    try {
      call();
    } catch (const TNavoGeometryError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { spline->InsertPoint(2, {}); }), "Index out of range\r\n2 2");
  EXPECT_EQ(message([&] { spline->Knuckle(2); }), "List index out of bounds in TNavoSpline.FGetKnuckle. (2).");
  EXPECT_EQ(message([&] { spline->SetKnuckle(-1, true); }),
            "List index out of bounds in TNavoSpline.FSetKnuckle. (-1).");
  EXPECT_EQ(message([&] { spline->Parameter(5); }), "List index out of bounds in TNavoSpline.FGetParameter. (5).");
  EXPECT_EQ(message([&] { spline->Derivative(2); }), "List index out of bounds in TNavoSpline.FGetDerivative. (2).");
  EXPECT_EQ(message([&] { spline->SetPoints(2, {}); }), "List index out of bounds in TNavoSpline.FSetPoint. (2).");
  EXPECT_EQ(spline->NumberOfPoints(), 2);
}

TEST(SplineCopies, CopyAndAssignKeepPointsKnucklesAndEnds) {
  auto spline = MakeSpline({{0, 0, 0}, {1, 2, 0}, {2, 0, 1}, {3, 1, 1}}, {2});
  TNavoTangentPoint start;
  start.ZTangent = {ttPrescribed, 1.5f};
  spline->SetStartTangent(start);
  spline->SetColor(0x123456);
  const std::unique_ptr<TNavoEntity> copy = spline->Copy();
  auto* other = dynamic_cast<TNavoSpline*>(copy.get());
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->Build());
  EXPECT_EQ(other->Color(), 0x123456);
  EXPECT_EQ(other->StartTangent(), start);
  ASSERT_EQ(other->NumberOfPoints(), 4);
  EXPECT_TRUE(other->Knuckle(2));
  for (int s = 0; s <= 10; ++s) EXPECT_EQ(other->Value(s / 10.0L), spline->Value(s / 10.0L));

  TNavoPolyLine polyline;
  EXPECT_THROW(spline->Assign(polyline), TNavoGeometryError);
  EXPECT_EQ(spline->NumberOfPoints(), 4);
}

// Degenerate input gives defined results: no NaN, no division by zero.
TEST(SplineDegenerate, FewPointsAndZeroLength) {
  TNavoSpline empty;
  EXPECT_EQ(empty.Value(0.5L), ZeroPoint);
  EXPECT_EQ(empty.CoordLength(0.0f, 1.0f), 0.0f);
  TNavoIntersectionData output;
  EXPECT_FALSE(empty.IntersectPlane({1, 0, 0, 0}, output));

  auto single = MakeSpline({{3, 4, 5}});
  EXPECT_EQ(single->Value(0.0L), (T3DCoordinate{3, 4, 5}));
  EXPECT_EQ(single->Value(0.7L), (T3DCoordinate{3, 4, 5}));
  EXPECT_EQ(single->CoordLength(0.0f, 1.0f), 0.0f);
  EXPECT_EQ(single->Min(), (T3DCoordinate{3, 4, 5}));
  EXPECT_TRUE(single->IntersectPlane({1, 0, 0, -3}, output));
  EXPECT_EQ(output.NumberOfIntersections, 1);

  auto together = MakeSpline({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
  EXPECT_EQ(together->CoordLength(0.0f, 1.0f), 0.0f);
  T3DCoordinate position, normal;
  EXPECT_EQ(together->Curvature(0.5L, position, normal), 0.0L);
  EXPECT_EQ(normal, ZeroPoint);
  EXPECT_EQ(position, (T3DCoordinate{1, 1, 1}));
  const long double t = together->ChordlengthApproximation(0.3f);
  EXPECT_TRUE(std::isfinite(double(t)));
  EXPECT_TRUE(Finite(together->Normal(0.5L)));
}

TEST(SplineDegenerate, AllPointsTogetherWithPrescribedSlopesStayThere) {
  // All points in one place get evenly spaced parameters; a prescribed slope there must
  // not pull the curve away from that place.
  TNavoTangentPoint slope;
  slope.XTangent = {ttPrescribed, 3.0f};
  slope.YTangent = {ttPrescribed, -1.5f};
  slope.ZTangent = {ttPrescribed, 0.5f};
  for (int count : {2, 3, 5}) {
    auto together = MakeSpline(std::vector<T3DCoordinate>(count, T3DCoordinate{1, 2, 3}));
    together->SetStartTangent(slope);
    together->SetEndTangent(slope);
    EXPECT_EQ(together->CoordLength(0.0f, 1.0f), 0.0f) << count;
    for (long double t : {0.0L, 0.3L, 0.5L, 1.0L}) EXPECT_EQ(together->Value(t), (T3DCoordinate{1, 2, 3})) << count;
  }
}

TEST(SplineDegenerate, CoincidentPointsInsideAndAtThePrescribedEnd) {
  const std::vector<T3DCoordinate> points{{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 1, 0}, {3, 0, 0}};
  auto prescribed = MakeSpline(points);
  TNavoTangentPoint slope;
  slope.XTangent = {ttPrescribed, 4.0f};
  slope.YTangent = {ttPrescribed, -2.0f};
  prescribed->SetStartTangent(slope);
  // A slope over a chord of no length has no meaning: the end is natural.
  auto natural = MakeSpline(points);
  for (int s = 0; s <= 100; ++s) {
    const T3DCoordinate P = prescribed->Value(s / 100.0L);
    ASSERT_TRUE(Finite(P)) << s;
    EXPECT_EQ(P, natural->Value(s / 100.0L)) << s;
  }
  // Inside a span without length the point itself.
  EXPECT_EQ(prescribed->Value(prescribed->Parameter(4)), (T3DCoordinate{2, 1, 0}));
}

}  // namespace
}  // namespace navo
