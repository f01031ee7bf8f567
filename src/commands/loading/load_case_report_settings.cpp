/*
 * Gathers what a load case stability report needs into one settings object: choices copied from
 * the preferences, decimals and precision from the ship, and three callbacks through which the
 * report can have ship-related sections written into its own lines.
 */
#include "commands/loading/load_case_report_settings.h"

#include "model/preferences.h"
#include "ship/hydrostatics/hydrostatics_tables.h"
#include "ship/project_settings_report.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace navo {

TNavoStabilityReportSettings LoadCaseReportSettings(TNavoShip& Ship) {
  TNavoStabilityReportSettings settings;
  const TNavoPreferences& p = Ship.Preferences();
  // A list the preferences never held keeps every section in its declared order.
  if (!p.FLoadCaseReport.empty()) settings.Items = p.FLoadCaseReport;
  settings.IncludeProjectSettings = p.FLoadCaseIncludeProjectSettings;
  settings.IncludeCalculationSettings = p.FIncludeCalculationSettings;
  settings.FontSize = p.FHTMLReportFontSize;
  settings.Border = p.FHTMLShowTableBorders ? 1 : 0;
  settings.CoordinateOrder = p.FCoordinateOrder;
  settings.WeightDecimals = Ship.WeightDecimals();
  settings.FSMDecimals = Ship.FSMDecimals();
  settings.Precision = Ship.Precision();
  // The callbacks keep this address, so the ship must outlive the settings. They write the ship's
  // state at the time they are called, whereas the values above are fixed here.
  TNavoShip* ship = &Ship;
  settings.ProjectSettings = [ship](THTMLStringArray& Lines) { SaveProjectSettingsToHTML(*ship, Lines); };
  settings.WaveInput = [ship](const TNavoWaveSettings& Wave, THTMLStringArray& Lines) {
    AppendWaveInput(*ship, Wave, Lines);
  };
  settings.NonBuoyantTanks = [ship](THTMLStringArray& Lines) { ship->TankList().Report_NonBuoyantTanks(Lines); };
  return settings;
}

}  // namespace navo
