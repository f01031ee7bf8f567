/*
 * Keeps freight containers, derives their place, box and weight shares from the slots they stand
 * in, and reads and writes them. The link between container and slot has two sides, FSlots here
 * and FContainers in the slot: Load and Unload change both, while AssignSlots, ForgetSlot and the
 * reader change only FSlots. Positions and boxes are worked out on each call, so nothing has to be
 * refreshed when slots or sizes change. One Transfer serves saving and loading, and its order of
 * steps is the file layout. The list owns its containers and unloads them before it frees them.
 */
#include "loading/containers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "foundation/field_transfer.h"
#include "foundation/owned_list.h"
#include "foundation/user_strings.h"
#include "geometry/color_rules.h"
#include "geometry/notices.h"
#include "loading/containers_arrangement.h"
#include "loading/load_case.h"
#include "loading/loading_host.h"
#include "model/model_reading.h"
#include "model/put_within_rule.h"

namespace navo {

namespace {

struct TContainerSizeRow {
  float L, B, H;
};

// Indexed by the ordinal of TNavoContainerSize, so rows and enumerators must stay in the same
// order: ordinal 15, cs40x8x8, is the row 12.192 by 2.438 by 2.438. The ordinal is also what the
// file stores, so moving an entry changes what saved containers read as. A row too few would still
// compile and leave zeros at the end.
constexpr std::array<TContainerSizeRow, kLastContainerSize + 1> kContainerSizes = {{
    {2.991f, 2.438f, 2.438f},  {6.058f, 2.438f, 2.438f},  {6.058f, 2.438f, 2.591f},  {6.058f, 2.438f, 2.896f},
    {6.058f, 2.462f, 2.896f},  {6.058f, 2.500f, 2.591f},  {6.058f, 2.500f, 2.896f},  {7.316f, 2.438f, 2.438f},
    {7.316f, 2.438f, 2.591f},  {7.430f, 2.595f, 2.591f},  {7.430f, 2.595f, 2.896f},  {9.125f, 2.438f, 2.438f},
    {9.125f, 2.438f, 2.591f},  {9.125f, 2.438f, 2.896f},  {10.659f, 2.430f, 2.590f}, {12.192f, 2.438f, 2.438f},
    {12.192f, 2.438f, 2.591f}, {12.192f, 2.438f, 2.896f}, {12.192f, 2.462f, 2.896f}, {12.192f, 2.500f, 2.591f},
    {12.192f, 2.500f, 2.896f}, {13.107f, 2.438f, 2.591f}, {13.716f, 2.438f, 2.591f}, {13.716f, 2.438f, 2.896f},
    {13.716f, 2.500f, 2.896f}, {14.630f, 2.591f, 2.908f}, {14.935f, 2.595f, 2.591f}, {14.935f, 2.595f, 2.896f},
    {16.154f, 2.591f, 2.908f},
}};

// Smallest container block: weight, VCG, size, colour and a trip of three positions.
constexpr int32_t kMinContainerBytes = 28;

// The plain union of the slots' boxes; all zero for none.
void SlotsUnion(const TNavoContainerSlots& Slots, T3DCoordinate& Min, T3DCoordinate& Max) {
  Min = Max = T3DCoordinate{};
  for (size_t i = 0; i < Slots.size(); ++i) {
    T3DCoordinate lo, hi;
    Slots[i]->Extents(lo, hi);
    // The first box replaces the zeros instead of widening them, or the origin would belong to
    // every union: slots from X 10 to 16 and 16 to 22 give 10 to 22, not 0 to 22.
    if (i == 0) {
      Min = lo;
      Max = hi;
      continue;
    }
    WidenContainerBox(Min, Max, lo);
    WidenContainerBox(Min, Max, hi);
  }
}

}  // namespace

// 7 becomes "07", while 112 stays "112": longer numbers are not cut.
std::string ContainerNumberText(int32_t Value) {
  std::string text = std::to_string(Value);
  return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

void WidenContainerBox(T3DCoordinate& Min, T3DCoordinate& Max, const T3DCoordinate& P) {
  Min = {std::min(Min.X, P.X), std::min(Min.Y, P.Y), std::min(Min.Z, P.Z)};
  Max = {std::max(Max.X, P.X), std::max(Max.Y, P.Y), std::max(Max.Z, P.Z)};
}

void ContainerDimensions(TNavoContainerSize Size, float& L, float& B, float& H) {
  L = B = H = 0.0f;
  const int32_t ordinal = static_cast<int32_t>(Size);
  if (ordinal < 0 || ordinal > kLastContainerSize) return;
  const TContainerSizeRow& row = kContainerSizes[static_cast<size_t>(ordinal)];
  L = row.L;
  B = row.B;
  H = row.H;
}

void ContainerDimensions(TNavoContainerSize Size, TNavoUnitType Units, float& L, float& B, float& H) {
  ContainerDimensions(Size, L, B, H);
  for (float* value : {&L, &B, &H}) *value = ConvertLength(fuMetric_M, Units, *value);
}

std::string ContainerPlacementMessage(TNavoContainerPlacement Result) {
  switch (Result) {
    case TNavoContainerPlacement::InvalidPosition: return GetUserString(711) + "!";
    case TNavoContainerPlacement::NotEnoughSpace: return GetUserString(712) + "!";
    case TNavoContainerPlacement::Placed: break;
  }
  return {};
}

TNavoContainer::TNavoContainer(TNavoLoadCase* Owner, TNavoPortList* Ports, TNavo2DContainerArrangement* Arrangement)
    : FOwner(Owner), FArrangement(Arrangement), FTripData(Ports) {
  // Clear replaces the header's default size with the first allowable one and draws the random
  // colour.
  Clear();
}

void TNavoContainer::Clear() {
  // Only this side of the link is cut. A container entered in slots needs Unload first, since
  // afterwards it no longer knows which slots still point to it.
  FSlots.clear();
  FWeight = 0.0f;
  FVCG = 0.45f;
  FSize = TNavo2DContainerArrangement::AllowableContainers().front();
  FColor = RandomColor();
  FTripData.Clear();
}

// Does not call Changed, so marking the model is left to the caller.
void TNavoContainer::AssignProperties(const TNavoContainer& Container) {
  FWeight = Container.FWeight;
  FVCG = Container.FVCG;
  FSize = Container.FSize;
  FTripData.Assign(Container.FTripData);
}

void TNavoContainer::Changed() const {
  if (FOwner != nullptr) FOwner->Changed();
}

void TNavoContainer::SetWeight(float Value) {
  // Corrected before the comparison, so a value outside the rule that comes out equal to the
  // present weight does not mark the model changed.
  PutWithinRule(kContainerWeightRule, Value, nullptr);
  if (Value == FWeight) return;
  FWeight = Value;
  Changed();
}

void TNavoContainer::SetVCG(float Value) {
  PutWithinRule(kContainerVCGRule, Value, nullptr);
  if (Value == FVCG) return;
  FVCG = Value;
  Changed();
}

// The slots are kept and the fit is not tested here; a caller who needs it asks FitsInSlots.
void TNavoContainer::SetSize(TNavoContainerSize Value) {
  if (Value == FSize) return;
  FSize = Value;
  Changed();
}

void TNavoContainer::Dimensions(float& L, float& B, float& H) const {
  const TNavoUnitType units = FOwner != nullptr ? FOwner->Host().HydrostaticSettings().ProjectUnits : fuMetric_M;
  ContainerDimensions(FSize, units, L, B, H);
}

// The port's colour is read on each call, so recolouring a port recolours its containers.
TColor TNavoContainer::Color() const {
  for (const TNavoPortData* port : {FTripData.PortDischarge(), FTripData.PortShift(), FTripData.PortLoaded()})
    if (port != nullptr) return port->FPortColor;
  return FColor;
}

TNavo2DContainerArrangementSlot* TNavoContainer::GetSlot(int32_t Index) const {
  return Index >= 0 && Index < SlotCount() ? FSlots[static_cast<size_t>(Index)] : nullptr;
}

void TNavoContainer::Load(const TNavoContainerSlots& Slots) {
  // Leaving the old slots first keeps the container from standing in old and new ones at once.
  // Slots must not be this container's own list, which Unload empties before the loop reads it.
  Unload();
  for (TNavo2DContainerArrangementSlot* slot : Slots) {
    if (slot == nullptr) continue;
    slot->FContainers.push_back(this);
    FSlots.push_back(slot);
  }
}

void TNavoContainer::Unload() {
  // Erasing does nothing in a slot that does not list this container, so this also works after
  // AssignSlots, which fills only FSlots.
  for (TNavo2DContainerArrangementSlot* slot : FSlots) std::erase(slot->FContainers, this);
  FSlots.clear();
}

void TNavoContainer::ForgetSlot(const TNavo2DContainerArrangementSlot* Slot) { std::erase(FSlots, Slot); }

int32_t TNavoContainer::BayIndex() const {
  std::vector<int32_t> bays;
  for (const TNavo2DContainerArrangementSlot* slot : FSlots) bays.push_back(slot->Owner()->Owner()->BayIndex());
  switch (bays.size()) {
    case 1: return bays[0];
    // Bays 1 and 3 give 2, the even number between them, and SetDescription finds both bays again
    // from that 2.
    case 2: return (bays[0] + bays[1]) / 2;
    case 3:
      // Slots may come in any order: bays 5, 1, 3 are sorted to 1, 3, 5 and give 3.
      std::sort(bays.begin(), bays.end());
      return bays[1];
    default: return 0;
  }
}

// The first slot speaks for all; slots found by SetDescription share one row and tier number.
int32_t TNavoContainer::RowIndex() const { return FSlots.empty() ? 0 : FSlots.front()->Owner()->RowIndex(); }

int32_t TNavoContainer::TierIndex() const { return FSlots.empty() ? 0 : FSlots.front()->TierIndex(); }

// Bay 2, row 5, tier 82 reads "02 05 82", or "02 82 05" when the arrangement puts the tier first.
std::string TNavoContainer::Description() const {
  const bool tierFirst = FArrangement != nullptr && FArrangement->ContainerIndexType() == ciBayTierRow;
  const int32_t second = tierFirst ? TierIndex() : RowIndex();
  const int32_t third = tierFirst ? RowIndex() : TierIndex();
  return ContainerNumberText(BayIndex()) + " " + ContainerNumberText(second) + " " + ContainerNumberText(third);
}

// Spaces are dropped wherever they stand, so "02 05 82" and "020582" name the same position.
// Candidates are gathered and tested first; Load is the first step that changes anything, which is
// why a failure leaves the container where it was.
TNavoContainerPlacement TNavoContainer::SetDescription(const std::string& Text) {
  std::string digits;
  for (char c : Text)
    if (c != ' ') digits += c;
  if (digits.size() != 6 || !std::all_of(digits.begin(), digits.end(), [](char C) { return C >= '0' && C <= '9'; }))
    return TNavoContainerPlacement::InvalidPosition;
  if (FArrangement == nullptr) return TNavoContainerPlacement::InvalidPosition;
  const auto number = [&](size_t At) { return (digits[At] - '0') * 10 + (digits[At + 1] - '0'); };
  const int32_t bayNumber = number(0);
  const bool tierFirst = FArrangement->ContainerIndexType() == ciBayTierRow;
  const int32_t rowNumber = number(tierFirst ? 4 : 2);
  const int32_t tierNumber = number(tierFirst ? 2 : 4);

  TNavoContainerSlots candidates;
  const auto searchRows = [&](const TNavoContainerRows& Rows) {
    for (const auto& row : Rows) {
      if (row->RowIndex() != rowNumber) continue;
      for (int32_t i = 0; i < row->Count(); ++i) {
        TNavo2DContainerArrangementSlot* slot = row->GetSlot(i);
        if (slot->TierIndex() != tierNumber) continue;
        if (slot->Count() == 0) candidates.push_back(slot);
        // The search of a row ends at the first slot with the tier number, even if that slot is
        // taken.
        break;
      }
    }
  };
  for (int32_t b = 0; b < FArrangement->NumberOfBays(); ++b) {
    TNavo2DContainerArrangementBay* bay = FArrangement->GetBay(b);
    // An odd number means that bay alone, an even one every bay at most one away: 07 selects bay
    // 7, while 06 selects bays 5, 6 and 7.
    const bool selected = bayNumber % 2 == 1 ? bay->BayIndex() == bayNumber : std::abs(bay->BayIndex() - bayNumber) <= 1;
    if (!selected) continue;
    searchRows(bay->RowsHold());
    searchRows(bay->RowsDeck());
  }
  if (candidates.empty()) return TNavoContainerPlacement::InvalidPosition;
  if (!FitsInSlots(candidates)) return TNavoContainerPlacement::NotEnoughSpace;
  Load(candidates);
  return TNavoContainerPlacement::Placed;
}

void TNavoContainer::SlotsExtents(const TNavoContainerSlots& Slots, T3DCoordinate& Min, T3DCoordinate& Max) {
  SlotsUnion(Slots, Min, Max);
  // It stands on the highest of the bottoms, whichever slot comes first.
  for (const TNavo2DContainerArrangementSlot* slot : Slots) {
    T3DCoordinate lo, hi;
    slot->Extents(lo, hi);
    // With bottoms at 2.0 and 2.3 the union starts at 2.0, but the container rests at 2.3. The top
    // stays that of the union.
    Min.Z = std::max(Min.Z, lo.Z);
  }
}

void TNavoContainer::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  float l = 0.0f, b = 0.0f, h = 0.0f;
  Dimensions(l, b, h);
  SlotsExtents(Min, Max);
  // Taken before Min.Y is overwritten. The slots supply only the aft end, this middle and the
  // bottom; the rest comes from the container's size. Slots from Y 0 to 2.5 and a width of 2.438
  // give a middle of 1.25 and sides at 0.031 and 2.469.
  const float middleY = (Min.Y + Max.Y) / 2.0f;
  Max.X = Min.X + l;
  Max.Z = Min.Z + h;
  Min.Y = middleY - b / 2.0f;
  Max.Y = middleY + b / 2.0f;
}

bool TNavoContainer::FitsInBox(const T3DCoordinate& Min, const T3DCoordinate& Max) const {
  float l = 0.0f, b = 0.0f, h = 0.0f;
  Dimensions(l, b, h);
  // The tolerance absorbs rounding: a length of 6.058 fits a box of 6.0575 but not one of 6.05.
  return l - (Max.X - Min.X) < 0.001f;
}

bool TNavoContainer::FitsInSlots(const TNavoContainerSlots& Slots) const {
  if (Slots.empty()) return false;
  T3DCoordinate lo, hi;
  // The length is measured over the whole union, gaps between slots included: two slots of 6.058
  // with 0.076 between them offer 12.192.
  SlotsUnion(Slots, lo, hi);
  return FitsInBox(lo, hi);
}

float TNavoContainer::SlotWeight(const TNavo2DContainerArrangementSlot* Slot, T3DCoordinate& COG) const {
  COG = T3DCoordinate{};
  T3DCoordinate min, max;
  Extents(min, max);
  // Every slot carries its share, wherever the container stands along the ship.
  double total = 0.0;
  // Negative means that Slot has not been met among the container's slots; 0 would be a real
  // result, a slot the container does not reach.
  double share = -1.0;
  float from = 0.0f, to = 0.0f;
  for (const TNavo2DContainerArrangementSlot* slot : FSlots) {
    T3DCoordinate lo, hi;
    slot->Extents(lo, hi);
    const float start = std::max(lo.X, min.X);
    // Keeps the overlap at 0, not below, for a slot that begins beyond the container's end.
    const float end = std::max(start, std::min(hi.X, max.X));
    total += end - start;
    if (slot == Slot) {
      share = end - start;
      from = start;
      to = end;
    }
  }
  if (total <= 1e-6 || share < 0.0) return 0.0f;
  COG.X = (from + to) / 2.0f;
  COG.Y = (min.Y + max.Y) / 2.0f;
  COG.Z = min.Z + (max.Z - min.Z) * FVCG;
  // Divided by the summed overlaps, not by the container's length, so gaps between slots lose no
  // weight. A length of 9.125 over slots 0 to 6 and 6 to 12 overlaps them by 6 and 3.125; of a
  // weight of 20 they carry about 13.15 and 6.85.
  return static_cast<float>(share / total * FWeight);
}

void TNavoContainer::Transfer(TNavoFieldTransfer& t, TNavoNotices* Notices) {
  t.Number(FWeight, fkWeight, kContainerWeightRule);
  t.Number(FVCG, fkRatio, kContainerVCGRule);
  if (t.Loading()) {
    PutWithinRule(kContainerWeightRule, FWeight, Notices);
    PutWithinRule(kContainerVCGRule, FVCG, Notices);
  }
  t.As<int32_t>(FSize, [&](int32_t Stored) {
    return static_cast<TNavoContainerSize>(CheckedOrdinal(
        Stored, kLastContainerSize, TNavo2DContainerArrangement::AllowableContainers().front(), Notices, 5503));
  });
  t.Field(FColor);
  // The trip names ports, the slots positions in the arrangement's assembled list.
  t.Custom([&](TNavoFileBuffer& Destination) { FTripData.SaveBinary(Destination); },
           [&](TNavoFileBuffer& Source) { FTripData.LoadBinary(Source, Notices); });
  // Formats before fv352 have no slots in the block, whether read or written; after such a read
  // the container stays unloaded, as Clear left it.
  if (t.Before(fv352)) return;
  t.Custom([&](TNavoFileBuffer& Destination) { SaveSlots(Destination); },
           [&](TNavoFileBuffer& Source) { LoadSlots(Source, Notices); });
}

void TNavoContainer::SaveSlots(TNavoFileBuffer& Destination) const {
  const TNavoContainerSlots all = FArrangement != nullptr ? FArrangement->AssembleSlots() : TNavoContainerSlots{};
  Destination.Add(static_cast<uint8_t>(FSlots.size() & 0xFF));
  for (size_t i = 0; i < FSlots.size() && i < 256; ++i) {
    const auto at = std::find(all.begin(), all.end(), FSlots[i]);
    // A slot missing from the assembled list is still written, as -1, so that the number of
    // entries matches the count before them.
    Destination.Add(at != all.end() ? static_cast<int32_t>(at - all.begin()) : int32_t{-1});
  }
}

void TNavoContainer::LoadSlots(TNavoFileBuffer& Source, TNavoNotices* Notices) {
  if (Source.Error()) return;
  uint8_t n = 0;
  Source.Load(n);
  // The stored positions only mean the same slots if the arrangement is already complete and
  // assembles them in the order it had when saving.
  const TNavoContainerSlots all = FArrangement != nullptr ? FArrangement->AssembleSlots() : TNavoContainerSlots{};
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    int32_t index = -1;
    Source.Load(index);
    // -1 was written on purpose and is passed over silently; another position outside the list
    // gets a warning.
    if (index == -1 || Source.Error()) continue;
    if (index >= 0 && index < static_cast<int32_t>(all.size())) {
      FSlots.push_back(all[static_cast<size_t>(index)]);
      continue;
    }
    if (Notices != nullptr)
      Notices->Add(GetUserString(1101),
                   TNavoNoticeKind::Warning);
  }
}

void TNavoContainer::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer transfer(Destination, trSave, Destination.Version());
  // Transfer is not const because loading writes the fields; when saving, its correcting step is
  // skipped.
  const_cast<TNavoContainer*>(this)->Transfer(transfer, nullptr);
}

void TNavoContainer::LoadBinary(TNavoFileBuffer& Source, TNavoNotices* Notices) {
  Clear();
  TNavoFieldTransfer transfer(Source, trLoad, Source.Version());
  Transfer(transfer, Notices);
}

// Unload reaches into the slots, so they must still exist at this point or have been dropped
// through ForgetSlot.
TNavoContainerList::~TNavoContainerList() { Clear(); }

TNavoContainer* TNavoContainerList::GetContainer(int32_t Index) const {
  return OwnedAt(FItems, Index);
}

int32_t TNavoContainerList::IndexOf(const TNavoContainer* Container) const {
  return OwnedIndexOf(FItems, Container);
}

TNavoContainer* TNavoContainerList::NewContainer() {
  // Each container is allocated on its own, so the returned pointer stays valid while the list
  // grows, until Delete or Clear.
  FItems.push_back(std::make_unique<TNavoContainer>(FOwner, FPorts, FArrangement));
  return FItems.back().get();
}

void TNavoContainerList::Delete(TNavoContainer* Container) {
  const int32_t at = IndexOf(Container);
  if (at < 0) return;
  // Must come before the erase, which frees the container: the slots would otherwise keep pointers
  // to it.
  Container->Unload();
  FItems.erase(FItems.begin() + at);
}

void TNavoContainerList::AddCopies(const TNavoContainerList& Source) {
  // Copying a list into itself would append to FItems while the loop walks it.
  if (&Source == this) return;
  for (const auto& source : Source.FItems) {
    TNavoContainer* copy = NewContainer();
    // The colour is not among the properties, so the copy keeps the random one it was made with.
    copy->AssignProperties(*source);
    copy->AssignSlots(*source);
  }
}

void TNavoContainerList::Clear() {
  for (const auto& container : FItems) container->Unload();
  FItems.clear();
}

void TNavoContainerList::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(Count());
  for (const auto& container : FItems) container->SaveBinary(Destination);
}

void TNavoContainerList::LoadBinary(TNavoFileBuffer& Source, TNavoNotices* Notices) {
  Clear();
  LoadContainers(Source, Notices, LoadCount(Source, kMinContainerBytes));
}

void TNavoContainerList::LoadContainers(TNavoFileBuffer& Source, TNavoNotices* Notices, int32_t Count) {
  // Tested before any container is made. The product is taken in 64 bits, since 100,000,000 blocks
  // of 28 bytes already exceed an int32.
  if (Count < 0 || static_cast<int64_t>(Count) * kMinContainerBytes > Source.BytesLeft())
    throw TNavoModelReadError(GetUserString(2640));
  // A read error ends the loop, but the containers made so far, including the one being read, stay
  // in the list.
  for (int32_t i = 0; i < Count && !Source.Error(); ++i) NewContainer()->LoadBinary(Source, Notices);
}

}  // namespace navo
