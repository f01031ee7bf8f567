// An empty tank in the load-case report: its weight 0 and its centre a dash, with the
// reason under the table, never 0.000 as though the content sat at the origin. A tank of
// no capacity typed full holds nothing and reads the same, never a figure not a number.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/user_strings.h"
#include "loading/load_case_item.h"
#include "loading_solver/real_case.h"
#include "model/weight_group.h"
#include "report/html_entities.h"

namespace navo::test {
namespace {

TEST(EmptyTankReport, AnEmptyTankHasNoCentre) {
  struct TRow {
    const char* Name;
    float Permeability;
    float Typed;  // percent of the capacity
  };
  const TRow rows[] = {{"left empty", 0.98f, 0}, {"no capacity, typed full", 0.0f, 100}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TRealBarge b;
    b.AddWeight(8200, 6);
    TNavoWeightGroup* ballast = b.Ship.AddWeightGroup();
    ballast->MakeDefault("Ballast", false);
    TNavoTank& tank = b.AddTank(40, 60, -5, 5, 0, 4, row.Permeability);
    tank.SetDescription("DB 1");
    tank.SetWeightGroupIndex(b.Ship.WeightGroups().IndexOf(ballast));
    TNavoLoadCaseItem& item = b.AddContent(tank, 0);
    item.SetWeight(item.MaxTankWeight() * row.Typed / 100.0f);
    b.Solve();
    ASSERT_TRUE(b.Solution().EquilibriumFound);
    const std::string html = StabilityReportHtml(*b.Case);
    const std::map<std::string, std::vector<std::string>> rows = ReportRowsOf(html);
    std::string keys;
    for (const auto& [key, row] : rows) keys += key + "|";
    ASSERT_EQ(rows.count("DB 1"), 1u) << keys;
    const std::vector<std::string> cells = rows.at("DB 1");
    // Description, density, fill %, weight, the three coordinates, FSM.
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(std::stod(cells[3]), 0.0);
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 4, cells.begin() + 7), (std::vector<std::string>(3, "-")));
    EXPECT_NE(html.find(EscapeHTML(GetUserString(1564))), std::string::npos);
    EXPECT_EQ(html.find(">nan<"), std::string::npos);
    EXPECT_EQ(html.find(">-nan<"), std::string::npos);
  }
}

}  // namespace
}  // namespace navo::test
