// Containers in a 3D viewport: each one's box turned into the load case's floating
// position, and the arrangement drawing every container its slots hold.
#include <array>

#include "geometry/point_sets.h"
#include "geometry/viewport_interface.h"
#include "loading/containers.h"
#include "loading/containers_arrangement.h"
#include "loading/load_case.h"
#include "platform/colors.h"

namespace navo {

// Works from the upright box that Extents derives from the slots, in the ship's own axes, and
// leaves container and slots unchanged. A container without a load case is drawn upright.
void TNavoContainer::Draw(TNavoViewportInterface& Viewport) const {
  T3DCoordinate min, max;
  Extents(min, max);
  TNavoCoordinateArray corners;
  BoxCorners(min, max, corners);
  // The corners are turned one by one, so the box keeps its size and right angles. Turning only
  // min and max and rebuilding the box from them would give another, upright box.
  if (FOwner != nullptr)
    for (T3DCoordinate& p : corners) p = FOwner->RotatePoint(p);
  const TColor color = Color();
  const auto r = static_cast<uint8_t>(RedOf(color)), g = static_cast<uint8_t>(GreenOf(color)),
             b = static_cast<uint8_t>(BlueOf(color));
  const bool shaded = Viewport.ViewportMode() != vmWireFrame;
  if (!shaded) {
    Viewport.SetPenColor(color);
    Viewport.SetPenStyle(psSolid);
    Viewport.SetPenWidth(1);
    Viewport.SetBrushStyle(bsClear);
  }
  for (const auto& face : kBoxFaceCorners) {
    const T3DCoordinate& p1 = corners[static_cast<size_t>(face[0])];
    const T3DCoordinate& p2 = corners[static_cast<size_t>(face[1])];
    const T3DCoordinate& p3 = corners[static_cast<size_t>(face[2])];
    const T3DCoordinate& p4 = corners[static_cast<size_t>(face[3])];
    if (shaded) {
      // Two triangles share the diagonal p1 to p3, which covers the face because its corners go
      // round in order.
      Viewport.ShadeTriangle(p1, p2, p3, r, g, b, 0, 255, false);
      Viewport.ShadeTriangle(p1, p3, p4, r, g, b, 0, 255, false);
      // The first corner is repeated at the end so that the loop's four steps close the outline.
      const std::array<const T3DCoordinate*, 5> edge{&p1, &p2, &p3, &p4, &p1};
      for (size_t k = 1; k < edge.size(); ++k) Viewport.DrawLineToZBuffer(1, *edge[k - 1], *edge[k], 0, 0, 0);
      continue;
    }
    const TPoint outline[4] = {Viewport.Project(p1), Viewport.Project(p2), Viewport.Project(p3),
                               Viewport.Project(p4)};
    Viewport.DrawingCanvas().Polygon(outline);
  }
  if (!shaded) Viewport.SetBrushStyle(bsClear);
}

// Goes by what the slots hold, not by the load case's list: a container that only took slots
// through AssignSlots is not drawn until the slots hold it too.
void TNavo2DContainerArrangement::Draw3D(TNavoViewportInterface& Viewport, const TNavoLoadCase* LoadCase) const {
  for (const auto& bay : FBays)
    for (const TNavoContainerRows* rows : {&bay->RowsHold(), &bay->RowsDeck()})
      for (const auto& row : *rows)
        for (int32_t i = 0; i < row->Count(); ++i) {
          const TNavo2DContainerArrangementSlot* slot = row->GetSlot(i);
          // A box over two or three slots is drawn once, from its first slot.
          for (const TNavoContainer* container : slot->FContainers)
            if (container != nullptr && container->Owner() == LoadCase && container->GetSlot(0) == slot)
              container->Draw(Viewport);
        }
}

}  // namespace navo
