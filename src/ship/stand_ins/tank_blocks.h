// The framework of reference planes as the model holds it until planes land: no planes.
// It writes its real block.
#pragma once

#include <cstdint>

#include "ship/stand_ins/block_transfer.h"
#include "ship/stand_ins/stand_in_record.h"

namespace navo {

class TNavoShip;

// The reference planes that bound the compartments.
class TNavoShipFramework {
 public:
  explicit TNavoShipFramework(TNavoShip*) {}
  void Clear() {}
  int32_t Count() const { return 0; }

  void SaveBinary(TNavoFileBuffer& Destination) const { WriteBlock(*this, Destination); }
  void LoadBinary(TNavoFileBuffer& Source) {
    Clear();
    if (!SkipOldStandInRecord(Source, "stand-in framework")) ReadBlock(*this, Source);
  }
  void Transfer(TNavoBlockTransfer& T) { T.NoItems("reference planes"); }
};

}  // namespace navo
