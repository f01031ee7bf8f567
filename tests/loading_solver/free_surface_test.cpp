// A slack box tank 20 × 10, half full, in the barge at Δ 8200 t and KG 6: the free-surface
// correction as a fixed virtual rise (liquid kept upright) or through the liquid that
// follows the waterline.
#include <gtest/gtest.h>

#include "loading_solver/box_case.h"
#include "loading_solver/box_expectations.h"

namespace navo::test {
namespace {

constexpr float kTankL = 20, kTankB = 10, kTankH = 4, kMu = 0.98f;

// The barge with the slack tank amidships on the centre line, and a fixed weight that
// brings the whole to 8200 t with its centre at (50, 0, 6).
void SlackCase(TBoxCase& Case, bool FollowLiquid) {
  Case.Opts.IncludeShiftOfCOG = FollowLiquid;
  TBoxItem& tank = Case.Add(TBoxItem::Tank(kL / 2 - kTankL / 2, kL / 2 + kTankL / 2, -kTankB / 2, kTankB / 2, 0,
                                           kTankH, 0.5f, kRho, kMu));
  const float w = tank.Weight(), rest = 8200 - w;
  const float zLiquid = kTankH / 4;
  Case.Add(TBoxItem::Fixed(rest, {kL / 2, 0, (8200 * 6 - w * zLiquid) / rest}));
}

TEST(SolveFreeSurface, SlackTankCorrectionInBothModes) {
  for (const bool follow : {false, true}) {
    SCOPED_TRACE(follow);
    TBoxCase c;
    SlackCase(c, follow);
    c.Solve();
    ExpectSlackTankCorrection(c.Solution(), follow);
  }
}

}  // namespace
}  // namespace navo::test
