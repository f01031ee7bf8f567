// Stand-ins for the tank list and framework, the load cases, the damage-stability and
// oil-outflow objects, the resistance module and the loading-computer data.
#pragma once

#include <cstdint>

#include "geometry/units.h"
#include "model/model_reading.h"
#include "ship/stand_ins/stand_in_record.h"

namespace navo {

class TNavoShip;
class TNavoModelTank;

class TNavoTankList : public TNavoStandInRecord {
 public:
  explicit TNavoTankList(TNavoShip*) : TNavoStandInRecord("stand-in tank list") {}
  int32_t NumberOfTanks() const { return 0; }
  // The tank at Index; nil outside the list.
  TNavoModelTank* Tank(int32_t Index) const { return nullptr; }
  // Position of Tank in the list; -1 when it is not listed.
  int32_t IndexOf(const TNavoModelTank* Tank) const { return -1; }
  void SortTanks() { ++FSortCount; }
  void SetBuild(bool) {}
  int32_t FSortCount = 0;
};

class TNavoShipFramework : public TNavoStandInRecord {
 public:
  explicit TNavoShipFramework(TNavoShip*) : TNavoStandInRecord("stand-in framework") {}
};

class TNavoLoadCaseList : public TNavoStandInRecord {
 public:
  explicit TNavoLoadCaseList(TNavoShip*) : TNavoStandInRecord("stand-in load cases") {}
  void UpdateLoadCases() { ++FUpdateCount; }
  int32_t FUpdateCount = 0;
};

class TNavoProbDamageStability : public TNavoStandInRecord {
 public:
  explicit TNavoProbDamageStability(TNavoShip*) : TNavoStandInRecord("stand-in probabilistic damage") {}
  void Clear() override { FNeedsRebuild = false; }
  void SetNeedsRebuild(bool Value) { FNeedsRebuild = Value; }
  bool FNeedsRebuild = false;
};

class TNavoDamageStability : public TNavoStandInRecord {
 public:
  explicit TNavoDamageStability(TNavoShip*) : TNavoStandInRecord("stand-in damage stability") {}
};

class TNavoProbOilOutflow : public TNavoStandInRecord {
 public:
  explicit TNavoProbOilOutflow(TNavoShip*) : TNavoStandInRecord("stand-in oil outflow") {}
};

class TNavoResistanceModule : public TNavoStandInRecord {
 public:
  explicit TNavoResistanceModule(TNavoShip*) : TNavoStandInRecord("stand-in resistance") {}
  void ChangeProjectUnits(TNavoUnitType, TNavoUnitType) {}
};

class TNavoLoadicatorData : public TNavoStandInRecord {
 public:
  explicit TNavoLoadicatorData(TNavoShip*) : TNavoStandInRecord("stand-in loading-computer data") {}
};

}  // namespace navo
