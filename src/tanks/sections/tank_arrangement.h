// The arrangement of the ship's tanks: the sections of the active tanks in every view,
// filled in their weight group's colour or the empty-tank colour, whole or up to a
// fluid level; it makes its own section and plan views from the tanks' positions.
#pragma once

#include <vector>

#include "tanks/sections/arrangement.h"
#include "tanks/sections/arrangement_damage_case.h"

namespace navo {

// A tank that counts as filled in a drawing, with its fluid plane and filling.
struct TNavoFilledTank {
  TNavoTank* Tank = nullptr;
  T3DPlane FluidPlane{0.0f, 0.0f, 1.0f, -1e-6f};
  float Percentage = 0.0f;
};

class TNavo2DTankArrangementView : public TNavo2DArrangementView {
 public:
  using TNavo2DArrangementView::TNavo2DArrangementView;
  // The inherited box widened by every active tank.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) override;
  void Draw(TNavoViewportInterface& Viewport) override;
  // The hull and reference lines, then the sections of every active tank of the ship.
  void SaveToDXF(TNavoDXFObject& Drawing) override;
  // The view with its tank sections: Filled in their weight group's colour (split at
  // their fluid planes when WithLevels), the other active tanks in the empty colour, and
  // the hull lines once more as outlines on top.
  void Draw(TNavoViewportInterface& Viewport, const std::vector<TNavoFilledTank>& Filled, bool WithLevels);
  // The view for a damage case: the waterline at the summer draught (body plan and
  // profile), the damaged tanks filled and the others empty, then the case's extents,
  // bulkheads, zones, waterline and penetration lines as the kind of case and the view
  // call for.
  void Draw(TNavoViewportInterface& Viewport, TNavoArrangementDamageCase& DamageCase);
  // The names of the active tanks the view cuts handed to Labels, each where it asks to
  // be, as a drawing with every tank filled writes them.
  void AddTankLabels(TNavoViewportInterface& Viewport, TNavoTextOptimizer& Labels);

 private:
  // The tank names' font, from the project length.
  void SetTankLabelFont(TNavoViewportInterface& Viewport) const;
  void DrawDeterministicDamage(TNavoViewportInterface& Viewport, TNavoArrangementDamageCase& DamageCase);
  void DrawProbabilisticDamage(TNavoViewportInterface& Viewport, TNavoArrangementDamageCase& DamageCase);
  // Dashed heights Z1 and Z2 from beyond the damaged side in to the centre line (body plan).
  void DrawDamageHeights(TNavoViewportInterface& Viewport, TNavoArrangementDamageCase& DamageCase);
  // Dashed ends X1 and X2 from the damaged side's edge to the centre line (plan).
  void DrawDamageEnds(TNavoViewportInterface& Viewport, TNavoArrangementDamageCase& DamageCase);
  // A double dashed line through model points, projected without rotation.
  void DashedLine(TNavoViewportInterface& Viewport, const std::vector<T3DCoordinate>& Points, TColor Color);
};

// The midpoint of a and b rounded to a step of the gap's order of magnitude: the step
// starts at 10^nint(log10 g − 1) and is halved or doubled until g / step lies in 5 .. 50
// (and at least g / 1000).
float RoundedDistance(float A, float B);


class TNavo2DTankArrangement : public TNavo2DArrangement {
 public:
  explicit TNavo2DTankArrangement(TNavoModelOwner* Owner = nullptr) : TNavo2DArrangement(Owner) { Clear(); }

  void Clear() override;
  std::unique_ptr<TNavo2DArrangementView> CreateView(TNavoViewType ViewType) override;
  bool ShowDashedLines() const { return FShowDashedLines; }
  void SetShowDashedLines(bool Value);

  // Section and plan views at the tanks' section distances along X and Z, keeping the
  // profile views (one at 0 when there is no view). Empty Tanks: all tanks of the list.
  void SetDefaultViews(const std::vector<TNavoTank*>& Tanks);
  // The positions along an axis (0 X, 2 Z) at which sections show every active tank.
  static std::vector<float> SectionDistances(const std::vector<TNavoTank*>& Tanks, int32_t Axis);

  // The tanks of the active list (all tanks when none is set) drawn filled, with the legend.
  void Draw(TNavoViewportInterface& Viewport) override;
  void Draw(TNavoViewportInterface& Viewport, const std::vector<TNavoFilledTank>& Filled, bool WithLevels);
  // The tanks of a load case, each filled to its fluid plane: the tanks named are made
  // active for the drawing and their flags put back afterwards, also after a failure.
  // Until load cases land, a load case is given as its tanks' states.
  void DrawLoadCase(TNavoViewportInterface& Viewport, const std::vector<TNavoFilledTank>& Items);
  // SmallestTextHeight as for TNavo2DArrangement::DrawToBitmap.
  TBitmap DrawToBitmap(int32_t Width, int32_t Height, const std::vector<TNavoFilledTank>& LoadCase,
                       int32_t SmallestTextHeight = 0);
  // Every view drawn for a damage case (no legend).
  void Draw(TNavoViewportInterface& Viewport, TNavoArrangementDamageCase& DamageCase);
  // The screen box, at the viewport's present camera, of what is drawn at a size in
  // pixels rather than in model units: every label where it asks to be (each active
  // tank's name in every view that cuts it, the views' distances) and the legend. Empty
  // when there is nothing of the kind.
  TRect TextBounds(TNavoViewportInterface& Viewport);
  // The extents widened so that, fitted to Viewport, every label and the legend stand
  // within it with a few pixels of air (arrangement_picture_extents.cpp).
  void PictureExtents(TNavoViewport& Viewport, T3DCoordinate& Min, T3DCoordinate& Max) override;
  // The damage case rendered at the drawing's aspect within Width × Height. The load case
  // being drawn, if any, is set aside meanwhile; both are put back also after a failure.
  virtual TBitmap DrawToBitmap(int32_t Width, int32_t Height, TNavoArrangementDamageCase& DamageCase,
                               int32_t SmallestTextHeight = 0);
  using TNavo2DArrangement::DrawToBitmap;

  // The arrangement's fields, then (from 3.23) whether hidden lines are dashed.
  void TransferFields(TNavoFieldTransfer& t) override;

 protected:
  bool TankArrangement() const override { return true; }
  void LoadDashedLines(bool Value) override { FShowDashedLines = Value; }
  void RedrawViewport(TNavoViewportInterface& Viewport) override;
  bool SavedDashedLines() const override { return FShowDashedLines; }

 private:
  bool FShowDashedLines = true;
  // Renders with the given case (at most one set) as the one drawn.
  TBitmap RenderCase(const std::vector<TNavoFilledTank>* LoadCase, TNavoArrangementDamageCase* DamageCase,
                     int32_t Width, int32_t Height, int32_t SmallestTextHeight);

  // The load case or damage case drawn by the temporary viewport of DrawToBitmap; null
  // otherwise. At most one is set.
  const std::vector<TNavoFilledTank>* FActiveLoadCase = nullptr;
  TNavoArrangementDamageCase* FDamageCase = nullptr;
};

}  // namespace navo
