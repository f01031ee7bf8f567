// The hypothetical sub-compartment method against the simplified one and by hand.
#include <gtest/gtest.h>

#include "damage/oil_outflow/probability_tables.h"
#include "damage_oil_outflow/oil_outflow_fixture.h"
#include "support/report_lines.h"

namespace navo::oiltest {
namespace {

using test::ReportLinesText;

// One slice per direction: the same probabilities as the simplified method.
TEST(OilOutflowHypothetical, OneSliceEqualsTheSimplifiedMethod) {
  TOilModel m;
  m.AddFigureTanks();
  TNavoProbOilOutflow& oil = m.Oil();
  oil.SetNumberOfSubCompartments(1);
  oil.PrepareHull();
  for (TNavoTank* tank : {m.WP, m.WS, m.DBP, m.DBS}) {
    double port = 0, starboard = 0;
    oil.Ps(*tank, nullptr, port, starboard);
    double x1, x2, xa, xf, zl, zu, yps, ysb, a, b, c;
    oil.CalculateSideDamageParameters(*tank, x1, x2, xa, xf, zl, zu, yps, ysb);
    EXPECT_NEAR(port, oil.Ps(x1, x2, zl, zu, yps, a, b, c), 1e-9) << tank->GetDescription();
    EXPECT_NEAR(starboard, oil.Ps(x1, x2, zl, zu, ysb, a, b, c), 1e-9) << tank->GetDescription();
    for (const TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
      double cdb = 0, p = 0, yp, ys, z, cdbSimple;
      bool bounded;
      oil.Pb(*tank, nullptr, side, cdb, p);
      oil.CalculateBottomDamageParameters(side, *tank, x1, x2, xa, xf, yp, ys, z, cdbSimple, bounded);
      EXPECT_NEAR(p, oil.Pb(x1, x2, yp, ys, z, a, b, c), 1e-9) << tank->GetDescription();
      EXPECT_EQ(cdb, cdbSimple);
    }
  }
}

// Two slices: the box's x slices measure the same and merge; the z slice below the bilge
// turn has no side above it, so the wing keeps only the band above 1 - Psu(0.1998).
TEST(OilOutflowHypothetical, TwoSlicesMergeAndCutTheBilgeBand) {
  TOilModel m;
  m.AddFigureTanks();
  TNavoProbOilOutflow& oil = m.Oil();
  oil.SetNumberOfSubCompartments(2);
  oil.PrepareHull();
  std::vector<std::string> tables;
  double port = 0, starboard = 0;
  oil.Ps(*m.WP, &tables, port, starboard);
  const double byHand = 0.266 * OutflowTableValue(TOilOutflowTable::Psu, 1.998 / 10.0);
  EXPECT_NEAR(port, byHand, 1e-9);
  EXPECT_NEAR(port, 0.232252, 1e-6);
  EXPECT_NEAR(starboard, 0.0, 1e-12);
  const std::string all = ReportLinesText(tables);
  // One x slice (merged) and two z slices: rows numbered 1 once in x, 1 and 2 in z.
  EXPECT_NE(all.find("<td align=\"right\">1</td><td align=\"right\">40.000</td><td align=\"right\">60.000</td>"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find(">1.998<"), std::string::npos);
  EXPECT_EQ(all.find("Psx(J)"), std::string::npos);
  oil.SetShowTables(true);
  tables.clear();
  oil.Ps(*m.WP, &tables, port, starboard);
  oil.Pb(*m.DBP, &tables, hhPort, port, starboard);
  EXPECT_NE(ReportLinesText(tables).find("Psx(J)"), std::string::npos);
  EXPECT_NE(ReportLinesText(tables).find("Pbx(J)"), std::string::npos);
  EXPECT_NE(ReportLinesText(tables).find("P=0.3575"), std::string::npos);
  // Both band tables are titled with the tank's name as typed and "PS".
  EXPECT_NE(ReportLinesText(tables).find("Title=\"W-P PS\""), std::string::npos);
  EXPECT_NE(ReportLinesText(tables).find("Title=\"DB-P PS\""), std::string::npos);
}

TEST(OilOutflowHypothetical, WholeCalculationByTheHypotheticalMethod) {
  TOilModel m;
  m.AddFigureTanks();
  m.Oil().SetProbOilOutflowType(poHypSubComp);
  m.Oil().SetNumberOfSubCompartments(3);
  const TNavoOilOutflowReport report = m.Oil().Calculate();
  ASSERT_EQ(report.Error, "");
  EXPECT_TRUE(std::isfinite(report.O_M));
  EXPECT_GT(report.O_M, 0.05);
  EXPECT_LT(report.O_M, 0.12);
  const std::string all = ReportLinesText(report.Lines);
  EXPECT_NE(all.find("hypothetical sub-compartment boundaries for side damage"), std::string::npos);
  EXPECT_NE(all.find("hypothetical sub-compartment boundaries for bottom damage (port side)"), std::string::npos);
}

}  // namespace
}  // namespace navo::oiltest
