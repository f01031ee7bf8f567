/*
 * Converts between the weight of a load case item and the sounding, ullage and centre of gravity
 * of its tank for a given fill plane direction. One function goes from weight through volume and
 * fill plane to the readings at the pipe, the other from a sounding through the plane back to
 * weight. Both take their upper bound for a sounding from the same helper.
 */
#include "dialogs/tanks/deadweight_tanks.h"

#include <cmath>

#include "geometry/coordinates.h"
#include "loading/load_case_item.h"
#include "tanks/tank_properties.h"
#include "tanks/tank.h"

namespace navo {

namespace {

TNavoTankProperties Extremes(TNavoTank& Tank, const T3DCoordinate& Normal) {
  TNavoTankProperties extremes;
  Tank.CalcMinMaxValues(PlaneFromPointNormal({}, Normal), false, extremes);
  return extremes;
}

// The fill plane through the tank's highest point along Normal.
T3DPlane TopPlane(TNavoTank& Tank, const T3DCoordinate& Normal) {
  return PlaneFromPointNormal(Extremes(Tank, Normal).HighestPoint, Normal);
}

// How far a sounding may go: the pipe, or without one the tank's height along Normal.
float SoundingLimit(TNavoTank& Tank, const T3DCoordinate& Normal) {
  const float pipe = Tank.SoundingPipe().TotalLength();
  return pipe > 0 ? pipe : Extremes(Tank, Normal).MaxDraft;
}

}  // namespace

std::optional<TNavoTankContents> TankContents(TNavoLoadCaseItem& Item, const T3DCoordinate& Normal,
                                              TNavoUnitType Units) {
  TNavoTank* tank = Item.GetTank(0);
  if (tank == nullptr) return std::nullopt;
  TNavoTankContents c;
  c.MaxVolume = tank->GetMaxVolume();
  float volume = VolumeOfWeight(Units, Item.Weight(), Item.TankDensity());
  // NaN would fail both comparisons below and reach the filling search, so anything that is not a
  // usable volume counts as empty.
  if (!std::isfinite(volume) || volume < 0) volume = 0;
  volume = std::min(volume, c.MaxVolume);
  TNavoSoundingPipe& pipe = tank->SoundingPipe();
  // Empty and full are settled without a search, within small margins: at a capacity of 10, a
  // volume of 9.99995 is full and 9.99 is searched for. Empty is tested first, so a tank without
  // capacity ends here.
  if (volume < 1e-5f) {
    c.COG = tank->GetCentreOfGravity();
    c.Ullage = SoundingLimit(*tank, Normal);
  } else if (volume > c.MaxVolume - 1e-4f) {
    c.FilledVolume = volume;
    c.COG = tank->GetCentreOfGravity();
    pipe.Calculate(*tank, TopPlane(*tank, Normal), c.Sounding, c.Ullage);
  } else {
    T3DPlane plane;
    TNavoMeshProperties filled;
    // When no level is found, the volume, centre and readings stay at zero and only MaxVolume is
    // filled in.
    if (tank->CalculateFillingLevel(volume, tank->GetPermeability(), Normal, false, plane, filled)) {
      c.FilledVolume = filled.Volume;
      c.COG = filled.VolCOG;
      pipe.Calculate(*tank, plane, c.Sounding, c.Ullage);
    }
  }
  return c;
}

std::optional<float> WeightAtSounding(TNavoLoadCaseItem& Item, float Sounding, const T3DCoordinate& Normal,
                                      TNavoUnitType Units) {
  TNavoTank* tank = Item.GetTank(0);
  if (tank == nullptr || !std::isfinite(Sounding) || Sounding < 0) return std::nullopt;
  TNavoSoundingPipe& pipe = tank->SoundingPipe();
  // The margin keeps a sounding equal to the limit from being refused over float rounding.
  if (Sounding > SoundingLimit(*tank, Normal) + 1e-4f) return std::nullopt;
  T3DPlane plane;
  if (!pipe.CalculatePlaneFromSoundingLevel(*tank, Sounding, Normal, plane)) return std::nullopt;
  const float volume = tank->CalculateVolume(plane, tank->GetPermeability()).Volume;
  return WeightOfVolume(Units, std::min(volume, tank->GetMaxVolume()), Item.TankDensity());
}

}  // namespace navo
