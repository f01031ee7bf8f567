// The distances of tanks to the box hull and the simplified probabilities built on them.
#include <gtest/gtest.h>

#include "damage_oil_outflow/oil_outflow_fixture.h"

namespace navo::oiltest {
namespace {

// Checks the distances from tanks to the shell of a box hull 100 long and 20 wide, whose sides lie
// 10 off the centre line. PrepareHull runs before the distances are asked for.
TEST(OilOutflowDistances, TanksOfTheFiguresLieWhereTheBoxPutsThem) {
  TOilModel m;
  m.AddFigureTanks();
  TNavoProbOilOutflow& oil = m.Oil();
  oil.PrepareHull();
  EXPECT_NEAR(oil.Breadth_Bs(), 20.0, 1e-4);
  EXPECT_NEAR(oil.Breadth_Bb(), 20.0, 1e-4);
  EXPECT_NEAR(oil.Length(), 100.0, 1e-4);
  double yps = 0, ysb = 0;
  oil.CalculateYValue(*m.WP, {}, yps, ysb);
  EXPECT_NEAR(yps, 0.0, 1e-4);
  EXPECT_NEAR(ysb, 16.0, 1e-4);
  oil.CalculateYValue(*m.DBP, {}, yps, ysb);
  EXPECT_NEAR(yps, 0.0, 1e-4);
  EXPECT_NEAR(ysb, 10.0, 1e-4);
  double ys = 0, yp = 0;
  bool bounded = false;
  // The port wing spans 6 to 10 off the centre line, so measured from the port shell it reaches
  // from 0 to 10 - 6 = 4.
  oil.CalculateYsYpValue(*m.WP, hhPort, ys, yp, bounded);
  EXPECT_NEAR(ys, 0.0, 1e-4);
  EXPECT_NEAR(yp, 4.0, 1e-4);
  EXPECT_TRUE(bounded);
  oil.CalculateYsYpValue(*m.DBP, hhStarboard, ys, yp, bounded);
  EXPECT_NEAR(ys, 10.0, 1e-4);
  EXPECT_NEAR(yp, 20.0, 1e-4);
  EXPECT_TRUE(bounded);
  EXPECT_NEAR(oil.CalculateZValue(*m.DBP, {}), 0.0, 1e-4);
  EXPECT_NEAR(oil.CalculateYbValue(*m.DBP, hhPort), 0.0, 1e-4);
}

}  // namespace
}  // namespace navo::oiltest
