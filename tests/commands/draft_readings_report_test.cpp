// The draft readings report on the barge trimmed 1 m and heeled 2°: each enabled mark
// reads the waterline at its sides from the keel's underside, readings are shown as
// typed, an equal reading errs by "+0.000", a text by "-", and a disabled mark is in no
// table.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "commands/loading/loading_commands.h"
#include "model/draft_mark.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "report_rows.h"

namespace navo::test {
namespace {

class DraftReadingsReportTest : public BargeCommandsTest {
 protected:
  TNavoDraftMark* AddMark(const std::string& Name, float X, bool Enabled = true) {
    auto mark = std::make_unique<TNavoDraftMark>(&ship);
    mark->SetDescription(Name);
    mark->SetLocation(X);
    mark->SetKeelThickness(0.01f);
    mark->FEnabled = Enabled;
    TNavoDraftMark* result = mark.get();
    ship.ProjectSettings().AddDraftMark(std::move(mark));
    return result;
  }
  static TReportTable Headed(const std::vector<TReportTable>& Tables, const std::string& Caption) {
    for (const TReportTable& t : Tables)
      if (!t.empty() && !t[0].empty() && t[0][0] == Caption) return t;
    ADD_FAILURE() << "no table " << Caption;
    return {};
  }
};

TEST_F(DraftReadingsReportTest, ReadingsErrorsAndDisabledMarks) {
  TNavoDraftMarkInputData input;
  for (const auto& [name, x, enabled] :
       {std::tuple{"Aft", 0.0f, true}, {"Mid", 50.0f, true}, {"Fwd", 100.0f, true}, {"Off", 75.0f, false}}) {
    TNavoDraftMark* mark = AddMark(name, x, enabled);
    input.push_back({TNavoDraftMarkInputRecord{mark, "", deNone}, TNavoDraftMarkInputRecord{mark, "", deNone}});
  }
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(ship.Surface());
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(ship.ProjectSettings());
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetDraft(4);
  calc.SetTrim(1);
  calc.SetHeelingAngle(2);
  calc.Calculate();
  const T3DPlane plane = calc.WaterlinePlane();
  // The waterline's height at (x, y), read from the keel's underside 0.01 below base.
  const auto reading = [&](double X, double Y) { return -(plane.a * X + plane.b * Y + plane.d) / plane.c + 0.01; };
  input[0][0].Value = "abc";
  input[1][0].Value = "4,5";
  input[2][1].Value = "9.999";
  edit.Loading().Hydrostatics_DraftReadingsReport(calc, input);
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const std::vector<TReportTable> tables = ReportTables(dialogs.Reports[0].Lines);
  const TReportTable observed = Headed(tables, "Observed draughts");
  ASSERT_EQ(observed.size(), 5u) << "head rows and the three enabled marks";
  EXPECT_EQ(observed[2], (TReportRow{"Aft", "abc", "(m)", "", "(m)"}));
  EXPECT_EQ(observed[3][1], "4,5");
  const TReportTable calculated = Headed(tables, "Calculated draughts");
  ASSERT_EQ(calculated.size(), 5u);
  const double side = 10 * std::tan(2 * std::numbers::pi / 180);
  for (size_t m = 0; m < 3; ++m) {
    const TReportRow& row = calculated[m + 2];
    const double x = 50.0 * static_cast<double>(m);
    const double centre = reading(x, 0);
    std::vector<double> got{std::stod(row[1]), std::stod(row[3])}, expected{centre - side, centre + side};
    std::sort(got.begin(), got.end());
    EXPECT_NEAR(got[0], expected[0], 1e-3) << row[0];
    EXPECT_NEAR(got[1], expected[1], 1e-3) << row[0];
    EXPECT_NEAR(std::fabs(reading(x, 10) - centre), side, 1e-4) << "heeled 2°";
  }
  EXPECT_EQ(calculated[2][5], "-") << "a text reading has no error";
  EXPECT_EQ(calculated[3][7], "-") << "nor an empty one";
  EXPECT_EQ(calculated[4][7].substr(0, 1), "+");
  // Trimmed 1 m over the 100 m between the end marks.
  EXPECT_NEAR(std::fabs(reading(100, 0) - reading(0, 0)), 1.0, 1e-3);

  // A reading equal to the calculated draught errs by "+0.000".
  input[0][0].Value = calculated[2][1];
  dialogs.Reports.clear();
  edit.Loading().Hydrostatics_DraftReadingsReport(calc, input);
  EXPECT_EQ(Headed(ReportTables(dialogs.Reports.at(0).Lines), "Calculated draughts")[2][5], "+0.000");
}

}  // namespace
}  // namespace navo::test
