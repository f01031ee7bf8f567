// The heel search's records, its bracket (with the loll rule) and the hopper method's
// lever, on hand-made curves.
#include <gtest/gtest.h>

#include "loading/solver/heel_search.h"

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
