// A translation is text: the hydrostatics, cross curves and tank reports of the barge,
// written in a language whose every text is markup, have the elements and attributes of
// their English versions, and the markup reads back as the text the translator wrote.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "barge_fixture.h"
#include "commands/analysis/analysis_commands.h"
#include "commands/analysis/upright_hydrostatics_report.h"
#include "commands/shared_commands.h"
#include "commands/tanks/tank_commands.h"
#include "model/intersection.h"
#include "ship/hydrostatics/cross_curves.h"
#include "support/hostile_translation.h"
#include "support/scripted_edit_dialogs.h"

namespace navo::test {
namespace {

class ReportTranslationTest : public BargeCommandsTest {
 protected:
  ReportTranslationTest() {
    AddBox("Box", 40, 60, 0, 10, 0, 5, AddGroup("Ballast", false));
    for (int32_t i = 0; i <= 10; ++i) Intersection_Add(edit, fiStation, 10.0f * static_cast<float>(i));
  }
  std::vector<std::string> ReportOf(const std::function<void()>& Run) {
    dialogs.Reports.clear();
    Run();
    EXPECT_EQ(dialogs.Reports.size(), 1u);
    return dialogs.Reports.empty() ? std::vector<std::string>{} : dialogs.Reports.back().Lines;
  }
};

TEST_F(ReportTranslationTest, EveryTextOfTheLanguageStaysTextInTheReports) {
  const auto upright = [&] {
    TNavoUprightHydrostatics result;
    EXPECT_TRUE(CalculateUprightHydrostatics(ship, {1, 2, 4}, 0, result));
    std::vector<std::string> lines;
    WriteUprightHydrostaticsReport(ship, result, lines);
    return lines;
  };
  const auto cross = [&](bool Extended) {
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
    ExpectTranslationsStayText([&, run = run] { return ReportOf(run); });
  }
}

}  // namespace
}  // namespace navo::test
