// The ship's cargo holds as the general cargo arrangement keeps them for the load cases:
// the weight group whose tanks may be holds, the hold tanks, and whether the arrangement's
// layout still fits them. The load cases re-divide the holds at the objects placed
// between them and mark the layout for a new one.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/field_transfer.h"

namespace navo {

class TNavoLoadingHost;
class TNavoNotices;
class TNavoTank;
class TNavoWeightGroup;

class TNavoCargoHolds {
 public:
  virtual ~TNavoCargoHolds() = default;
  // No group, no holds, the layout to be made anew.
  void Clear();

  // Tanks of the tank list, never owned; each at most once.
  const std::vector<TNavoTank*>& Holds() const { return FHolds; }
  int32_t NumberOfHolds() const { return static_cast<int32_t>(FHolds.size()); }
  // Appends Tank unless it is null or a hold already.
  void AddHold(TNavoTank* Tank);
  void ClearHolds() { FHolds.clear(); }

  bool Initialized() const { return FInitialized; }
  // The arrangement keeping the holds lays itself out anew.
  virtual void SetInitialized(bool Value) { FInitialized = Value; }
  // Cargo objects a file before 3.52 kept with the holds go into the load cases.
  virtual void DistributeLegacyObjects() {}

  // A tank is leaving the model: it is no hold any more, and the layout is made anew
  // when it was one.
  void DeleteTank(const TNavoTank* Tank);
  // A weight group is leaving the model: when it is the holds' group, group and holds
  // are cleared.
  void DeleteWeightGroup(const TNavoWeightGroup* Group);

  // The pieces of the arrangement's block: the group's position among the model's weight
  // groups (-1 for none), and the hold count with each hold's position in the tank list.
  // A stored position that names nothing reads as none, noted in Notices when given.
  void TransferWeightGroup(TNavoFieldTransfer& T, const TNavoLoadingHost& Host, TNavoNotices* Notices);
  void TransferHolds(TNavoFieldTransfer& T, const TNavoLoadingHost& Host, TNavoNotices* Notices);

  TNavoWeightGroup* FHoldsWeightGroup = nullptr;

 private:
  std::vector<TNavoTank*> FHolds;
  bool FInitialized = false;
};

}  // namespace navo
