// The design hydrostatics report: the hull upright at the design draught without trim,
// its volume, waterplane, midship, stability and lateral-plane properties, the weight of
// its plating layers and the sectional-area curve as a table and a graph.
#include <string>
#include <vector>

#include "commands/analysis/analysis_commands.h"
#include "commands/command_guards.h"
#include "commands/report_display.h"
#include "foundation/user_strings.h"
#include "geometry/plate_thickness.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/units.h"
#include "loading/solver/report_text.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/intersection.h"
#include "model/ship_units.h"
#include "platform/ui.h"
#include "report/html_entities.h"
#include "ship/hydrostatics/hydrostatics_tables.h"
#include "ship/hydrostatics/not_computed_text.h"
#include "ship/project_settings_report.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace navo {

namespace {

using report_text::Number;
using report_text::Text;

std::string DesignUnit(const TNavoShip& Ship, void (*Label)(TNavoUnitType, std::string&)) {
  return report_text::Unit(Label, Ship.ProjectSettings().ProjectUnits());
}

int32_t DesignBorder(const TNavoShip& Ship) { return Ship.Preferences().FHTMLShowTableBorders ? 1 : 0; }

void LateralPlaneTable(const TNavoShip& Ship, const TNavoHydrostaticsData& D, bool Computed,
                       std::vector<std::string>& Lines) {
  const std::string length = DesignUnit(Ship, LengthUnitLabelHTML);
  const auto figure = [Computed](double Value, int32_t Decimals) {
    return Computed ? report_text::Number(Value, Decimals) : std::string("-");
  };
  const THTMLStringArray header{HTMLTableRow(-1, {report_text::Title(HTMLUserString(28))}, {3}, {"center"})};
  const std::vector<std::string> aligns{"", "right", ""};
  const THTMLStringArray body{
      HTMLTableRow(-1, {HTMLUserString(29), figure(D.LateralArea, -1), DesignUnit(Ship, AreaUnitLabelHTML)}, {},
                   aligns),
      HTMLTableRow(-1, {HTMLUserString(30), figure(D.LateralCOG.X, -1), length}, {}, aligns),
      HTMLTableRow(-1, {HTMLUserString(31), figure(D.LateralCOG.Z, -1), length}, {}, aligns)};
  HTMLTable(Lines, "50%", DesignBorder(Ship), ftBox, "groups", Ship.Preferences().FHTMLReportFontSize, header, body, {},
            "");
  Lines.push_back("<br>");
}

// The layers with faces, their area, plating weight and centre; a foot row of totals
// when more than one layer has faces.
void LayerTable(const TNavoShip& Ship, std::vector<std::string>& Lines) {
  TNavoSubdivisionSurface& surface = Ship.Surface();
  const TNavoUnitType units = Ship.ProjectSettings().ProjectUnits();
  THTMLStringArray body;
  double area = 0, weight = 0, mx = 0, my = 0, mz = 0;
  const std::vector<std::string> aligns{"left", "right", "right", "right", "right", "right", "right"};
  for (int32_t i = 0; i < surface.NumberOfLayers(); ++i) {
    const TNavoSubdivisionLayer* layer = surface.GetLayer(i);
    if (layer->Count() == 0) continue;
    // A layer's thickness is kept in mm (inches): a plate's volume wants it in model lengths.
    const float toLength = SmallLengthInLengths(units);
    const TLayerProperties p = layer->SurfaceProperties(toLength);
    const float w = WeightOfVolume(units, p.SurfaceArea * layer->Thickness * toLength, layer->MaterialDensity);
    area += p.SurfaceArea;
    weight += w;
    mx += static_cast<double>(w) * p.SurfaceCenterOfGravity.X;
    my += static_cast<double>(w) * p.SurfaceCenterOfGravity.Y;
    mz += static_cast<double>(w) * p.SurfaceCenterOfGravity.Z;
    body.push_back(HTMLTableRow(-1,
                                {EscapeHTML(layer->Name()), Number(p.SurfaceArea, -1), Number(layer->Thickness, 3),
                                 Number(w, -1), Number(p.SurfaceCenterOfGravity.Z, 3),
                                 Number(p.SurfaceCenterOfGravity.X, 3), EscapeHTML(FormatWithSide(3, p.SurfaceCenterOfGravity.Y))},
                                {}, aligns));
  }
  if (body.empty()) return;
  Lines.push_back(HTMLBold(HTMLUserString(32)));
  const std::string length = DesignUnit(Ship, LengthUnitLabelHTML);
  THTMLStringArray header{HTMLTableRow(-1,
                                       {HTMLBold(HTMLUserString(33)), HTMLBold(HTMLUserString(34)),
                                        HTMLBold(HTMLUserString(35)), HTMLBold(HTMLUserString(36)),
                                        HTMLBold(HTMLUserString(303)), HTMLBold(HTMLUserString(301)),
                                        HTMLBold(HTMLUserString(302))},
                                       {}, {"center"}),
                          HTMLTableRow(-1,
                                       {"", DesignUnit(Ship, AreaUnitLabelHTML), "",
                                        DesignUnit(Ship, WeightUnitLabelHTML), length, length, length},
                                       {}, {"center"})};
  THTMLStringArray footer;
  if (body.size() > 1) {
    // Plates of no weight: the sums stand as they are.
    const double c = weight != 0 ? 1.0 / weight : 1.0;
    footer.push_back(HTMLTableRow(-1,
                                  {HTMLBold(HTMLUserString(37)), HTMLBold(Number(area, -1)), "",
                                   HTMLBold(Number(weight, -1)), HTMLBold(Number(mz * c, 3)),
                                   HTMLBold(Number(mx * c, 3)), HTMLBold(EscapeHTML(FormatWithSide(3, static_cast<float>(my * c))))},
                                  {}, aligns));
  }
  HTMLTable(Lines, "100%", DesignBorder(Ship), ftBox, "groups", Ship.Preferences().FHTMLReportFontSize, header, body,
            footer, "");
  Lines.push_back("<br>");
}

}  // namespace

bool TNavoAnalysisCommands::Hydrostatics_DesignHydrostatics() {
  TNavoShip& ship = *Owner();
  const TNavoProjectSettings& project = ship.ProjectSettings();
  if (!PassCommandGuards(Edit(), TNavoCriteriaGuard::None)) return false;
  const THourglass hourglass;
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(ship.Surface());
  TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(project);
  // The sectional-area curve is read at the model's stations.
  for (int32_t i = 0; i < ship.NumberofStations(); ++i) settings.Stations.push_back(-ship.GetStation(i)->FPlane.d);
  TNavoHydrostaticCalc calc(hull, settings);
  calc.FCalculations = TNavoHydrostaticsCalculate::Of({hcAll, hcSAC, hcLateralArea});
  calc.Wavesettings().Assign(project.FWavesettings);
  TNavoModelTanks nonBuoyant;
  ship.TankList().AssembleNonBuoyantTanks(nonBuoyant);
  calc.SetNonBuoyantTanks(nonBuoyant);
  calc.SetTrim(0);
  calc.SetHeelingAngle(0);
  calc.SetDraft(project.ProjectDraft());
  calc.Calculate();
  const TNavoHydrostaticsData& data = calc.Data();

  std::vector<std::string> lines;
  BeginCommandReport(ship, lines, Text(352), "H2");
  SaveProjectSettingsToHTML(ship, lines);
  AppendWaveInput(ship, calc.Wavesettings(), lines);
  ship.TankList().Report_NonBuoyantTanks(lines);
  // At a draught where the hull takes in water the engine leaves its figures at zero:
  // they are dashes, and the report says why.
  const std::string notComputed = UprightNotComputedText(calc.Errors(), project.ProjectDraft(), project.ProjectUnits());
  const bool computed = notComputed.empty();
  if (!computed) lines.push_back(HTMLBold(EscapeHTML(notComputed)) + "<br><br>");
  AppendVolumeTable(ship, data, lines, computed);
  AppendMidshipTable(ship, data, lines, computed);
  LateralPlaneTable(ship, data, computed, lines);
  LayerTable(ship, lines);
  std::vector<TBitmap> pictures;
  if (computed) AppendSectionalAreas(ship, data.SAC, lines, pictures);
  ship.AddHTMLFooter(lines);
  EndCommandReport(lines);
  std::vector<const TBitmap*> images;
  for (const TBitmap& p : pictures) images.push_back(&p);
  ShowReport(Edit(), lines, Text(352), images);
  return true;
}

}  // namespace navo
