// The arrangement on which the general cargo of a loading condition is planned: profile,
// plans and sections with the dry-cargo holds and hoppers filled to their levels, the
// loaded containers, the cargo objects and markers of point weights. It keeps the ship's
// cargo holds and the hatch height, turns the loaded objects into load-case items, and
// finds the objects under a click.
#pragma once

#include <memory>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/value_rules.h"
#include "loading/cargo_holds.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {

class TNavo2DGeneralCargoArrangement;
class TNavoGeneralCargoObject;
class TNavoLoadCase;
class TNavoLoadCaseItem;
class TNavoLoadCaseList;
class TNavoLoadingHost;
class TNavoNotices;
class TNavoWeightGroup;

// The hatches stand within the model space, above or below the base line.
inline constexpr TNavoValueRule kHatchHeightRule = LengthRule(3046 /* hatch height */);

class TNavo2DGeneralCargoArrangementView : public TNavo2DTankArrangementView {
 public:
  TNavo2DGeneralCargoArrangementView(TNavo2DGeneralCargoArrangement* Owner, TNavoViewType ViewType);

  bool ShowsGeneralCargo() const override { return true; }
  // The hull's box widened by the active case's loaded objects and containers.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) override;
  void Draw(TNavoViewportInterface& Viewport) override { TNavo2DArrangementView::Draw(Viewport); }
  using TNavo2DTankArrangementView::Draw;
  // The view for a list of items: their tanks filled, containers, cargo objects (the
  // active one on top) and weight markers.
  void DrawItems(TNavoViewportInterface& Viewport, const std::vector<TNavoLoadCaseItem*>& LoadItems, bool ShowLevels,
                 bool ShowEmptyLevels, bool ShowCargoObjects);
  // The marker of a weight item in Color: a circle with a cross, its extent along the
  // ship in profiles and its description; nothing for items of other groups, carrying a
  // tank or outside the view's slab.
  void DrawWeightMarker(TNavoViewportInterface& Viewport, TNavoLoadCaseItem& Item, TColor Color);
  // The marker's radius in pixels: the nominal size on screen, 3 .. 10.
  int32_t MarkerRadius(TNavoViewportInterface& Viewport) const;

 private:
  TNavo2DGeneralCargoArrangement& Arrangement() const;
};

class TNavo2DGeneralCargoArrangement : public TNavo2DArrangement, public TNavoCargoHolds {
 public:
  explicit TNavo2DGeneralCargoArrangement(TNavoModelOwner* Owner = nullptr, TNavoLoadCaseList* List = nullptr);
  ~TNavo2DGeneralCargoArrangement() override;

  TNavoLoadCaseList* LoadCaseList() const { return FList; }
  void SetLoadCaseList(TNavoLoadCaseList* Value) { FList = Value; }
  // No views, no legend, no holds, hatches at 7.86, everything included.
  void Clear() override;
  std::unique_ptr<TNavo2DArrangementView> CreateView(TNavoViewType ViewType) override;
  bool Initialized() const { return TNavo2DArrangement::Initialized(); }
  void SetInitialized(bool Value) override { TNavo2DArrangement::SetInitialized(Value); }

  TNavoLoadCase* ActiveLoadCase() const { return FActiveLoadCase; }
  // Another case drops the active object.
  void SetActiveLoadCase(TNavoLoadCase* Value);
  // A cargo object or a load-case item of the active case; null for none.
  const void* ActiveObject() const { return FActiveObject; }
  void SetActiveObject(const void* Value) { FActiveObject = Value; }

  // The height of the hatches the cargo stands on, a place along z within the model
  // space (kHatchHeightRule).
  float FHeightHatches = 7.86f;
  bool IncludeCargoObjects = true;
  bool IncludeWeights = true;
  bool IncludeHolds = true;
  bool IncludeHoppers = true;
  bool IncludeContainers = true;

  // The loaded objects of the active case: their weight and centre (the weighted sum
  // itself when they weigh nothing).
  float Weight() const;
  T3DCoordinate COG() const;
  // Project length × 0.006: the nominal size of a weight marker.
  float FixedItemSize() const;

  // The model's first general-cargo group, made ("General cargo") when there is none.
  TNavoWeightGroup* GetDefaultWeightGroup();

  using TNavo2DArrangement::Draw;
  // The case's dry-cargo holds and hoppers, weights and cargo.
  void Draw(TNavoViewportInterface& Viewport, TNavoLoadCase* LoadCase);
  void Draw(TNavoViewportInterface& Viewport, const std::vector<TNavoLoadCaseItem*>& LoadCaseItems, bool ShowLevels,
            bool ShowEmptyLevels, bool ShowCargoObjects);
  // The case's cargo objects in a 3D viewport, the case active meanwhile.
  void Draw3D(TNavoViewportInterface& Viewport, TNavoLoadCase* LoadCase);
  // The loaded objects of the active case under the screen point (within 3 pixels) in
  // the view there, in case order; the active object alone when it is among several.
  // The caller asks the user to choose among more than one. View is the view under the
  // point.
  std::vector<TNavoGeneralCargoObject*> CargoObjectsAt(TNavoViewportInterface& Viewport, int32_t X, int32_t Y,
                                                       TNavo2DArrangementView*& View) const;
  // Replaces the case's general cargo items by one per loaded object; false for a missing
  // or locked case.
  bool UpdateLoadCase(TNavoLoadCase* LoadCase);
  bool UpdateWindSilhouette(TNavoLoadCase*) { return false; }

  // Objects a file before 3.52 kept in the arrangement; the list hands them out.
  TNavoLoadCase* TmpLoadcase() const { return FTmpLoadcase.get(); }
  void DistributeLegacyObjects() override;

  // The block: the arrangement's views and settings, then the hatch height, the holds'
  // group and the holds as the file's version has them. Host resolves group and tanks.
  using TNavo2DArrangement::Transfer;
  void Transfer(TNavoFieldTransfer& T, const TNavoLoadingHost& Host, TNavoNotices* Notices);

 protected:
  void RedrawViewport(TNavoViewportInterface& Viewport) override;

 private:
  TNavoLoadCaseList* FList;
  TNavoLoadCase* FActiveLoadCase = nullptr;
  const void* FActiveObject = nullptr;
  std::unique_ptr<TNavoLoadCase> FTmpLoadcase;
};

}  // namespace navo
