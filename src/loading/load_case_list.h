// The model's store of what loading conditions are made from: the load cases, the weight
// list, the light-ship definitions, the cranes and A-frames, the display settings and
// the calculation options every case shares, and their block in the model file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "geometry/notices.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/load_case_list_options.h"

namespace navo {

class TNavo2DContainerArrangement;
class TNavoCargoHolds;
class TNavoLightshipFilter;
class TNavoLoadCase;
class TNavoLoadCaseItem;
class TNavoLoadCraneBase;
class TNavoLoadCrane;
class TNavoLoadAFrame;
class TNavoLoadingHost;
class TNavoMoveableObjectList;
class TNavoPortList;
class TNavoSummaryHost;
class TNavoSubdivisionLayer;
class TNavoTank;
class TNavoWeightGroup;
class TNavoWeightItem;

// The parts of the list's block that this list does not hold itself (arrangements and
// other parts kept by the model): each writes and reads its own piece at its place.
class TNavoLoadCaseListParts {
 public:
  virtual ~TNavoLoadCaseListParts() = default;
  virtual void Clear() = 0;
  // From fv323: the container and general-cargo arrangements.
  virtual void TransferCargoArrangements(TNavoFieldTransfer& T) = 0;
  // From fv334, after the cranes and A-frames: the crane arrangement.
  virtual void TransferCraneArrangement(TNavoFieldTransfer& T) = 0;
  // From fv379: the profile view.
  virtual void TransferProfileView(TNavoFieldTransfer& T) = 0;
  // The ship's ports and container arrangement, which containers refer into; null when
  // the model keeps none.
  virtual TNavoPortList* Ports() { return nullptr; }
  virtual TNavo2DContainerArrangement* ContainerArrangement() { return nullptr; }
  // The cargo holds of the general cargo arrangement; null when the model keeps none.
  virtual TNavoCargoHolds* CargoHolds() { return nullptr; }
};

class TNavoLoadCaseList {
 public:
  TNavoLoadCaseList(TNavoLoadingHost& Host, TNavoLoadCaseListParts& Parts);
  ~TNavoLoadCaseList();
  TNavoLoadCaseList(const TNavoLoadCaseList&) = delete;
  TNavoLoadCaseList& operator=(const TNavoLoadCaseList&) = delete;

  // The model, or while an exchange file is written or read, the file's own tables.
  TNavoLoadingHost& Host() const { return FExchangeHost != nullptr ? *FExchangeHost : FHost; }
  TNavoLoadCaseListParts& Parts() const { return FParts; }
  void Clear();

  TNavoLoadCaseListDisplay& Display() { return FDisplay; }
  TNavoLoadCaseListOptions& CalculationOptions() { return FCalculationOptions; }
  const TNavoLoadCaseListOptions& CalculationOptions() const { return FCalculationOptions; }

  // ---- Load cases ----
  // Every tank item whose filling is not yet known compares it with its tanks' capacity
  // as they are now: called before something changes the tanks' capacity, so that a tank
  // the user filled full stays full.
  void DecideTankFullness() const;
  int32_t NumberOfLoadCases() const { return static_cast<int32_t>(FLoadCases.size()); }
  TNavoLoadCase* GetLoadCase(int32_t Index) const;
  int32_t IndexOfLoadCase(const TNavoLoadCase* Case) const;
  // A new case with a light-ship item using the first filter, appended.
  TNavoLoadCase* NewLoadCase();
  TNavoLoadCase* AddLoadCase(std::unique_ptr<TNavoLoadCase> Case);
  void DeleteLoadCase(TNavoLoadCase* Case);
  // Takes the case out and puts it at NewIndex (the end when beyond it).
  void MoveLoadCase(TNavoLoadCase* Case, int32_t NewIndex);
  // Every solved case becomes unsolved.
  void UpdateLoadCases();
  // Raised by a case, with itself, whenever it becomes unsolved.
  std::function<void(TNavoLoadCase* Sender, bool Done)> OnSolveLoadcase;
  // Above 0 while calculations on worker threads use the model's hull (damage runs):
  // drawing a case hooks the hull, so no case is drawn meanwhile and the last picture
  // stays (TNavoHullLent counts it).
  int32_t HullInUse = 0;
  // Called with a load case about to leave the list, while it still stands in it.
  std::function<void(TNavoLoadCase* Case)> OnDeletingLoadCase;

  // ---- Weight list ----
  int32_t NumberOfWeightItems() const { return static_cast<int32_t>(FWeightItems.size()); }
  TNavoWeightItem* GetWeightItem(int32_t Index) const;
  int32_t IndexOfWeightItem(const TNavoWeightItem* Item) const;
  TNavoWeightItem* NewWeightItem();
  // Appends an item made (and read) elsewhere; its owner must be this list.
  TNavoWeightItem* AddWeightItem(std::unique_ptr<TNavoWeightItem> Item);
  // Detaches the item from every case using it and from its group, then frees it.
  void DeleteWeightItem(TNavoWeightItem* Item);
  void MoveWeightItem(TNavoWeightItem* Item, int32_t NewIndex);
  void SortWeightItems();

  // ---- Light-ship definitions ----
  int32_t NumberOfLightshipFilters() const { return static_cast<int32_t>(FLightshipFilters.size()); }
  TNavoLightshipFilter* GetLightshipFilter(int32_t Index) const;
  int32_t IndexOfLightshipFilter(const TNavoLightshipFilter* Filter) const;
  TNavoLightshipFilter* AddLightShipFilter();
  // Takes the filter out and puts it at NewIndex (the end when beyond it).
  void MoveLightshipFilter(TNavoLightshipFilter* Filter, int32_t NewIndex);
  void ClearLightshipFilters();
  // The cases' light-ship items using the filter take the first remaining one and their
  // cases become unsolved; then it is freed.
  void DeleteLightshipFilter(TNavoLightshipFilter* Filter);
  // A weight group was deleted or left the light ship: the filters forget it.
  void DeleteWeightGroup(TNavoWeightGroup* Group);
  // A weight group is being deleted: the filters forget it, and the weight items and the
  // cases' items in it are left without a group.
  void ReleaseWeightGroup(TNavoWeightGroup* Group);
  // Once a weight group has gone: the weight items and the cases' items it left without a
  // group go where reading the model file puts such items (the default light-ship or
  // "Miscellaneous" group), so that the model saves and opens again as it is.
  void FileGroupLessItems();
  // A tank is leaving the model: it is no cargo hold any more, every case's tank items
  // let go of it (one left without tanks becomes a fixed item weighing nothing) and the
  // moveable objects standing for it become point loads.
  void DeleteTank(const TNavoTank* Tank);

  // ---- Cranes and A-frames ----
  int32_t NumberOfCranes() const { return static_cast<int32_t>(FCranes.size()); }
  TNavoLoadCrane* GetCrane(int32_t Index) const;
  int32_t IndexOfCrane(const TNavoLoadCraneBase* Crane) const;
  TNavoLoadCrane* AddCrane(std::unique_ptr<TNavoLoadCrane> Crane);
  int32_t NumberOfAFrames() const { return static_cast<int32_t>(FAFrames.size()); }
  TNavoLoadAFrame* GetAFrame(int32_t Index) const;
  int32_t IndexOfAFrame(const TNavoLoadCraneBase* AFrame) const;
  TNavoLoadAFrame* AddAFrame(std::unique_ptr<TNavoLoadAFrame> AFrame);
  // Deletes the items using the device from every case, then releases the device.
  void DeleteDevice(TNavoLoadCraneBase* Device);

  // ---- Moveable-object lists ----
  int32_t NumberOfObjectLists() const { return static_cast<int32_t>(FObjectLists.size()); }
  // Null outside the lists.
  TNavoMoveableObjectList* GetObjectList(int32_t Index) const;
  int32_t IndexOfObjectList(const TNavoMoveableObjectList* List) const;
  TNavoMoveableObjectList* NewObjectList();
  // Frees the list (its Delete lets the cases go first).
  void DeleteObjectList(TNavoMoveableObjectList* List);
  // A hull layer is being deleted: the objects moving it forget it.
  void RemoveLayerReferences(const TNavoSubdivisionLayer* Layer);

  // ---- General cargo models, shared by the cases' cargo objects ----
  TNavoGeneralCargoModelList& CargoModels() { return FCargoModels; }
  const TNavoGeneralCargoModelList& CargoModels() const { return FCargoModels; }

  // What the last read met and set right (values out of range, references to nothing).
  TNavoNotices& Notices() { return FNotices; }

  // Marks the model changed.
  void Changed() const;

  // While an exchange file is written or read, the references its records hold point
  // into the file's tables: Host answers for the tanks and weight groups, and weight
  // items resolve by position in WeightItems (a position outside it throws
  // TNavoModelReadError). Null for both puts the model back.
  void SetExchangeTables(TNavoLoadingHost* Host, const std::vector<TNavoWeightItem*>* WeightItems) {
    FExchangeHost = Host;
    FExchangeWeightItems = WeightItems;
  }

  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;
  void Transfer(TNavoFieldTransfer& T);

  // ---- Summaries of the chosen cases (load_case_summary.cpp) ----
  // The cases are solved where they are not (their bending moment too when asked for);
  // true when a report was shown. Aborting keeps what was solved and shows nothing.
  bool Summary(TNavoSummaryHost& Host);
  bool KelvanoidSummary(TNavoSummaryHost& Host);

 private:
  // The model's default group of that name, made when a read first needs it.
  TNavoWeightGroup* DefaultGroup(int32_t UserString, bool PartOfLightShip);
  // An item without a group joins the default group a read gives it; one with a group,
  // and a light-ship item of a case, stay as they are.
  void FileGroupLess(TNavoWeightItem& Item);
  void FileGroupLess(TNavoLoadCaseItem& Item);

  TNavoLoadingHost& FHost;
  TNavoLoadCaseListParts& FParts;
  TNavoWeightGroup* FReadLightshipGroup = nullptr;
  TNavoWeightGroup* FReadMiscGroup = nullptr;
  std::vector<std::unique_ptr<TNavoLoadCase>> FLoadCases;
  TNavoLoadCaseListDisplay FDisplay;
  TNavoLoadCaseListOptions FCalculationOptions;
  std::vector<std::unique_ptr<TNavoWeightItem>> FWeightItems;
  std::vector<std::unique_ptr<TNavoLightshipFilter>> FLightshipFilters;
  std::vector<std::unique_ptr<TNavoLoadCrane>> FCranes;
  std::vector<std::unique_ptr<TNavoLoadAFrame>> FAFrames;
  std::vector<std::unique_ptr<TNavoMoveableObjectList>> FObjectLists;
  TNavoNotices FNotices;
  TNavoLoadingHost* FExchangeHost = nullptr;
  const std::vector<TNavoWeightItem*>* FExchangeWeightItems = nullptr;
  TNavoGeneralCargoModelList FCargoModels;
};

// Marks the hull as used by worker threads for as long as it lives.
class TNavoHullLent {
 public:
  explicit TNavoHullLent(TNavoLoadCaseList* List) : FList(List) {
    if (FList != nullptr) ++FList->HullInUse;
  }
  ~TNavoHullLent() {
    if (FList != nullptr) --FList->HullInUse;
  }
  TNavoHullLent(const TNavoHullLent&) = delete;
  TNavoHullLent& operator=(const TNavoHullLent&) = delete;

 private:
  TNavoLoadCaseList* FList;
};

}  // namespace navo
