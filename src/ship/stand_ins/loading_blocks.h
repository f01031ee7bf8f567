// The loading-computer data as the model holds it until its views land: it writes its
// real block, with no views, and the ports of the voyage.
#pragma once

#include <cstdint>

#include "loading/ports.h"
#include "ship/stand_ins/block_transfer.h"
#include "ship/stand_ins/stand_in_record.h"

namespace navo {

class TNavoShip;

// The loading computer's profile and body-plan views and its ports.
class TNavoLoadicatorData {
 public:
  explicit TNavoLoadicatorData(TNavoShip*) {}
  void Clear() { FPorts.Clear(); }
  TNavoPortList& Ports() { return FPorts; }

  void SaveBinary(TNavoFileBuffer& Destination) const { WriteBlock(*this, Destination); }
  void LoadBinary(TNavoFileBuffer& Source) {
    Clear();
    if (!SkipOldStandInRecord(Source, "stand-in loading-computer data")) ReadBlock(*this, Source);
  }

  void Transfer(TNavoBlockTransfer& T) {
    T.NoItems("a loading-computer profile view");
    T.NoItems("a loading-computer body plan");
    if (T.Since(fv351))
      T.Custom([&](TNavoFileBuffer& d) { FPorts.SaveBinary(d); }, [&](TNavoFileBuffer& s) { FPorts.LoadBinary(s); });
  }

 private:
  TNavoPortList FPorts;
};

}  // namespace navo
