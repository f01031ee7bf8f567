// A first design made as a user makes it: File > New at 24 × 7 × 1.8 m, a fuel-oil tank
// at 90 % and a fresh-water tank full, a light ship of 120 t, the 2008 Code's general
// criteria, one load case solved in the editor. The new hull is an open surface: at a few
// degrees of heel the water reaches the top of its transom, and the balance finds no
// floating position past it. The curve then ends there, and the editor, the report and the
// criteria say so instead of judging a curve that is not there.
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "commands/damage/damage_commands.h"
#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "commands/tanks/tank_commands.h"
#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "controls/string_grid.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs_analysis/analysis_report_support.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/load_case_summary.h"
#include "loading/weight_item.h"
#include "model/weight_group.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "stability/angle_criteria.h"
#include "stability/area_criteria.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/gz_criteria.h"
#include "stability/model_criterion_section.h"
#include "stability/weather_criterion.h"
#include "support/grid_input.h"
#include "support/scripted_edit_dialogs.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

using test::Cell;

// The set of the library's 2008 Code folder that holds the general criteria.
std::unique_ptr<TNavoCriterionSection> GeneralCodeCriteria() {
  TNavoCriteriaList library;
  library.CreateAllCriteria();
  const std::function<TNavoCriterionSection*(TNavoCriterionbase*)> find =
      [&](TNavoCriterionbase* C) -> TNavoCriterionSection* {
    auto* s = dynamic_cast<TNavoCriterionSection*>(C);
    if (s != nullptr && s->Identifier() == "IMO MSC.267(85)ALLSHIPS") return s;
    for (int32_t i = 0; i < C->Count(); ++i)
      if (TNavoCriterionSection* found = find(C->Items(i))) return found;
    return nullptr;
  };
  TNavoCriterionSection* set = nullptr;
  for (int32_t i = 0; i < library.Count() && set == nullptr; ++i) set = find(library.Items(i));
  if (set == nullptr) return nullptr;
  std::unique_ptr<TNavoCriterionbase> copy = set->Copy();
  copy->Assign(*set);
  return std::unique_ptr<TNavoCriterionSection>(static_cast<TNavoCriterionSection*>(copy.release()));
}

// The largest heel at which a criterion of the set reads the curve, from its own settings:
// the upper bound of an area, the end of the range the largest lever is sought in, the end
// of the weather criterion's area b; the angle of the largest lever reads the whole curve,
// and the GM is read at the upright. NaN for a kind not in the set.
float OwnAngle(const TNavoCriterionbase& C) {
  if (const auto* c = dynamic_cast<const TNavoAreaBaseCriterion*>(&C))
    return c->UpperIntegrationAngle().UserDefinedValue;
  if (const auto* c = dynamic_cast<const TNavoValueOfMaxGZ*>(&C)) return c->Angle2;
  if (dynamic_cast<const TNavoAngleOfMaxGZ*>(&C) != nullptr) return std::numeric_limits<float>::infinity();
  if (const auto* c = dynamic_cast<const TNavoWindMoment*>(&C)) return c->Area1MaxHeelAngle;
  if (dynamic_cast<const TNavoValueOfGMBase*>(&C) != nullptr) return 0.0f;
  return std::numeric_limits<float>::quiet_NaN();
}

class FirstDesign : public ::testing::Test {
 protected:
  FirstDesign() : edit(TNavoEdit::OfShip(ship)) { edit.SetDialogs(&dialogs); }

  // File > New, and what a user then sets: the light ship, two tanks, the criteria.
  void Design() {
    ASSERT_TRUE(edit.Modelling().Model_New(TNavoNewModelInput{6, 5, 24.0f, 7.0f, 1.8f, fuMetric_M}));
    ship.ProjectSettings().FMainparticularsHasBeenset = true;
    TNavoWeightGroup* light = nullptr;
    for (int32_t i = 0; i < ship.NumberOfWeightGroups() && light == nullptr; ++i)
      if (ship.GetWeightGroup(i)->PartOfLightShip()) light = ship.GetWeightGroup(i);
    ASSERT_NE(light, nullptr);
    if (ship.LoadCases().NumberOfLightshipFilters() == 0) ship.LoadCases().AddLightShipFilter()->SetDescription("All");
    TNavoWeightItem* hull = ship.LoadCases().NewWeightItem();
    hull->SetDescription("Hull and machinery");
    hull->SetWeightGroup(light);
    hull->SetWeight(120);
    hull->SetCoordinate({11, 0, 2.8f});
    hull->SetAftLocation(0);
    hull->SetForwLocation(24);
    Tank("Fuel oil", "4", "8", 0.85f);
    Tank("Fresh water", "14", "18", 1.0f);
    auto stored = std::make_unique<TNavoModelCriterionSection>(GeneralCodeCriteria());
    ASSERT_NE(stored->Section(), nullptr);
    stored->SetNavoship(&ship);
    ship.ProjectSettings().AddCriteria(std::move(stored));
  }
  // A new tank (the tank command's box, kept inside the hull) from Aft to Forward, across
  // the centre line, 0.3 to 1.5 m high.
  void Tank(const std::string& Name, const char* Aft, const char* Forward, float Density) {
    TNavoTank* tank = edit.Tanks().Tank_New();
    ASSERT_NE(tank, nullptr);
    tank->SetDescription(Name);
    tank->SetRelativeDensity(Density);
    auto* box = dynamic_cast<TNavoTankBoxCompartment*>(tank->Compartment(0));
    ASSERT_NE(box, nullptr);
    tanktest::SetBox(*box, Aft, Forward, "0", "1.5", "0.3", "1.5");
    box->SetCompartmentSide(csCenter);
    ship.Loading().HydrostaticsChanged();
  }
  // The case with both tanks, the fuel oil at 90 %, the fresh water full, solved in the
  // editor.
  TNavoLoadCase* SolvedCase() {
    D.Prepare(ship);
    D.Action("NewLoadcase")->trigger();
    TNavoLoadCase* lc = D.ActiveLoadcase();
    if (lc == nullptr) return nullptr;
    D.Action("AddUnusedTanks")->trigger();
    lc->SetDefaultCriteria(0);
    for (int32_t i = 0; i < lc->Count(); ++i) {
      TNavoLoadCaseItem* item = lc->GetItem(i);
      if (item->LoadItemType() != ltTank) continue;
      const bool fuel = item->Description().find("Fuel") != std::string::npos;
      item->SetWeight((fuel ? 0.9f : 1.0f) * item->MaxTankWeight());
    }
    D.UpdateActiveLoadcase();
    D.resize(1200, 800);
    D.show();
    D.Action("SolveLoadCase")->trigger();
    return lc;
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  TNavoEdit& edit;
  TNavoLoadCasesDialog D;
};

TEST_F(FirstDesign, TheCurveEndsAtTheTransomAndSaysSoInTheWindowAndTheReport) {
  Design();
  TNavoLoadCase* lc = SolvedCase();
  ASSERT_NE(lc, nullptr);
  ASSERT_TRUE(lc->Solved());
  const TNavoLoadCaseSolution& s = lc->Solution();
  ASSERT_TRUE(s.CurveEnd.Stopped) << "the case asks for 0 to 60 degrees";
  EXPECT_TRUE(s.CurveEnd.AtOpening);
  EXPECT_GT(s.CurveEnd.FailedAngle, s.CurveEnd.LastAngle);
  EXPECT_NEAR(s.CurveEnd.Opening.X, 0.0f, 0.01f) << "the transom";
  ASSERT_GT(s.NGZData(), 0);
  EXPECT_FLOAT_EQ(std::fabs(s.Stabilitydata.back().Angle), s.CurveEnd.LastAngle);

  // The message at the solve names the opening and the angle.
  const std::vector<std::string> shown = ui->ShownTexts();
  const auto said = std::find_if(shown.begin(), shown.end(), [](const std::string& T) {
    return T.find("The stability curve ends at") != std::string::npos;
  });
  ASSERT_NE(said, shown.end());
  EXPECT_NE(said->find("opening of the hull at x"), std::string::npos) << *said;

  // Under the righting levers in the window.
  auto* label = D.findChild<QLabel*>("CurveEndLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text().toStdString(), *said);

  // The criteria whose own angle lies beyond the curve's end are not assessed, never NO;
  // the others, GM among them, are judged. The grid shows each section's row, then a row
  // for each of its criteria.
  std::vector<const TNavoCriterionbase*> criteria;
  for (TNavoCriterionSection* section : lc->Criteria()) {
    if (section == nullptr) continue;
    criteria.push_back(nullptr);
    for (int32_t i = 0; i < section->Count(); ++i) criteria.push_back(section->Items(i));
  }
  ASSERT_EQ(static_cast<int32_t>(criteria.size()), D.CriteriaGrid->RowCount());
  int32_t beyond = 0;
  for (int32_t r = 0; r < D.CriteriaGrid->RowCount(); ++r) {
    const TNavoCriterionbase* c = criteria[static_cast<size_t>(r)];
    if (c == nullptr) continue;
    const std::string name = Cell(*D.CriteriaGrid, 0, r), verdict = Cell(*D.CriteriaGrid, 1, r);
    SCOPED_TRACE(name);
    const float angle = OwnAngle(*c), end = s.CurveEnd.LastAngle;
    ASSERT_FALSE(std::isnan(angle)) << "a kind of criterion this test has no angle for";
    // A bound at the curve's last angle may be only where the numbers stop (a vanishing
    // angle found there): either verdict stands.
    if (std::fabs(angle - end) <= 0.001f) continue;
    const bool past = angle > end;
    EXPECT_EQ(c->BeyondCurve(), past) << "its angle " << angle << ", the curve's end " << end;
    if (!past) {
      EXPECT_TRUE(verdict == "YES" || verdict == "NO") << verdict;
      continue;
    }
    ++beyond;
    EXPECT_EQ(verdict, "Not assessed") << "its figure lies past the curve's end: not computed, so never NO";
  }
  EXPECT_GE(beyond, 1) << "the criteria that read the curve past its end";

  // The report: the reason under the table of righting levers, the criteria not assessed.
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  ASSERT_TRUE(StabilityReportPage(*lc, TNavoStabilityReportSettings{}, "Arial", lines, images));
  std::string report;
  for (const std::string& l : lines) report += l + "\n";
  const size_t levers = report.find("Righting levers");
  const size_t reason = report.find("The stability curve ends at", levers == std::string::npos ? 0 : levers);
  ASSERT_NE(levers, std::string::npos);
  ASSERT_NE(reason, std::string::npos);
  EXPECT_LT(levers, reason);
  EXPECT_NE(report.find("Not assessed"), std::string::npos);
  EXPECT_NE(report.find(" criteria judged: met; "), std::string::npos)
      << "a verdict that does not read as a failure";
  D.Finish();
}

// The damage case of the same design stops where its balance finds no position, and its
// report says so under the results and judges no criterion past the end.
TEST_F(FirstDesign, TheDamageCaseSaysWhereItsCurveEnds) {
  Design();
  TNavoLoadCase* lc = SolvedCase();
  ASSERT_NE(lc, nullptr);
  D.Finish();
  TNavoDamageStability& damage = ship.DamageStability();
  damage.AddLoadCase(lc);
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->SetDescription("Damage");
  auto heel = std::make_unique<TNavoEquilibriumAngle>(nullptr);
  heel->SetDescription("Equilibrium");
  heel->Requiredvalue = 15;
  section->Add(std::move(heel));
  auto area = std::make_unique<TNavoAreaUnderGZCurve>(nullptr);
  area->SetDescription("Area to 20 degrees");
  area->UpperIntegrationAngle().UserDefinedValue = 20;
  area->SetRequiredAreaLowerAngle(0.01f);
  section->Add(std::move(area));
  // It reads the whole curve and gives no figure of its own in the results.
  auto peak = std::make_unique<TNavoAngleOfMaxGZ>(nullptr);
  peak->SetDescription("Angle of the largest righting lever");
  section->Add(std::move(peak));
  damage.Preferences().SetCriteria(std::move(section));
  edit.Damage().DamageStability_Generate();
  ASSERT_GT(damage.NumberOfPortCases(), 0);
  edit.Damage().DamageStability_Solve(hhAuto);
  TNavoDetDamageCase* stopped = nullptr;
  for (int32_t i = 0; i < damage.NumberOfPortCases() && stopped == nullptr; ++i)
    if (damage.GetPortCase(i)->Solution().CurveEnd().Stopped) stopped = damage.GetPortCase(i);
  ASSERT_NE(stopped, nullptr) << "the damaged ship floods past the transom too";
  EXPECT_TRUE(stopped->Solution().CurveEnd().AtOpening);
  TNavoDamageReport report;
  damage.Report_Extended(report, nullptr);
  std::string text;
  for (const std::string& line : report.Lines) text += line + "\n";
  EXPECT_NE(text.find("The stability curve ends at"), std::string::npos);
  // Every criterion has its row and its name in each case's results, the ones the curve
  // does not reach too.
  int32_t results = 0, notAssessed = 0;
  for (const test::TReportTable& t : test::ReportTables(report.Lines)) {
    if (t.empty() || t[0].empty() || t[0][0].rfind("Results for", 0) != 0) continue;
    ++results;
    for (const char* name : {"Equilibrium", "Area to 20 degrees", "Angle of the largest righting lever"})
      EXPECT_TRUE(std::any_of(t.begin(), t.end(), [name](const auto& Row) { return !Row.empty() && Row[0] == name; }))
          << name;
    for (const auto& row : t) {
      if (row.size() < 2 || row[1] != "Not assessed") continue;
      ++notAssessed;
      EXPECT_FALSE(row[0].empty()) << "a criterion not assessed is named";
    }
  }
  EXPECT_EQ(results, damage.NumberOfPortCases());
  EXPECT_GE(notAssessed, 1);
}

}  // namespace
}  // namespace navo
