// The settings a hydrostatic calculation takes from the model's project settings.
#pragma once

#include "model/hydrostatics/hydrostatic_types.h"
#include "model/project_settings.h"

namespace navo {

TNavoHydrostaticSettings HydrostaticSettingsFromProject(const TNavoProjectSettings& Project);

}  // namespace navo
