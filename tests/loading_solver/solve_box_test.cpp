// The solver on the box barge L 100 × B 20 × D 10 in water of 1.025: upright particulars,
// the GZ curve against the wall-sided formula and the exact box, trim, heel to either
// side, and the angle of loll.
#include <gtest/gtest.h>

#include "loading_solver/box_case.h"
#include "loading_solver/box_expectations.h"

namespace navo::test {
namespace {

TEST(SolveBox, UprightParticularsAndTheCurveAreTheBoxFormulas) {
  TBoxCase c;
  AddWeight(c, 8200, 6);
  c.Solve();
  ExpectUprightBarge(c.Solution());
  EXPECT_TRUE(c.Messages.Shown.empty());
  EXPECT_EQ(c.DoneEvents, 1);
  EXPECT_EQ(c.AngleEvents, 10);
  EXPECT_EQ(c.Messages.BusyDepth, 0);
}

TEST(SolveBox, LCGForwardTrimsByTheBow) {
  TBoxCase c;
  AddWeight(c, 8200, 6, 3);
  c.Solve();
  ExpectTrimmedByTheBow(c.Solution());
}

TEST(SolveBox, TransverseCentreHeelsToItsOwnSide) {
  for (const float tcg : {0.3f, -0.3f, 3.0f}) {
    SCOPED_TRACE(tcg);
    TBoxCase c;
    AddWeight(c, 8200, 6, 0, tcg);
    c.Solve();
    ExpectHeeledBy(c.Solution(), tcg);
  }
}

TEST(SolveBox, NegativeGMListsToTheAngleOfLoll) {
  TBoxCase c;
  AddWeight(c, 8200, 10.6f);
  c.Solve();
  ExpectLoll(c.Solution());
}

}  // namespace
}  // namespace navo::test
