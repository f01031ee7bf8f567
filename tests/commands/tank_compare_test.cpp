// The tank geometry comparison on the barge: tanks filling the hull agree slice by slice,
// an overlap shows negative with both names, a gap gives no row, a tank beyond the
// transom shows −100 %, a slice of 3 mm or less (here 2 mm) is measured at its middle,
// inactive tanks count for nothing.
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "commands/tanks/tank_commands.h"
#include "report_rows.h"
#include "tanks/tank.h"

namespace navo::test {
namespace {

class TankCompareTest : public BargeCommandsTest {
 protected:
  // A tank across the whole section between X0 and X1: port and starboard halves.
  TNavoTank* Across(const std::string& Name, double X0, double X1) {
    TNavoTank* t = AddBox(Name, X0, X1, 0, 10, 0, 10);
    const std::string a = std::to_string(X0), f = std::to_string(X1);
    tanktest::AddPlainBox(*t, a.c_str(), f.c_str(), "0", "10", "0", "10", csStarboard, 1.0f);
    return t;
  }
};

TEST_F(TankCompareTest, TanksFillingTheHullAgreePerSlice) {
  Across("Aft", 0, 40);
  Across("Fore", 40, 100);
  const TNavoTankComparison c = edit.Tanks().Tank_CompareSlices();
  ASSERT_EQ(c.Slices.size(), 2u);
  for (const TNavoTankSlice& s : c.Slices) {
    const double expected = 200 * (s.ForwardLocation - s.AftLocation - 0.003);
    EXPECT_NEAR(s.HullVolume, expected, expected * 1e-4);
    EXPECT_NEAR(s.TankVolume, expected, expected * 1e-4);
    EXPECT_NEAR(s.Percentage(), 0, 0.01);
  }
  edit.Tanks().Tank_CompareGeometry();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const TReportTable t = ReportTables(dialogs.Reports[0].Lines).at(0);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0][0], "0.000");
  EXPECT_EQ(t[0][5], "0.0%");
  EXPECT_EQ(t[0][6], "") << "within 1 %: no names";
  EXPECT_EQ(dialogs.Reports[0].Images.size(), 1u);
}

TEST_F(TankCompareTest, OverlapGapOutsideAndInactiveTanks) {
  Across("A", 0, 35);
  Across("B", 25, 40);
  Across("C", 60, 100);
  Across("Beyond", -10, 0);
  TNavoTank* off = Across("Off", 40, 60);
  off->SetActive(false);
  edit.Tanks().Tank_CompareGeometry();
  const TNavoTankComparison c = edit.Tanks().Tank_CompareSlices();
  // Boundaries -10, 0, 25, 35, 40, 60, 100: the inactive tank adds none.
  ASSERT_EQ(c.Slices.size(), 6u);
  EXPECT_FLOAT_EQ(c.Slices[0].Percentage(), -100) << "beyond the transom";
  EXPECT_LT(c.Slices[2].HullVolume - c.Slices[2].TankVolume, -1000) << "the overlap 25 .. 35";
  EXPECT_NEAR(c.Slices[2].Percentage(), -100, 0.1);
  EXPECT_NEAR(c.Slices[4].TankVolume, 0, 1e-3) << "the gap 40 .. 60";
  const TReportTable t = ReportTables(dialogs.Reports.at(0).Lines).at(0);
  // Rows: beyond, 0..25, overlap, 35..40, 60..100; the gap has none.
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0][5], "-100.0%");
  EXPECT_EQ(t[0][6], "Beyond");
  EXPECT_EQ(t[2][0], "25.000");
  EXPECT_EQ(t[2][6], "A");
  EXPECT_EQ(t[2][7], "B");
  EXPECT_EQ(t[4][0], "60.000");
}

// Integration keeps 1.5 mm off each end of a slice; a slice of 2 mm leaves nothing
// between, so it is measured once at its middle.
TEST_F(TankCompareTest, ASliceOfTwoMillimetresIsMeasuredAtItsMiddle) {
  Across("A", 0, 50);
  Across("B", 50.002, 100);
  const TNavoTankComparison c = edit.Tanks().Tank_CompareSlices();
  ASSERT_EQ(c.Slices.size(), 3u);
  const TNavoTankSlice& thin = c.Slices[1];
  EXPECT_NEAR(thin.ForwardLocation - thin.AftLocation, 0.002, 1e-5);
  EXPECT_NEAR(thin.HullVolume, 200 * (thin.ForwardLocation - thin.AftLocation), 1e-3);
  EXPECT_NEAR(thin.TankVolume, 0, 1e-6);
  EXPECT_FLOAT_EQ(thin.Percentage(), 100);
}

TEST_F(TankCompareTest, NoTanksNoReport) {
  edit.Tanks().Tank_CompareGeometry();
  EXPECT_TRUE(dialogs.Reports.empty());
}

}  // namespace
}  // namespace navo::test
