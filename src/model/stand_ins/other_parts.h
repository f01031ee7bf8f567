// Stand-ins for the tank list and framework, the load cases, the damage-stability and
// oil-outflow objects, the resistance module and the loading-computer data.
#pragma once

#include <cstdint>

#include "geometry/units.h"
#include "model/model_reading.h"
#include "model/stand_ins/stand_in_record.h"

namespace navo {

class TNavoShip;
class TNavoModelOwner;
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

// A longitudinal-strength envelope: its type is its record.
class TNavoEnvelope {
 public:
  int32_t FEnvelopeType = 0;
  void SaveBinary(TNavoFileBuffer& Destination) const { Destination.Add(FEnvelopeType); }
  void LoadBinary(TNavoFileBuffer& Source) { Source.Load(FEnvelopeType); }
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

// A set of stability criteria as the project settings store it; its description is its
// record. The criteria themselves live in the stability library above the model, so the
// model keeps this record of its own until sets write their own record.
class TNavoStoredCriterionSection {
 public:
  std::string FDescription;
  TNavoFileVersion FFileVersion = CurrentFileVersion;
  void SaveBinary(TNavoFileBuffer& Destination) const { Destination.Add(FDescription); }
  void LoadBinary(TNavoFileBuffer& Source) { Source.Load(FDescription); }
};

// A draft mark on the hull.
class TNavoDraftMark {
 public:
  explicit TNavoDraftMark(TNavoModelOwner* Owner) : FOwner(Owner) {}
  TNavoModelOwner* FOwner;
  std::string FDescription;
  bool FEnabled = true;
  float FLocation = 0.0f;
  float FKeelThickness = 0.0f;
  float FLowerLimit = 0.0f;
  float FUpperLimit = 0.0f;
  void SaveBinary(TNavoFileBuffer& Destination) const {
    Destination.Add(FDescription);
    Destination.Add(FEnabled);
    Destination.Add(FLocation);
    Destination.Add(FKeelThickness);
    Destination.Add(FLowerLimit);
    Destination.Add(FUpperLimit);
  }
  void LoadBinary(TNavoFileBuffer& Source) {
    Source.Load(FDescription);
    Source.Load(FEnabled);
    Source.Load(FLocation);
    Source.Load(FKeelThickness);
    Source.Load(FLowerLimit);
    Source.Load(FUpperLimit);
  }
  void Scale(const T3DCoordinate& Factor) {
    FLocation *= Factor.X;
    FLowerLimit *= Factor.Z;
    FUpperLimit *= Factor.Z;
  }
  void Translate(const T3DCoordinate& Shift) { FLocation += Shift.X; }
};

}  // namespace navo
