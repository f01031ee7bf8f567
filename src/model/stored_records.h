// The records of other subsystems that the project settings keep in the model file: the
// stability criteria sets, the draft marks and the longitudinal-strength envelopes. The
// criteria and the loading classes live above the model core, so the core stores their
// records as plain values and names none of those classes.
#pragma once

#include <string>

#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "platform/value_types.h"

namespace navo {

class TNavoModelOwner;

// A longitudinal-strength envelope: its type is its record.
class TNavoEnvelope {
 public:
  int32_t FEnvelopeType = 0;
  void SaveBinary(TNavoFileBuffer& Destination) const { Destination.Add(FEnvelopeType); }
  void LoadBinary(TNavoFileBuffer& Source) { Source.Load(FEnvelopeType); }
};

// A set of stability criteria as the project settings store it; its description is its
// record until the sets write their own.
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
