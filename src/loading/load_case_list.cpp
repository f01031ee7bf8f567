/*
 * Holds the load cases together with the weight items, light-ship filters, cranes, A-frames and
 * object lists they draw on, and keeps the references between them valid while entries are added,
 * moved and deleted. The vectors own their entries through unique_ptr and callers get raw
 * pointers, so deleting something a case refers to first makes the case's items let go of it and
 * only then erases it. Where a change touches a result, the case is set unsolved. Saving and
 * loading share Transfer, whose sequence of version-gated blocks is the file layout; LoadBinary
 * clears the list before it reads and again when the read fails.
 */
#include "loading/load_case_list.h"

#include <algorithm>
#include <utility>

#include "foundation/owned_list.h"
#include "foundation/snapshot_reading.h"
#include "foundation/user_strings.h"
#include "loading/cargo_holds.h"
#include "loading/default_weight_group.h"
#include "loading/containers_arrangement.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_crane.h"
#include "loading/loading_host.h"
#include "loading/moveable_objects.h"
#include "loading/weight_item.h"
#include "model/model_reading.h"
#include "model/weight_group.h"

namespace navo {

namespace {

// Takes Item out of List and puts it at NewIndex, at the end when beyond it; false when
// it is not in the list.
template <class T>
bool MoveWithin(std::vector<std::unique_ptr<T>>& List, const T* Item, int32_t NewIndex) {
  // NewIndex is the final position, counted with the item already taken out: moving A to 2 in
  // A,B,C,D first leaves B,C,D and then gives B,C,A,D. The result is true even when the item lands
  // where it stood.
  const int32_t at = OwnedIndexOf(List, Item);
  if (at < 0) return false;
  // Ownership is taken out before the erase, so the erase destroys only an empty pointer and raw
  // pointers to the item held elsewhere stay valid.
  std::unique_ptr<T> moving = std::move(List[static_cast<size_t>(at)]);
  List.erase(List.begin() + at);
  // The limit is the size after the erase: with three entries left, 9 becomes 3, which is the end,
  // and a negative index becomes the front.
  const size_t to = NewIndex < 0 ? 0 : std::min(static_cast<size_t>(NewIndex), List.size());
  List.insert(List.begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));
  return true;
}

// A list of lifting devices: its count, then each device's block.
template <class D>
void TransferDeviceList(TNavoFieldTransfer& T, std::vector<std::unique_ptr<D>>& List, TNavoLoadCaseList* Owner,
                        int32_t MinBytes) {
  TNavoFileBuffer& buffer = T.Buffer();
  if (T.Saving()) {
    buffer.Add(static_cast<int32_t>(List.size()));
    for (const auto& device : List) device->SaveBinary(buffer);
    return;
  }
  // Reading stops at the first buffer error. The device being read at that moment is still
  // appended, which does no harm because LoadBinary then throws the whole block away.
  const int32_t n = LoadCount(buffer, MinBytes);
  for (int32_t i = 0; i < n && !buffer.Error(); ++i) {
    auto device = std::make_unique<D>(Owner);
    device->LoadBinary(buffer);
    List.push_back(std::move(device));
  }
}

// Smallest stored sizes, to bound counts by the bytes left.
constexpr int32_t kMinFilterBytes = 5;
// A minimum may not exceed the smallest record that can really be stored, or a valid short list
// would look too long for the bytes that remain.
constexpr int32_t kMinWeightItemBytes = 29;
constexpr int32_t kMinLoadCaseBytes = 8;
// Name, group, two flags and two counts.
constexpr int32_t kMinObjectListBytes = 4 + 4 + 1 + 1 + 4 + 4;
// Name, colour and foot of a device, then at least a crane's twelve dimensions or an
// A-frame's flag, foot and 23 values.
constexpr int32_t kMinCraneBytes = 4 + 4 + 12 + 12 * 4;
// This adds up to 125 bytes against 68 for a crane, so 1000 remaining bytes can hold 8 A-frames at
// most.
constexpr int32_t kMinAFrameBytes = 4 + 4 + 12 + 1 + 12 + 23 * 4;

}  // namespace

// The display and the options receive this list while members declared after them do not exist
// yet, so their constructors may keep the pointer but must not use the list through it. The final
// Clear gives a new list its one default light-ship filter.
TNavoLoadCaseList::TNavoLoadCaseList(TNavoLoadingHost& Host, TNavoLoadCaseListParts& Parts)
    : FHost(Host), FParts(Parts), FDisplay(this), FCalculationOptions(this) {
  FCargoModels.OnChanged = [this] { Changed(); };
  // Counts uses, not cases: a model placed twice in one case and once in another gives 3.
  FCargoModels.OnReferenceCount = [this](const TNavoGeneralCargoModel* Model) {
    int32_t n = 0;
    for (const auto& lc : FLoadCases)
      for (int32_t i = 0; i < lc->NumberOfGeneralCargoObjects(); ++i)
        n += lc->GetGeneralCargoObject(i)->CargoModel() == Model ? 1 : 0;
    return n;
  };
  Clear();
}

TNavoLoadCaseList::~TNavoLoadCaseList() {
  // Cases refer to weight items, filters and devices: they go first.
  OnSolveLoadcase = nullptr;
  // Left to the compiler, members go in reverse order of declaration, and the cases, declared
  // ahead of the other lists, would go after the things their items point at.
  FLoadCases.clear();
  FWeightItems.clear();
}

// Leaves one light-ship filter that uses all groups, so filter 0 exists for NewLoadCase. The cases
// go first, so nothing still refers to the entries freed after them. OnDeletingLoadCase is not
// raised for cases dropped here.
void TNavoLoadCaseList::Clear() {
  FLoadCases.clear();
  FObjectLists.clear();
  FAFrames.clear();
  FCranes.clear();
  FWeightItems.clear();
  ClearLightshipFilters();
  FDisplay.Clear();
  FCalculationOptions.Clear();
  FParts.Clear();
  FCargoModels.Clear();
  AddLightShipFilter();
}

// Goes to FHost and not Host(), so the model itself is marked even while exchange tables are set.
void TNavoLoadCaseList::Changed() const { FHost.SetFileChanged(true); }

void TNavoLoadCaseList::DecideTankFullness() const {
  for (const auto& c : FLoadCases)
    for (int32_t i = 0; c != nullptr && i < c->Count(); ++i)
      if (TNavoLoadCaseItem* item = c->GetItem(i)) item->DecideFullness();
}

// ---- Load cases ----

TNavoLoadCase* TNavoLoadCaseList::GetLoadCase(int32_t Index) const { return OwnedAt(FLoadCases, Index); }

int32_t TNavoLoadCaseList::IndexOfLoadCase(const TNavoLoadCase* Case) const { return OwnedIndexOf(FLoadCases, Case); }

TNavoLoadCase* TNavoLoadCaseList::NewLoadCase() {
  auto lc = std::make_unique<TNavoLoadCase>(this);
  // The case is completed before it joins the list, so IndexOfLoadCase does not find it during
  // these calls.
  TNavoLoadCaseItem* ls = lc->NewItem(ltLightShip);
  ls->SetLightshipFilter(GetLightshipFilter(0));
  lc->SetSolved(false);
  Changed();
  return AddLoadCase(std::move(lc));
}

// Unlike AddWeightItem, this does not mark the model changed, since Transfer adds the cases it
// reads through it. A caller adding a case as an edit calls Changed itself, as NewLoadCase does.
TNavoLoadCase* TNavoLoadCaseList::AddLoadCase(std::unique_ptr<TNavoLoadCase> Case) {
  FLoadCases.push_back(std::move(Case));
  return FLoadCases.back().get();
}

void TNavoLoadCaseList::DeleteLoadCase(TNavoLoadCase* Case) {
  const int32_t at = IndexOfLoadCase(Case);
  if (at < 0) return;
  if (OnDeletingLoadCase) OnDeletingLoadCase(Case);
  // The position was found before the event ran, so a handler must not add, remove or move load
  // cases.
  FLoadCases.erase(FLoadCases.begin() + at);
  Changed();
}

void TNavoLoadCaseList::UpdateLoadCases() {
  // A case never solved may still hold what its items were worth on the hull before (a
  // weight shown, a content computed): that goes as well.
  for (const auto& lc : FLoadCases)
    if (lc->Solved())
      lc->SetSolved(false);
    else
      lc->ResetItems();
}

// ---- Weight list ----

TNavoWeightItem* TNavoLoadCaseList::GetWeightItem(int32_t Index) const {
  // While an exchange table is set, an index is a position in the file's table and not in
  // FWeightItems, so the same number can name a different item. NumberOfWeightItems still counts
  // the model's own list.
  if (FExchangeWeightItems == nullptr) return OwnedAt(FWeightItems, Index);
  const auto& table = *FExchangeWeightItems;
  if (Index < 0 || Index >= static_cast<int32_t>(table.size()))
    throw TNavoModelReadError(GetUserString(2607));
  return table[static_cast<size_t>(Index)];
}

// The inverse of GetWeightItem, using the same table as it does, so that an index written to an
// exchange file leads back to the same entry.
int32_t TNavoLoadCaseList::IndexOfWeightItem(const TNavoWeightItem* Item) const {
  if (FExchangeWeightItems == nullptr) return OwnedIndexOf(FWeightItems, Item);
  const auto& table = *FExchangeWeightItems;
  const auto at = std::find(table.begin(), table.end(), Item);
  return at == table.end() ? -1 : static_cast<int32_t>(at - table.begin());
}

TNavoWeightItem* TNavoLoadCaseList::NewWeightItem() {
  FWeightItems.push_back(std::make_unique<TNavoWeightItem>(this));
  Changed();
  return FWeightItems.back().get();
}

TNavoWeightItem* TNavoLoadCaseList::AddWeightItem(std::unique_ptr<TNavoWeightItem> Item) {
  FWeightItems.push_back(std::move(Item));
  Changed();
  return FWeightItems.back().get();
}

void TNavoLoadCaseList::DeleteWeightItem(TNavoWeightItem* Item) {
  // The position is used on FWeightItems below, so this is to be called with no exchange table
  // set.
  const int32_t at = IndexOfWeightItem(Item);
  if (at < 0) return;
  for (const auto& lc : FLoadCases)
    for (int32_t i = 0; i < lc->Count(); ++i) {
      TNavoLoadCaseItem* it = lc->GetItem(i);
      if (it->LoadItemType() == ltWeightList && it->HasSource(Item)) {
        it->RemoveSource(Item);
        lc->SetSolved(false);
      }
    }
  Changed();
  FWeightItems.erase(FWeightItems.begin() + at);
}

void TNavoLoadCaseList::MoveWeightItem(TNavoWeightItem* Item, int32_t NewIndex) {
  if (MoveWithin(FWeightItems, Item, NewIndex)) Changed();
}

void TNavoLoadCaseList::MoveLoadCase(TNavoLoadCase* Case, int32_t NewIndex) {
  if (MoveWithin(FLoadCases, Case, NewIndex)) Changed();
}

void TNavoLoadCaseList::MoveLightshipFilter(TNavoLightshipFilter* Filter, int32_t NewIndex) {
  if (MoveWithin(FLightshipFilters, Filter, NewIndex)) Changed();
}

// Groups the items in the host's order of weight groups and keeps their relative order within each
// group. With groups A and B, the items b1, a1, x (no group), b2 become a1, b1, b2, x.
void TNavoLoadCaseList::SortWeightItems() {
  std::vector<std::unique_ptr<TNavoWeightItem>> sorted;
  for (int32_t g = 0; g < FHost.NumberOfWeightGroups(); ++g) {
    const TNavoWeightGroup* group = FHost.GetWeightGroup(g);
    // Items already moved to the sorted list leave null pointers behind, which is why each pass
    // tests for null before looking at the group.
    for (auto& item : FWeightItems)
      if (item != nullptr && item->WeightGroup() == group) sorted.push_back(std::move(item));
  }
  // Items of no listed group keep their order after the others.
  for (auto& item : FWeightItems)
    if (item != nullptr) sorted.push_back(std::move(item));
  FWeightItems = std::move(sorted);
}

// ---- Light-ship definitions ----

TNavoLightshipFilter* TNavoLoadCaseList::GetLightshipFilter(int32_t Index) const {
  return OwnedAt(FLightshipFilters, Index);
}

int32_t TNavoLoadCaseList::IndexOfLightshipFilter(const TNavoLightshipFilter* Filter) const {
  return OwnedIndexOf(FLightshipFilters, Filter);
}

// Clear and Transfer create their filters through this as well, and it does not mark the model
// changed.
TNavoLightshipFilter* TNavoLoadCaseList::AddLightShipFilter() {
  auto filter = std::make_unique<TNavoLightshipFilter>(this);
  filter->SetUseAllGroups(true);
  FLightshipFilters.push_back(std::move(filter));
  return FLightshipFilters.back().get();
}

// Leaves no filter at all, and items that used one are left without. Whoever calls this adds a
// filter afterwards, as Clear and Transfer do.
void TNavoLoadCaseList::ClearLightshipFilters() {
  for (const auto& lc : FLoadCases)
    for (int32_t i = 0; i < lc->Count(); ++i)
      if (lc->GetItem(i)->LightshipFilter() != nullptr) lc->GetItem(i)->RemoveSource(lc->GetItem(i)->LightshipFilter());
  FLightshipFilters.clear();
}

void TNavoLoadCaseList::DeleteLightshipFilter(TNavoLightshipFilter* Filter) {
  const int32_t at = IndexOfLightshipFilter(Filter);
  if (at < 0) return;
  // A light ship without a filter would weigh nothing: the cases using the filter take
  // the first one that stays (none only when it was the last).
  TNavoLightshipFilter* heir = nullptr;
  // With three filters, deleting the first makes the second the heir, and deleting any other makes
  // the first the heir.
  for (const auto& f : FLightshipFilters)
    if (f.get() != Filter) {
      heir = f.get();
      break;
    }
  for (const auto& lc : FLoadCases)
    for (int32_t i = 0; i < lc->Count(); ++i)
      if (lc->GetItem(i)->LightshipFilter() == Filter) {
        lc->GetItem(i)->SetLightshipFilter(heir);
        lc->SetSolved(false);
      }
  FLightshipFilters.erase(FLightshipFilters.begin() + at);
  Changed();
}

// Covers only the filters and the object lists. ReleaseWeightGroup starts with this and then
// handles the holds, the weight items and the cases.
void TNavoLoadCaseList::DeleteWeightGroup(TNavoWeightGroup* Group) {
  for (const auto& f : FLightshipFilters) f->DeleteWeightGroup(Group);
  for (const auto& l : FObjectLists)
    if (l->WeightGroup() == Group) l->SetWeightGroup(nullptr);
}

// ---- Moveable-object lists ----

TNavoMoveableObjectList* TNavoLoadCaseList::GetObjectList(int32_t Index) const { return OwnedAt(FObjectLists, Index); }

int32_t TNavoLoadCaseList::IndexOfObjectList(const TNavoMoveableObjectList* List) const {
  return OwnedIndexOf(FObjectLists, List);
}

TNavoMoveableObjectList* TNavoLoadCaseList::NewObjectList() {
  FObjectLists.push_back(std::make_unique<TNavoMoveableObjectList>(this));
  Changed();
  return FObjectLists.back().get();
}

void TNavoLoadCaseList::DeleteObjectList(TNavoMoveableObjectList* List) {
  const int32_t at = OwnedIndexOf(FObjectLists, List);
  if (at < 0) return;
  // Items standing at the list's positions let go of them before the positions go.
  for (const auto& lc : FLoadCases)
    for (int32_t i = 0; i < lc->Count(); ++i) {
      TNavoLoadCaseItem* item = lc->GetItem(i);
      const TNavoMoveableObjectPosition* pos = item->MoveableObjectPosition();
      if (pos != nullptr && pos->Owner() == List) item->RemoveMoveableObjectData();
    }
  FObjectLists.erase(FObjectLists.begin() + at);
  Changed();
}

void TNavoLoadCaseList::RemoveLayerReferences(const TNavoSubdivisionLayer* Layer) {
  bool removed = false;
  // The call stands left of the || so that every list is asked. The other way round, the first
  // list that removed something would keep the rest from being asked, and they would still refer
  // to the layer.
  for (const auto& l : FObjectLists) removed = l->RemoveLayerReferences(Layer) || removed;
  if (removed) Changed();
}

void TNavoLoadCaseList::ReleaseWeightGroup(TNavoWeightGroup* Group) {
  if (Group == nullptr) return;
  DeleteWeightGroup(Group);
  if (TNavoCargoHolds* holds = FParts.CargoHolds()) holds->DeleteWeightGroup(Group);
  // The weight items leave the group before the cases are looked at, so an item that takes its
  // group from a weight item no longer reports the old one below.
  for (const auto& w : FWeightItems)
    if (w->WeightGroup() == Group) w->SetWeightGroup(nullptr);
  // An item whose group follows its tank or weight item takes the new one on asking; the
  // others still in the group leave it.
  for (const auto& lc : FLoadCases)
    for (int32_t i = 0; i < lc->Count(); ++i)
      if (lc->GetItem(i)->WeightGroup() == Group) lc->GetItem(i)->SetWeightGroup(nullptr);
}

// Only detaches the tank; freeing it is up to its owner.
void TNavoLoadCaseList::DeleteTank(const TNavoTank* Tank) {
  if (Tank == nullptr) return;
  if (TNavoCargoHolds* holds = FParts.CargoHolds()) holds->DeleteTank(Tank);
  for (const auto& lc : FLoadCases)
    for (int32_t i = 0; i < lc->Count(); ++i) {
      TNavoLoadCaseItem* it = lc->GetItem(i);
      // An item may hold several tanks. One with A and B that loses A stays a tank item with B,
      // and its case becomes unsolved; only an item left with none is turned into a fixed weight.
      if (!IsTankKind(it->LoadItemType()) || !it->HasSource(Tank)) continue;
      it->RemoveSource(Tank);
      lc->SetSolved(false);
      if (it->NumberOfTanks() > 0) continue;
      // An item that held only this tank keeps its place as an empty fixed weight.
      it->SetLoadItemType(ltFixed);
      it->SetWeight(0.0f);
    }
  for (const auto& l : FObjectLists)
    for (int32_t i = 0; i < l->Count(); ++i)
      if (l->GetObject(i)->Tank() == Tank) l->GetObject(i)->SetTank(nullptr);
}

// ---- Cranes and A-frames ----

TNavoLoadCrane* TNavoLoadCaseList::GetCrane(int32_t Index) const { return OwnedAt(FCranes, Index); }
int32_t TNavoLoadCaseList::IndexOfCrane(const TNavoLoadCraneBase* Crane) const { return OwnedIndexOf(FCranes, Crane); }
TNavoLoadCrane* TNavoLoadCaseList::AddCrane(std::unique_ptr<TNavoLoadCrane> Crane) {
  FCranes.push_back(std::move(Crane));
  return FCranes.back().get();
}
TNavoLoadAFrame* TNavoLoadCaseList::GetAFrame(int32_t Index) const { return OwnedAt(FAFrames, Index); }
int32_t TNavoLoadCaseList::IndexOfAFrame(const TNavoLoadCraneBase* AFrame) const { return OwnedIndexOf(FAFrames, AFrame); }
TNavoLoadAFrame* TNavoLoadCaseList::AddAFrame(std::unique_ptr<TNavoLoadAFrame> AFrame) {
  FAFrames.push_back(std::move(AFrame));
  return FAFrames.back().get();
}

void TNavoLoadCaseList::DeleteDevice(TNavoLoadCraneBase* Device) {
  if (Device == nullptr) return;
  for (const auto& lc : FLoadCases) {
    // The index advances only when nothing was deleted. After item 1 is deleted, the former item 2
    // stands at 1 and must be looked at next, or it would be skipped.
    for (int32_t i = 0; i < lc->Count();) {
      TNavoLoadCaseItem* it = lc->GetItem(i);
      if (IsCraneKind(it->LoadItemType()) && it->HasSource(Device)) {
        // The pointer is dead after this, so nothing below may use it.
        lc->Delete(it);
        lc->SetSolved(false);
      } else {
        ++i;
      }
    }
  }
  Changed();
  // The base pointer does not tell which kind the device is, so both lists are tried; with a
  // single owner, it can stand in only one of them. The items using it are gone by now.
  OwnedErase(FCranes, Device);
  OwnedErase(FAFrames, Device);
}

// ---- Model file ----

void TNavoLoadCaseList::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  // Transfer serves both directions and so cannot be const. Whatever is added to its saving path
  // must leave the list's contents as they are.
  const_cast<TNavoLoadCaseList*>(this)->Transfer(t);
}

void TNavoLoadCaseList::LoadBinary(TNavoFileBuffer& Source) {
  // Cases made unsolved while reading must not start a solve.
  struct Suspend {
    // A reference to the member itself, while Kept holds its former value. The destructor puts
    // that back on a normal return and on a throw alike, after the clearing in the catch block.
    std::function<void(TNavoLoadCase*, bool)>& Event;
    std::function<void(TNavoLoadCase*, bool)> Kept;
    ~Suspend() { Event = std::move(Kept); }
  } suspend{OnSolveLoadcase, std::exchange(OnSolveLoadcase, nullptr)};
  // Emptied here and not in Clear, so notices gathered by a read that fails outlive the clearing
  // in the catch block.
  FNotices.Clear();
  Clear();
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  try {
    Transfer(t);
    // A block that ends early is refused whole: half a list of cases would be saved over
    // the user's file as if it were all.
    if (Source.Error()) throw TNavoModelReadError(GetUserString(2608));
  } catch (...) {
    // The list ends up as a new one, with no cases and one default filter. What it held before the
    // read is not brought back.
    Clear();
    throw;
  }
}

TNavoWeightGroup* TNavoLoadCaseList::DefaultGroup(int32_t UserString, bool PartOfLightShip) {
  // The flag alone picks the remembered group, so each flag value must go with one UserString, as
  // it does in FileGroupLess (440 with true, 531 with false). Another string for the same flag
  // would return the group already found.
  TNavoWeightGroup*& group = PartOfLightShip ? FReadLightshipGroup : FReadMiscGroup;
  if (group == nullptr) group = DefaultWeightGroup(FHost, GetUserString(UserString), PartOfLightShip);
  return group;
}

void TNavoLoadCaseList::FileGroupLess(TNavoWeightItem& Item) {
  if (Item.WeightGroup() == nullptr)
    Item.SetWeightGroupQuietly(Item.StoredLightShip() ? DefaultGroup(440, true) : DefaultGroup(531, false));
}

void TNavoLoadCaseList::FileGroupLess(TNavoLoadCaseItem& Item) {
  if (Item.LoadItemType() != ltLightShip && Item.WeightGroup() == nullptr) Item.SetWeightGroup(DefaultGroup(531, false));
}

void TNavoLoadCaseList::FileGroupLessItems() {
  // The groups a read found or made are not known to be there any more.
  FReadLightshipGroup = FReadMiscGroup = nullptr;
  // Weight items come first, so a case item that takes its group from one of them already has a
  // group when its turn comes and is left alone.
  for (const auto& w : FWeightItems) FileGroupLess(*w);
  for (const auto& lc : FLoadCases)
    for (int32_t i = 0; i < lc->Count(); ++i) FileGroupLess(*lc->GetItem(i));
  // The groups may be deleted after this pass, so the pointers are not kept for a later one.
  FReadLightshipGroup = FReadMiscGroup = nullptr;
}

// The order of the blocks is the file format, and saving and loading must go through it alike. A
// new block needs its own version test, or older files would be read out of step from that point
// on.
void TNavoLoadCaseList::Transfer(TNavoFieldTransfer& T) {
  FReadLightshipGroup = FReadMiscGroup = nullptr;
  FDisplay.Transfer(T);
  FCalculationOptions.Transfer(T);
  TNavoFileBuffer& buffer = T.Buffer();
  if (T.Holds(fv311)) {
    if (T.Holds(fv323)) FParts.TransferCargoArrangements(T);
    // A version that has fv334 but not fv401 holds the cranes, no A-frames, and then directly the
    // crane arrangement.
    if (T.Holds(fv334)) {
      TransferDeviceList(T, FCranes, this, kMinCraneBytes);
      if (T.Holds(fv401)) TransferDeviceList(T, FAFrames, this, kMinAFrameBytes);
      FParts.TransferCraneArrangement(T);
    }
    if (T.Holds(fv346)) {
      if (T.Saving()) {
        buffer.Add(NumberOfLightshipFilters());
        for (const auto& f : FLightshipFilters) f->SaveBinary(buffer);
      } else {
        const int32_t n = LoadCount(buffer, kMinFilterBytes);
        // None stored keeps the default definition.
        if (n > 0) ClearLightshipFilters();
        // With the default filter removed, stored filter 0 stands at index 0. Left in place, it
        // would shift every stored filter up by one. Each new filter starts with all groups in use
        // and then takes its own stored settings.
        for (int32_t i = 0; i < n && !buffer.Error(); ++i) AddLightShipFilter()->LoadBinary(buffer);
      }
    }
    if (T.Holds(fv351))
      TransferRecords(T, FObjectLists, kMinObjectListBytes, [this] { return std::make_unique<TNavoMoveableObjectList>(this); });
    if (T.Holds(fv379)) FParts.TransferProfileView(T);
    if (T.Holds(fv380)) {
      if (T.Saving())
        FCargoModels.SaveBinary(buffer);
      else
        FCargoModels.LoadBinary(buffer, &FNotices, nullptr);
    }
    if (T.Saving()) {
      buffer.Add(NumberOfWeightItems());
      for (const auto& w : FWeightItems) w->SaveBinary(buffer);
    } else {
      const int32_t n = LoadCount(buffer, kMinWeightItemBytes);
      for (int32_t i = 0; i < n && !buffer.Error(); ++i) {
        TNavoWeightItem* w = FWeightItems.emplace_back(std::make_unique<TNavoWeightItem>(this)).get();
        w->LoadBinary(buffer);
        // The model's own snapshot keeps an item it held without a group as it was.
        if (!TNavoSnapshotReading::Active()) FileGroupLess(*w);
      }
    }
  }
  if (T.Saving()) {
    buffer.Add(NumberOfLoadCases());
    for (const auto& lc : FLoadCases) lc->SaveBinary(buffer);
    return;
  }
  // The cases come last, so the weight items, filters and devices that their items refer to have
  // been read by then.
  const int32_t n = LoadCount(buffer, kMinLoadCaseBytes);
  for (int32_t i = 0; i < n && !buffer.Error(); ++i) {
    TNavoLoadCase* lc = AddLoadCase(std::make_unique<TNavoLoadCase>(this));
    lc->LoadBinary(buffer, false);
    // Follows the same snapshot rule as the weight items, which already have their groups by now.
    if (!TNavoSnapshotReading::Active())
      for (int32_t k = 0; k < lc->Count(); ++k) FileGroupLess(*lc->GetItem(k));
  }
  // Old files kept the containers in the arrangement.
  if (FParts.ContainerArrangement() != nullptr) FParts.ContainerArrangement()->DistributeLegacyContainers();
  // Reached only when loading, since saving has returned above, and only once the reading of the
  // cases has ended.
  if (FParts.CargoHolds() != nullptr) FParts.CargoHolds()->DistributeLegacyObjects();
}

}  // namespace navo
