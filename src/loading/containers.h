// Freight containers of a loading condition: the fixed table of sizes, one container
// (weight, height of its centre as a fraction of its height, trip, and the one to three
// slots of the ship's container arrangement it stands in) and the list each load case
// owns. A container derives its position, box and the share of its weight each slot
// carries from its slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "foundation/value_rules.h"
#include "geometry/units.h"
#include "loading/ports.h"
#include "platform/value_types.h"

namespace navo {

class TNavoFieldTransfer;
class TNavoLoadCase;
class TNavoNotices;
class TNavoViewportInterface;
class TNavo2DContainerArrangement;
class TNavo2DContainerArrangementSlot;

enum TNavoContainerSize : int32_t {
  cs10x8x8, cs20x8x8, cs20x8x86, cs20x8x96, cs20x2462x96, cs20x2500x86, cs20x2500x96, cs24x8x8, cs24x8x86,
  cs245x86x86, cs245x86x96, cs30x8x8, cs30x8x86, cs30x8x96, cs35x2430x2590, cs40x8x8, cs40x8x86, cs40x8x96,
  cs40x2462x96, cs40x2500x86, cs40x2500x96, cs43x8x86, cs45x8x86, cs45x8x96, cs45x2500x96, cs48x86x96_5,
  cs49x86x86, cs49x86x96, cs53x86x96_5
};
inline constexpr int32_t kLastContainerSize = cs53x86x96_5;

// Length, width and height in metres, whatever the project's units; 0, 0, 0 for a value
// outside the table.
void ContainerDimensions(TNavoContainerSize Size, float& L, float& B, float& H);
// The same in Units: a container is as large in an imperial model, given in feet.
void ContainerDimensions(TNavoContainerSize Size, TNavoUnitType Units, float& L, float& B, float& H);

// A bay, row or tier number as positions show it: at least two digits.
std::string ContainerNumberText(int32_t Value);
// Min .. Max grown to hold P.
void WidenContainerBox(T3DCoordinate& Min, T3DCoordinate& Max, const T3DCoordinate& P);

// What writing a position text did.
enum class TNavoContainerPlacement {
  Placed,
  // Not six digits, or no free slot at that position (user string 711).
  InvalidPosition,
  // The slots there are too short for the container (user string 712).
  NotEnoughSpace
};
// The message a user is shown for a placement that failed; empty for Placed.
std::string ContainerPlacementMessage(TNavoContainerPlacement Result);

using TNavoContainerSlots = std::vector<TNavo2DContainerArrangementSlot*>;

// A container weighs nothing or more, and its centre of gravity lies within its height
// (0 its floor, 1 its top). The setters put a number outside right, as a container always
// did; the reader does the same and says so, naming what the file held.
inline constexpr TNavoValueRule kContainerWeightRule = WithinRule(7640 /* container weight */, 0.0, kLargestStoredLoad);
inline constexpr TNavoValueRule kContainerVCGRule = FractionRule(7641 /* container's centre of gravity */);

class TNavoContainer {
 public:
  // Ports is the ship's port list the trip refers into; Arrangement the ship's
  // arrangement of slots (either may be null: no ports, no slots).
  TNavoContainer(TNavoLoadCase* Owner, TNavoPortList* Ports, TNavo2DContainerArrangement* Arrangement);
  virtual ~TNavoContainer() = default;
  TNavoContainer(const TNavoContainer&) = delete;
  TNavoContainer& operator=(const TNavoContainer&) = delete;

  TNavoLoadCase* Owner() const { return FOwner; }
  TNavo2DContainerArrangement* Arrangement() const { return FArrangement; }
  // Unloaded, weight 0, VCG 0.45, the first allowable size, a random colour, no ports.
  // The slots' own lists are left alone.
  void Clear();
  // Weight, VCG, size and ports; not the colour, not the slots.
  void AssignProperties(const TNavoContainer& Container);

  float Weight() const { return FWeight; }
  void SetWeight(float Value);
  float VCG() const { return FVCG; }
  void SetVCG(float Value);
  TNavoContainerSize Size() const { return FSize; }
  void SetSize(TNavoContainerSize Value);
  TNavoTripData& TripData() { return FTripData; }
  const TNavoTripData& TripData() const { return FTripData; }
  TColor OwnColor() const { return FColor; }
  void SetOwnColor(TColor Value) { FColor = Value; }
  // The colour of the discharge port, else the shift port, else the loading port, else
  // its own.
  TColor Color() const;
  // In the units of the project its load case belongs to.
  void Dimensions(float& L, float& B, float& H) const;

  // ---- Slots ----
  bool Loaded() const { return !FSlots.empty(); }
  int32_t SlotCount() const { return static_cast<int32_t>(FSlots.size()); }
  TNavo2DContainerArrangementSlot* GetSlot(int32_t Index) const;
  const TNavoContainerSlots& Slots() const { return FSlots; }
  // Unloads, then takes the slots and enters itself into each; the fit is the caller's.
  void Load(const TNavoContainerSlots& Slots);
  void Unload();
  // Takes the slots of Source into its own list only.
  void AssignSlots(const TNavoContainer& Source) { FSlots = Source.FSlots; }
  // Takes Slots into its own list only (the slots are filled per case by UpdateSlots).
  void AssignSlots(const TNavoContainerSlots& Slots) { FSlots = Slots; }
  // Forgets a slot that is being destroyed (its own list only).
  void ForgetSlot(const TNavo2DContainerArrangementSlot* Slot);
  // One slot: its bay number; two: the integer mean of theirs; three: the middle one.
  int32_t BayIndex() const;
  int32_t RowIndex() const;
  int32_t TierIndex() const;

  // "BB RR TT" (or bay, tier, row, by the arrangement's index type); 00 00 00 unloaded.
  std::string Description() const;
  // Places the container at the position the text names; a failure changes nothing.
  TNavoContainerPlacement SetDescription(const std::string& Text);

  // ---- Geometry ----
  // The box of Slots: their union along X and Y, standing on the highest of their
  // bottoms whatever their order; the origin for none.
  static void SlotsExtents(const TNavoContainerSlots& Slots, T3DCoordinate& Min, T3DCoordinate& Max);
  virtual void SlotsExtents(T3DCoordinate& Min, T3DCoordinate& Max) const { SlotsExtents(FSlots, Min, Max); }
  // The container's box: L long from the aft end of its slots, B wide about their middle,
  // H high from their bottom.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  // Whether a box is long enough (within 0.001); width and height are not compared.
  bool FitsInBox(const T3DCoordinate& Min, const T3DCoordinate& Max) const;
  bool FitsInSlots(const TNavoContainerSlots& Slots) const;
  // The share of the weight Slot carries, by its overlap along X with the container,
  // and where it acts; 0 for a slot that is not the container's.
  float SlotWeight(const TNavo2DContainerArrangementSlot* Slot, T3DCoordinate& COG) const;
  // The box in a 3D viewport, turned into the load case's floating position: lit faces
  // with black edges when shaded, outlines in its colour in wireframe
  // (container_drawing.cpp).
  void Draw(TNavoViewportInterface& Viewport) const;

  // The block inside the load case's. Slots are positions in the arrangement's assembled
  // slot list; a position outside it gives no slot (noted). A size outside the table
  // reads as the first allowable size (noted).
  void SaveBinary(TNavoFileBuffer& Destination) const;
  void LoadBinary(TNavoFileBuffer& Source, TNavoNotices* Notices);
  // The container's fields: its weight is a mass, its centre a share of its height;
  // then its size, colour, trip and slots. Loading puts a number outside its rule
  // right, noted in Notices.
  void Transfer(TNavoFieldTransfer& t, TNavoNotices* Notices = nullptr);

  // Marks the model changed.
  void Changed() const;

 private:
  void SaveSlots(TNavoFileBuffer& Destination) const;
  void LoadSlots(TNavoFileBuffer& Source, TNavoNotices* Notices);

  TNavoLoadCase* FOwner;
  TNavo2DContainerArrangement* FArrangement;
  TNavoContainerSlots FSlots;
  float FWeight = 0.0f;
  float FVCG = 0.45f;
  TNavoContainerSize FSize = cs20x8x8;
  TColor FColor = 0;
  TNavoTripData FTripData;
};

// The containers of one load case, owned.
class TNavoContainerList {
 public:
  TNavoContainerList(TNavoLoadCase* Owner, TNavoPortList* Ports, TNavo2DContainerArrangement* Arrangement)
      : FOwner(Owner), FPorts(Ports), FArrangement(Arrangement) {}
  ~TNavoContainerList();
  TNavoContainerList(const TNavoContainerList&) = delete;
  TNavoContainerList& operator=(const TNavoContainerList&) = delete;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TNavoContainer* GetContainer(int32_t Index) const;
  int32_t IndexOf(const TNavoContainer* Container) const;
  // A new container, appended.
  TNavoContainer* NewContainer();
  // Unloads it and frees it.
  void Delete(TNavoContainer* Container);
  // A new container for each of Source's, with its properties and standing in its slots
  // (on the containers' side: UpdateSlots fills the slots for a case).
  void AddCopies(const TNavoContainerList& Source);
  // Unloads and frees every container.
  void Clear();

  // Int32 count, then each container's block.
  void SaveBinary(TNavoFileBuffer& Destination) const;
  void LoadBinary(TNavoFileBuffer& Source, TNavoNotices* Notices);
  // Count blocks of a count read elsewhere, appended; a count the data cannot hold
  // refuses the block.
  void LoadContainers(TNavoFileBuffer& Source, TNavoNotices* Notices, int32_t Count);

 private:
  TNavoLoadCase* FOwner;
  TNavoPortList* FPorts;
  TNavo2DContainerArrangement* FArrangement;
  std::vector<std::unique_ptr<TNavoContainer>> FItems;
};

}  // namespace navo
