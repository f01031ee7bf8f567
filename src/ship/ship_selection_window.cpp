// The model's answer to a selection band: everything visible inside the band joins the
// selection.
#include <algorithm>

#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace {

// Repaints on the way out when something was selected, also when a test raised.
class TRepaintWhenSelected {
 public:
  TRepaintWhenSelected(TNavoShip& Ship, const int32_t& Count) : FShip(Ship), FCount(Count) {}
  ~TRepaintWhenSelected() {
    if (FCount > 0) FShip.Redraw();
  }
  TRepaintWhenSelected(const TRepaintWhenSelected&) = delete;
  TRepaintWhenSelected& operator=(const TRepaintWhenSelected&) = delete;

 private:
  TNavoShip& FShip;
  // A reference, since the count is still 0 when this object is made; the destructor must see its
  // final value, so the counter has to outlive this object.
  const int32_t& FCount;
};

}  // namespace

void TNavoShip::SelectWindow(TNavoModelViewport& Viewport, TPoint SelectStart, TPoint SelectEnd) {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  if (drawing == nullptr) return;
  // Orders the corners whichever way the band was drawn: from (200, 50) to (120, 90) gives 120,
  // 50, 200, 90.
  const TRect rect{std::min(SelectStart.X, SelectEnd.X), std::min(SelectStart.Y, SelectEnd.Y),
                   std::max(SelectStart.X, SelectEnd.X), std::max(SelectStart.Y, SelectEnd.Y)};
  // Taken from the raw points because rect no longer tells the direction: a band drawn leftwards
  // is partial, as 120 < 200 in that case; one with equal X is not.
  const bool partial = SelectEnd.X < SelectStart.X;
  int32_t count = 0;
  const THourglass hourglass;
  // Declared after count and hourglass, so it is destroyed before them: count is still alive and
  // the repaint runs under the hourglass.
  const TRepaintWhenSelected repaint(*this, count);
  // The body plan draws the aft body mirrored on the left of the centreline.
  const bool bodyPlan = drawing->ViewType() == fvBodyplan;
  const T3DPlane plane = MakePlane(1, 0, 0, -FProjectSettings->ProjectMainframeLocation());
  // Points and edges get the plane on every body plan; faces, flowlines and markers get it only
  // while the model view is not mvBoth.
  const bool onePlaneSide = bodyPlan && FVisibility->ModelView() != mvBoth;
  TNavoSubdivisionSurface& surface = *FSurface;
  const auto take = [&count](auto& Item) {
    Item.SetSelected(true);
    ++count;
  };
  if (FVisibility->ShowControlNet()) {
    for (const auto& point : surface.ControlPoints()) {
      // Skipping selected points keeps count to new selections, so a band that adds nothing causes
      // no repaint.
      if (!point->Visible() || point->Selected()) continue;
      if (bodyPlan ? point->InsideSelectionWindow(*drawing, rect, plane) : point->InsideSelectionWindow(*drawing, rect))
        take(*point);
    }
    for (const auto& edge : surface.ControlEdges()) {
      if (!edge->Visible() || edge->Selected()) continue;
      if (bodyPlan ? edge->InsideSelectionWindow(*drawing, rect, partial, plane)
                   : edge->InsideSelectionWindow(*drawing, rect, partial))
        take(*edge);
    }
  }
  if (FVisibility->ShowInteriorEdges()) {
    for (const auto& face : surface.ControlFaces()) {
      if (!face->Visible() || face->Selected()) continue;
      if (onePlaneSide ? face->InsideSelectionWindow(*drawing, rect, partial, plane)
                       : face->InsideSelectionWindow(*drawing, rect, partial))
        take(*face);
    }
  }
  // Unlike the loops above, this tests no visibility per item: Shown admits or skips the whole
  // list.
  const auto takeInside = [&](auto& List, bool Shown) {
    if (!Shown) return;
    for (int32_t i = 0; i < List.Count(); ++i) {
      auto& item = *List[i];
      if (item.Selected()) continue;
      if (onePlaneSide ? item.InsideSelectionWindow(Viewport, rect, partial, plane)
                       : item.InsideSelectionWindow(Viewport, rect, partial))
        take(item);
    }
  };
  takeInside(FFlowLines, FVisibility->ShowFlowlines());
  takeInside(FMarkers, FVisibility->ShowMarkers());
}

}  // namespace navo
