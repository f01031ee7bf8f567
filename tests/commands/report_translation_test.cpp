// A translation is text: the hydrostatics, cross curves, tank, weight, draught-reading
// and general cargo reports of the barge, written in a language whose every text is
// markup, have the elements and attributes of their English versions, and the markup
// reads back as the text the translator wrote.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "barge_fixture.h"
#include "commands/analysis/analysis_commands.h"
#include "commands/analysis/upright_hydrostatics_report.h"
#include "commands/edit.h"
#include "commands/loading/loading_commands.h"
#include "commands/loading/loadicator_edit.h"
#include "commands/shared_commands.h"
#include "commands/tanks/tank_commands.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/weight_item.h"
#include "model/draft_mark.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "ship/ship_loading.h"
#include "model/intersection.h"
#include "ship/hydrostatics/cross_curves.h"
#include "support/hostile_translation.h"
#include "support/scripted_edit_dialogs.h"

namespace navo::test {
namespace {

// Reports reach the tests in two ways: some functions fill arrays of lines passed to them, while
// the edit commands show their report through the scripted dialogs, where ReportOf picks it up.
class ReportTranslationTest : public BargeCommandsTest {
 protected:
  ReportTranslationTest() {
    AddBox("Box", 40, 60, 0, 10, 0, 5, AddGroup("Ballast", false));
    // Eleven stations, from 0 to 100 in steps of 10; the loop includes its upper bound.
    for (int32_t i = 0; i <= 10; ++i) Intersection_Add(edit, fiStation, 10.0f * static_cast<float>(i));
  }
  // Runs a command and returns the lines of the one report it showed. The list is cleared first,
  // so a report left by an earlier run can neither be counted nor returned.
  std::vector<std::string> ReportOf(const std::function<void()>& Run) {
    dialogs.Reports.clear();
    Run();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. The test therefore goes on after a failure, and the next line must not call
    // back() on an empty list.
    EXPECT_EQ(dialogs.Reports.size(), 1u);
    return dialogs.Reports.empty() ? std::vector<std::string>{} : dialogs.Reports.back().Lines;
  }
};

// Each report is handed over as a callable instead of finished lines, since it has to be written
// once for each language being compared.
TEST_F(ReportTranslationTest, EveryTextOfTheLanguageStaysTextInTheReports) {
  const auto upright = [&] {
    TNavoUprightHydrostatics result;
    EXPECT_TRUE(CalculateUprightHydrostatics(ship, {1, 2, 4}, 0, result));
    std::vector<std::string> lines;
    WriteUprightHydrostaticsReport(ship, result, lines);
    return lines;
  };
  const auto cross = [&](bool Extended) {
    // One request serves both the calculation and the writer, so the report describes the angles,
    // trims and displacements that were calculated. Extended selects the report variant; both are
    // checked below.
    TNavoCrossCurvesRequest request;
    request.Displacements = {4100, 8200};
    request.Angles = CheckedHeelingAngles({10, 20});
    request.Trims = {0};
    request.ExtendedReport = Extended;
    std::vector<TNavoCrossCurvesTrim> result;
    EXPECT_TRUE(CalculateCrossCurves(ship, request, result));
    std::vector<std::string> lines;
    std::vector<TBitmap> images;
    WriteCrossCurvesReport(ship, request, result, lines, images);
    return lines;
  };
  // The draught and one other column at a time: a wider table is split by the widths of its
  // texts, and the markup texts are the wider, so the two languages would split it apart.
  for (int32_t column = hrDraft + 1; column < kHydrostaticsReportItemCount; ++column) {
    SCOPED_TRACE("column " + std::to_string(column));
    // The flags are set before upright runs, as the writer gets the ship and no column list.
    // Nothing here restores them: the reports after the loop run with the draught and the last
    // column visible.
    for (TNavoHydrostaticsReportRecord& r : ship.Preferences().FHydrostaticsReport)
      r.Visible = r.Item == hrDraft || r.Item == column;
    ExpectTranslationsStayText(upright);
  }
  ExpectTranslationsStayText([&] { return cross(false); });
  ExpectTranslationsStayText([&] { return cross(true); });
  const std::pair<const char*, std::function<void()>> reports[] = {
      {"design hydrostatics", [&] { edit.Analysis().Hydrostatics_DesignHydrostatics(); }},
      {"tank capacities", [&] { edit.Tanks().Tank_TankOverview(); }},
      {"tank input", [&] { edit.Tanks().Tank_ReportGeometryInput(); }},
      {"grain particulars", [&] { edit.Tanks().Tank_GrainStability(); }},
      {"tank surface areas", [&] { edit.Tanks().Tank_PaintArea(); }},
  };
  for (const auto& [name, run] : reports) {
    SCOPED_TRACE(name);
    // The init capture copies run, because a lambda cannot capture a structured binding by name
    // before C++20.
    ExpectTranslationsStayText([&, run = run] { return ReportOf(run); });
  }
}

// Sides are translated texts too: every coordinate across the ship carries one.
TEST_F(ReportTranslationTest, TheWeightDraughtAndCargoReportsWriteTranslationsAsText) {
  TNavoWeightItem* item = ship.LoadCases().NewWeightItem();
  item->SetDescription("Provisions");
  item->SetWeight(12.5f);
  item->SetCoordinate({30, -2, 6});
  item->SetWeightGroup(ship.GetWeightGroup(0));

  auto mark = std::make_unique<TNavoDraftMark>(&ship);
  mark->SetDescription("Midships");
  mark->SetLocation(50);
  mark->FEnabled = true;
  // The plain pointer is taken before the move below gives the mark away; the readings refer to
  // the mark through it.
  TNavoDraftMark* midships = mark.get();
  ship.ProjectSettings().AddDraftMark(std::move(mark));
  // Two readings of the same mark, entered as text. Their mean, (4.1 + 3.9) / 2 = 4.0, is the
  // draught given to the calculation below.
  const TNavoDraftMarkInputData readings{
      {TNavoDraftMarkInputRecord{midships, "4.1", deNone}, TNavoDraftMarkInputRecord{midships, "3.9", deNone}}};
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(ship.Surface());
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(ship.ProjectSettings());
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetDraft(4);
  calc.SetHeelingAngle(-1);
  // Draught and heel are set before this call, and the report lambda then uses the finished
  // calculation by reference, so calc and readings must live until the last loop ends.
  calc.Calculate();

  TNavoLoadCase* cargo = ship.LoadCases().NewLoadCase();
  // The first element spells out std::pair so that the bare braces of the second can take its
  // type. The offsets 2 and -3 put one object on each side of the centreline.
  for (const auto& [name, y] : {std::pair{"Pipe stack", 2.0f}, {"Crate", -3.0f}}) {
    TNavoGeneralCargoObject* object = cargo->NewGeneralCargoObject(csLoaded);
    object->SetCargoModel(ship.LoadCases().CargoModels().OfType(gcBox));
    object->SetDescription(name);
    object->SetWeight(40);
    object->SetTranslation({30, y, 5});
  }
  // The cargo report call below is passed no load case, so the case holding the two objects is
  // made the active one first.
  ship.Loading().FGeneralCargoArrangement.SetActiveLoadCase(cargo);

  // These entries return lines, unlike the plain commands of the test above, because the cargo
  // report fills arrays and does not pass through ReportOf.
  const std::pair<const char*, std::function<std::vector<std::string>()>> reports[] = {
      {"weights", [&] { return ReportOf([&] { edit.Loading().WeightGroup_ReportWeights(); }); }},
      {"draught readings",
       [&] { return ReportOf([&] { edit.Loading().Hydrostatics_DraftReadingsReport(calc, readings); }); }},
      {"general cargo",
       [&] {
         THTMLStringArray lines;
         // The call requires an image array; only the lines are compared.
         std::vector<TBitmap> images;
         TNavoEdit::OfShip(ship).Loadicator().Create_GeneralCargoReport(lines, images);
         return lines;
       }},
  };
  for (const auto& [name, write] : reports) {
    SCOPED_TRACE(name);
    ExpectTranslationsStayText(write);
  }
}

}  // namespace
}  // namespace navo::test
