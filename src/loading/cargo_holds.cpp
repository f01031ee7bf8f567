#include "loading/cargo_holds.h"

#include <algorithm>
#include <string>

#include "foundation/user_string_format.h"
#include "geometry/notices.h"
#include "loading/loading_host.h"
#include "model/model_reading.h"

namespace navo {

namespace {

// What: the user string of the notice, placing the index.
void NoteMissing(TNavoNotices* Notices, int32_t What, int32_t Index) {
  if (Notices == nullptr) return;
  Notices->Add(FormatUserString(What, {std::to_string(Index)}), TNavoNoticeKind::Warning);
}

}  // namespace

void TNavoCargoHolds::Clear() {
  FHoldsWeightGroup = nullptr;
  FHolds.clear();
  FInitialized = false;
}

void TNavoCargoHolds::AddHold(TNavoTank* Tank) {
  if (Tank == nullptr || std::find(FHolds.begin(), FHolds.end(), Tank) != FHolds.end()) return;
  FHolds.push_back(Tank);
}

void TNavoCargoHolds::DeleteTank(const TNavoTank* Tank) {
  const auto at = std::find(FHolds.begin(), FHolds.end(), Tank);
  if (at == FHolds.end()) return;
  FHolds.erase(at);
  FInitialized = false;
}

void TNavoCargoHolds::DeleteWeightGroup(const TNavoWeightGroup* Group) {
  if (Group == nullptr || Group != FHoldsWeightGroup) return;
  FHoldsWeightGroup = nullptr;
  FHolds.clear();
  FInitialized = false;
}

void TNavoCargoHolds::TransferWeightGroup(TNavoFieldTransfer& T, const TNavoLoadingHost& Host,
                                          TNavoNotices* Notices) {
  int32_t index = T.Saving() ? Host.IndexOfWeightGroup(FHoldsWeightGroup) : -1;
  T.Field(index);
  if (T.Saving()) return;
  FHoldsWeightGroup = index >= 0 && index < Host.NumberOfWeightGroups() ? Host.GetWeightGroup(index) : nullptr;
  if (FHoldsWeightGroup == nullptr && index != -1 && !T.Buffer().Error()) NoteMissing(Notices, 2570, index);
}

void TNavoCargoHolds::TransferHolds(TNavoFieldTransfer& T, const TNavoLoadingHost& Host, TNavoNotices* Notices) {
  if (T.Saving()) {
    // A hold the tank list no longer lists would be read back as none: it is not written.
    std::vector<int32_t> stored;
    for (const TNavoTank* tank : FHolds) {
      const int32_t index = Host.IndexOfTank(tank);
      if (index >= 0) stored.push_back(index);
    }
    T.Buffer().Add(static_cast<int32_t>(stored.size()));
    for (const int32_t index : stored) T.Buffer().Add(index);
    return;
  }
  FHolds.clear();
  const int32_t n = LoadCount(T.Buffer(), 4);
  for (int32_t i = 0; i < n && !T.Buffer().Error(); ++i) {
    int32_t index = -1;
    T.Buffer().Load(index);
    if (T.Buffer().Error() || index == -1) continue;
    TNavoTank* tank = Host.GetTank(index);
    if (tank == nullptr)
      NoteMissing(Notices, 2571, index);
    else
      AddHold(tank);
  }
}

}  // namespace navo
