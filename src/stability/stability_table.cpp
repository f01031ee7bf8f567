/*
 * Builds a stability table by balancing the ship at one angle after another and copying each
 * balance into a record, with the upright position's values kept beside the table. One failed
 * balance clears the input and ends the build, so no partial table is left.
 */
#include <cmath>

#include "stability/stability_hydrostatics.h"

namespace navo {

bool TNavoStabilityHydrostatics::BalanceAtHeel(float, float, const T3DCoordinate&, TNavoHeeledBalance& Output) {
  Output = TNavoHeeledBalance{};
  return false;
}

bool StabilityTableFromHydrostatics(TNavoStabilityHydrostatics& Hydrostatics, float Displacement,
                                    const T3DCoordinate& COG, const std::vector<float>& Angles,
                                    TNavoCriteriaInput& Inputdata) {
  ClearCriteriaInput(Inputdata);
  Inputdata.Hydrostatics = &Hydrostatics;
  if (!(Displacement > 0.0f) || Angles.empty()) return false;
  bool upright = false;
  for (float angle : Angles) {
    TNavoHeeledBalance balance;
    if (!Hydrostatics.BalanceAtHeel(angle, Displacement, COG, balance)) {
      ClearCriteriaInput(Inputdata);
      return false;
    }
    TNavoCriteriaRecord r;
    r.Angle = balance.Angle;
    r.GZ = balance.GZ;
    r.KNSinPhi = balance.KNSinPhi;
    // The lever of the centre of gravity's height: with COG.Z = 5 at 30 degrees it is 2.5.
    r.KGSinphi = static_cast<float>(COG.Z * std::sin(balance.Angle * kRadiansPerDegree));
    r.Plane = balance.Plane;
    Inputdata.Data.push_back(r);
    // Only the first angle within 1e-4 of zero counts as upright; without one, these fields keep
    // their cleared values.
    if (!upright && std::fabs(angle) < 1e-4f) {
      upright = true;
      Inputdata.WaterlinePlane = balance.Plane;
      Inputdata.Draft = balance.Draft;
      Inputdata.Trim = balance.Trim;
      Inputdata.KM = balance.KM;
      Inputdata.GMt = balance.KM - COG.Z;
      Inputdata.Lwl = balance.Lwl;
    }
  }
  Inputdata.NoAngles = static_cast<int32_t>(Inputdata.Data.size());
  Inputdata.Displacement = Displacement;
  Inputdata.COG = COG;
  Inputdata.Hydrostatics = &Hydrostatics;
  return true;
}

}  // namespace navo
