// Slack tanks of a dense liquid whose shift along the ship outweighs the hull's own
// longitudinal stability, on the box barge L 100 × B 20 × D 10: a trim at which the lever
// vanishes may be one the ship runs away from. Full-width tanks on a box keep the problem
// two-dimensional, so the trims of equilibrium, with the liquid levelled at each trim,
// have a closed form: the lever found here by cutting the ship's and the tanks' sections
// with the waterline's slope.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "loading_solver/box_expectations.h"
#include "loading/solver/curve_end_text.h"
#include "loading_solver/real_case.h"

namespace navo::test {
namespace {

// Five tanks of 4 m side by side across the beam, from x X0 to X1 and floor 0 to Top,
// holding Depth of a liquid of density Rho (permeability 1); Weight t at (WeightX, 0, 3).
struct TDenseSlack {
  double X0, X1, Top, Depth, Rho, Weight, WeightX;
  double Liquid() const { return Rho * kB * (X1 - X0) * Depth; }
};

using TPoint2 = std::array<double, 2>;

// The area and centroid of the part of the rectangle X0..X1 × Z0..Z1 below the line
// z = Level + Slope (x − L/2).
double AreaBelow(double X0, double X1, double Z0, double Z1, double Slope, double Level, TPoint2& Centroid) {
  const std::vector<TPoint2> box{{X0, Z0}, {X1, Z0}, {X1, Z1}, {X0, Z1}};
  const auto above = [&](const TPoint2& P) { return P[1] - (Level + Slope * (P[0] - kL / 2)); };
  std::vector<TPoint2> cut;
  for (size_t i = 0; i < box.size(); ++i) {
    const TPoint2 &p = box[i], &q = box[(i + 1) % box.size()];
    const double fp = above(p), fq = above(q);
    if (fp <= 0) cut.push_back(p);
    if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) {
      const double s = fp / (fp - fq);
      cut.push_back({p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1])});
    }
  }
  double area = 0, cx = 0, cz = 0;
  for (size_t i = 0; i < cut.size(); ++i) {
    const TPoint2 &a = cut[i], &b = cut[(i + 1) % cut.size()];
    const double cross = a[0] * b[1] - b[0] * a[1];
    area += cross;
    cx += (a[0] + b[0]) * cross;
    cz += (a[1] + b[1]) * cross;
  }
  area /= 2;
  Centroid = area > 0 ? TPoint2{cx / (6 * area), cz / (6 * area)} : TPoint2{0, 0};
  return area;
}

// The centroid of Area of the rectangle levelled at Slope.
TPoint2 Levelled(double X0, double X1, double Z0, double Z1, double Slope, double Area) {
  double lo = -200, hi = 200;
  TPoint2 c{};
  for (int i = 0; i < 80; ++i) {
    const double mid = 0.5 * (lo + hi);
    (AreaBelow(X0, X1, Z0, Z1, Slope, mid, c) < Area ? lo : hi) = mid;
  }
  AreaBelow(X0, X1, Z0, Z1, Slope, 0.5 * (lo + hi), c);
  return c;
}

// The lever between G and B along the waterline at slope t (positive by the bow), the
// liquid levelled at that same slope: zero where G lies straight above B.
double LeverAtSlope(const TDenseSlack& C, double t) {
  const double liquid = C.Liquid(), total = C.Weight + liquid;
  const TPoint2 l = Levelled(C.X0, C.X1, 0, C.Top, t, (C.X1 - C.X0) * C.Depth);
  const TPoint2 b = Levelled(0, kL, 0, kD, t, total / kRho / kB);
  const double xG = (C.Weight * C.WeightX + liquid * l[0]) / total, zG = (C.Weight * 3 + liquid * l[1]) / total;
  return xG - b[0] + t * (zG - b[1]);
}

// The trims (slope × L) where the lever vanishes, between slopes of ±0.1, each with
// whether it is stable: the lever falls through zero as the bow goes down.
struct TRoot {
  double Trim;
  bool Stable;
};
std::vector<TRoot> ClosedFormTrims(const TDenseSlack& C) {
  std::vector<TRoot> roots;
  double lastT = -0.1, last = LeverAtSlope(C, lastT);
  for (int i = -199; i <= 200; ++i) {
    const double t = i * 5e-4, r = LeverAtSlope(C, t);
    if ((last > 0) != (r > 0)) {
      double lo = lastT, hi = t;
      for (int k = 0; k < 50; ++k) {
        const double mid = 0.5 * (lo + hi);
        ((LeverAtSlope(C, mid) > 0) == (last > 0) ? lo : hi) = mid;
      }
      roots.push_back({kL * 0.5 * (lo + hi), r < last});
    }
    lastT = t;
    last = r;
  }
  return roots;
}

void SolveDense(TRealBarge& B, const TDenseSlack& C) {
  for (int i = 0; i < 5; ++i) {
    const float y0 = -kB / 2 + 4.0f * static_cast<float>(i);
    TNavoTank& tank = B.AddTank(static_cast<float>(C.X0), static_cast<float>(C.X1), y0, y0 + 4.0f, 0.0f,
                                static_cast<float>(C.Top), 1.0f, static_cast<float>(C.Rho));
    B.AddContent(tank, static_cast<float>(C.Liquid() / 5));
  }
  B.AddWeight(static_cast<float>(C.Weight), 3.0f, static_cast<float>(C.WeightX - kL / 2));
  // A few heels: the trim is what is judged, and the upright equilibrium needs no more.
  B.Options().FAngles = {0.0f, 5.0f, 10.0f, 20.0f};
  B.Solve();
}

// A barge with 0.6 m of a liquid of 2.5 in tanks of 96 m, 6,000 t at x 49. Its
// lever vanishes at three trims; the middle one, 0.30 m by the bow, is unstable (there the
// liquid's longitudinal free surface, about 415 m, exceeds BM_L, about 192 m), and from
// even keel the ship trims away from it to the stable 5.711 m by the stern, where the
// liquid lies piled against the aft bulkhead and the tank top. With the weight forward
// of amidships the same happens by the bow.
TEST(UnstableTrim, TheShipFloatsAtTheStableTrimItRunsToNotWhereTheLeverMerelyVanishes) {
  const TDenseSlack threeTrimsBarge{2, 98, 2, 0.6, 2.5, 6000, 49};
  const std::vector<TRoot> roots = ClosedFormTrims(threeTrimsBarge);
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_NEAR(roots[0].Trim, -5.711, 0.001);
  EXPECT_NEAR(roots[1].Trim, 0.3034, 0.001);
  EXPECT_NEAR(roots[2].Trim, 4.905, 0.001);
  EXPECT_TRUE(roots[0].Stable && !roots[1].Stable && roots[2].Stable);
  for (const double x : {49.0, 50.5, 52.0}) {
    SCOPED_TRACE("weight at x " + std::to_string(x));
    TDenseSlack c = threeTrimsBarge;
    c.WeightX = x;
    const std::vector<TRoot> r = ClosedFormTrims(c);
    ASSERT_EQ(r.size(), 3u);
    // From even keel the ship runs away from the unstable trim, on the side of 0.
    const double expected = r[1].Trim > 0 ? r[0].Trim : r[2].Trim;
    TRealBarge b;
    SolveDense(b, c);
    const TNavoLoadCaseSolution& S = b.Solution();
    ExpectSolutionFinite(S);
    ASSERT_FALSE(S.Stabilitydata.empty());
    ASSERT_TRUE(S.EquilibriumFound) << S.NoEquilibrium << S.Unsolved;
    EXPECT_NEAR(S.Stabilitydata.front().Trim, expected, 0.02);
    EXPECT_NEAR(S.Trim, expected, 0.02);
    EXPECT_NEAR(S.TForward - S.TAft, expected, 0.02);
    EXPECT_NEAR(S.AngleOfHeel, 0, 0.01);
  }
}

// Twice the liquid under 10,000 t: the barge floats 8.39 m deep, 1.61 m below the edges of
// its open top, and the liquid's shift outweighs BM_L until the liquid has run to an end
// of its tanks, long after the water runs in over the edge. No trim holds it: the solve
// says that it is unstable in trim, where its lever vanished and how far it trimmed on,
// and shows no figure.
TEST(UnstableTrim, AShipThatFindsNoStableTrimBeforeTheWaterRunsInIsSaidToBeUnstableInTrim) {
  const TDenseSlack heavy{2, 98, 10, 1.5, 2.5, 10000, 49};
  const double draft = (heavy.Weight + heavy.Liquid()) / (kRho * kL * kB), edge = 2 * (kD - draft);
  ASSERT_NEAR(draft, 8.39, 0.01);
  const std::vector<TRoot> roots = ClosedFormTrims(heavy);
  ASSERT_FALSE(roots.empty());
  for (const TRoot& r : roots)
    if (std::fabs(r.Trim) < edge) {
      EXPECT_FALSE(r.Stable) << r.Trim;
    }
  TRealBarge b(false);
  SolveDense(b, heavy);
  const TNavoLoadCaseSolution& S = b.Solution();
  ExpectSolutionFinite(S);
  EXPECT_TRUE(S.Error);
  EXPECT_FALSE(S.EquilibriumFound);
  EXPECT_TRUE(S.Stabilitydata.empty());
  EXPECT_NE(S.Unsolved.find("it is unstable in trim"), std::string::npos) << S.Unsolved;
  // The trim where the lever vanished (0.515 m by the bow), and the way the ship ran from
  // even keel: by the stern, to the last trim whose balance still floats it.
  EXPECT_NE(S.Unsolved.find("at a trim of 0.5"), std::string::npos) << S.Unsolved;
  EXPECT_NE(S.Unsolved.find("as far as a trim of -"), std::string::npos) << S.Unsolved;
  ASSERT_EQ(b.Messages.Shown.size(), 1u);
  EXPECT_EQ(b.Messages.Shown[0].UserString, 307);
  EXPECT_EQ(b.Messages.Shown[0].Text, S.Unsolved);
  EXPECT_EQ(b.Messages.BusyDepth, 0);
}

TEST(UnstableTrim, TheTextsSayWhereTheShipBalancedAndHowFarItTrimmedOn) {
  TNavoUprightFailure failure;
  failure.Weight = 17200;
  failure.UnstableInTrim = true;
  failure.UnstableTrim = 0.515f;
  failure.LastFloatingTrim = -1.178f;
  const std::string upright = UprightFailureText(failure, fuMetric_M);
  EXPECT_NE(upright.find("unstable in trim"), std::string::npos) << upright;
  EXPECT_NE(upright.find("0.515 m"), std::string::npos) << upright;
  EXPECT_NE(upright.find("-1.178 m"), std::string::npos) << upright;
  TNavoCurveEnd end;
  end.Stopped = true;
  end.LastAngle = 10;
  end.FailedAngle = 15;
  end.UnstableInTrim = true;
  const std::string curve = CurveEndText(end, fuMetric_M);
  EXPECT_NE(curve.find("ends at 10.0\u00B0: at 15.0\u00B0 the ship is unstable in trim"), std::string::npos) << curve;
}

}  // namespace
}  // namespace navo::test
