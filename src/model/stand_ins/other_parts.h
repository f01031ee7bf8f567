// What the model keeps of the subsystems that have not landed yet: the tank list and
// framework, the load cases, the damage-stability and oil-outflow objects, the
// resistance module and the loading-computer data, each writing its real block; and the
// envelope, criteria and draft-mark records of the project settings.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/units.h"
#include "model/model_reading.h"
#include "model/stand_ins/damage_blocks.h"
#include "model/stand_ins/loading_blocks.h"
#include "model/stand_ins/resistance_block.h"
#include "model/stand_ins/tank_blocks.h"

namespace navo {

class TNavoShip;

// A longitudinal-strength envelope: its type is its record.
class TNavoEnvelope {
 public:
  int32_t FEnvelopeType = 0;
  void SaveBinary(TNavoFileBuffer& Destination) const { Destination.Add(FEnvelopeType); }
  void LoadBinary(TNavoFileBuffer& Source) { Source.Load(FEnvelopeType); }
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
  explicit TNavoDraftMark(TNavoShip* Owner) : FOwner(Owner) {}
  TNavoShip* FOwner;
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
