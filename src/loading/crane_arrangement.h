// The ship's cranes and A-frames at work in a loading condition, as a 2D arrangement:
// profile, plans and a section through each crane, the ballast tanks filled to their
// levels, the cargo hanging in the cranes, each crane in the item's pose with its wire
// and, in plans, its reach circles. Drawing leaves every device, tank and the model as
// it found them.
#pragma once

#include <memory>
#include <vector>

#include "tanks/sections/tank_arrangement.h"

namespace navo {

class TNavo2DCraneArrangement;
class TNavoLoadCase;
class TNavoLoadCaseItem;
class TNavoLoadCaseList;
class TNavoLoadCraneBase;
class TNavoWeightGroup;

class TNavo2DCraneArrangementView : public TNavo2DTankArrangementView {
 public:
  TNavo2DCraneArrangementView(TNavo2DCraneArrangement* Owner, TNavoViewType ViewType);

  bool ShowsGeneralCargo() const override { return true; }
  // The hull's box widened by every crane in its pose (across by its jib length either
  // side of its attach point) and every A-frame.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) override;
  // The plain view: hull and reference lines, no tanks.
  void Draw(TNavoViewportInterface& Viewport) override { TNavo2DArrangementView::Draw(Viewport); }
  using TNavo2DTankArrangementView::Draw;
  // The view for the items of a case: tank items filled to their levels (moveable tanks
  // full), the hoisted cargo, and each crane and A-frame of the items in its pose;
  // ActiveCrane's reach is highlighted.
  void DrawItems(TNavoViewportInterface& Viewport, const std::vector<TNavoLoadCaseItem*>& LoadItems,
                 const TNavoLoadCaseItem* ActiveCrane);

 private:
  TNavo2DCraneArrangement& Arrangement() const;
  void DrawDevice(TNavoViewportInterface& Viewport, TNavoLoadCaseItem& Item, TNavoLoadCraneBase& Device,
                  bool Active);
  // The device's faces filled in its colour, its crease edges dark grey.
  void DrawMesh(TNavoViewportInterface& Viewport, TNavoLoadCraneBase& Device);
  // A circle of Radius about the slewing axis at the jib's height; Opacity 0 leaves it
  // unfilled.
  void DrawReachCircle(TNavoViewportInterface& Viewport, const T3DCoordinate& Centre, float Radius, TColor Pen,
                       TPenStyle Style, TColor Brush, uint8_t Opacity);
};

class TNavo2DCraneArrangement : public TNavo2DArrangement {
 public:
  // List: the load-case list whose cranes are shown (null: none).
  explicit TNavo2DCraneArrangement(TNavoModelOwner* Owner = nullptr, TNavoLoadCaseList* List = nullptr);

  TNavoLoadCaseList* LoadCaseList() const { return FList; }
  void SetLoadCaseList(TNavoLoadCaseList* Value) { FList = Value; }
  void Clear() override;
  std::unique_ptr<TNavo2DArrangementView> CreateView(TNavoViewType ViewType) override;

  // The case being drawn; null outside a drawing of one.
  TNavoLoadCase* ActiveLoadCase() const { return FActiveLoadCase; }

  // The model's first crane group, made ("Cranes") when there is none.
  TNavoWeightGroup* GetDefaultWeightGroup();
  // A profile at 0, plans at the project draught and at 7.5, and a section at every
  // crane's attach point, in place of all views.
  void SetDefaultViews();

  using TNavo2DArrangement::Draw;
  // The views for LoadCase: its ballast tank items, cranes, A-frames and moveable tanks.
  void Draw(TNavoViewportInterface& Viewport, TNavoLoadCase* LoadCase, const TNavoLoadCaseItem* ActiveCrane);
  // Every crane of the list gets an item in the case (weight 1 in the group of the case's
  // first crane item, or a new group "Crane"); the case becomes unsolved. False for a
  // missing or locked case, or when every crane had an item.
  bool UpdateLoadCase(TNavoLoadCase* LoadCase);
  // The arrangement drawn for LoadCase at the drawing's aspect within Width × Height.
  TBitmap DrawToBitmap(int32_t Width, int32_t Height, TNavoLoadCase* LoadCase, const TNavoLoadCaseItem* ActiveCrane);
  using TNavo2DArrangement::DrawToBitmap;

 protected:
  void RedrawViewport(TNavoViewportInterface& Viewport) override;

 private:
  // What the temporary viewport of DrawToBitmap draws: a case, or the plain views.
  TNavoLoadCase* FDrawnCase = nullptr;
  const TNavoLoadCaseItem* FDrawnCrane = nullptr;
  TNavoLoadCaseList* FList;
  TNavoLoadCase* FActiveLoadCase = nullptr;
};

}  // namespace navo
