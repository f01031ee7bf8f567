// Where containers can stand in the ship: bays along it, in each bay rows across it in
// the hold and on deck, each row a stack of slots. One arrangement serves every load
// case; which containers stand where belongs to each case, and UpdateSlots puts a case's
// containers into the slots before they are weighed or drawn. Positions follow the trade's
// numbering: bays 01, 03, 05 … (a 40 ft box over two takes the even number between),
// rows from the centreline (odd to one side, even to the other, 00 in the middle), tiers
// 02, 04 … in the hold and 82, 84 … on deck.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loading/containers.h"
#include "tanks/sections/arrangement.h"

namespace navo {

class TNavoFieldTransfer;
class TNavoLoadCase;
class TNavoLoadCaseList;
class TNavoNotices;
class TNavoWeightGroup;
class TNavo2DContainerArrangementBay;
class TNavo2DContainerArrangementRow;

enum TNavoContainerIndexType : int32_t { ciBayRowTier = 0, ciBayTierRow = 1 };
enum TNavoContainerRowLocation : int32_t { crHold = 0, crDeck = 1 };

class TNavo2DContainerArrangementSlot {
 public:
  explicit TNavo2DContainerArrangementSlot(TNavo2DContainerArrangementRow* Owner) : FOwner(Owner) {}
  ~TNavo2DContainerArrangementSlot();
  TNavo2DContainerArrangementSlot(const TNavo2DContainerArrangementSlot&) = delete;
  TNavo2DContainerArrangementSlot& operator=(const TNavo2DContainerArrangementSlot&) = delete;

  TNavo2DContainerArrangementRow* Owner() const { return FOwner; }
  int32_t Count() const { return static_cast<int32_t>(FContainers.size()); }
  TNavoContainer* GetContainer(int32_t Index) const;
  void Clear() { FContainers.clear(); }
  // Position in its row, from the bottom.
  int32_t Position() const;
  int32_t TierIndex() const;
  // The tallest container standing in it; 2.4384 when empty.
  float Height() const;
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  float Weight() const;
  T3DCoordinate COG() const;
  // Whether Plane cuts or touches the slot's box.
  bool IntersectsPlane(const T3DPlane& Plane) const;

  std::vector<TNavoContainer*> FContainers;

 private:
  TNavo2DContainerArrangementRow* FOwner;
};

class TNavo2DContainerArrangementRow {
 public:
  TNavo2DContainerArrangementRow(TNavo2DContainerArrangementBay* Owner, TNavoContainerRowLocation Location)
      : FOwner(Owner), FLocation(Location) {}
  TNavo2DContainerArrangementRow(const TNavo2DContainerArrangementRow&) = delete;
  TNavo2DContainerArrangementRow& operator=(const TNavo2DContainerArrangementRow&) = delete;

  TNavo2DContainerArrangementBay* Owner() const { return FOwner; }
  TNavoContainerRowLocation Location() const { return FLocation; }
  void Clear();
  // Each refuses (TNavoRefusedValueError, the row unchanged) a number outside its rule
  // (container_arrangement_rules.h).
  void SetStartHeight(float Value);
  void SetWidth(float Value);
  int32_t Count() const { return static_cast<int32_t>(FContainers.size()); }
  // Surplus slots go from the top, missing ones are added there.
  void SetCount(int32_t Value);
  TNavo2DContainerArrangementSlot* GetSlot(int32_t Index) const;
  int32_t IndexOfSlot(const TNavo2DContainerArrangementSlot* Slot) const;
  // The hold or deck rows of its bay.
  const std::vector<std::unique_ptr<TNavo2DContainerArrangementRow>>& StorageList() const;
  int32_t Position() const;
  int32_t RowIndex() const;
  float CenterY() const;
  // Widens Min .. Max by every slot's box.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  float Weight() const;
  T3DCoordinate COG() const;
  // A slot holds a container while the slot below it is empty.
  bool ContainsFloatingContainer() const;

  float FStartHeight = 0.0f;
  float FWidth = 2.4384f;
  int32_t FFirstTier = 0;

  // The row's fields: the height it starts at is a place along z, its width the
  // containers' own size (only the unit switch converts it); then its slots.
  void Transfer(TNavoFieldTransfer& t);

 private:
  void LoadSlots(TNavoFileBuffer& Source);

  TNavo2DContainerArrangementBay* FOwner;
  TNavoContainerRowLocation FLocation;
  std::vector<std::unique_ptr<TNavo2DContainerArrangementSlot>> FContainers;
};

using TNavoContainerRows = std::vector<std::unique_ptr<TNavo2DContainerArrangementRow>>;

class TNavo2DContainerArrangementBay {
 public:
  explicit TNavo2DContainerArrangementBay(TNavo2DContainerArrangement* Owner);
  TNavo2DContainerArrangementBay(const TNavo2DContainerArrangementBay&) = delete;
  TNavo2DContainerArrangementBay& operator=(const TNavo2DContainerArrangementBay&) = delete;

  TNavo2DContainerArrangement* Owner() const { return FOwner; }
  // The values of a new bay; every row goes. The colour stays.
  void Clear();
  int32_t BayIndex() const;
  // "Bay 03".
  std::string Description() const;

  int32_t NumberOfRowsHold() const { return static_cast<int32_t>(FRowsHold.size()); }
  void SetNumberOfRowsHold(int32_t Value);
  int32_t NumberOfRowsDeck() const { return static_cast<int32_t>(FRowsDeck.size()); }
  void SetNumberOfRowsDeck(int32_t Value);
  TNavo2DContainerArrangementRow* GetRowHold(int32_t Index) const;
  TNavo2DContainerArrangementRow* GetRowDeck(int32_t Index) const;
  const TNavoContainerRows& RowsHold() const { return FRowsHold; }
  const TNavoContainerRows& RowsDeck() const { return FRowsDeck; }

  // Each setter refuses (TNavoRefusedValueError, the bay unchanged) a number outside its
  // rule (container_arrangement_rules.h), a negative height among them.
  void SetAftLocationHold(float Value);
  void SetAftLocationDeck(float Value);
  void SetLength(float Value);
  float TankTopHeight() const { return FTankTopHeight; }
  // The hold rows standing on the old height move with it.
  void SetTankTopHeight(float Value);
  float DeckHeight() const { return FDeckHeight; }
  void SetDeckHeight(float Value);

  float Weight() const;
  T3DCoordinate COG() const;
  bool ContainsFloatingContainer() const;
  // The box of all its slots; (0,0,0)-(1,1,1) when it has none.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  // The rows in the reverse order, each list about the centre line: every row stands
  // where its mirror image across the ship stood, with the containers in its slots.
  void TradeSides();

  float FAftLocationHold = 0.0f;
  float FAftLocationDeck = 0.0f;
  float FLength = 6.058f;
  TColor FColor = 0;

  // The bay's fields: where its slots begin along x and the heights its rows stand on
  // are places, its length the containers' own size; then its rows, each by its own
  // fields. Loading puts a number outside its rule within it and says so.
  void Transfer(TNavoFieldTransfer& t);

 private:
  void SetRowCount(TNavoContainerRows& Rows, int32_t Value, TNavoContainerRowLocation Location, float StartHeight);

  TNavo2DContainerArrangement* FOwner;
  TNavoContainerRows FRowsHold;
  TNavoContainerRows FRowsDeck;
  float FTankTopHeight = 0.0f;
  float FDeckHeight = 0.0f;
};

class TNavo2DContainerArrangement : public TNavo2DArrangement {
 public:
  // List: the load-case list that owns the arrangement (null: no load cases, no notices).
  explicit TNavo2DContainerArrangement(TNavoModelOwner* Owner = nullptr, TNavoLoadCaseList* List = nullptr);
  ~TNavo2DContainerArrangement() override;

  TNavoLoadCaseList* LoadCaseList() const { return FList; }
  void SetLoadCaseList(TNavoLoadCaseList* Value) { FList = Value; }
  void Clear() override;

  int32_t NumberOfBays() const { return static_cast<int32_t>(FBays.size()); }
  TNavo2DContainerArrangementBay* GetBay(int32_t Index) const;
  int32_t IndexOfBay(const TNavo2DContainerArrangementBay* Bay) const;
  TNavo2DContainerArrangementBay* AddBay(std::unique_ptr<TNavo2DContainerArrangementBay> Bay);
  // A new bay, appended.
  TNavo2DContainerArrangementBay* NewBay();
  void DeleteBay(TNavo2DContainerArrangementBay* Bay);

  // Every slot: bay by bay, hold rows then deck rows, each row from the bottom up. The
  // order numbers slots in container blocks.
  TNavoContainerSlots AssembleSlots() const;
  int32_t NumberOfSlots() const { return static_cast<int32_t>(AssembleSlots().size()); }
  static const std::vector<TNavoContainerSize>& AllowableContainers();

  TNavoContainerIndexType ContainerIndexType() const { return FContainerIndexType; }
  void SetContainerIndexType(TNavoContainerIndexType Value) { FContainerIndexType = Value; }
  // The units of the project whose load-case list holds it; metres without one.
  TNavoUnitType Units() const;
  // The spacing Which of kContainerSpacingRules (between containers, over the tank top,
  // over the deck, between rows); the setter refuses (TNavoRefusedValueError, nothing
  // changed) a number outside its rule.
  float Spacing(int32_t Which) const;
  void SetSpacing(int32_t Which, float Value);
  float VertContainerSpacing() const { return FVertContSpacing; }
  float VertTanktopSpacing() const { return FVertTanktopSpacing; }
  float VertDeckSpacing() const { return FVertDeckSpacing; }
  float TrvContainerSpacing() const { return FTrvContSpacing; }
  float FVertContSpacing = 0.013f;
  float FVertTanktopSpacing = 0.027f;
  float FVertDeckSpacing = 0.027f;
  float FTrvContSpacing = 0.186f;

  float Weight() const;
  T3DCoordinate COG() const;
  // Whether any bay holds a container above an empty slot; the caller warns.
  bool CheckForFloatingContainers() const;
  static std::string FloatingContainersMessage();

  // Fills every slot with the containers of LoadCase (none for null).
  void UpdateSlots(TNavoLoadCase* LoadCase);
  // The model's first container group, made when there is none.
  TNavoWeightGroup* GetDefaultWeightGroup();
  // Replaces the case's container items by one item per bay; whether the case changed.
  bool UpdateLoadCase(TNavoLoadCase* LoadCase);
  // Every case of the list that holds containers gets its bays' items again, as the
  // container window's OK gives them.
  void UpdateLoadCases();
  // Replaces the container contours of the case's wind silhouette (when it has one that
  // may be updated) by the side view of the case's containers on deck: one rectangle per
  // run of touching boxes in each strip between box ends along the ship. A locked case
  // leaves the silhouette as it is. Whether the silhouette changed
  // (container_silhouette.cpp).
  bool UpdateWindSilhouette(TNavoLoadCase* LoadCase);
  // The containers of LoadCase standing in the slots, as the last UpdateSlots put them
  // there, drawn in a 3D viewport; slots filled for another case draw nothing of it
  // (container_drawing.cpp).
  void Draw3D(TNavoViewportInterface& Viewport, const TNavoLoadCase* LoadCase) const;

  // ---- Views of the stowage plan (container_arrangement_views.cpp) ----
  std::unique_ptr<TNavo2DArrangementView> CreateView(TNavoViewType ViewType) override;
  // One profile at 0.2, a section through the middle of every bay and a plan at every
  // height between slot bottoms and tops that cuts a slot, in place of the views there
  // were of these kinds.
  void SetDefaultViews();
  // The highlighted slots (referred to, not owned).
  const TNavoContainerSlots& ActiveSlots() const { return FActiveSlots; }
  bool IsActiveSlot(const TNavo2DContainerArrangementSlot* Slot) const;
  // Whether the highlighted set changed: an empty list empties it, another set is taken.
  bool SetActiveSlots(const TNavoContainerSlots& Slots);
  // The empty slots under the screen point (X, Y) of a view that Container would occupy:
  // the slot there and, while the container is longer, the matching slot of the bay
  // before or after it. False, and Dest empty, when there are none.
  bool FindSlots(TNavoViewportInterface& Viewport, int32_t X, int32_t Y, TNavoContainerSlots& Dest,
                 const TNavoContainer& Container) const;
  // The first container of the first occupied slot under the screen point.
  bool FindContainer(TNavoViewportInterface& Viewport, int32_t X, int32_t Y, TNavoContainer*& Container) const;

  // Holds the containers of an old file until the load-case list hands them out.
  TNavoLoadCase* TmpLoadcase() const { return FTmpLoadcase.get(); }
  std::unique_ptr<TNavoLoadCase> TakeTmpLoadcase();
  // Every unlocked load case of the list gets a copy of each container an old file kept
  // in the arrangement, standing in the same slots; then they are freed.
  void DistributeLegacyContainers();

  void SaveBinary(TNavoFileBuffer& Destination) const override;
  void LoadBinary(TNavoFileBuffer& Source) override;
  // The block: the drawing's views and settings, the arrangement's own fields, then the
  // bays, each by its own fields. A failed read leaves no bay.
  void Transfer(TNavoFieldTransfer& T) override;
  // The spacings, the containers' own sizes (only the unit switch converts them).
  void TransferOwnFields(TNavoFieldTransfer& T);

  // ---- Editing (container_arrangement_edit.cpp) ----
  static constexpr int32_t kMaxRowsPerSide = 50;
  static constexpr int32_t kMaxTiers = 30;
  // The base's Edit reads the block back on Cancel, which makes every slot anew: each
  // container of every case is put back into the slots at its old bay, row and tier,
  // and each slot holds again what it held.
  bool Edit(const std::function<bool()>& RunEdit);
  // The containers of every load case standing in at least one of Slots, in case order.
  std::vector<TNavoContainer*> ContainersIn(const TNavoContainerSlots& Slots) const;
  // The slots of Rows from row FirstRow on, in each from tier FirstTier on.
  static TNavoContainerSlots SlotsFrom(const TNavoContainerRows& Rows, int32_t FirstRow, int32_t FirstTier);
  static TNavoContainerSlots SlotsOf(const TNavo2DContainerArrangementBay& Bay);
  // Slots moved or went: the views are laid out again, the model is changed and the
  // cases holding containers are no longer solved.
  void GeometryChanged();

  // A slot is going: no container keeps it.
  void SlotGone(TNavo2DContainerArrangementSlot* Slot);
  TNavoNotices* Notices() const;

 private:
  void TransferContent(TNavoFieldTransfer& T);
  std::array<float*, 4> Spacings();

  TNavoLoadCaseList* FList;
  std::vector<std::unique_ptr<TNavo2DContainerArrangementBay>> FBays;
  TNavoContainerIndexType FContainerIndexType = ciBayRowTier;
  std::unique_ptr<TNavoLoadCase> FTmpLoadcase;
  TNavoContainerSlots FActiveSlots;
  bool FDestroying = false;
};

}  // namespace navo
