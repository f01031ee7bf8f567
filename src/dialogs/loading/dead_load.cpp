#include "dialogs/loading/dead_load.h"

#include <cmath>

#include "loading/load_case.h"
#include "model/hydrostatic_options.h"
#include "model/hydrostatics/hydrostatic_calc.h"

namespace navo {

TNavoDeadLoad CalculateDeadLoad(TNavoLoadCase& Case, const TNavoHydrostaticCalc& Measured,
                                const TNavoHydrostaticHull& Hull, const TNavoHydrostaticSettings& Settings) {
  TNavoDeadLoad result;
  const float w = Case.Weight();
  const T3DCoordinate glc = Case.UprightCentreOfGravity();
  float bg = 0;
  bool floats = false;
  if (w > 0) {
    TNavoHydrostaticCalc free(Hull, Settings);
    TNavoHydrostaticsHeel heel = hhAuto;
    TNavoCrosscurvesData output;
    floats = free.Balance(w, glc, true, true, heel, output);
    if (floats) {
      free.Calculate();
      bg = free.RotatePoint(glc).Z - free.RotatePoint(free.Data().CenterOfBuoyancy).Z;
    }
  }
  const float displacement = Measured.Data().Displacement;
  T3DCoordinate gm = Measured.RotatePoint(Measured.Data().CenterOfBuoyancy);
  gm.Z += bg;
  gm = Measured.RotatePointBack(gm);
  result.Load = displacement - w;
  if (std::fabs(result.Load) > 1e-5f) {
    const double d = result.Load;
    result.COG = {static_cast<float>((double(displacement) * gm.X - double(w) * glc.X) / d),
                  static_cast<float>((double(displacement) * gm.Y - double(w) * glc.Y) / d),
                  static_cast<float>((double(displacement) * gm.Z - double(w) * glc.Z) / d)};
    result.COGValid = floats && std::fabs(result.Load) >= 0.001f * std::fabs(displacement);
  }
  const float dw = Case.DeadWeight();
  const T3DCoordinate gdw = Case.DeadWeightCOG();
  result.ActualDeadweight = dw + result.Load;
  if (std::fabs(result.ActualDeadweight) > 1e-5f && result.COGValid) {
    const double a = result.ActualDeadweight;
    result.ActualDeadweightCOG = {static_cast<float>((double(dw) * gdw.X + double(result.Load) * result.COG.X) / a),
                                  static_cast<float>((double(dw) * gdw.Y + double(result.Load) * result.COG.Y) / a),
                                  static_cast<float>((double(dw) * gdw.Z + double(result.Load) * result.COG.Z) / a)};
  } else {
    result.ActualDeadweightCOG = gdw;
  }
  return result;
}

}  // namespace navo
