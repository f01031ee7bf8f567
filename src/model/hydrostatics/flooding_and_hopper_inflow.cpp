// What the sea takes from the hull's buoyancy: the non-buoyant tanks, the damaged tanks
// and every tank flooding from them through a submerged connection or opening, and the
// water running into hoppers above their cargo.
#include "model/hydrostatics/hydrostatic_calc.h"

#include <algorithm>

#include "geometry/intersections.h"
#include "model/hydrostatics/hopper_record.h"
#include "model/hydrostatics/hydrostatic_wave_source.h"

namespace navo {

std::vector<TNavoModelTank*> TNavoHydrostaticCalc::Flood(const T3DPlane& Plane, const TNavoModelTanks& DamagedTanks,
                                                               const TNavoConnectionList* WTOpenings,
                                                               TNavoConnectionList* SubmergedTankconnections,
                                                               TNavoWaveSource* Wave) const {
  if (SubmergedTankconnections != nullptr) SubmergedTankconnections->clear();
  std::vector<TNavoModelTank*> flooded;
  for (TNavoModelTank* tank : DamagedTanks)
    if (tank != nullptr) flooded.push_back(tank);
  auto isFlooded = [&](const TNavoModelTank* T) {
    return std::find(flooded.begin(), flooded.end(), T) != flooded.end();
  };
  // Under the (wavy) waterline of this calculation.
  auto submerged = [&](const TNavoTankConnection& Point) { return Point.Submerged(Plane, Wave); };
  if (WTOpenings != nullptr)
    for (const TNavoTankConnection* opening : *WTOpenings) {
      if (opening == nullptr) continue;
      const auto type = opening->Location.FPointType;
      if ((type != ctDownFlooding && type != ctWeatherTight) || opening->ConnectsTank == nullptr) continue;
      if (submerged(*opening) && !isFlooded(opening->ConnectsTank)) flooded.push_back(opening->ConnectsTank);
    }
  // The queue is the flooded list itself, processed while it grows; a tank floods through
  // its first submerged connection to a dry tank.
  for (size_t i = 0; i < flooded.size(); ++i) {
    TNavoModelTank* tank = flooded[i];
    for (const TNavoTankConnection* connection : tank->AssembleConnections()) {
      if (connection == nullptr) continue;
      TNavoModelTank* other = connection->GetConnectedTank(tank);
      if (other == nullptr || isFlooded(other) || !submerged(*connection)) continue;
      if (SubmergedTankconnections != nullptr &&
          std::find(SubmergedTankconnections->begin(), SubmergedTankconnections->end(), connection) ==
              SubmergedTankconnections->end())
        SubmergedTankconnections->push_back(connection);
      flooded.push_back(other);
      break;
    }
  }
  return flooded;
}

void TNavoHydrostaticCalc::HopperInflow(const TPlane3d& Plane, TNavoHopperData& Hoppers, TNavoWaveSource* Wave,
                                        double& Volume, TVector3d& Moment) const {
  Volume = 0.0;
  Moment = {};
  const T3DPlane plane = ToPlane(Plane);
  for (TNavoHopperRecord& hopper : Hoppers) {
    const int32_t count = ValidOpenings(hopper);
    // A damaged hopper is open to the sea through its damage, openings or not.
    if (count == 0 && !hopper.Damaged) continue;
    double lowest = 0.0;
    if (!hopper.Damaged) {
      // On a wave the openings are measured where it has moved them, and the lowest is
      // named by its own (unshifted) place.
      TNavoCoordinateArray shifted;
      if (Wave != nullptr) {
        shifted.assign(hopper.Openings.begin(), hopper.Openings.begin() + count);
        for (T3DCoordinate& p : shifted) p = ToCoordinate(ToVector3d(p) + TransformWaveVector(ToVector3d(p), Plane.N));
      }
      int32_t index = -1;
      T3DCoordinate point;
      LowestPointIndex(plane, Wave != nullptr ? shifted : hopper.Openings, count, point, index);
      lowest = Plane.Distance(ToVector3d(point));
      hopper.LowestOpening = hopper.Openings[static_cast<size_t>(index)];
    }
    if (!(lowest < 0.0 || hopper.Damaged) || hopper.Tank == nullptr) continue;
    TNavoModelTank& tank = *hopper.Tank;
    const TNavoWaveLoan<TNavoModelTank> loan(tank, Wave);
    // Water enters on top of the cargo only: the space above the cargo level and below the
    // waterline.
    const T3DPlane aboveCargo{-hopper.CargoLevel.a, -hopper.CargoLevel.b, -hopper.CargoLevel.c, -hopper.CargoLevel.d};
    const TNavoMeshProperties props = hopper.Loaded ? tank.CalculateVolume(aboveCargo, plane, tank.Permeability())
                                                    : tank.CalculateVolume(plane, tank.Permeability());
    Volume += props.Volume;
    Moment += ToVector3d(props.VolCOG) * props.Volume;
  }
}

void TNavoHydrostaticCalc::TakeOffTanks(const TPlane3d& Plane, const TVolumeInput& Input, bool UseWave,
                                        double& Moulded, double& Total, TVector3d& Moment) {
  const T3DPlane plane = ToPlane(Plane);
  // Tanks, connections and openings follow the wave through hooks lent around each use.
  TNavoHydrostaticWaveSource waveSource(*this, Plane.N);
  TNavoWaveSource* wave = UseWave ? &waveSource : nullptr;
  auto takeOff = [&](TNavoModelTank& Tank, TNavoWaveSource* Wave, bool Damaged) {
    const TNavoWaveLoan<TNavoModelTank> loan(Tank, Wave);
    const TNavoMeshProperties props =
        Tank.CalculateVolume(plane, Damaged ? Tank.DamagePermeability() : Tank.Permeability());
    Moulded -= props.Volume;
    Total -= props.Volume;
    Moment = Moment - ToVector3d(props.VolCOG) * props.Volume;
  };
  const TNavoModelTanks& intact = Input.Intact != nullptr ? *Input.Intact : FNonBuoyantTanks;
  for (TNavoModelTank* tank : intact)
    if (tank != nullptr) takeOff(*tank, FSettings.IncludeWavesInNonBouyantTanks ? wave : nullptr, false);
  if (Input.Damaged != nullptr)
    for (TNavoModelTank* tank : Flood(plane, *Input.Damaged, Input.Openings, Input.Submerged, wave))
      takeOff(*tank, wave, true);
  if (Input.Hoppers != nullptr) {
    double inflow = 0.0;
    TVector3d inflowMoment;
    HopperInflow(Plane, *Input.Hoppers, wave, inflow, inflowMoment);
    Moulded -= inflow;
    Total -= inflow;
    Moment = Moment - inflowMoment;
    FData.WaterInflow = static_cast<float>(inflow);
  }
}

}  // namespace navo
