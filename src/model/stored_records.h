// The records of other subsystems that the project settings keep in the model file: the
// stability criteria sets and the longitudinal-strength envelopes. The
// criteria and the loading classes live above the model core, so the core stores their
// records as plain values and names none of those classes.
#pragma once

#include <string>

#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "platform/value_types.h"

namespace navo {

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

}  // namespace navo
