// The moveable-object lists in the load-case list's block of the model file. References
// are positions in their lists; a position outside its list reads as none, with a warning.
#include <string>

#include "foundation/file_versions.h"
#include "foundation/user_string_format.h"
#include "geometry/coordinates.h"
#include "loading/load_case_item_rules.h"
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

void TNavoMoveableObjectPosition::Transfer(TNavoFieldTransfer& T) {
  T.Field(FDescription);
  for (int32_t axis = 0; axis < 3; ++axis)
    T.Number(Component(FPosition, axis), static_cast<TNavoFieldKind>(fkPlaceX + axis), kMoveablePositionRules[axis]);
  T.Field(FAllowMultiple);
  T.Since(fv374, [&] {
    for (int32_t axis = 0; axis < 3; ++axis) T.Number(Component(FRotation, axis), fkAngle, kMoveableRotationRules[axis]);
  });
  T.Since(fv422, [&] {
    T.Field(FUpdateHolds);
    T.Field(FDischarged);
  });
  if (T.Before(fv437)) return;
  T.Field(FAllowManual);
  // Without manual placement the range is none, and stays none.
  if (!FAllowManual) return;
  T.Box(FManualMinPos, FManualMaxPos);
}

void TNavoMoveableObjectPosition::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  const_cast<TNavoMoveableObjectPosition*>(this)->Transfer(t);
}

void TNavoMoveableObjectPosition::LoadBinary(TNavoFileBuffer& Source) {
  const TNavoFileVersion v = Source.Version();
  Clear();
  TNavoFieldTransfer t(Source, trLoad, v);
  Transfer(t);
  // Positions of these files follow their list.
  if (v >= fv374 && v < fv422) FUpdateHolds = FOwner != nullptr && FOwner->UpdateHolds();
  // A place or an angle its setter refuses would refuse every placing at it later: the
  // file is refused now, naming the field.
  if (!Source.Error()) RefuseUnacceptedFields<TNavoModelReadError>(MoveablePositionCheckedFields(), *this);
}

// The centre and the extent are offsets from the position the object stands at.
void TNavoMoveableObject::Transfer(TNavoFieldTransfer& T) {
  const TNavoLoadingHost* host = RecordHost(FOwner);
  T.Field(FDescription);
  // Once the object's own zero point, written as none and read past.
  T3DCoordinate zero = ZeroPoint;
  T.Point(zero, pkFixed);
  T.Number(FWeight, fkWeight, kItemWeightRule);
  for (int32_t axis = 0; axis < 3; ++axis)
    T.Number(Component(FCOG, axis), static_cast<TNavoFieldKind>(fkOffsetX + axis), kItemCentreRules[axis]);
  T.Number(FAftBoundary, fkOffsetX, kItemAftBoundaryRule);
  T.Number(FForwardBoundary, fkOffsetX, kItemForwardBoundaryRule);
  T.Field(FAllowDischarge);
  int32_t index = T.Saving() && FOwner != nullptr ? FOwner->IndexOfPosition(FDefaultPosition) : -1;
  T.Field(index);
  if (T.Loading())
    FDefaultPosition = StoredReference(
        index, [this](int32_t i) { return FOwner != nullptr ? FOwner->GetPosition(i) : nullptr; }, FOwner, 2572);
  int32_t type = FObjectType;
  T.Since(fv374, type);
  if (T.Loading() && T.Holds(fv374)) {
    TNavoNotices* notices = FOwner != nullptr && FOwner->Owner() != nullptr ? &FOwner->Owner()->Notices() : nullptr;
    FObjectType = static_cast<TNavoMoveableObjectType>(CheckedOrdinal(type, moLayer, moPointLoad, notices, 5511));
  }
  index = T.Saving() && host != nullptr && FTank != nullptr ? host->IndexOfTank(FTank) : -1;
  T.Since(fv354, index);
  if (T.Loading() && T.Holds(fv354)) {
    FTank = StoredReference(
        index, [host](int32_t i) { return host != nullptr ? host->GetTank(i) : nullptr; }, FOwner, 2573);
    if (FTank != nullptr) FObjectType = moTank;
  }
  if (T.Before(fv374)) return;
  const auto stored = [host](const TNavoSubdivisionLayer* Layer) {
    return host != nullptr && Layer != nullptr ? host->IndexOfLayer(Layer) : int32_t{-1};
  };
  int32_t source = T.Saving() ? stored(FSourceLayer) : -1, destination = T.Saving() ? stored(FDestinationLayer) : -1;
  T.Field(source);
  T.Field(destination);
  if (!T.Loading()) return;
  const auto layer = [host](int32_t i) { return host != nullptr ? host->GetLayer(i) : nullptr; };
  FSourceLayer = StoredReference(source, layer, FOwner, 2574);
  FDestinationLayer = StoredReference(destination, layer, FOwner, 2574);
  if (FSourceLayer != nullptr || FDestinationLayer != nullptr) FObjectType = moLayer;
}

void TNavoMoveableObject::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  const_cast<TNavoMoveableObject*>(this)->Transfer(t);
}

void TNavoMoveableObject::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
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
