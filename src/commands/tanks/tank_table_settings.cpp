#include "commands/tanks/tank_table_settings.h"

#include "model/hydrostatics/settings_from_project.h"
#include "ship/ship.h"
#include "tanks/tank_tables.h"

namespace navo {

TNavoTankTableSettings TankTableSettings(const TNavoShip& Ship) {
  TNavoTankTableSettings settings;
  settings.Hydrostatics = HydrostaticSettingsFromProject(Ship.ProjectSettings());
  settings.WeightDecimals = Ship.WeightDecimals();
  settings.FSMDecimals = Ship.FSMDecimals();
  settings.CoordinateOrder = Ship.Preferences().FCoordinateOrder;
  settings.Border = Ship.Preferences().FHTMLShowTableBorders ? 1 : 0;
  settings.FontSize = Ship.Preferences().FHTMLReportFontSize;
  return settings;
}

}  // namespace navo
