// The model's answers to the mouse and keys of its viewports: picking, the selection, the
// active control point, dragging it in the view plane and nudging it with the arrows.
#include <cmath>
#include <string>
#include <vector>

#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/ship_edit.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// One value serves twice: the greatest cursor distance at which an item counts as hit, and the
// travel a press must reach before it becomes a drag. Exactly 3 both hits an item and starts a
// drag.
constexpr int32_t kPickTolerance = 3;

}  // namespace

// With true, only viewports in wire frame are refreshed, which is what the changes to curves, flow
// lines, markers and critical points ask for.
void TNavoShip::RepaintViewports(bool WireFrameOnly) {
  for (TNavoModelViewport* viewport : FViewports)
    if (!WireFrameOnly || viewport->WireFrame()) viewport->Refresh();
}

// A left click picks at most one item, trying the kinds in a fixed order: points, edges, faces,
// curves, flow lines, markers, tanks, critical points. ItemSelected stops the later kinds and
// tells the caller that something was hit, even when the hit deselected it.
void TNavoShip::MouseDown(TNavoModelViewport& Viewport, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y,
                          bool& ItemSelected) {
  ItemSelected = false;
  // A click never continues an earlier drag: only a click on a point that stays selected
  // arms the next one.
  FCurrentlyMoving = false;
  FPointHasBeenMoved = false;
  TNavoViewportInterface* drawing = Viewport.Drawing();
  // A right press leaves any other edit mode but picks nothing, as the block below wants the left
  // button.
  if (Button == mbRight) FEditMode = emSelectItems;
  if (Button == mbLeft && FEditMode == emSelectItems && drawing != nullptr) {
    TNavoSubdivisionSurface& surface = *FSurface;
    const bool ctrl = Shift.Contains(ssCtrl);
    TNavoSubdivisionControlPoint* point = nullptr;
    TNavoSubdivisionControlCurve* curve = nullptr;
    // The first visible point within reach wins, in list order, not the nearest one. Points come
    // before edges, so a point beats an edge that passes through it.
    for (const auto& p : surface.ControlPoints()) {
      if (p->Visible() && p->DistanceToCursor(X, Y, *drawing) <= kPickTolerance) {
        point = p.get();
        ItemSelected = true;
        break;
      }
    }
    T3DCoordinate hit;
    if (!ItemSelected) {
      for (const auto& edge : surface.ControlEdges()) {
        if (!edge->Visible() || edge->DistanceToCursor(X, Y, hit, *drawing) > kPickTolerance) continue;
        edge->SetSelected(!edge->Selected());
        if (ctrl) edge->Trace();
        ItemSelected = true;
        RepaintViewports(false);
        break;
      }
    }
    if (!ItemSelected && FVisibility->ShowInteriorEdges()) {
      surface.ShowInteriorEdges = true;
      for (const auto& face : surface.ControlFaces()) {
        if (!face->Visible() || face->DistanceToCursor(X, Y, hit, *drawing) > kPickTolerance) continue;
        face->SetSelected(!face->Selected());
        if (ctrl) face->Trace();
        ItemSelected = true;
        RepaintViewports(false);
        break;
      }
    }
    if (!ItemSelected) {
      for (const auto& c : surface.ControlCurves()) {
        if (!c->Visible() || c->DistanceToCursor(X, Y, *drawing) > kPickTolerance) continue;
        c->SetSelected(!c->Selected());
        // Kept so that the repaint can wait until the end, where wire frame viewports suffice.
        curve = c.get();
        ItemSelected = true;
        break;
      }
    }
    // Flow lines, markers and critical points toggle their selection and are not dragged.
    const auto toggleFirst = [&](auto& List, bool Shown) {
      if (ItemSelected || !Shown) return;
      for (int32_t i = 0; i < List.Count(); ++i) {
        TNavoShipBase& item = *List[i];
        if (item.DistanceToCursor(X, Y, Viewport) > kPickTolerance) continue;
        item.SetSelected(!item.Selected());
        ItemSelected = true;
        RepaintViewports(true);
        return;
      }
    };
    toggleFirst(FFlowLines, FVisibility->ShowFlowlines());
    toggleFirst(FMarkers, FVisibility->ShowMarkers());
    if (!ItemSelected) {
      if (TNavoTank* tank = FTankList->TankUnderCursor(X, Y, *drawing, kPickTolerance)) {
        tank->SetSelected(!tank->Selected());
        ItemSelected = true;
        RepaintViewports(false);
      }
    }
    toggleFirst(FCriticalPoints, FVisibility->ShowCriticalPoints());

    if (point != nullptr) {
      bool arm = true;
      // Ctrl toggles this point and leaves the others selected. With A and then B selected, a
      // ctrl-click on B makes A the active point and arms no drag; with B alone, no point stays
      // active.
      if (ctrl) {
        point->SetSelected(!point->Selected());
        if (!point->Selected()) {
          // Deselecting picks no point to drag: the last selected one becomes active only.
          std::vector<void*>& selected = surface.SelectionList(TNavoSubdivisionSurface::kSelPoints);
          point = selected.empty() ? nullptr : static_cast<TNavoSubdivisionControlPoint*>(selected.back());
          arm = false;
        }
      } else {
        std::vector<void*>& selected = surface.SelectionList(TNavoSubdivisionSurface::kSelPoints);
        while (!selected.empty()) {
          const size_t before = selected.size();
          static_cast<TNavoSubdivisionControlPoint*>(selected.back())->SetSelected(false);
          // If SetSelected(false) has not shortened the list, the entry is dropped here; without
          // this the loop would meet the same point for ever.
          if (selected.size() == before) selected.pop_back();
        }
        point->SetSelected(true);
      }
      RepaintViewports(false);
      if (point != FActiveControlPoint) SetActiveControlPoint(point);
      if (arm) {
        FCurrentlyMoving = true;
        // MouseMove measures the drag threshold from this press position.
        FPrevCursorPosition = TPoint{X, Y};
      }
    }
    if (curve != nullptr) RepaintViewports(true);
  }
  Viewport.SetFocus();
}

// True means the place was refused and the user has already been told, so callers just return.
bool TNavoShip::RefusedPlace(const TNavoSubdivisionControlPoint& Point, const T3DCoordinate& P) {
  TNavoPlacementCheck check(GetUserString(190));
  check.Point(P, [&] { return FormatUserString(1742, {std::to_string(Point.VertexIndex())}); });
  if (!check.Refused()) return false;
  FEdit->Notify(check.Refusal(), TNavoNoticeKind::Error);
  return true;
}

// Needs an active point: it is dereferenced unchecked. The undo step and the test for a locked
// point are left to the callers.
void TNavoShip::MoveActivePoint(const T3DCoordinate& P) {
  if (!IsFinite(P) || RefusedPlace(*FActiveControlPoint, P)) return;
  SetFileChanged(true);
  SetBuild(false);
  FActiveControlPoint->SetCoordinate(P);
  SetActiveControlPoint(FActiveControlPoint);
  // Repeated so that the build is off on return, whatever SetActiveControlPoint did in between.
  SetBuild(false);
}

bool TNavoShip::MoveControlPoint(TNavoSubdivisionControlPoint* Point, const T3DCoordinate& P) {
  // Every test comes before the undo step, so a refused move leaves no step behind and keeps the
  // active point as it was. The null test must stay first, since the later ones use Point.
  if (Point == nullptr || !IsFinite(P) || Point->Locked() || RefusedPlace(*Point, P)) return false;
  FEdit->CreateUndoObject(GetUserString(190));
  SetActiveControlPoint(Point);
  MoveActivePoint(P);
  Redraw();
  return true;
}

// Moves the active point only while a drag armed by MouseDown is on and the left button is held.
// The perspective view is left out, as the cases below each set two coordinates of a flat view.
void TNavoShip::MouseMove(TNavoModelViewport& Viewport, TShiftState Shift, int32_t X, int32_t Y) {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  if (FEditMode != emSelectItems || FActiveControlPoint == nullptr || !FCurrentlyMoving || !Shift.Contains(ssLeft))
    return;
  if (drawing == nullptr || drawing->ViewType() == fvPerspective) return;
  if (X == FPrevCursorPosition.X && Y == FPrevCursorPosition.Y) return;
  if (!FPointHasBeenMoved) {
    // The reference stays at the press until the drag starts, so slow small moves add up. From
    // (100, 100), a move to (102, 102) is about 2.8 and ignored, while (103, 100) is 3 and starts
    // the drag.
    if (std::hypot(X - FPrevCursorPosition.X, Y - FPrevCursorPosition.Y) < kPickTolerance) return;
    if (FActiveControlPoint->Locked()) {
      // One warning per drag: the drag ends here.
      FCurrentlyMoving = false;
      FEdit->Notify(GetUserString(191) + "!", TNavoNoticeKind::Warning);
      return;
    }
    // Taken only before the first move; FPointHasBeenMoved then keeps the rest of the drag within
    // this one undo step.
    FEdit->CreateUndoObject(GetUserString(190));
    // Tank geometry would be suspended here for the drag; tanks are not part of this
    // model yet.
  }
  FPointHasBeenMoved = true;
  const T2DCoordinate at = Viewport.ProjectBackTo2D(TPoint{X, Y});
  // Starting from the present coordinate keeps the one that the view cannot show: Y in the
  // profile, Z in the plan, X in the body plan.
  T3DCoordinate p = FActiveControlPoint->Coordinate();
  switch (drawing->ViewType()) {
    case fvProfile:
      p.X = at.X;
      p.Z = at.Y;
      break;
    case fvPlan:
      p.X = at.X;
      p.Y = at.Y;
      break;
    default:  // the body plan: the aft body is drawn on the left, mirrored
      p.Z = at.Y;
      // With the main frame at 50, a point at X 20 dragged to -4 gets Y 4, and a point at X 80
      // dragged to 4 also gets Y 4. A point exactly at the main frame counts as aft.
      p.Y = FProjectSettings->ProjectMainframeLocation() >= p.X ? -at.X : at.X;
      break;
  }
  MoveActivePoint(p);
  RepaintViewports(false);
  FPrevCursorPosition = TPoint{X, Y};
}

// Clearing FPointHasBeenMoved makes the next drag pass the threshold and take its own undo step.
void TNavoShip::MouseUp(TNavoModelViewport& Viewport, TShiftState, int32_t, int32_t) {
  FCurrentlyMoving = false;
  Viewport.SetFocus();
  FPointHasBeenMoved = false;
}

// Arrows nudge the active point by the cursor increment within the view plane; plus and minus
// change that increment and need no active point. A viewport without a drawing is treated as
// perspective and ignored.
void TNavoShip::KeyUp(TNavoModelViewport& Viewport, uint16_t Key, TShiftState, bool AutoRepeat) {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  const TNavoViewType view = drawing != nullptr ? drawing->ViewType() : fvPerspective;
  if (view == fvPerspective) return;
  const bool arrow = Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN;
  if (arrow) {
    if (FActiveControlPoint == nullptr) return;
    const float d = FVisibility->CursorIncrement();
    T3DCoordinate p = FActiveControlPoint->Coordinate();
    const float side = FProjectSettings->ProjectMainframeLocation() >= p.X ? 1.0f : -1.0f;
    const float right = Key == VK_RIGHT ? d : Key == VK_LEFT ? -d : 0.0f;
    const float up = Key == VK_UP ? d : Key == VK_DOWN ? -d : 0.0f;
    switch (view) {
      case fvBodyplan:
        p.Z += up;
        // Right on the screen lowers Y for the mirrored aft body and raises it forward. With the
        // main frame at 50 and a step of 0.1, a point at X 20 loses 0.1 and one at X 80 gains 0.1.
        p.Y -= side * right;
        break;
      case fvProfile:
        p.X += right;
        p.Z += up;
        break;
      default:
        p.X += right;
        p.Y += up;
        break;
    }
    // A step beyond the model space is refused before its undo step is taken.
    if (!IsFinite(p) || RefusedPlace(*FActiveControlPoint, p)) return;
    // A held key repeats its release: the whole run is one step, taken at its first.
    if (!FKeyRepeating) FEdit->CreateUndoObject(GetUserString(190));
    // Releases with AutoRepeat true, true, false take one undo step, at the first; the last clears
    // the flag, so the next press starts a new step.
    FKeyRepeating = AutoRepeat;
    MoveActivePoint(p);
    Ui().ProcessMessages();
    Redraw();
    return;
  }
  // The step changes by a factor, so it grows from 0.1 to 0.11 and a minus brings it back, apart
  // from rounding.
  if (Key == VK_ADD || Key == VK_OEM_PLUS) FVisibility->SetCursorIncrement(FVisibility->CursorIncrement() * 1.1f);
  if (Key == VK_SUBTRACT || Key == VK_OEM_MINUS)
    FVisibility->SetCursorIncrement(FVisibility->CursorIncrement() / 1.1f);
}

}  // namespace navo
