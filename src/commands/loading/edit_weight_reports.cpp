// The weight list by group, and the roll amplitudes of the weather criterion over a
// table of displacements and metacentric heights.
#include <cmath>
#include <string>
#include <vector>

#include "commands/command_guards.h"
#include "commands/loading/loading_commands.h"
#include "commands/report_display.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "geometry/value_ranges.h"
#include "loading/load_case_list.h"
#include "loading/solver/report_text.h"
#include "loading/weight_item.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "model/wind_silhouette.h"
#include "report/html_entities.h"
#include "ship/ship.h"
#include "stability/weather_calculation.h"

namespace navo {

namespace {

using report_text::Number;
using report_text::Text;

// Gives both reports of this file the same width, border and font size, and adds a line break so
// that consecutive tables stay apart.
void WeightTable(const TNavoShip& Ship, const THTMLStringArray& Header, const THTMLStringArray& Body,
                 std::vector<std::string>& Lines) {
  HTMLTable(Lines, "100%", Ship.Preferences().FHTMLShowTableBorders ? 1 : 0, ftBox, "groups",
            Ship.Preferences().FHTMLReportFontSize, Header, Body, {}, "");
  Lines.push_back("<br>");
}

}  // namespace

// Prints one table for each weight group that has items. The whole weight list is scanned once per
// group, so items keep their list order within a group, and an item whose group is not among the
// ship's groups appears in no table.
void TNavoLoadingCommands::WeightGroup_ReportWeights() {
  TNavoShip& ship = *Owner();
  const TNavoLoadCaseList& list = ship.LoadCases();
  const TNavoUnitType units = ship.ProjectSettings().ProjectUnits();
  const bool xyz = ship.Preferences().FCoordinateOrder == coXYZ;
  const std::string length = report_text::Unit(LengthUnitLabelHTML, units);
  std::vector<std::string> lines;
  BeginCommandReport(ship, lines, Text(346), "H2");
  for (int32_t g = 0; g < ship.NumberOfWeightGroups(); ++g) {
    const TNavoWeightGroup* group = ship.GetWeightGroup(g);
    THTMLStringArray body;
    for (int32_t i = 0; i < list.NumberOfWeightItems(); ++i) {
      const TNavoWeightItem* item = list.GetWeightItem(i);
      // Groups are compared by address, not by description, so two groups with the same name keep
      // separate tables.
      if (item->WeightGroup() != group) continue;
      const T3DCoordinate& c = item->Coordinate();
      std::vector<std::string> cells{EscapeHTML(item->Description()), Number(item->Weight(), ship.WeightDecimals())};
      // The coordinate order set in the preferences decides the columns: a point with X 10, Y 2
      // and Z 5 is listed as 10, 2, 5 or as 5, 10, 2, with Y shown with its side. The titles
      // further down must follow the same order.
      if (xyz) {
        cells.insert(cells.end(), {Number(c.X, 3), report_text::WithSide(c.Y, 3), Number(c.Z, 3)});
      } else {
        cells.insert(cells.end(), {Number(c.Z, 3), Number(c.X, 3), report_text::WithSide(c.Y, 3)});
      }
      cells.push_back(Number(item->AftLocation(), 3));
      cells.push_back(Number(item->ForwLocation(), 3));
      body.push_back(HTMLTableRow(-1, cells, {}, {"left", "right", "right", "right", "right", "right", "right"}));
    }
    // A group without items gets no heading either.
    if (body.empty()) continue;
    // Same choice as for the cells above; changing one without the other would put values under
    // the wrong titles.
    const std::vector<std::string> coordinates =
        xyz ? std::vector<std::string>{HTMLUserString(301), HTMLUserString(302), HTMLUserString(303)}
            : std::vector<std::string>{HTMLUserString(303), HTMLUserString(301), HTMLUserString(302)};
    std::vector<std::string> titles{HTMLUserString(298), HTMLUserString(36)};
    titles.insert(titles.end(), coordinates.begin(), coordinates.end());
    titles.push_back(HTMLUserString(438));
    titles.push_back(HTMLUserString(439));
    for (std::string& t : titles) t = HTMLBold(t);
    // Seven columns throughout: description, weight, three coordinates and the aft and forward
    // locations. The unit row therefore has a blank, the weight unit and five length units.
    const THTMLStringArray header{
        HTMLTableRow(-1, {report_text::Title(EscapeHTML(group->Description()))}, {7}, {"left"}),
        HTMLTableRow(-1, titles, {}, {"right"}),
        HTMLTableRow(-1, {"", report_text::Unit(WeightUnitLabelHTML, units), length, length, length, length, length},
                     {}, {"right"})};
    WeightTable(ship, header, body, lines);
  }
  EndCommandReport(lines);
  ShowReport(Edit(), lines, Text(346));
}

// Amplitudes is indexed by GM first and displacement second. Without a wind silhouette the table
// comes back with no displacements, which the report below takes as nothing to show; otherwise the
// first silhouette supplies the bilge data, whichever ones are selected.
TNavoRollAmplitudeTable TNavoLoadingCommands::RollAmplitudes() const {
  TNavoShip& ship = *Owner();
  TNavoRollAmplitudeTable table;
  if (ship.NumberOfWindSilhouettes() == 0) return table;
  const TNavoWindSilhouette& silhouette = *ship.GetWindSilhouette(0);
  const TNavoProjectSettings& project = ship.ProjectSettings();
  int32_t count = 0;
  // The same count receives the result of both calls, so the code below goes by the sizes of the
  // vectors instead.
  BuildValueRange(kMaxValueRangeCount, count, table.Displacements, 1500, 6500, 100);
  BuildValueRange(kMaxValueRangeCount, count, table.GMs, 0.2f, 3.0f, 0.1f);
  // Needs both ranges built first. The zeros are what remains in cells for which no angle is
  // found.
  table.Amplitudes.assign(table.GMs.size(), std::vector<float>(table.Displacements.size(), 0.0f));
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(ship.Surface());
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(project);
  // hull and settings are named locals declared before calc, so they outlive it.
  TNavoHydrostaticCalc calc(hull, settings);
  // The fields set here hold for the whole table; draught, waterline length and displacement
  // change per column, GM and KG per cell.
  TNavoWeatherInputs in;
  in.Length = project.ProjectLength();
  in.Beam = project.ProjectBeam();
  in.WaterDensity = project.ProjectWaterRelativeDensity();
  in.BilgeKeelArea = silhouette.BilgeKeelArea();
  in.SharpBilge = silhouette.SilhouetteHullType() == htSharpBilge;
  // Displacement is the outer loop because balancing and calculating depend on it alone; every GM
  // of the column then reuses the same hydrostatics.
  for (size_t d = 0; d < table.Displacements.size(); ++d) {
    // Both start afresh for each displacement, so no side or floating position carries over from
    // the previous one.
    TNavoHydrostaticsHeel side = hhPort;
    TNavoCrosscurvesData floating;
    // A displacement the hull cannot float at leaves its column at zero.
    if (!calc.Balance(table.Displacements[d], side, floating)) continue;
    // The balanced draught has to be set and calculated before Data is read, since KM and the
    // waterline length below must belong to this displacement.
    calc.SetDraft(floating.Draft);
    calc.Calculate();
    const TNavoHydrostaticsData& data = calc.Data();
    // The weather criterion's own roll angle, with the waterline length at this draught.
    in.Draft = floating.Draft;
    in.WaterlineLength = data.LengthWaterline;
    in.Displacement = table.Displacements[d];
    for (size_t g = 0; g < table.GMs.size(); ++g) {
      in.GM = table.GMs[g];
      // KG follows from KM less GM: with a KM of 8.0, a GM of 0.2 gives a KG of 7.8 and a GM of
      // 3.0 gives 5.0.
      in.KG = data.KMtransverse - in.GM;
      TNavoWeatherResult result;
      WeatherRollAngle(in, result);
      // An infinite or undefined angle is dropped, so the cell keeps its zero.
      if (std::isfinite(result.Phi1)) table.Amplitudes[g][d] = static_cast<float>(result.Phi1);
    }
  }
  return table;
}

void TNavoLoadingCommands::WindSilhouette_Phi_A_Table() {
  TNavoShip& ship = *Owner();
  const TNavoRollAmplitudeTable table = RollAmplitudes();
  // No wind silhouette means no table, and no report is opened.
  if (table.Displacements.empty()) return;
  std::vector<std::string> lines;
  BeginCommandReport(ship, lines, GetUserString(2139), "H2");
  // Displacement columns per table. The title spans of 13 below are written out, so they must
  // change along with it.
  constexpr size_t kBlock = 13;
  for (size_t first = 0; first < table.Displacements.size(); first += kBlock) {
    std::vector<std::string> weights{""};
    // The last block is padded to full width: 30 displacements would make blocks starting at 0, 13
    // and 26, the last with 4 values and 9 blanks. The body rows pad the same way to stay aligned.
    for (size_t k = first; k < first + kBlock; ++k)
      weights.push_back(k < table.Displacements.size() ? HTMLBold(Number(table.Displacements[k], 0)) : " ");
    const THTMLStringArray header{
        HTMLTableRow(-1, {"", report_text::Title(EscapeHTML(GetUserString(2140)))}, {1, 13}, {"center", "center"}),
        HTMLTableRow(-1, weights, {}, {"right"}),
        HTMLTableRow(-1, {"GM", EscapeHTML(GetUserString(2141))}, {1, 13}, {"center", "center"})};
    THTMLStringArray body;
    // Every block repeats all GM rows with the GM in front, so each table can be read on its own.
    for (size_t g = 0; g < table.GMs.size(); ++g) {
      std::vector<std::string> cells{HTMLBold(Number(table.GMs[g], 3))};
      for (size_t k = first; k < first + kBlock; ++k)
        cells.push_back(k < table.Displacements.size() ? Number(table.Amplitudes[g][k], 1) : " ");
      body.push_back(HTMLTableRow(-1, cells, {}, {"right"}));
    }
    WeightTable(ship, header, body, lines);
  }
  EndCommandReport(lines);
  ShowReport(Edit(), lines, GetUserString(2142));
}

}  // namespace navo
