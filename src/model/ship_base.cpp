#include "model/ship_base.h"

#include <algorithm>
#include <atomic>

#include "foundation/owned_list.h"
#include "model/preferences.h"
#include "model/model_owner.h"

namespace navo {

namespace {

std::atomic<uint64_t> NextSerial{1};

bool BySerial(const TNavoShipBase* A, const TNavoShipBase* B) { return A->Serial() < B->Serial(); }

}  // namespace

// ---- TNavoShipObjectList ----

TNavoShipBase* TNavoShipObjectList::Get(int32_t Index) const {
  return OwnedAt(FItems, Index);
}

TNavoShipBase* TNavoShipObjectList::Add(std::unique_ptr<TNavoShipBase> Item) {
  FItems.push_back(std::move(Item));
  return FItems.back().get();
}

void TNavoShipObjectList::Insert(int32_t Index, std::unique_ptr<TNavoShipBase> Item) {
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, std::move(Item));
}

int32_t TNavoShipObjectList::IndexOf(const TNavoShipBase* Item) const {
  return OwnedIndexOf(FItems, Item);
}

std::unique_ptr<TNavoShipBase> TNavoShipObjectList::Extract(int32_t Index) {
  if (Index < 0 || Index >= Count()) return nullptr;
  std::unique_ptr<TNavoShipBase> item = std::move(FItems[static_cast<size_t>(Index)]);
  FItems.erase(FItems.begin() + Index);
  return item;
}

void TNavoShipObjectList::Clear() {
  // Released from the last to the first, outside the vector, so that an object that
  // looks at the list while it is released finds a consistent one.
  while (!FItems.empty()) {
    std::unique_ptr<TNavoShipBase> item = std::move(FItems.back());
    FItems.pop_back();
  }
}

// ---- TNavoSelectionList ----

TNavoShipBase* TNavoSelectionList::Get(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return FItems[static_cast<size_t>(Index)];
}

int32_t TNavoSelectionList::IndexOf(const TNavoShipBase* Item) const {
  if (Item == nullptr) return -1;
  const auto it = std::lower_bound(FItems.begin(), FItems.end(), Item, BySerial);
  if (it == FItems.end() || *it != Item) return -1;
  return static_cast<int32_t>(it - FItems.begin());
}

bool TNavoSelectionList::Add(TNavoShipBase* Item) {
  if (Item == nullptr || IndexOf(Item) >= 0) return false;
  FItems.insert(std::upper_bound(FItems.begin(), FItems.end(), Item, BySerial), Item);
  return true;
}

bool TNavoSelectionList::Remove(const TNavoShipBase* Item) {
  const int32_t index = IndexOf(Item);
  if (index < 0) return false;
  Delete(index);
  return true;
}

void TNavoSelectionList::Delete(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  FItems.erase(FItems.begin() + Index);
}

// ---- TNavoShipBase ----

TNavoShipBase::TNavoShipBase(TNavoModelOwner* Owner) : FOwner(Owner), FSerial(NextSerial++) {}

TNavoShipBase::~TNavoShipBase() = default;

TColor TNavoShipBase::GetColor() const {
  if (Selected() && FOwner != nullptr) return FOwner->Preferences().FSelectColor;
  return clRed;
}

int32_t TNavoShipBase::GetStorageIndex() const {
  const TNavoShipObjectList* list = GetStoragelist();
  if (list == nullptr) return -1;
  return list->IndexOf(this);
}

bool TNavoShipBase::GetSelected() const {
  const TNavoSelectionList* list = GetSelectionList();
  return list != nullptr && list->IndexOf(this) >= 0;
}

void TNavoShipBase::SetSelected(bool Value) {
  TNavoSelectionList* list = GetSelectionList();
  if (list == nullptr) return;
  if (Value)
    list->Add(this);
  else
    list->Remove(this);
  if (FOwner != nullptr) FOwner->FireSelectItem(this);
}

void TNavoShipBase::Changed() {
  if (Owner() != nullptr && !Owner()->FileChanged()) Owner()->SetFileChanged(true);
}

bool TNavoShipBase::GetUseWave() const {
  return OnWaveTransformation && OnWaveExtents && OnWaveTransformTriangle;
}

void TNavoShipBase::SetWaveData(TNavoWaveSource* Hydrostatics) {
  if (Hydrostatics != nullptr && Hydrostatics->WaveEnabled()) {
    OnWaveExtents = [Hydrostatics](T3DCoordinate& Min, T3DCoordinate& Max) {
      Hydrostatics->TransformWaveExtents(Min, Max);
    };
    OnWaveTransformation = [Hydrostatics](const T3DCoordinate& P) { return Hydrostatics->TransformWaveVector(P); };
    OnWaveTransformTriangle = [Hydrostatics](T3DCoordinate& P1, T3DCoordinate& P2, T3DCoordinate& P3) {
      Hydrostatics->TransformWaveTriangle(P1, P2, P3);
    };
  } else {
    OnWaveExtents = nullptr;
    OnWaveTransformation = nullptr;
    OnWaveTransformTriangle = nullptr;
  }
}

void TNavoShipBase::Move(int32_t NewIndex) {
  TNavoShipObjectList* list = GetStoragelist();
  if (list == nullptr) return;
  const int32_t index = list->IndexOf(this);
  if (index < 0) return;
  std::unique_ptr<TNavoShipBase> self = list->Extract(index);
  if (NewIndex >= 0 && NewIndex < list->Count())
    list->Insert(NewIndex, std::move(self));
  else
    list->Add(std::move(self));
  if (FOwner != nullptr) FOwner->SetFileChanged(true);
}

void TNavoShipBase::Delete() {
  if (TNavoSelectionList* selection = GetSelectionList()) selection->Remove(this);
  TNavoShipObjectList* storage = GetStoragelist();
  if (storage == nullptr) return;
  const int32_t index = storage->IndexOf(this);
  if (index < 0) return;
  std::unique_ptr<TNavoShipBase> self = storage->Extract(index);
  // self releases the object here.
}

}  // namespace navo
