// The GZ-curve routines against closed-form curves: areas of the wall-sided box and of
// sums of sines, the parameter at an angle, maxima, peaks and heeling-arm crossings
// (judged by scipy's brentq on the analytic curve).
#include <cstdio>
#include <sstream>
#include <string>

#include "stability_fixture.h"
#include "support/scratch_folder.h"

namespace navo::test {
namespace {



TEST(GZArea, WallSidedBoxMatchesTheClosedForm) {
  struct Case { double GM, BM; };
  for (const Case c : {Case{1.0, 4.0}, Case{0.3, 2.0}, Case{2.0, 8.0}, Case{0.05, 1.0}}) {
    SCOPED_TRACE(::testing::Message() << "GM " << c.GM << " BM " << c.BM);
    TNavoCriteriaInput in = TableOf([&](double p) { return WallSidedGZ(p, c.GM, c.BM); }, 0, 60, 5);
    auto spline = BuildGZCurve(in);
    struct Range { double From, To; };
    for (const Range r : {Range{0, 30}, Range{0, 40}, Range{30, 40}}) {
      float t0 = 0.0f, t1 = 0.0f;
      ASSERT_TRUE(GZCurveRange(*spline, r.From, r.To, t0, t1));
      const double expected = WallSidedArea(r.To * kRad, c.GM, c.BM) - WallSidedArea(r.From * kRad, c.GM, c.BM);
      EXPECT_NEAR(IntegrateGZCurve(*spline, t0, t1), expected, 5e-5) << r.From << "-" << r.To;
    }
  }
  // The figures of GM 1, BM 4.
  EXPECT_NEAR(WallSidedArea(30 * kRad, 1, 4), 0.175426, 1e-6);
  EXPECT_NEAR(WallSidedArea(40 * kRad, 1, 4), 0.376859, 1e-6);
  EXPECT_NEAR(WallSidedArea(40 * kRad, 1, 4) - WallSidedArea(30 * kRad, 1, 4), 0.201433, 1e-6);
}

TEST(GZArea, SumsOfSinesMatchTheClosedForm) {
  struct Case { double a, b; };
  for (const Case c : {Case{0.5, 0.0}, Case{1.0, 0.2}, Case{0.3, -0.1}, Case{2.0, 0.5}}) {
    SCOPED_TRACE(::testing::Message() << "a " << c.a << " b " << c.b);
    TNavoCriteriaInput in =
        TableOf([&](double p) { return c.a * std::sin(2 * p) + c.b * std::sin(4 * p); }, 0, 60, 5);
    auto spline = BuildGZCurve(in);
    auto area = [&](double deg) {
      const double p = deg * kRad;
      return c.a * (1 - std::cos(2 * p)) / 2 + c.b * (1 - std::cos(4 * p)) / 4;
    };
    for (auto [from, to] : {std::pair{0.0, 30.0}, std::pair{0.0, 40.0}, std::pair{30.0, 40.0}}) {
      float t0 = 0.0f, t1 = 0.0f;
      ASSERT_TRUE(GZCurveRange(*spline, from, to, t0, t1));
      EXPECT_NEAR(IntegrateGZCurve(*spline, t0, t1), area(to) - area(from), 5e-5) << from << "-" << to;
    }
  }
}

TEST(GZCurve, AngleToParameterLandsOnTheAngle) {
  TNavoCriteriaInput in = TableOf([](double p) { return WallSidedGZ(p, 1, 4); }, 0, 60, 5);
  auto spline = BuildGZCurve(in);
  for (float angle : {30.0f, 40.0f, 0.0f, 60.0f}) {
    float t = -1.0f;
    ASSERT_TRUE(AngleToParameter(*spline, t, angle)) << angle;
    EXPECT_NEAR(spline->Value(t).X, angle, 1e-3) << angle;
    EXPECT_NEAR(spline->Value(t).Y, WallSidedGZ(angle * kRad, 1, 4), 2e-4) << angle;
  }
  float t = -1.0f;
  EXPECT_FALSE(AngleToParameter(*spline, t, 61.0f));
  EXPECT_EQ(t, 0.0f);
}

TEST(GZCurve, VanishingAngleIsLinearInTheTable) {
  // 0.5 sin 2φ − 0.1 falls through zero between 80° and 85° (analytically at 84.2315°).
  TNavoCriteriaInput in = TableOf([](double p) { return 0.5 * std::sin(2 * p) - 0.1; }, 0, 90, 5);
  const float g80 = in.Data[16].GZ, g85 = in.Data[17].GZ;
  const double linear = 80.0 + 5.0 * g80 / (g80 - g85);
  EXPECT_NEAR(CalculateVanishingAngle(in), linear, 1e-4);
  EXPECT_NEAR(CalculateVanishingAngle(in), 84.2175, 1e-3);
  EXPECT_GT(std::fabs(linear - 84.2315), 0.01);  // not the analytic root
  // The wall-sided box never vanishes within its table.
  EXPECT_EQ(CalculateVanishingAngle(TableOf([](double p) { return WallSidedGZ(p, 1, 4); }, 0, 60, 5)), 60.0f);
}

// The curve vanishes where GZ falls through zero, however small the last positive lever.
TEST(GZCurve, VanishingAngleAfterATinyPositiveLever) {
  struct Case {
    std::vector<std::pair<float, float>> Table;
    double Vanishing;
  };
  const Case cases[] = {
      // 0.00005 at 15°, -0.05 at 20°: through zero at 15 + 5 · 0.00005 / 0.05005.
      {{{0, -0.1f}, {5, 0.05f}, {10, 0.1f}, {15, 0.00005f}, {20, -0.05f}}, 15.0 + 5.0 * 0.00005 / 0.05005},
      // Ending on a zero after a tiny lever: the zero itself.
      {{{0, 0.0f}, {1, 0.02f}, {2, 0.00005f}, {3, 0.0f}}, 3.0},
      // A lever no larger than 0.0001 anywhere is still a positive curve.
      {{{0, 0.0f}, {5, 0.0001f}, {10, -0.01f}}, 5.0 + 5.0 * 0.0001 / 0.0101},
      // Never positive: no range at all.
      {{{0, 0.0f}, {5, -0.01f}, {10, -0.02f}}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "last angle " << c.Table.back().first);
    EXPECT_NEAR(CalculateVanishingAngle(TableOfPoints(c.Table)), c.Vanishing, 1e-4);
  }
}

TEST(GZCurve, MaximumAgainstTheAnalyticMaximum) {
  struct Case { double a, b, last; };
  for (const Case c : {Case{0.5, 0.0, 90}, Case{1.0, 0.2, 90}, Case{0.4, -0.1, 90}}) {
    SCOPED_TRACE(::testing::Message() << "a " << c.a << " b " << c.b);
    auto f = [&](double p) { return c.a * std::sin(2 * p) + c.b * std::sin(4 * p); };
    double best = -1e9, bestAngle = 0;
    for (int i = 0; i <= 900000; ++i) {
      const double deg = c.last * i / 900000.0;
      if (f(deg * kRad) > best) best = f(deg * kRad), bestAngle = deg;
    }
    TNavoCriteriaInput in = TableOf(f, 0, c.last, 5);
    auto spline = BuildGZCurve(in);
    float max = 0.0f, angle = 0.0f;
    FindMaxGZ(*spline, max, angle, 0.0f, 1.0f);
    EXPECT_NEAR(max, best, 3e-4);
    EXPECT_NEAR(angle, bestAngle, 0.3);
  }
  // Wall-sided: rising all the way, the maximum is at the table's end.
  TNavoCriteriaInput box = TableOf([](double p) { return WallSidedGZ(p, 1, 4); }, 0, 60, 5);
  auto spline = BuildGZCurve(box);
  float max = 0.0f, angle = 0.0f;
  FindMaxGZ(*spline, max, angle, 0.0f, 1.0f);
  EXPECT_NEAR(angle, 60.0, 1e-3);
  EXPECT_NEAR(max, WallSidedGZ(60 * kRad, 1, 4), 1e-4);
}

TEST(GZCurve, FirstPeakIsTheTopNotTheSampleBeforeTheDrop) {
  // The sample before the first drop of 0.0001 lies near 47.8°; the peak is at 45°.
  TNavoCriteriaInput in = TableOf([](double p) { return 0.5 * std::sin(2 * p); }, 0, 90, 5);
  auto spline = BuildGZCurve(in);
  float gz = 0.0f, angle = 0.0f;
  ASSERT_TRUE(FindFirstGZPeak(*spline, gz, angle, 0.0f, 1.0f));
  EXPECT_NEAR(angle, 45.0, 0.1);
  EXPECT_NEAR(gz, 0.5, 1e-4);
  // A curve that keeps rising has no peak.
  auto rising = BuildGZCurve(TableOf([](double p) { return WallSidedGZ(p, 1, 4); }, 0, 60, 5));
  EXPECT_FALSE(FindFirstGZPeak(*rising, gz, angle, 0.0f, 1.0f));
  EXPECT_EQ(angle, 0.0f);
}

// The roots of curve − c·cos^k φ on [0, last] in degrees, by scipy's brentq.
std::vector<double> ScipyRoots(const std::string& Curve, double C, int K, double Last) {
  std::ostringstream script;
  script << "import numpy as np\nfrom scipy.optimize import brentq\n"
         << "f=lambda p:(" << Curve << ")-(" << C << ")*np.cos(p)**" << K << "\n"
         << "g=np.radians(np.linspace(0," << Last << ",20001))\n"
         << "v=[f(x) for x in g]\n"
         << "for i in range(1,len(g)):\n"
         << "  if v[i-1]!=0 and v[i-1]*v[i]<0: print(np.degrees(brentq(f,g[i-1],g[i],xtol=1e-12)))\n";
  const navo::test::ScratchFolder folder;
  const std::string path = folder.File("roots.py");
  FILE* file = std::fopen(path.c_str(), "w");
  std::fputs(script.str().c_str(), file);
  std::fclose(file);
  FILE* pipe = ::popen(("/usr/bin/python3 " + path).c_str(), "r");
  std::vector<double> roots;
  double r = 0;
  while (pipe != nullptr && std::fscanf(pipe, "%lf", &r) == 1) roots.push_back(r);
  if (pipe != nullptr) ::pclose(pipe);
  return roots;
}

TEST(GZCurve, HeelingArmCrossingsAgainstScipy) {
  struct Case {
    const char* Python;
    std::function<double(double)> F;
    double C;
  };
  const Case cases[] = {
      {"np.sin(p)*(1+2*np.tan(p)**2)", [](double p) { return WallSidedGZ(p, 1, 4); }, 0.6},
      {"0.5*np.sin(2*p)+0.1*np.sin(4*p)", [](double p) { return 0.5 * std::sin(2 * p) + 0.1 * std::sin(4 * p); },
       0.3},
      {"0.5*np.sin(2*p)-0.1*np.sin(4*p)", [](double p) { return 0.5 * std::sin(2 * p) - 0.1 * std::sin(4 * p); },
       0.2},
  };
  int compared = 0;
  for (const Case& c : cases) {
    TNavoCriteriaInput in = TableOf(c.F, 0, 80, 5);
    auto spline = BuildGZCurve(in);
    for (int k = 0; k <= 2; ++k) {
      SCOPED_TRACE(::testing::Message() << c.Python << " arm " << c.C << " cos^" << k);
      const std::vector<double> roots = ScipyRoots(c.Python, c.C, k, 80);
      ASSERT_FALSE(roots.empty());
      int32_t count = 0;
      TNavo2DCoordinateArray points;
      EXPECT_TRUE(HeelingArmIntersections(*spline, count, points, 0.0f, 1.0f, c.C, k, 0.0f, 0.0f));
      ASSERT_EQ(count, static_cast<int32_t>(roots.size()));
      for (size_t i = 0; i < roots.size(); ++i) {
        EXPECT_NEAR(points[i].X, roots[i], 0.05);
        EXPECT_NEAR(points[i].Y, c.C * std::pow(std::cos(roots[i] * kRad), k), 2e-3);
        ++compared;
      }
    }
  }
  EXPECT_GE(compared, 9);
}

TEST(GZCurve, CrossingWithAnArmEqualToATabulatedLever) {
  TNavoCriteriaInput in = TableOf([](double p) { return 0.5 * std::sin(2 * p); }, 0, 90, 5);
  auto spline = BuildGZCurve(in);
  const float arm = in.Data[4].GZ;  // 20°, and again at 70°
  int32_t count = 0;
  TNavo2DCoordinateArray points;
  ASSERT_TRUE(HeelingArmIntersections(*spline, count, points, 0.0f, 1.0f, arm, 0.0f, 0.0f, 0.0f));
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(points[0].X, 20.0, 0.05);
  EXPECT_NEAR(points[1].X, 70.0, 0.05);
  // A straight line through the origin crossed by a straight arm exactly at a sample point.
  TNavoCriteriaInput line;
  for (float a : {0.0f, 50.0f, 100.0f}) line.Data.push_back({a, a / 100.0f});
  line.NoAngles = 3;
  auto straight = BuildGZCurve(line);
  const T3DCoordinate sample = straight->Value(0.5f);
  ASSERT_TRUE(HeelingArmIntersections(*straight, count, points, 0.0f, 1.0f, sample.Y, 0.0f, 0.0f, 0.0f));
  ASSERT_EQ(count, 1);
  EXPECT_NEAR(points[0].X, sample.X, 1e-3);
}

}  // namespace
}  // namespace navo::test
