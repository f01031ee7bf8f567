// The stability report's table of a case with cargo in an open tank: a box hopper full to
// its rim spills, as the ship heels by φ, the wedge μ l b² tanφ / 2 over its low edge
// (while b tanφ stays below its depth h). Python's html.parser reads the table back.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "loading_solver/real_case.h"
#include "tanks/tank_compartment.h"

namespace navo::test {
namespace {

TEST(OpenTankReport, LoadCaseParticularsFollowTheSpilledWedge) {
  constexpr double mu = 0.98, l = 20, bt = 10, h = 8, fixed = 6000;
  TRealBarge b;
  TNavoTank& hopper = b.AddTank(kL / 2 - l / 2, kL / 2 + l / 2, -bt / 2, bt / 2, 0, h, mu);
  hopper.Compartment(0)->SetOpenTop(true);
  const double full = mu * l * bt * h;  // volume of cargo, the permeability's share
  b.AddContent(hopper, static_cast<float>(kRho * full));
  b.AddWeight(fixed, 5);
  // Angles at which the low rim stays out of the water: no sea water on the cargo.
  b.Options().FAngles = {0, 5, 10, 20, 30};
  b.Solve();
  const TNavoLoadCaseSolution& s = b.Solution();
  ASSERT_TRUE(s.EquilibriumFound);
  ASSERT_EQ(s.NGZData(), 5);

  TNavoStabilityReportSettings settings;
  settings.Items = {{lrHopperDetails, true}};
  const std::string html = StabilityReportHtml(*b.Case, settings);
  ASSERT_NE(html.find("Load case particulars"), std::string::npos);
  const auto rows = ReportRowsOf(html);
  ASSERT_EQ(rows.count("open tables 0"), 1u);
  for (const TNavoLoadCaseData& e : s.Stabilitydata) {
    const double degrees = std::fabs(e.Angle), t = std::tan(degrees * std::numbers::pi / 180);
    const std::string heel = ReportNumber(degrees, 1) + (degrees < 0.0001 ? " (CL)" : " (PS)");
    SCOPED_TRACE(heel);
    ASSERT_EQ(rows.count(heel), 1u);
    const std::vector<std::string>& row = rows.at(heel);
    ASSERT_EQ(row.size(), 8u);
    const double spilt = mu * l * bt * bt * t / 2, kept = full - spilt;
    EXPECT_NEAR(std::stod(row[1]), kept, 0.002 * full);
    EXPECT_NEAR(std::stod(row[2]), kRho * kept, 0.002 * kRho * full);
    // Spill counted from the upright state.
    EXPECT_NEAR(std::stod(row[3]), spilt, 0.002 * full);
    EXPECT_NEAR(std::stod(row[4]), kRho * spilt, 0.002 * kRho * full);
    EXPECT_EQ(row[5], "0.000");
    EXPECT_EQ(row[6], "0.000");
    // The ship carries what stays in the hopper.
    EXPECT_NEAR(std::stod(row[7]), fixed + kRho * kept, 0.002 * kRho * full);
  }
  // No hopper open to the sea in the case.
  EXPECT_EQ(html.find("Hoppers open to the sea"), std::string::npos);
}

}  // namespace
}  // namespace navo::test
