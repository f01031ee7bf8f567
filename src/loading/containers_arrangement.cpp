/*
 * Keeps a grid of container positions and turns the containers of a load case into weights,
 * centres of gravity and boxes for it. An arrangement owns its bays, a bay its hold rows and deck
 * rows, and a row its slots from the bottom up. The containers themselves belong to load cases,
 * and a slot only points to them. UpdateSlots must therefore link the wanted case before weights
 * or extents are asked for; UpdateLoadCase does so and then writes one fixed item per bay. Loading
 * and saving share the Transfer methods, whose order of calls is the file layout.
 */
#include "loading/containers_arrangement.h"

#include <algorithm>
#include <cmath>

#include "foundation/field_transfer.h"
#include "foundation/model_space.h"
#include "foundation/owned_list.h"
#include "foundation/user_strings.h"
#include "geometry/color_rules.h"
#include "geometry/notices.h"
#include "loading/arrangement_guards.h"
#include "loading/container_arrangement_rules.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "model/model_reading.h"
#include "model/put_within_rule.h"
#include "model/weight_group.h"

namespace navo {

namespace {

// An empty slot stands for a container of 8 ft, and a new row is as wide as one.
constexpr float kEmptySlotHeight = 2.4384f;
// A new bay is as long as a 20 ft container.
constexpr float kNewBayLength = 6.058f;
// Row block: start height, width and slot count; bay block: five numbers, the colour and
// two row counts.
constexpr int32_t kMinRowBytes = 12;
// The bound has to fit the shortest block. Files before fv350 hold no deck aft location, so four
// numbers, the colour and two counts at four bytes each give 28.
constexpr int32_t kMinBayBytes = 28;
// Slots take no bytes of their own from fv352 on: a row taller than this is no row.
constexpr int32_t kMaxContainerTiers = 1000;

// Centres of the parts above 1e-6 weighted by their weights.
void AddContainerPart(TNavoWeightTotals& Totals, float Weight, const T3DCoordinate& At) {
  // A part at or below the limit is left out altogether, so the position it reports has no
  // influence on the centre.
  if (Weight > 1e-6f) Totals.Add(Weight, At);
}

// A size given in metres, in the units of Arrangement's project: a new bay, row or
// spacing is as large in an imperial model.
float ContainerSize(const TNavo2DContainerArrangement* Arrangement, float Metres) {
  return ConvertLength(fuMetric_M, Arrangement != nullptr ? Arrangement->Units() : fuMetric_M, Metres);
}

// A number read that breaks its rule is put within it, and the notices say so (a grid
// of an earlier version stored what it was typed, and read it back as 0 unsaid).
float ReadContainerValue(const TNavoValueRule& Rule, float Value, TNavoNotices* Notices) {
  // Value is a copy, so the caller has to store what is returned. Notices is null when the
  // arrangement has no list.
  PutWithinRule(Rule, Value, Notices);
  return Value;
}

// Stores a number of the arrangement that keeps Rule; the arrangement is drawn anew.
void SetContainerValue(TNavo2DContainerArrangement& Arrangement, const TNavoValueRule& Rule, float& Field,
                       float Value) {
  // The rule is checked before anything is stored. An equal value then returns early, so that
  // setting the same number again neither marks the file as changed nor asks for a new drawing.
  RefuseUnlessAccepted(Rule, Value);
  if (Value == Field) return;
  Field = Value;
  Arrangement.SetInitialized(false);
  Arrangement.MarkFileChanged();
}

}  // namespace

// ---------------------------------------------------------------- slot

TNavo2DContainerArrangementSlot::~TNavo2DContainerArrangementSlot() {
  // Containers keep pointers to their slots, so a slot that goes has to be taken out of them here.
  // This also runs for slots removed by a smaller count, a deleted row or a deleted bay.
  TNavo2DContainerArrangement* arrangement = FOwner->Owner()->Owner();
  if (arrangement != nullptr) arrangement->SlotGone(this);
}

TNavoContainer* TNavo2DContainerArrangementSlot::GetContainer(int32_t Index) const {
  return Index >= 0 && Index < Count() ? FContainers[static_cast<size_t>(Index)] : nullptr;
}

int32_t TNavo2DContainerArrangementSlot::Position() const { return FOwner->IndexOfSlot(this); }

// Tiers are numbered in steps of two, from 2 in the hold and from 82 on deck, and FFirstTier
// shifts the start. The third slot of a deck row has position 2, which gives 2 * 2 + 82 = 86; with
// FFirstTier at 1 it becomes 84.
int32_t TNavo2DContainerArrangementSlot::TierIndex() const {
  const int32_t base = FOwner->Location() == crHold ? 2 : 82;
  return 2 * (Position() - FOwner->FFirstTier) + base;
}

float TNavo2DContainerArrangementSlot::Height() const {
  if (FContainers.empty()) return ContainerSize(FOwner->Owner()->Owner(), kEmptySlotHeight);
  float result = 0.0f;
  // Several containers can share a slot, and the tallest sets the level on which the next tier
  // stands.
  for (const TNavoContainer* container : FContainers) {
    float l = 0.0f, b = 0.0f, h = 0.0f;
    container->Dimensions(l, b, h);
    result = std::max(result, h);
  }
  return result;
}

// Overwrites Min and Max, unlike the Extents of a row. The height is stacked up from the start
// height: with metric defaults, a hold row starting at 1.5 and two empty slots below, the bottom
// is 1.5 + 0.027 + 2 * (2.4384 + 0.013) = 6.4298 and the top 8.8682.
void TNavo2DContainerArrangementSlot::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  const TNavo2DContainerArrangementBay* bay = FOwner->Owner();
  const TNavo2DContainerArrangement* arrangement = bay->Owner();
  const bool hold = FOwner->Location() == crHold;
  Min.X = hold ? bay->FAftLocationHold : bay->FAftLocationDeck;
  Max.X = Min.X + bay->FLength;
  const float y = FOwner->CenterY();
  Min.Y = y - FOwner->FWidth / 2.0f;
  Max.Y = y + FOwner->FWidth / 2.0f;
  double bottom = FOwner->FStartHeight + (hold ? arrangement->FVertTanktopSpacing : arrangement->FVertDeckSpacing);
  const int32_t own = Position();
  // Each lower slot counts with its present height, so a taller container below raises all the
  // slots above it.
  for (int32_t i = 0; i < own; ++i) bottom += FOwner->GetSlot(i)->Height() + arrangement->FVertContSpacing;
  Min.Z = static_cast<float>(bottom);
  Max.Z = static_cast<float>(bottom + Height());
}

float TNavo2DContainerArrangementSlot::Weight() const {
  double total = 0.0;
  for (const TNavoContainer* container : FContainers) {
    T3DCoordinate cog;
    // A container can be linked to several slots, so it is asked for the part that belongs to this
    // slot and not for its whole weight.
    total += container->SlotWeight(this, cog);
  }
  return static_cast<float>(total);
}

T3DCoordinate TNavo2DContainerArrangementSlot::COG() const {
  TNavoWeightTotals totals;
  for (const TNavoContainer* container : FContainers) {
    T3DCoordinate cog;
    const float part = container->SlotWeight(this, cog);
    totals.Add(part, cog);
  }
  // Without noticeable weight there is no centre to divide out, and the origin is returned.
  return totals.Weight > 1e-6 ? totals.Centre() : T3DCoordinate{};
}

// ---------------------------------------------------------------- row

void TNavo2DContainerArrangementRow::Clear() {
  FStartHeight = 0.0f;
  FWidth = ContainerSize(FOwner->Owner(), kEmptySlotHeight);
  FFirstTier = 0;
  // Destroying the slots runs SlotGone for each of them, so the arrangement has to be alive and
  // reachable through FOwner at this point.
  FContainers.clear();
}

void TNavo2DContainerArrangementRow::SetStartHeight(float Value) {
  SetContainerValue(*FOwner->Owner(), kContainerRowStartHeightRule, FStartHeight, Value);
}

void TNavo2DContainerArrangementRow::SetWidth(float Value) {
  SetContainerValue(*FOwner->Owner(), kContainerRowWidthRule, FWidth, Value);
}

// Slots are added and removed at the top only, so the remaining ones keep their position, tier
// number and containers. A negative count is taken as 0.
void TNavo2DContainerArrangementRow::SetCount(int32_t Value) {
  Value = std::max(Value, 0);
  if (Value == Count()) return;
  while (Count() > Value) FContainers.pop_back();
  while (Count() < Value) FContainers.push_back(std::make_unique<TNavo2DContainerArrangementSlot>(this));
  FOwner->Owner()->MarkFileChanged();
}

TNavo2DContainerArrangementSlot* TNavo2DContainerArrangementRow::GetSlot(int32_t Index) const {
  return OwnedAt(FContainers, Index);
}

int32_t TNavo2DContainerArrangementRow::IndexOfSlot(const TNavo2DContainerArrangementSlot* Slot) const {
  return OwnedIndexOf(FContainers, Slot);
}

// Position, RowIndex and CenterY are all worked out from the place in this list; a row stores no
// number or offset of its own.
const TNavoContainerRows& TNavo2DContainerArrangementRow::StorageList() const {
  return FLocation == crHold ? FOwner->RowsHold() : FOwner->RowsDeck();
}

int32_t TNavo2DContainerArrangementRow::Position() const {
  return OwnedIndexOf(StorageList(), this);
}

// Numbers run outwards from the middle, odd towards the start of the list and even towards its
// end; only an odd count has a row 0. Five rows are numbered 3, 1, 0, 2, 4 and four rows 3, 1, 2,
// 4.
int32_t TNavo2DContainerArrangementRow::RowIndex() const {
  const int32_t n = static_cast<int32_t>(StorageList().size());
  const int32_t a = Position();
  const int32_t b = n / 2;
  if (n % 2 == 1) {
    if (a > b) return 2 * (a - b);
    if (a == b) return 0;
    return 2 * (b - a) - 1;
  }
  return a >= b ? 2 * (a - b) + 2 : 2 * (b - a) - 1;
}

float TNavo2DContainerArrangementRow::CenterY() const {
  const int32_t n = static_cast<int32_t>(StorageList().size());
  const int32_t a = Position();
  // The pitch is taken from this row's own width; the widths of its neighbours play no part.
  const double pitch = static_cast<double>(FWidth) + FOwner->Owner()->FTrvContSpacing;
  // The integer division is intended: for four rows (n - 1) / 2 is 1, and the further half step
  // gives -1.5, -0.5, 0.5, 1.5. Five rows give -2 to 2. With a pitch of 2.4384 + 0.186 = 2.6244,
  // the first of four rows lies at -3.9366.
  const double offset = n % 2 == 1 ? a - (n - 1) / 2 : a - (n - 1) / 2 - 0.5;
  return static_cast<float>(pitch * offset);
}

// Only widens the box it is given, so the caller has to set Min and Max to start values first. A
// row without slots leaves them as they are.
void TNavo2DContainerArrangementRow::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  for (const auto& slot : FContainers) {
    T3DCoordinate lo, hi;
    slot->Extents(lo, hi);
    WidenContainerBox(Min, Max, lo);
    WidenContainerBox(Min, Max, hi);
  }
}

float TNavo2DContainerArrangementRow::Weight() const {
  double total = 0.0;
  for (const auto& slot : FContainers) total += slot->Weight();
  return static_cast<float>(total);
}

T3DCoordinate TNavo2DContainerArrangementRow::COG() const {
  TNavoWeightTotals centre;
  for (const auto& slot : FContainers) AddContainerPart(centre, slot->Weight(), slot->COG());
  return centre.Centre();
}

bool TNavo2DContainerArrangementRow::ContainsFloatingContainer() const {
  // Starts at the second slot, because the lowest one has no slot below it. Occupied, empty,
  // occupied is found at i = 2.
  for (int32_t i = 1; i < Count(); ++i)
    if (GetSlot(i)->Count() > 0 && GetSlot(i - 1)->Count() == 0) return true;
  return false;
}

void TNavo2DContainerArrangementRow::Transfer(TNavoFieldTransfer& t) {
  t.Number(FStartHeight, fkPlaceZ, kContainerRowStartHeightRule);
  t.Number(FWidth, fkOwnLength, kContainerRowWidthRule);
  TNavo2DContainerArrangement* arrangement = FOwner->Owner();
  // The numbers are put within their rules only on loading; the setters have already refused
  // values that break them.
  if (t.Loading()) {
    FStartHeight = ReadContainerValue(kContainerRowStartHeightRule, FStartHeight, arrangement->Notices());
    FWidth = ReadContainerValue(kContainerRowWidthRule, FWidth, arrangement->Notices());
  }
  // The slots hold no number: their count, and in older files what stands in each.
  t.Custom(
      [&](TNavoFileBuffer& Destination) {
        Destination.Add(Count());
        // Older files keep the occupation in the slots, by position among the containers
        // the arrangement's block holds; it holds none when written, so every slot lists
        // none.
        if (Destination.Version() < fv352)
          for (int32_t i = 0; i < Count(); ++i) Destination.Add(int32_t{0});
      },
      [&](TNavoFileBuffer& Source) { LoadSlots(Source); });
}

void TNavo2DContainerArrangementRow::LoadSlots(TNavoFileBuffer& Source) {
  TNavo2DContainerArrangement* arrangement = FOwner->Owner();
  const bool legacy = Source.Version() < fv352;
  int32_t n = 0;
  if (legacy) {
    // Each slot of these files has at least its own four-byte count, so the slot count can be held
    // against the data that is left.
    n = LoadCount(Source, 4);
  } else {
    Source.Load(n);
    // After a failed read the count means nothing, so it becomes 0 and the buffer's error speaks
    // for itself instead of the exception below.
    if (Source.Error()) n = 0;
    if (n < 0 || n > kMaxContainerTiers) throw TNavoModelReadError(GetUserString(2640));
  }
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    FContainers.push_back(std::make_unique<TNavo2DContainerArrangementSlot>(this));
    if (!legacy) continue;
    TNavo2DContainerArrangementSlot* slot = FContainers.back().get();
    const int32_t m = LoadCount(Source, 4);
    for (int32_t k = 0; k < m && !Source.Error(); ++k) {
      int32_t index = -1;
      Source.Load(index);
      TNavoLoadCase* old = arrangement->TmpLoadcase();
      // The index counts in the waiting load case, which TransferContent therefore has to fill
      // before it reads the bays. Without that case no container is found.
      TNavoContainer* container = old != nullptr ? old->Containers().GetContainer(index) : nullptr;
      if (container == nullptr) {
        // A link to an unknown container is dropped with a warning and the rest of the row is
        // still read. After a read error the index is no real one, so no warning is given.
        if (arrangement->Notices() != nullptr && !Source.Error())
          arrangement->Notices()->Add(GetUserString(1102),
                                      TNavoNoticeKind::Warning);
        continue;
      }
      // Linked both ways, keeping the container's other slots.
      std::vector<TNavo2DContainerArrangementSlot*> slots = container->Slots();
      slots.push_back(slot);
      container->Load(slots);
    }
  }
}

// ---------------------------------------------------------------- bay

TNavo2DContainerArrangementBay::TNavo2DContainerArrangementBay(TNavo2DContainerArrangement* Owner)
    : FColor(RandomColor()), FOwner(Owner) {
  // Clear converts the standard length through FOwner, so FOwner has to be set before this call.
  // The colour is drawn once here and Clear leaves it alone.
  Clear();
}

void TNavo2DContainerArrangementBay::Clear() {
  FAftLocationHold = FAftLocationDeck = 0.0f;
  FLength = ContainerSize(FOwner, kNewBayLength);
  FTankTopHeight = FDeckHeight = 0.0f;
  FRowsHold.clear();
  FRowsDeck.clear();
}

// Bays have odd numbers by their place in the list: the third bay has index 2 and gets number 5.
// Deleting a bay thus renumbers those after it.
int32_t TNavo2DContainerArrangementBay::BayIndex() const { return 2 * FOwner->IndexOfBay(this) + 1; }

std::string TNavo2DContainerArrangementBay::Description() const {
  return GetUserString(693) + " " + ContainerNumberText(BayIndex());
}

TNavo2DContainerArrangementRow* TNavo2DContainerArrangementBay::GetRowHold(int32_t Index) const {
  return OwnedAt(FRowsHold, Index);
}

TNavo2DContainerArrangementRow* TNavo2DContainerArrangementBay::GetRowDeck(int32_t Index) const {
  return OwnedAt(FRowsDeck, Index);
}

void TNavo2DContainerArrangementBay::SetRowCount(TNavoContainerRows& Rows, int32_t Value,
                                                 TNavoContainerRowLocation Location, float StartHeight) {
  Value = std::max(Value, 0);
  while (static_cast<int32_t>(Rows.size()) > Value) Rows.pop_back();
  while (static_cast<int32_t>(Rows.size()) < Value) {
    Rows.push_back(std::make_unique<TNavo2DContainerArrangementRow>(this, Location));
    // Clear sets the start height to 0, so the height of the tank top or deck has to be stored
    // after it.
    Rows.back()->Clear();
    Rows.back()->FStartHeight = StartHeight;
  }
}

void TNavo2DContainerArrangementBay::SetNumberOfRowsHold(int32_t Value) {
  SetRowCount(FRowsHold, Value, crHold, FTankTopHeight);
}

void TNavo2DContainerArrangementBay::SetNumberOfRowsDeck(int32_t Value) {
  SetRowCount(FRowsDeck, Value, crDeck, FDeckHeight);
}

namespace {

// Rows standing on the old height move to the new one.
bool MoveContainerRows(TNavoContainerRows& Rows, float& Stored, float Value) {
  // The negated comparison also takes a NaN as no change, so it would never reach the rows.
  if (!(std::fabs(Value - Stored) > 1e-5f)) return false;
  // Only rows that stood on the old height follow it. When the height goes from 1.5 to 1.8, a row
  // at 1.5 moves to 1.8 while a row set to 2.0 stays. The comparison needs the old Stored, which
  // is why that is overwritten last.
  for (const auto& row : Rows)
    if (std::fabs(row->FStartHeight - Stored) < 1e-4f) row->FStartHeight = Value;
  Stored = Value;
  return true;
}

}  // namespace

void TNavo2DContainerArrangementBay::SetTankTopHeight(float Value) {
  RefuseUnlessAccepted(kBayTankTopHeightRule, Value);
  // The rows have to follow the height, so this does not go through SetContainerValue but takes
  // the same steps: refuse, skip when unchanged, store, then mark.
  if (!MoveContainerRows(FRowsHold, FTankTopHeight, Value)) return;
  FOwner->SetInitialized(false);
  FOwner->MarkFileChanged();
}

void TNavo2DContainerArrangementBay::SetDeckHeight(float Value) {
  RefuseUnlessAccepted(kBayDeckHeightRule, Value);
  if (!MoveContainerRows(FRowsDeck, FDeckHeight, Value)) return;
  FOwner->SetInitialized(false);
  FOwner->MarkFileChanged();
}

void TNavo2DContainerArrangementBay::SetAftLocationHold(float Value) {
  SetContainerValue(*FOwner, kBayAftLocationHoldRule, FAftLocationHold, Value);
}

void TNavo2DContainerArrangementBay::SetAftLocationDeck(float Value) {
  SetContainerValue(*FOwner, kBayAftLocationDeckRule, FAftLocationDeck, Value);
}

void TNavo2DContainerArrangementBay::SetLength(float Value) { SetContainerValue(*FOwner, kBayLengthRule, FLength, Value); }

float TNavo2DContainerArrangementBay::Weight() const {
  double total = 0.0;
  for (const auto& row : FRowsHold) total += row->Weight();
  for (const auto& row : FRowsDeck) total += row->Weight();
  return static_cast<float>(total);
}

T3DCoordinate TNavo2DContainerArrangementBay::COG() const {
  TNavoWeightTotals centre;
  for (const auto& row : FRowsHold) AddContainerPart(centre, row->Weight(), row->COG());
  for (const auto& row : FRowsDeck) AddContainerPart(centre, row->Weight(), row->COG());
  // A bay without weight reports the middle of its box, so an empty bay still has a sensible
  // place.
  if (centre.Weight > 0.0) return centre.Centre();
  T3DCoordinate min, max;
  Extents(min, max);
  return {(min.X + max.X) / 2.0f, (min.Y + max.Y) / 2.0f, (min.Z + max.Z) / 2.0f};
}

bool TNavo2DContainerArrangementBay::ContainsFloatingContainer() const {
  const auto floating = [](const auto& Row) { return Row->ContainsFloatingContainer(); };
  return std::any_of(FRowsHold.begin(), FRowsHold.end(), floating) ||
         std::any_of(FRowsDeck.begin(), FRowsDeck.end(), floating);
}

void TNavo2DContainerArrangementBay::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  // The box starts inside out, so the first corner that comes in replaces both ends.
  Min = {1e6f, 1e6f, 1e6f};
  Max = {-1e6f, -1e6f, -1e6f};
  for (const auto& row : FRowsHold) row->Extents(Min, Max);
  for (const auto& row : FRowsDeck) row->Extents(Min, Max);
  // Still inside out means that no row had a slot. A unit box at the origin then stands in, and
  // COG gives 0.5 in each direction for such a bay.
  if (Min.X > Max.X) {
    Min = {};
    Max = {1.0f, 1.0f, 1.0f};
  }
}

namespace {

// A list of parts (rows, bays), each by its own fields: Int32 n, then the n parts.
// Loading appends a part made by Make for each one the data can hold (MinBytes each).
template <class TRecord, class TMake>
void TransferParts(TNavoFieldTransfer& t, std::vector<std::unique_ptr<TRecord>>& Records, int32_t MinBytes,
                   const TMake& Make) {
  int32_t n = static_cast<int32_t>(Records.size());
  // On loading, LoadCount takes the place of the plain field, so the count is held against the
  // data left before parts are made for it.
  if (t.Loading())
    n = LoadCount(t.Buffer(), MinBytes);
  else
    t.Field(n);
  for (int32_t i = 0; i < n && !t.Buffer().Error(); ++i) {
    // The list has to be empty before loading: the new part is appended but then addressed by i,
    // which is the same one only when counting began at 0.
    if (t.Loading()) Records.push_back(Make());
    Records[static_cast<size_t>(i)]->Transfer(t);
  }
}

}  // namespace

// Side and number follow from the position in the list, so reversing it mirrors the bay. Of five
// rows, the first goes from offset -2 to 2 and from number 3 to 4. The row objects only change
// places, so their slots keep their containers.
void TNavo2DContainerArrangementBay::TradeSides() {
  std::reverse(FRowsHold.begin(), FRowsHold.end());
  std::reverse(FRowsDeck.begin(), FRowsDeck.end());
}

void TNavo2DContainerArrangementBay::Transfer(TNavoFieldTransfer& t) {
  t.Number(FAftLocationHold, fkPlaceX, kBayAftLocationHoldRule);
  // Older files place the deck slots where the hold slots begin.
  if (t.Loading()) FAftLocationDeck = FAftLocationHold;
  // Saving to a version before fv350 leaves the deck location out, and reading that file back
  // gives the deck the location of the hold.
  t.Since(fv350, [&] { t.Number(FAftLocationDeck, fkPlaceX, kBayAftLocationDeckRule); });
  t.Number(FTankTopHeight, fkPlaceZ, kBayTankTopHeightRule);
  t.Number(FDeckHeight, fkPlaceZ, kBayDeckHeightRule);
  t.Field(FColor);
  t.Number(FLength, fkOwnLength, kBayLengthRule);
  if (t.Loading()) {
    TNavoNotices* notices = FOwner->Notices();
    FAftLocationHold = ReadContainerValue(kBayAftLocationHoldRule, FAftLocationHold, notices);
    FAftLocationDeck = ReadContainerValue(kBayAftLocationDeckRule, FAftLocationDeck, notices);
    FTankTopHeight = ReadContainerValue(kBayTankTopHeightRule, FTankTopHeight, notices);
    FDeckHeight = ReadContainerValue(kBayDeckHeightRule, FDeckHeight, notices);
    FLength = ReadContainerValue(kBayLengthRule, FLength, notices);
  }
  // Hold before deck is the order in the file, and the two lists have nothing else to tell them
  // apart.
  const std::pair<TNavoContainerRows*, TNavoContainerRowLocation> lists[] = {{&FRowsHold, crHold},
                                                                            {&FRowsDeck, crDeck}};
  for (const auto& [rows, location] : lists)
    TransferParts(t, *rows, kMinRowBytes,
                  [&, location] { return std::make_unique<TNavo2DContainerArrangementRow>(this, location); });
}

// ---------------------------------------------------------------- arrangement

TNavo2DContainerArrangement::TNavo2DContainerArrangement(TNavoModelOwner* Owner, TNavoLoadCaseList* List)
    : TNavo2DArrangement(Owner), FList(List) {
  // The defaults depend on the project units, which Clear asks of FList, so FList is set before
  // this call.
  TNavo2DContainerArrangement::Clear();
}

TNavo2DContainerArrangement::~TNavo2DContainerArrangement() {
  // The load cases may already be gone: the slots tell only the containers they hold.
  FDestroying = true;
  FTmpLoadcase.reset();
  // The bays are emptied here rather than with the other members, because each slot still calls
  // SlotGone, which uses FActiveSlots and FDestroying.
  FBays.clear();
}

void TNavo2DContainerArrangement::Clear() {
  TNavo2DArrangement::Clear();
  FShowLegend = false;
  FTmpLoadcase.reset();
  FContainerIndexType = ciBayRowTier;
  FActiveSlots.clear();
  // FDestroying is not set here, so each slot that goes is also taken out of the containers of all
  // load cases in the list.
  FBays.clear();
  FVertContSpacing = ContainerSize(this, 0.013f);
  FVertTanktopSpacing = ContainerSize(this, 0.027f);
  FVertDeckSpacing = ContainerSize(this, 0.027f);
  FTrvContSpacing = ContainerSize(this, 0.186f);
}

TNavoUnitType TNavo2DContainerArrangement::Units() const {
  return FList != nullptr ? FList->Host().HydrostaticSettings().ProjectUnits : fuMetric_M;
}

// The order is shared with Spacing, with kContainerSpacingRules and with the file, where
// TransferOwnFields writes the four by index. Changing it in one place would swap their meanings.
std::array<float*, 4> TNavo2DContainerArrangement::Spacings() {
  return {&FVertContSpacing, &FVertTanktopSpacing, &FVertDeckSpacing, &FTrvContSpacing};
}

float TNavo2DContainerArrangement::Spacing(int32_t Which) const {
  const float* spacings[4] = {&FVertContSpacing, &FVertTanktopSpacing, &FVertDeckSpacing, &FTrvContSpacing};
  return Which >= 0 && Which < 4 ? *spacings[Which] : 0.0f;
}

void TNavo2DContainerArrangement::SetSpacing(int32_t Which, float Value) {
  // The index is used for both the rules and the fields, so one out of range has to stop here;
  // Spacing answers it with 0.
  if (Which < 0 || Which >= 4) return;
  SetContainerValue(*this, kContainerSpacingRules[Which], *Spacings()[Which], Value);
}

TNavo2DContainerArrangementBay* TNavo2DContainerArrangement::GetBay(int32_t Index) const {
  return OwnedAt(FBays, Index);
}

int32_t TNavo2DContainerArrangement::IndexOfBay(const TNavo2DContainerArrangementBay* Bay) const {
  return OwnedIndexOf(FBays, Bay);
}

// Takes over the bay, which has to be made with this arrangement as its owner. The returned
// pointer stays good while the list grows, until the bay is deleted.
TNavo2DContainerArrangementBay* TNavo2DContainerArrangement::AddBay(std::unique_ptr<TNavo2DContainerArrangementBay> Bay) {
  FBays.push_back(std::move(Bay));
  SetInitialized(false);
  return FBays.back().get();
}

TNavo2DContainerArrangementBay* TNavo2DContainerArrangement::NewBay() {
  return AddBay(std::make_unique<TNavo2DContainerArrangementBay>(this));
}

void TNavo2DContainerArrangement::DeleteBay(TNavo2DContainerArrangementBay* Bay) {
  const int32_t at = IndexOfBay(Bay);
  if (at < 0) return;
  FBays.erase(FBays.begin() + at);
  SetInitialized(false);
}

// The order is bay by bay, hold before deck, row by row and from the lowest slot up. The pointers
// are borrowed and end with their slots.
TNavoContainerSlots TNavo2DContainerArrangement::AssembleSlots() const {
  TNavoContainerSlots result;
  for (const auto& bay : FBays)
    for (const TNavoContainerRows* rows : {&bay->RowsHold(), &bay->RowsDeck()})
      for (const auto& row : *rows)
        for (int32_t i = 0; i < row->Count(); ++i) result.push_back(row->GetSlot(i));
  return result;
}

const std::vector<TNavoContainerSize>& TNavo2DContainerArrangement::AllowableContainers() {
  static const std::vector<TNavoContainerSize> sizes = {cs20x8x8,     cs20x8x86,    cs20x8x96,    cs20x2462x96,
                                                        cs20x2500x86, cs20x2500x96, cs40x8x8,     cs40x8x86,
                                                        cs40x8x96,    cs40x2462x96, cs40x2500x86, cs40x2500x96};
  return sizes;
}

float TNavo2DContainerArrangement::Weight() const {
  double total = 0.0;
  for (const auto& bay : FBays) total += bay->Weight();
  return static_cast<float>(total);
}

T3DCoordinate TNavo2DContainerArrangement::COG() const {
  TNavoWeightTotals centre;
  // An empty bay reports the middle of its box, and the weight limit in AddContainerPart keeps
  // that point out of the total.
  for (const auto& bay : FBays) AddContainerPart(centre, bay->Weight(), bay->COG());
  return centre.Centre();
}

bool TNavo2DContainerArrangement::CheckForFloatingContainers() const {
  return std::any_of(FBays.begin(), FBays.end(), [](const auto& Bay) { return Bay->ContainsFloatingContainer(); });
}

std::string TNavo2DContainerArrangement::FloatingContainersMessage() {
  return GetUserString(992) + "\n" + GetUserString(993);
}

// Links the grid to one load case at a time; weights, centres and slot heights then speak for that
// case. The containers know their slots, and this builds the way back. Everything is emptied
// first, or containers of the case before would still count. A null case leaves an empty grid.
void TNavo2DContainerArrangement::UpdateSlots(TNavoLoadCase* LoadCase) {
  const TNavoContainerSlots slots = AssembleSlots();
  for (TNavo2DContainerArrangementSlot* slot : slots) slot->Clear();
  if (LoadCase == nullptr) return;
  TNavoContainerList& containers = LoadCase->Containers();
  for (int32_t i = 0; i < containers.Count(); ++i) {
    TNavoContainer* container = containers.GetContainer(i);
    for (TNavo2DContainerArrangementSlot* slot : container->Slots()) slot->FContainers.push_back(container);
  }
}

TNavoWeightGroup* TNavo2DContainerArrangement::GetDefaultWeightGroup() {
  return FList != nullptr ? CargoTypeGroup(FList->Host(), wtContainers, 702) : nullptr;
}

bool TNavo2DContainerArrangement::UpdateLoadCase(TNavoLoadCase* LoadCase) {
  // A locked case is left before the solve event is touched, so it is neither changed nor solved.
  if (LoadCase == nullptr || LoadCase->Locked()) return false;
  TNavoLoadCaseList* list = LoadCase->Owner();
  // The solve event waits until every bay is in; it runs once at the end, also after a
  // failure.
  auto solve = std::move(list->OnSolveLoadcase);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  list->OnSolveLoadcase = nullptr;
  struct TRestore {
    TNavoLoadCaseList* List;
    std::function<void(TNavoLoadCase*, bool)>& Solve;
    TNavoLoadCase* Case;
    // Runs on each way out below, including the early return without a group. The event is handed
    // back first and called after, so the list is whole again when the solve begins.
    ~TRestore() {
      List->OnSolveLoadcase = std::move(Solve);
      if (List->OnSolveLoadcase) List->OnSolveLoadcase(Case, true);
    }
  } restore{list, solve, LoadCase};

  bool changed = false;
  // Items are written only for a case of the arrangement's own list, since the weight group comes
  // from the host of that list.
  TNavoWeightGroup* group = FList == list ? GetDefaultWeightGroup() : nullptr;
  if (group == nullptr) return false;
  LoadCase->SetSolved(false);
  // Goes backwards because deleting an item moves up those behind it. Any fixed item in the
  // container group is removed, however it was made, as the bays below replace them all.
  for (int32_t i = LoadCase->Count() - 1; i >= 0; --i) {
    TNavoLoadCaseItem* item = LoadCase->GetItem(i);
    if (item->LoadItemType() != ltFixed || item->WeightGroup() != group) continue;
    LoadCase->Delete(item);
    changed = true;
  }
  // The bays take their weights from the slots, so the links to this case have to be in place
  // before the loop.
  UpdateSlots(LoadCase);
  for (const auto& bay : FBays) {
    T3DCoordinate min, max;
    bay->Extents(min, max);
    // A bay without containers gets an item too, with weight 0. Its X range spans all its slots,
    // empty ones included.
    TNavoLoadCaseItem* item = LoadCase->NewItem(ltFixed);
    item->SetWeightGroup(group);
    item->SetDescription(bay->Description());
    item->SetWeight(bay->Weight());
    item->SetData(bay->COG(), min.X, max.X);
    changed = true;
  }
  UpdateWindSilhouette(LoadCase);
  return changed;
}

void TNavo2DContainerArrangement::UpdateLoadCases() {
  if (FList == nullptr) return;
  for (int32_t c = 0; c < FList->NumberOfLoadCases(); ++c)
    if (FList->GetLoadCase(c)->Containers().Count() > 0) UpdateLoadCase(FList->GetLoadCase(c));
}

std::unique_ptr<TNavoLoadCase> TNavo2DContainerArrangement::TakeTmpLoadcase() { return std::move(FTmpLoadcase); }

void TNavo2DContainerArrangement::DistributeLegacyContainers() {
  // Taking the case out first means that it is freed on every return, and that a second call finds
  // nothing and adds no second set of copies.
  const std::unique_ptr<TNavoLoadCase> old = TakeTmpLoadcase();
  if (old == nullptr || FList == nullptr) return;
  for (int32_t i = 0; i < FList->NumberOfLoadCases(); ++i) {
    TNavoLoadCase* lc = FList->GetLoadCase(i);
    // Locked cases get no copies, and the waiting case is not kept for them.
    if (!lc->Locked()) lc->Containers().AddCopies(old->Containers());
  }
}

TNavoNotices* TNavo2DContainerArrangement::Notices() const { return FList != nullptr ? &FList->Notices() : nullptr; }

void TNavo2DContainerArrangement::SlotGone(TNavo2DContainerArrangementSlot* Slot) {
  // These are only the containers of the case the slots were last linked to. Other cases can point
  // to the same slot, which is why the loops below go through all of them.
  for (TNavoContainer* container : Slot->FContainers) container->ForgetSlot(Slot);
  std::erase(FActiveSlots, Slot);
  if (FDestroying || FList == nullptr) return;
  for (int32_t i = 0; i < FList->NumberOfLoadCases(); ++i) {
    TNavoContainerList& containers = FList->GetLoadCase(i)->Containers();
    for (int32_t k = 0; k < containers.Count(); ++k) containers.GetContainer(k)->ForgetSlot(Slot);
  }
  // A waiting case is made only when there is a list, so the return above does not pass over one.
  if (FTmpLoadcase != nullptr)
    for (int32_t k = 0; k < FTmpLoadcase->Containers().Count(); ++k)
      FTmpLoadcase->Containers().GetContainer(k)->ForgetSlot(Slot);
}

void TNavo2DContainerArrangement::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer transfer(Destination, trSave, Destination.Version());
  // One Transfer serves both directions and so cannot be const. The cast holds only as long as the
  // saving side leaves the members unchanged.
  const_cast<TNavo2DContainerArrangement*>(this)->Transfer(transfer);
}

void TNavo2DContainerArrangement::LoadBinary(TNavoFileBuffer& Source) {
  TNavoFieldTransfer transfer(Source, trLoad, Source.Version());
  Transfer(transfer);
}

void TNavo2DContainerArrangement::Transfer(TNavoFieldTransfer& T) {
  if (!T.Loading()) {
    TransferContent(T);
    return;
  }
  try {
    TransferContent(T);
  } catch (...) {
    // A failed load leaves no half-read bays and no waiting case behind; the caller still gets the
    // exception.
    FBays.clear();
    FTmpLoadcase.reset();
    throw;
  }
  FShowLegend = false;
}

void TNavo2DContainerArrangement::TransferOwnFields(TNavoFieldTransfer& T) {
  for (size_t i = 0; i < 4; ++i) {
    float& spacing = *Spacings()[i];
    T.Number(spacing, fkOwnLength, kContainerSpacingRules[i]);
    if (T.Loading()) spacing = ReadContainerValue(kContainerSpacingRules[i], spacing, Notices());
  }
}

void TNavo2DContainerArrangement::TransferContent(TNavoFieldTransfer& T) {
  T.Custom([&](TNavoFileBuffer& Destination) { TNavo2DArrangement::SaveBinary(Destination); },
           [&](TNavoFileBuffer& Source) {
             TNavo2DArrangement::LoadBinary(Source);
             // TransferParts needs an empty list to load into, and bays or waiting containers from
             // before must not mix with those of the file.
             FBays.clear();
             FTmpLoadcase.reset();
           });
  // Where the file holds none, the spacings keep what Clear gave.
  T.Since(fv350, [&] { TransferOwnFields(T); });
  // Containers live in the load cases now: older versions get none here, and those
  // they held wait in a case of their own until the list hands them out.
  if (T.Before(fv352))
    T.Custom([](TNavoFileBuffer& Destination) { Destination.Add(int32_t{0}); },
             [&](TNavoFileBuffer& Source) {
               int32_t n = 0;
               Source.Load(n);
               if (n == 0) return;
               // The waiting load case is built on the list, so containers in the file cannot be
               // taken in without one.
               if (FList == nullptr) throw TNavoModelReadError(GetUserString(5512));
               FTmpLoadcase = std::make_unique<TNavoLoadCase>(FList);
               // The count has already been read from the block, so it is passed on.
               FTmpLoadcase->Containers().LoadContainers(Source, Notices(), n);
             });
  // The bays come last because the slots of files before fv352 name containers by their index in
  // the case just loaded.
  TransferParts(T, FBays, kMinBayBytes, [&] { return std::make_unique<TNavo2DContainerArrangementBay>(this); });
}

}  // namespace navo
