// The moveable-object lists in the load-case list's block of the model file. References
// are positions in their lists; a position outside its list reads as none, with a warning.
#include <string>

#include "foundation/file_versions.h"
#include "foundation/user_string_format.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "loading/moveable_objects.h"
#include "model/model_reading.h"

namespace navo {

namespace {

// Smallest stored records, to bound counts by the bytes left.
constexpr int32_t kMinMoveablePositionBytes = 4 + 12 + 1;
constexpr int32_t kMinMoveableObjectBytes = 4 + 12 + 4 + 12 + 8 + 1 + 4;

TNavoLoadingHost* RecordHost(const TNavoMoveableObjectList* List) {
  return List != nullptr && List->Owner() != nullptr ? &List->Owner()->Host() : nullptr;
}

// The entry at a stored index: -1 is none; an index outside the list is none too, noted.
template <class Get>
auto StoredReference(int32_t Index, Get Lookup, const TNavoMoveableObjectList* List, int32_t What)
    -> decltype(Lookup(Index)) {
  if (Index == -1) return nullptr;
  auto* found = Lookup(Index);
  if (found == nullptr && List != nullptr)
    List->Warn(FormatUserString(What, {std::to_string(Index)}));
  return found;
}

}  // namespace

void TNavoMoveableObjectPosition::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoFileVersion v = Destination.Version();
  Destination.Add(FDescription);
  Destination.Add(FPosition);
  Destination.Add(FAllowMultiple);
  if (v >= fv374) Destination.Add(FRotation);
  if (v >= fv422) {
    Destination.Add(FUpdateHolds);
    Destination.Add(FDischarged);
  }
  if (v >= fv437) {
    Destination.Add(FAllowManual);
    if (FAllowManual) {
      Destination.Add(FManualMinPos);
      Destination.Add(FManualMaxPos);
    }
  }
}

void TNavoMoveableObjectPosition::LoadBinary(TNavoFileBuffer& Source) {
  const TNavoFileVersion v = Source.Version();
  Clear();
  Source.Load(FDescription);
  Source.Load(FPosition);
  Source.Load(FAllowMultiple);
  if (v >= fv374) Source.Load(FRotation);
  if (v >= fv422) {
    Source.Load(FUpdateHolds);
    Source.Load(FDischarged);
  } else if (v >= fv374) {
    // Positions of these files follow their list.
    FUpdateHolds = FOwner != nullptr && FOwner->UpdateHolds();
  }
  if (v >= fv437) {
    Source.Load(FAllowManual);
    if (FAllowManual) {
      Source.Load(FManualMinPos);
      Source.Load(FManualMaxPos);
    }
  }
  // A place or an angle its setter refuses would refuse every placing at it later: the
  // file is refused now, naming the field.
  if (!Source.Error()) RefuseUnacceptedFields<TNavoModelReadError>(MoveablePositionCheckedFields(), *this);
}

void TNavoMoveableObject::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoFileVersion v = Destination.Version();
  const TNavoLoadingHost* host = RecordHost(FOwner);
  Destination.Add(FDescription);
  Destination.Add(ZeroPoint);
  Destination.Add(FWeight);
  Destination.Add(FCOG);
  Destination.Add(FAftBoundary);
  Destination.Add(FForwardBoundary);
  Destination.Add(FAllowDischarge);
  Destination.Add(FOwner != nullptr ? FOwner->IndexOfPosition(FDefaultPosition) : int32_t{-1});
  if (v >= fv374) Destination.Add(static_cast<int32_t>(FObjectType));
  if (v >= fv354) Destination.Add(host != nullptr && FTank != nullptr ? host->IndexOfTank(FTank) : int32_t{-1});
  if (v >= fv374) {
    Destination.Add(host != nullptr && FSourceLayer != nullptr ? host->IndexOfLayer(FSourceLayer) : int32_t{-1});
    Destination.Add(host != nullptr && FDestinationLayer != nullptr ? host->IndexOfLayer(FDestinationLayer)
                                                                    : int32_t{-1});
  }
}

void TNavoMoveableObject::LoadBinary(TNavoFileBuffer& Source) {
  const TNavoFileVersion v = Source.Version();
  const TNavoLoadingHost* host = RecordHost(FOwner);
  TNavoNotices* notices = FOwner != nullptr && FOwner->Owner() != nullptr ? &FOwner->Owner()->Notices() : nullptr;
  Clear();
  Source.Load(FDescription);
  T3DCoordinate unused;
  Source.Load(unused);
  Source.Load(FWeight);
  Source.Load(FCOG);
  Source.Load(FAftBoundary);
  Source.Load(FForwardBoundary);
  Source.Load(FAllowDischarge);
  int32_t index = -1;
  Source.Load(index);
  FDefaultPosition = StoredReference(
      index, [this](int32_t i) { return FOwner != nullptr ? FOwner->GetPosition(i) : nullptr; }, FOwner, 2572);
  if (v >= fv374) {
    int32_t type = 0;
    Source.Load(type);
    FObjectType = static_cast<TNavoMoveableObjectType>(
        CheckedOrdinal(type, moLayer, moPointLoad, notices, 5511));
  }
  if (v >= fv354) {
    Source.Load(index);
    FTank = StoredReference(
        index, [host](int32_t i) { return host != nullptr ? host->GetTank(i) : nullptr; }, FOwner, 2573);
    if (FTank != nullptr) FObjectType = moTank;
  }
  if (v >= fv374) {
    const auto layer = [host](int32_t i) { return host != nullptr ? host->GetLayer(i) : nullptr; };
    Source.Load(index);
    FSourceLayer = StoredReference(index, layer, FOwner, 2574);
    Source.Load(index);
    FDestinationLayer = StoredReference(index, layer, FOwner, 2574);
    if (FSourceLayer != nullptr || FDestinationLayer != nullptr) FObjectType = moLayer;
  }
  // A weight or a place of the object its setter refuses makes every case it stands in no
  // ship's: the file is refused, naming the field.
  if (!Source.Error()) RefuseUnacceptedFields<TNavoModelReadError>(MoveableObjectCheckedFields(), *this);
}

void TNavoMoveableObjectList::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoLoadingHost* host = RecordHost(this);
  Destination.Add(FDescription);
  Destination.Add(host != nullptr && FWeightGroup != nullptr ? host->IndexOfWeightGroup(FWeightGroup) : int32_t{-1});
  Destination.Add(FUpdateHolds);
  Destination.Add(FPartOfLightShip);
  Destination.Add(NumberofPositions());
  for (const auto& position : FPositions) position->SaveBinary(Destination);
  Destination.Add(Count());
  for (const auto& object : FItems) object->SaveBinary(Destination);
}

void TNavoMoveableObjectList::LoadBinary(TNavoFileBuffer& Source) {
  const TNavoLoadingHost* host = RecordHost(this);
  Clear();
  Source.Load(FDescription);
  int32_t group = -1;
  Source.Load(group);
  FWeightGroup = StoredReference(
      group, [host](int32_t i) { return host != nullptr ? host->GetWeightGroup(i) : nullptr; }, this, 2575);
  Source.Load(FUpdateHolds);
  Source.Load(FPartOfLightShip);
  // Positions first: objects name their default position by its place.
  int32_t n = LoadCount(Source, kMinMoveablePositionBytes);
  for (int32_t i = 0; i < n && !Source.Error(); ++i)
    FPositions.emplace_back(std::make_unique<TNavoMoveableObjectPosition>(this))->LoadBinary(Source);
  n = LoadCount(Source, kMinMoveableObjectBytes);
  for (int32_t i = 0; i < n && !Source.Error(); ++i)
    FItems.emplace_back(std::make_unique<TNavoMoveableObject>(this))->LoadBinary(Source);
}

}  // namespace navo
