// Copying stretches of a spline, splicing splines together, thinning and fairing.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "curve_fixtures.h"

namespace navo {
namespace {

using test::Distance;
using test::MakeSpline;

std::vector<T3DCoordinate> Wavy(int N) {
  std::vector<T3DCoordinate> points;
  for (int i = 0; i < N; ++i) {
    const float x = float(i);
    points.push_back({x, 3.0f * std::sin(x * 0.7f), 0.5f * std::cos(x * 0.3f)});
  }
  return points;
}

std::vector<T3DCoordinate> PointsOf(TNavoSpline& Spline) {
  std::vector<T3DCoordinate> points;
  for (int i = 0; i < Spline.NumberOfPoints(); ++i) points.push_back(Spline.Points(i));
  return points;
}

TEST(SplineCopyPart, WholeRangeGivesBackTheCurve) {
  auto spline = MakeSpline(Wavy(9), {3, 6});
  TNavoSpline copy;
  spline->CopyPart(0.0f, 1.0f, copy);
  ASSERT_EQ(PointsOf(copy), PointsOf(*spline));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(copy.Knuckle(i), spline->Knuckle(i)) << i;
  for (int s = 0; s <= 50; ++s) EXPECT_EQ(copy.Value(s / 50.0L), spline->Value(s / 50.0L));

  // From 1 back to 0 the same curve runs the other way.
  TNavoSpline reversed;
  spline->CopyPart(1.0f, 0.0f, reversed);
  ASSERT_EQ(reversed.NumberOfPoints(), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(reversed.Points(i), spline->Points(8 - i));
    EXPECT_EQ(reversed.Knuckle(i), spline->Knuckle(8 - i));
  }
}

TEST(SplineCopyPart, StretchStartsAndEndsAtTheCurvePoints) {
  auto spline = MakeSpline(Wavy(12), {5});
  std::mt19937 random(3);
  std::uniform_real_distribution<float> parameter(0.0f, 1.0f);
  for (int i = 0; i < 40; ++i) {
    const float a = parameter(random), b = parameter(random);
    TNavoSpline part;
    spline->CopyPart(a, b, part);
    ASSERT_GE(part.NumberOfPoints(), 2);
    EXPECT_EQ(part.Points(0), spline->Value(a));
    EXPECT_EQ(part.Points(part.NumberOfPoints() - 1), spline->Value(b));
    EXPECT_TRUE(part.Knuckle(part.NumberOfPoints() - 1));
    // The control points in between, in the direction of travel.
    for (int k = 1; k + 1 < part.NumberOfPoints(); ++k) {
      bool found = false;
      for (int j = 0; j < spline->NumberOfPoints(); ++j) {
        if (!(spline->Points(j) == part.Points(k))) continue;
        found = true;
        const float t = spline->Parameter(j);
        EXPECT_TRUE((t > std::min(a, b)) && (t < std::max(a, b)));
      }
      EXPECT_TRUE(found);
    }
  }
  // The stretch from 0.5 back to 0.2.
  TNavoSpline part;
  spline->CopyPart(0.5f, 0.2f, part);
  std::vector<int> inside;
  for (int j = spline->NumberOfPoints() - 1; j >= 0; --j)
    if (spline->Parameter(j) > 0.2f && spline->Parameter(j) < 0.5f) inside.push_back(j);
  ASSERT_EQ(part.NumberOfPoints(), int(inside.size()) + 2);
  for (size_t k = 0; k < inside.size(); ++k) EXPECT_EQ(part.Points(int(k) + 1), spline->Points(inside[k]));
}

TEST(SplineCopyPart, AppendingMakesTheJoinAKnuckle) {
  auto spline = MakeSpline(Wavy(8));
  TNavoSpline chain;
  spline->CopyPart(0.1f, 0.4f, chain);
  const int before = chain.NumberOfPoints();
  spline->CopyPart(0.4f, 0.7f, chain);  // starts where the first stretch ended
  // The second stretch's start is the first one's end: not repeated, made a knuckle.
  EXPECT_EQ(chain.Points(before - 1), spline->Value(0.4f));
  EXPECT_TRUE(chain.Knuckle(before - 1));
  EXPECT_EQ(chain.Points(chain.NumberOfPoints() - 1), spline->Value(0.7f));
  for (int i = 1; i < chain.NumberOfPoints(); ++i) EXPECT_GT(Distance(chain.Points(i - 1), chain.Points(i)), 1e-4);
}

TEST(SplineInsertSpline, JoinsTwoCurvesEndToEnd) {
  const std::vector<T3DCoordinate> a{{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
  const std::vector<T3DCoordinate> b{{3, 0, 0}, {4, -1, 0}, {5, -1, 1}};
  const std::vector<T3DCoordinate> joined{{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, -1, 0}, {5, -1, 1}};
  auto reversed = [](std::vector<T3DCoordinate> v) {
    std::reverse(v.begin(), v.end());
    return v;
  };
  struct TCase {
    std::vector<T3DCoordinate> Base, Source;
    bool Append, Invert;
    std::vector<T3DCoordinate> Expected;
  };
  const std::vector<TCase> cases{
      {a, b, true, false, joined},                        // last meets first
      {a, reversed(b), true, true, joined},               // last meets last
      {b, a, false, false, joined},                       // first meets last
      {b, reversed(a), false, true, joined},              // first meets first
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    auto base = MakeSpline(cases[c].Base);
    auto source = MakeSpline(cases[c].Source);
    base->InsertSpline(cases[c].Append ? base->NumberOfPoints() : 0, cases[c].Invert, true, *source);
    EXPECT_EQ(PointsOf(*base), cases[c].Expected) << "case " << c;
    EXPECT_FALSE(base->Build());
  }
  // A 3-point source appended with the duplicate dropped adds its points 1 and 2.
  auto base = MakeSpline(a);
  auto source = MakeSpline({{3, 0, 0}, {7, 7, 7}, {8, 8, 8}}, {1});
  base->InsertSpline(4, false, true, *source);
  ASSERT_EQ(base->NumberOfPoints(), 6);
  EXPECT_EQ(base->Points(4), (T3DCoordinate{7, 7, 7}));
  EXPECT_TRUE(base->Knuckle(4));
  EXPECT_EQ(base->Capacity(), 6);
  // Without dropping the duplicate, the junction becomes a knuckle.
  auto inner = MakeSpline(a);
  inner->InsertSpline(2, false, false, *MakeSpline({{9, 9, 9}}));
  ASSERT_EQ(inner->NumberOfPoints(), 5);
  EXPECT_EQ(inner->Points(2), (T3DCoordinate{9, 9, 9}));
  EXPECT_TRUE(inner->Knuckle(2));
  // Into an empty spline, reversed.
  TNavoSpline empty;
  empty.InsertSpline(0, true, true, *MakeSpline(b));
  EXPECT_EQ(PointsOf(empty), reversed(b));
}

// The largest distance of the points from the spline, sampled finely.
double Deviation(const std::vector<T3DCoordinate>& Points, TNavoSpline& Spline) {
  double worst = 0.0;
  std::vector<T3DCoordinate> samples;
  for (int s = 0; s <= 4000; ++s) samples.push_back(Spline.Value(s / 4000.0L));
  for (const T3DCoordinate& P : Points) {
    double nearest = 1e30;
    for (const T3DCoordinate& Q : samples) nearest = std::min(nearest, Distance(P, Q));
    worst = std::max(worst, nearest);
  }
  return worst;
}

TEST(SplineSimplify, KeepsTheShapeWithinItsTolerance) {
  // A smooth arc of 120 points of radius 10.
  const std::vector<T3DCoordinate> arc = test::CirclePoints(120, 10.0, 1.5);
  std::vector<int> kept;
  std::vector<double> deviation;
  for (const float criterium : {0.1f, 2.0f, 15.0f, 25.0f}) {
    auto spline = MakeSpline(arc);
    ASSERT_TRUE(spline->Simplify(criterium));
    kept.push_back(spline->NumberOfPoints());
    deviation.push_back(Deviation(arc, *spline));
    EXPECT_EQ(spline->Points(0), arc.front());
    EXPECT_EQ(spline->Points(spline->NumberOfPoints() - 1), arc.back());
    EXPECT_EQ(spline->Capacity(), spline->NumberOfPoints());
  }
  for (size_t i = 1; i < kept.size(); ++i) EXPECT_LE(kept[i], kept[i - 1]);
  EXPECT_LT(kept.back(), 60);
  // Each removed point deviated less than √(criterium/1e8 · L²/chord) from its chord;
  // over the arc that keeps the curve within a few thousandths of its size.
  for (size_t i = 0; i < deviation.size(); ++i) EXPECT_LT(deviation[i], 0.02) << i;
  RecordProperty("points_kept", std::to_string(kept[0]) + " " + std::to_string(kept[1]) + " " +
                                    std::to_string(kept[2]) + " " + std::to_string(kept[3]));
  RecordProperty("deviation_at_25", test::Figure(deviation.back()));
}

TEST(SplineSimplify, NeverRemovesEndsOrKnucklesAndCollinearPointsGoFirst) {
  // Straight runs with a corner at point 5 (a knuckle) and a bend at point 8.
  std::vector<T3DCoordinate> points;
  for (int i = 0; i <= 5; ++i) points.push_back({float(i), 0, 0});
  for (int i = 1; i <= 3; ++i) points.push_back({5, float(i), 0});
  for (int i = 1; i <= 3; ++i) points.push_back({5 + float(i), 3, 0});
  auto spline = MakeSpline(points, {5});
  ASSERT_TRUE(spline->Simplify(1e-3f));
  const std::vector<T3DCoordinate> expected{{0, 0, 0}, {5, 0, 0}, {5, 3, 0}, {8, 3, 0}};
  EXPECT_EQ(PointsOf(*spline), expected);
  EXPECT_TRUE(spline->Knuckle(1));

  auto two = MakeSpline({{0, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(two->Simplify(100.0f));
  EXPECT_EQ(two->NumberOfPoints(), 2);
  auto together = MakeSpline({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
  EXPECT_FALSE(together->Simplify(100.0f));
  EXPECT_EQ(together->NumberOfPoints(), 3);
}

// The sum of the changes of curvature between neighbouring samples.
double CurvatureVariation(TNavoSpline& Spline) {
  double total = 0.0, previous = 0.0;
  for (int s = 5; s <= 95; ++s) {
    T3DCoordinate position, normal;
    const double kappa = double(Spline.Curvature(s / 100.0L, position, normal));
    if (s > 5) total += std::fabs(kappa - previous);
    previous = kappa;
  }
  return total;
}

TEST(SplineFair, StraightStaysStraightAndNoiseIsSmoothed) {
  // Unevenly spaced points on a line stay on the line.
  std::vector<T3DCoordinate> line;
  for (int i = 0; i < 15; ++i) {
    const float s = float(i * i) / 10.0f + float(i);
    line.push_back({1.0f + s, 2.0f - 0.5f * s, 3.0f * s});
  }
  auto straight = MakeSpline(line);
  straight->Fair();
  EXPECT_FALSE(straight->Build());
  for (int i = 0; i < straight->NumberOfPoints(); ++i)
    EXPECT_LT(PointLineDistance(straight->Points(i), line.front(), line.back()), 1e-4) << i;

  // A noisy arc is smoothed: its curvature varies less.
  std::mt19937 random(11);
  std::normal_distribution<float> noise(0.0f, 0.05f);
  std::vector<T3DCoordinate> arc = test::CirclePoints(40, 10.0, 4.0);
  for (T3DCoordinate& P : arc) {
    P.X += noise(random);
    P.Y += noise(random);
  }
  auto noisy = MakeSpline(arc);
  const double before = CurvatureVariation(*noisy);
  noisy->Fair();
  const double after = CurvatureVariation(*noisy);
  EXPECT_LT(after, 0.5 * before);
  EXPECT_EQ(noisy->Points(0), arc.front());
  EXPECT_EQ(noisy->Points(39), arc.back());
  RecordProperty("curvature_variation", test::Figure(before) + " -> " + test::Figure(after));
}

TEST(SplineFair, KnucklesEndTheRunsAndShortRunsStay) {
  std::vector<T3DCoordinate> arc = test::CirclePoints(12, 10.0, 10.0);
  arc[3].X += 0.5f;
  arc[9].Y -= 0.5f;
  auto spline = MakeSpline(arc, {6});
  spline->Fair();
  EXPECT_EQ(spline->Points(6), arc[6]);
  EXPECT_NE(spline->Points(3), arc[3]);
  EXPECT_NE(spline->Points(9), arc[9]);

  auto four = MakeSpline({{0, 0, 0}, {1, 3, 0}, {2, -1, 0}, {3, 2, 0}});
  four->Fair();
  EXPECT_EQ(PointsOf(*four), (std::vector<T3DCoordinate>{{0, 0, 0}, {1, 3, 0}, {2, -1, 0}, {3, 2, 0}}));
}

}  // namespace
}  // namespace navo
