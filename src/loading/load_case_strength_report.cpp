/*
 * Collects the results of a solved load case into one input record and hands it to the routines
 * that write the strength report and draw the bending-moment graph. Report and graph share that
 * record's builder, so both read the same solution. The page function also solves the strength
 * when there are no results yet; the other two use what the case holds and give nothing for an
 * unsolved case.
 */
#include "loading/load_case_strength_report.h"

#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/loading_host.h"
#include "loading/strength_envelopes.h"
#include "loading/strength_load_case.h"
#include "model/project_settings.h"
#include "model/wave_settings.h"

namespace navo {

namespace case_strength_report_detail {

// The row standing for the light ship: the case's first light-ship item as a whole.
std::optional<TNavoStrengthLightShipRow> LightShipRowOf(TNavoLoadCase& Case) {
  // Stops at the first light-ship item; later ones get no row. A case without one gives no value.
  for (int32_t i = 0; i < Case.Count(); ++i) {
    TNavoLoadCaseItem& item = *Case.GetItem(i);
    if (item.LoadItemType() != ltLightShip) continue;
    TNavoStrengthLightShipRow row;
    row.Description = item.Description();
    row.Weight = item.Weight();
    row.COG = item.UprightCOG();
    row.Aft = item.AftBoundary();
    row.Forward = item.ForwardBoundary();
    return row;
  }
  return std::nullopt;
}

}  // namespace case_strength_report_detail

TNavoStrengthReportInput StrengthReportInputOf(TNavoLoadCase& Case, const TNavoStabilityReportSettings& Settings) {
  using namespace case_strength_report_detail;
  TNavoLoadingHost& host = Case.Host();
  const TNavoLoadCaseSolution& solution = Case.Solution();
  TNavoStrengthReportInput input;
  input.Description = Case.Description();
  input.Units = host.HydrostaticSettings().ProjectUnits;
  input.Draft = solution.Draft;
  input.Trim = solution.Trim;
  input.Displacement = Case.Weight();
  input.GM = solution.GM_0;
  // Points into the case's solution and is not a copy, so the input must be used while the case
  // lives and before it is solved again.
  input.Data = &solution.LongStrengthData;
  // Without project settings the allowed curves and the largest moments keep the defaults of the
  // input.
  if (const TNavoProjectSettings* project = host.ProjectSettings()) {
    input.Allowed = StrengthAllowedCurves(*project, Case.Envelope());
    input.MaxHoggingMoment = project->FMaxHoggingMoment;
    input.MaxSaggingMoment = project->FMaxSaggingMoment;
  }
  // The single row is filled only when the details are hidden; otherwise it stays empty.
  if (Case.HideLightshipDetails) input.LightShip = LightShipRowOf(Case);
  input.WindSilhouette = host.WindSilhouette(Case.WindSilhouetteIndex());
  input.WaterlinePlane = solution.WaterlinePlane;
  // A case solved on a wave reads as such, not as still water.
  if (Case.Hydrostatics().Wavesettings().FEnabled && Settings.WaveInput)
    Settings.WaveInput(Case.Hydrostatics().Wavesettings(), input.WaveInput);
  input.WeightDecimals = Settings.WeightDecimals;
  input.Border = Settings.Border;
  input.FontSize = Settings.FontSize;
  return input;
}

void CreateReport_BendingMoment(TNavoLoadCase& Case, const TNavoStabilityReportSettings& Settings,
                                THTMLStringArray& Strings, std::vector<TBitmap>& Images, bool KelvanoidSummary) {
  if (!Case.Solved()) return;
  CreateReport_BendingMoment(StrengthReportInputOf(Case, Settings), Strings, Images, KelvanoidSummary);
}

bool BendingMomentReportPage(TNavoLoadCase& Case, TNavoSolverMessages& Messages,
                             const TNavoStabilityReportSettings& Settings, const std::string& FontName,
                             THTMLStringArray& Strings, std::vector<TBitmap>& Images) {
  if (!Case.Solved()) return false;
  const TNavoLongitudinalStrengthData& data = Case.Solution().LongStrengthData;
  // Solves only when there are neither strength data nor weights; existing results are reused.
  if (data.NData() == 0 && data.NWeights() == 0) Case.SolveBendingMoment(Messages);
  // The strength may have solved the case anew, and found it unsolvable.
  if (!Case.Solved()) return false;
  // The page is opened only after the last check, so a false return leaves Strings and Images as
  // they were.
  Strings.insert(Strings.end(), {"<html>", "<body>", HTMLFontFace(FontName)});
  CreateReport_BendingMoment(Case, Settings, Strings, Images, false);
  Strings.insert(Strings.end(), {"</font>", "</body>", "</html>"});
  return true;
}

std::optional<TBitmap> DrawBendingMomentGraph(TNavoLoadCase& Case, int32_t Width, int32_t Height,
                                              TColor BackgroundColor, uint8_t Options) {
  // Stricter than the report above, which asks only for a solved case: the graph needs an
  // equilibrium as well.
  if (!Case.Solved() || !Case.EquilibriumFound()) return std::nullopt;
  return DrawBendingMomentGraph(StrengthReportInputOf(Case), Width, Height, BackgroundColor, Options);
}

}  // namespace navo
