/*
 * Copies the project's settings one for one into a structure returned by value, which the
 * hydrostatic calculation then reads. No value is converted or checked on the way, and a field not
 * assigned here keeps the default of its structure.
 */
#include "model/hydrostatics/settings_from_project.h"

namespace navo {

TNavoHydrostaticSettings HydrostaticSettingsFromProject(const TNavoProjectSettings& Project) {
  TNavoHydrostaticSettings settings;
  settings.ProjectLength = Project.ProjectLength();
  settings.ProjectBeam = Project.ProjectBeam();
  settings.ProjectMainframeLocation = Project.ProjectMainframeLocation();
  settings.ProjectUnits = Project.ProjectUnits();
  settings.ProjectWaterRelativeDensity = Project.ProjectWaterRelativeDensity();
  settings.ProjectAppendageCoefficient = Project.ProjectAppendageCoefficient();
  settings.ProjectMeanShellThickness = Project.ProjectMeanShellThickness();
  settings.ProjectCoefficients = Project.ProjectCoefficients();
  settings.IncludeWavesInNonBouyantTanks = Project.FIncludeWavesInNonBouyantTanks;
  return settings;
}

}  // namespace navo
