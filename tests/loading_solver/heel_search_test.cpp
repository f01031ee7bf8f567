// The heel search's records, its bracket (with the loll rule), its false-position steps
// and the hopper method's lever, on hand-made curves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "loading/solver/heel_search.h"
#include "loading_solver/exact_box.h"

namespace navo::test {
namespace {

std::vector<TNavoLoadCaseData> Curve(const std::vector<std::pair<float, float>>& Points) {
  std::vector<TNavoLoadCaseData> entries;
  for (const auto& [angle, gz] : Points) {
    TNavoLoadCaseData e;
    e.Angle = angle;
    e.GZ = gz;
    entries.push_back(e);
  }
  return entries;
}

TEST(HeelSearch, APositiveCurveGetsItsMirrorInFront) {
  // Listing to the other side: GZ0 0.2, positive everywhere.
  const auto records = HeelSearchRecords(Curve({{0, 0.2f}, {5, 0.5f}, {10, 0.9f}}));
  ASSERT_EQ(records.size(), 4u);
  // 2·0.2 − 0.5 = −0.1 ends the mirroring: the front is no longer positive.
  EXPECT_FLOAT_EQ(records[0].Angle, -5);
  EXPECT_FLOAT_EQ(records[0].GZ, -0.1f);
  EXPECT_FLOAT_EQ(records[1].Angle, 0);
  EXPECT_EQ(FindHeelBracket(records, false), 0);
}

struct TBracketCase {
  const char* Name;
  std::vector<std::pair<float, float>> Points;
  bool Loll;
  int32_t Bracket;
};

TEST(HeelSearch, BracketIsTheFirstSignChangeAndUnderLollTheFirstRise) {
  const TBracketCase cases[] = {
      {"list", {{0, -0.3f}, {2, -0.15f}, {5, 0.08f}, {10, 0.5f}}, false, 1},
      {"upright", {{0, 0}, {2, 0.15f}, {5, 0.4f}}, false, 0},
      // Negative GM: the upright crossing falls; the loll angle is where GZ rises again.
      {"loll", {{0, 0}, {5, -0.02f}, {10, -0.03f}, {15, 0.004f}, {20, 0.1f}}, true, 2},
      {"loll read as the written rule does", {{0, 0}, {5, -0.02f}, {10, -0.03f}, {15, 0.004f}}, false, 0},
      {"capsizing", {{0, -0.5f}, {10, -0.4f}, {20, -0.6f}}, false, -1},
      {"capsizing from loll", {{0, 0}, {10, -0.1f}, {20, -0.3f}}, true, -1},
      {"one entry", {{0, 0}}, false, -1},
      {"none", {}, false, -1},
  };
  for (const TBracketCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(FindHeelBracket(HeelSearchRecords(Curve(c.Points)), c.Loll), c.Bracket);
  }
}

TEST(HeelSearch, WithoutABracketTheCauseHoldsTheHeelsAndLeversSearched) {
  struct TCauseCase {
    const char* Name;
    std::vector<std::pair<float, float>> Points;
    bool Loll;
    TNavoNoEquilibriumCause Cause;
    float From, To, MinGZ, MaxGZ;
  };
  using enum TNavoNoEquilibriumCause;
  const TCauseCase cases[] = {
      {"capsizing", {{0, -0.5f}, {10, -0.4f}, {20, -0.6f}}, false, OneSign, 0, 20, -0.6f, -0.4f},
      {"capsizing from loll", {{0, 0}, {10, -0.1f}, {20, -0.3f}}, true, NoRise, 0, 20, -0.3f, 0},
      // Positive on both sides: the mirror widens the heels searched to the other side.
      {"listing beyond its range", {{0, 0.5f}, {10, 0.6f}}, false, OneSign, -10, 10, 0.4f, 0.6f},
      {"one entry", {{0, 0}}, false, TooFewHeels, 0, 0, 0, 0},
  };
  for (const TCauseCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto records = HeelSearchRecords(Curve(c.Points));
    ASSERT_EQ(FindHeelBracket(records, c.Loll), -1);
    const TNavoNoEquilibrium cause = NoBracketCause(records, c.Loll);
    EXPECT_EQ(cause.Cause, c.Cause);
    EXPECT_FLOAT_EQ(cause.FromAngle, c.From);
    EXPECT_FLOAT_EQ(cause.ToAngle, c.To);
    EXPECT_FLOAT_EQ(cause.MinGZ, c.MinGZ);
    EXPECT_FLOAT_EQ(cause.MaxGZ, c.MaxGZ);
  }
}

// The false-position steps on levers given as functions of the heel: the wall-sided box
// (B 20, T 4: BM 8.333) with a small negative GM, flat where it crosses, and a steep
// ordinary list. Each must end at the crossing, not at the first heel within 1 mm of
// lever, in a few trials.
TEST(HeelSearch, TheStepsCloseInOnTheCrossingHoweverFlatTheLever) {
  constexpr double BM = 400.0 / 48, deg = 3.14159265358979323846 / 180.0;
  struct TLeverCase {
    const char* Name;
    std::function<double(double)> GZ;
    float From, To;
    double Crossing;
  };
  const auto loll = [&](double GM) { return [=](double Phi) { return WallSided(Phi, GM, BM); }; };
  const TLeverCase cases[] = {
      {"GM -0.05", loll(-0.05), 5, 10, std::atan(std::sqrt(0.1 / BM)) / deg},
      {"GM -0.1", loll(-0.1), 5, 10, std::atan(std::sqrt(0.2 / BM)) / deg},
      {"GM -0.01 from the upright's neighbour", loll(-0.01), 0.5f, 5, std::atan(std::sqrt(0.02 / BM)) / deg},
      // GM 4.333 and a centre of gravity 0.3 off the centre line: tan φ (GM + ½ BM tan² φ) = 0.3.
      {"a list", [&](double Phi) { return WallSided(Phi, 4.333, BM) - 0.3 * std::cos(Phi * deg); }, 2, 5,
       std::atan(WallSidedTan(4.333, BM, 0.3)) / deg},
  };
  for (const TLeverCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto record = [&](float Heel) {
      return TEqRec{4, 0, Heel, 0, static_cast<float>(c.GZ(Heel))};
    };
    TNavoHeelBracket bracket(record(c.From), record(c.To));
    float heel = 0, trim = 0;
    bool settled = false;
    int32_t trials = 0;
    while (!settled && trials < 40) {
      bracket.Next(heel, trim);
      settled = bracket.Take(record(heel));
      ++trials;
    }
    ASSERT_TRUE(settled);
    EXPECT_NEAR(heel, c.Crossing, 0.01);
    EXPECT_LE(trials, 12);
    EXPECT_FLOAT_EQ(trim, 0);
  }
}

TEST(HeelSearch, HopperMethodLeverByAverageSpoilDensity) {
  struct TLever {
    float GZL, GZS, Rho, Expected;
  };
  for (const TLever& l : {TLever{0.5f, 0.3f, 1.4f, 0.5f}, TLever{0.5f, 0.3f, 2.0f, 0.3f},
                          TLever{0.3f, 0.5f, 2.5f, 0.4f},
                          // 1.667 × 0.3 = 0.5001 of the way from GZL to GZS.
                          TLever{0.5f, 0.3f, 1.7f, 0.5f + 0.5001f * (0.3f - 0.5f)},
                          TLever{0.3f, 0.5f, 1.7f, 0.3f + 0.833f * 0.3f * 0.2f}}) {
    SCOPED_TRACE(l.Rho);
    EXPECT_NEAR(DR28Lever(l.GZL, l.GZS, l.Rho), l.Expected, 1e-6);
  }
}

}  // namespace
}  // namespace navo::test
