// One view of the stowage plan: the hull and tanks as every arrangement view shows them,
// and every slot its plane cuts as a rectangle, filled with the colour of the container
// standing there (corrugated, labelled with its position and weight), grey when empty
// and yellow when highlighted.
#pragma once

#include <cstdint>

#include "tanks/sections/arrangement_view.h"

namespace navo {

class TNavo2DContainerArrangement;
class TNavo2DContainerArrangementSlot;
class TNavoContainer;

// Container sides are corrugated: the panels across a box Width drawing units wide and
// ScreenWidth pixels wide on screen, one per 0.304801 made odd, the even ones drawn as
// stripes; at most one stripe per two pixels, so that a huge box stays cheap to draw.
int32_t CorrugationPanels(double Width, int32_t ScreenWidth);
// The stripes' colour: each channel times 0.8.
TColor CorrugationColor(TColor Color);
// A case's container in any arrangement view whose slab holds it: its box filled in
// Color (the arrangement's colour filter applied), corrugated, with its description.
void DrawContainer(const TNavo2DArrangementView& View, TNavoViewportInterface& Viewport,
                   const TNavoContainer& Container, TColor Color);

class TNavo2DContainerArrangementView : public TNavo2DArrangementView {
 public:
  TNavo2DContainerArrangementView(TNavo2DContainerArrangement* Owner, TNavoViewType ViewType);

  // The inherited box (hull) widened by every bay's box.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) override;
  void Draw(TNavoViewportInterface& Viewport) override;

 private:
  TNavo2DContainerArrangement& Arrangement() const;
  // One box in Color (yellow when Slot is highlighted), corrugated when Slot holds
  // containers; the box of Container (none for an empty slot) is labelled with its
  // position and weight.
  void DrawBox(TNavoViewportInterface& Viewport, const T3DCoordinate& Min, const T3DCoordinate& Max, TColor Color,
               const TNavo2DContainerArrangementSlot& Slot, const TNavoContainer* Container);
};

}  // namespace navo
