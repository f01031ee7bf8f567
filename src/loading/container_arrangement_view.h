// One view of the stowage plan: the hull and tanks as every arrangement view shows them,
// and every slot its plane cuts as a rectangle, filled with the colour of the container
// standing there (corrugated, labelled with its position and weight), grey when empty
// and yellow when highlighted.
#pragma once

#include "tanks/sections/arrangement_view.h"

namespace navo {

class TNavo2DContainerArrangement;
class TNavo2DContainerArrangementSlot;
class TNavoContainer;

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
