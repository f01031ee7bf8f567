// The load-case reports' settings as the model's preferences shape them: which sections,
// in which order, whether the project and the calculation settings head them, the type
// and the decimals; and the model's own sections (project settings, a wave's input, the
// non-buoyant spaces) that the load cases cannot write themselves.
#pragma once

#include "loading/solver/stability_report.h"

namespace navo {

class TNavoShip;

TNavoStabilityReportSettings LoadCaseReportSettings(TNavoShip& Ship);

}  // namespace navo
