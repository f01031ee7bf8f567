// Dragging the active cargo object's handles in the arrangement's views: the move handle
// shifts it, the rotation handle turns it in steps that snap to 45°, the corner and edge
// handles scale it about the opposite corner or edge.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "controls/string_grid.h"
#include "dialogs/loading/arrangement_3d_dialog.h"
#include "dialogs/loading/select_object_dialog.h"
#include "dialogs/tanks/tank_arrangement_dialog.h"
#include "foundation/user_strings.h"
#include "geometry/transformation_matrix.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/undo_object.h"
#include "commands/edit.h"

namespace navo {

namespace {

// No axis of a scaled object becomes shorter than this: a factor of 0 would leave a
// matrix that no later drag can scale back.
constexpr float kShortestSide = 0.001f;

// Measured along the ship's axes from the object's extents, so a turned object gives the size of
// its enclosing box and not its own length and breadth.
T3DCoordinate Size(const TNavoGeneralCargoObject& Object) {
  T3DCoordinate min, max;
  Object.Extents(min, max);
  return {max.X - min.X, max.Y - min.Y, max.Z - min.Z};
}

// Relies on the eight corner and edge handles lying together between htNW and htE in the
// enumeration, with htNone, htMove and htRotate outside that range.
bool IsResize(TNavoHitTestInfo Hit) { return Hit >= htNW && Hit <= htE; }
// A corner belongs to two of these groups, so htNE passes both InGroupN and InGroupE and
// ResizeStep corrects the position along two axes.
bool InGroupN(TNavoHitTestInfo H) { return H == htN || H == htNE || H == htNW; }
bool InGroupE(TNavoHitTestInfo H) { return H == htNE || H == htE || H == htSE; }
bool InGroupS(TNavoHitTestInfo H) { return H == htSE || H == htS || H == htSW; }
bool InGroupW(TNavoHitTestInfo H) { return H == htSW || H == htW || H == htNW; }

// The cursor over a handle of the active object's box: the four-way arrows to move, the
// hand to turn, and the two-way arrow along each side or diagonal to resize.
int32_t HandleCursor(TNavoHitTestInfo Hit) {
  switch (Hit) {
    case htMove: return kCursorMove;
    case htRotate: return kCursorHand;
    case htN:
    case htS: return kCursorSizeNS;
    case htNE:
    case htSW: return kCursorSizeNESW;
    case htE:
    case htW: return kCursorSizeWE;
    case htSE:
    case htNW: return kCursorSizeNWSE;
    default: return kCursorDefault;
  }
}

// Works on a copy, so FOriginalMatrix stays intact. With the fourth column cleared, a turn or
// scale multiplied from the left acts about the object's own origin and does not swing or stretch
// its position in the ship.
TNavoTransformationMatrix WithoutTranslation(TNavoTransformationMatrix M) {
  M[0][3] = M[1][3] = M[2][3] = 0.0f;
  return M;
}

}  // namespace

// Each callback tests FNavoship before it calls Arrangement(), because the viewport may ask for a
// redraw or extents while no ship is set.
void TNavo3DArrangementDialog::BindViewport() {
  SetArrangementViewportWithCursor(*FViewport, [this]() -> const TNavo2DArrangement* {
    return FNavoship != nullptr ? &Arrangement() : nullptr;
  });
  FViewport->OnRedraw = [this](TNavoViewport& View) {
    if (FNavoship == nullptr || FloadCase == nullptr) return;
    TNavo2DGeneralCargoArrangement& a = Arrangement();
    a.IncludeCargoObjects = true;
    a.IncludeWeights = false;
    a.Draw(View, FloadCase);
  };
  FViewport->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    if (FNavoship == nullptr) return;
    // The same two flags are set as in the redraw, so the extents are taken with the same settings
    // as the drawing.
    TNavo2DGeneralCargoArrangement& a = Arrangement();
    a.IncludeCargoObjects = true;
    a.IncludeWeights = false;
    a.Extents(Min, Max);
  };
  FViewport->OnAllowPanOrZoomRequest = [this](TNavoViewport&, bool& Allow) {
    // While a handle is held the mouse belongs to the object, so the view must not pan or zoom
    // under it.
    Allow = FAllowPanZoom && FObjectState == htNone;
  };
  FViewport->OnMouseDown = [this](TNavoViewport&, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
    ViewportMouseDown(X, Y, Button == mbLeft);
  };
  FViewport->OnMouseMove = [this](TNavoViewport&, TShiftState, int32_t X, int32_t Y) { ViewportMouseMove(X, Y); };
  FViewport->OnMouseUp = [this](TNavoViewport&, TMouseButton, TShiftState, int32_t, int32_t) { ViewportMouseUp(); };
}

// A press either grabs a handle of the object that is already active or makes another object
// active. Both never happen in one press, so an inactive object has to be clicked once before it
// can be dragged.
void TNavo3DArrangementDialog::ViewportMouseDown(int32_t X, int32_t Y, bool Left) {
  // Cleared before any early return, so a press with another button or on empty space cannot carry
  // on with the state of an earlier drag.
  FObjectState = htNone;
  FObjectModified = false;
  FScaleReferenceRect = {};
  if (!Left || FNavoship == nullptr || FloadCase == nullptr) return;
  TNavo2DGeneralCargoArrangement& a = Arrangement();
  TNavo2DArrangementView* view = nullptr;
  const std::vector<TNavoGeneralCargoObject*> found = a.CargoObjectsAt(*FViewport, X, Y, view);
  // One hit is taken directly; with several the user chooses from a list, and cancelling it leaves
  // null, which ends the press without effect.
  TNavoGeneralCargoObject* object = found.size() == 1 ? found.front() : nullptr;
  if (found.size() > 1) {
    TNavoSelectObjectDialog choose(this);
    if (!choose.Execute(found, object)) object = nullptr;
  }
  if (object == nullptr || view == nullptr) return;
  FView = view;
  object->RotationHandleOrientation = 0.0f;
  T3DCoordinate min, max;
  object->Extents(min, max);
  const TRect rect = view->BoundingBox(min, max, *FViewport);
  const TNavoHitTestInfo hit = view->BoundingBoxHitTest(X, Y, *FViewport, rect, object->Translation(), 0.0f);
  // A locked load case still lets objects be selected below, but no drag starts on it.
  if (hit != htNone && object == a.ActiveObject() && !FloadCase->Locked()) {
    // The matrix and size at the press are the base for the whole drag. RotateStep and ResizeStep
    // apply their total angle or factor to them on each movement, so rounding does not build up.
    FOriginalMatrix = object->TransformationMatrix();
    FOriginalSize = Size(*object);
    FPrevPosition = {X, Y};
    FAllowPanZoom = false;
    FObjectState = hit;
    // The screen box at the press is the measure for a factor of 1; only the resize handles need
    // it.
    if (IsResize(hit)) FScaleReferenceRect = rect;
  }
  if (object != a.ActiveObject()) {
    SetActiveObject(object);
    const int32_t old = GeneralCargoGrid->Row();
    const int32_t row = RowOfObject(object);
    if (row > 0) GeneralCargoGrid->FocusCell(std::max(GeneralCargoGrid->Col(), 1), row);
    if (old != row) GeneralCargoGrid->UpdateRow(old);
    // Holds off panning until the button is released, so a small movement after selecting an
    // object does not shift the view.
    FAllowPanZoom = false;
  }
}

// Without a drag only the cursor shape changes. During one, the movement goes to the step method
// for the grabbed handle, and the load case is left alone until ViewportMouseUp.
void TNavo3DArrangementDialog::ViewportMouseMove(int32_t X, int32_t Y) {
  auto* object = FNavoship == nullptr
                     ? nullptr
                     : static_cast<TNavoGeneralCargoObject*>(const_cast<void*>(Arrangement().ActiveObject()));
  if (FObjectState == htNone) {
    // Without a drag the cursor tells which handle of the active object is under it.
    TNavoHitTestInfo hit = htNone;
    const TNavo2DArrangementView* view =
        object == nullptr || FloadCase == nullptr ? nullptr : Arrangement().FindView({X, Y}, *FViewport, false);
    if (view != nullptr) {
      T3DCoordinate min, max;
      object->Extents(min, max);
      const TRect rect = view->BoundingBox(min, max, *FViewport);
      // The same box, translation and zero orientation as in ViewportMouseDown, so the cursor
      // names the handle that a press at this point would hit.
      hit = view->BoundingBoxHitTest(X, Y, *FViewport, rect, object->Translation(), 0.0f);
    }
    FViewport->SetCursorShape(HandleCursor(hit));
    return;
  }
  FViewport->SetCursorShape(kCursorDefault);
  if (FView == nullptr) return;
  // An unmoved mouse must not count as a change: FObjectModified stays false and a mere click
  // creates no undo step.
  if (object == nullptr || (X == FPrevPosition.X && Y == FPrevPosition.Y)) return;
  // One step covers the whole drag, from its first movement on.
  if (!FObjectModified && FOwnSteps) {
    // Created before the first step method touches the object, so that it belongs to the state
    // before the drag. It stays pending until the button is released.
    FDragStep = TNavoEdit::OfShip(*FNavoship).CreatePendingUndoObject(GetUserString(839) + ": " + object->Description());
  }
  if (FObjectState == htMove) MoveStep(*object, X, Y);
  else if (FObjectState == htRotate) RotateStep(*object, X, Y);
  else ResizeStep(*object, X, Y);
  FObjectModified = true;
  FViewport->Invalidate();
  GeneralCargoGrid->viewport()->update();
  // MoveStep adds up differences between successive positions, so this has to follow the step;
  // turning and resizing do not read it.
  FPrevPosition = {X, Y};
}

// Ends the drag. Panning and the idle state are restored before the test for a change, so a click
// without movement releases them too.
void TNavo3DArrangementDialog::ViewportMouseUp() {
  FAllowPanZoom = true;
  FObjectState = htNone;
  FView = nullptr;
  if (!FObjectModified) return;
  FObjectModified = false;
  TNavo2DGeneralCargoArrangement& a = Arrangement();
  auto* object = static_cast<TNavoGeneralCargoObject*>(const_cast<void*>(a.ActiveObject()));
  if (object != nullptr) object->RotationHandleOrientation = 0.0f;
  // The arrangement is marked as not initialized before the load case is updated from it. This is
  // done once per drag and not on each mouse movement.
  a.SetInitialized(false);
  FViewport->Invalidate();
  a.UpdateLoadCase(FloadCase);
  // A drag that ended where it began changed nothing and leaves no step.
  if (FDragStep != nullptr && object != nullptr && object->TransformationMatrix() != FOriginalMatrix)
    TNavoUndoObject::Accept(std::move(FDragStep));
  // Drops a pending step that was not accepted; after an accepted one the pointer has already been
  // moved from.
  FDragStep.reset();
}

// Shifts the object by the distance between the previous and the current cursor position, both
// projected back into the view's plane.
void TNavo3DArrangementDialog::MoveStep(TNavoGeneralCargoObject& Object, int32_t X, int32_t Y) {
  const T2DCoordinate from = FViewport->ProjectBackTo2D(FPrevPosition);
  const T2DCoordinate to = FViewport->ProjectBackTo2D({X, Y});
  const float du = to.X - from.X, dv = to.Y - from.Y;
  T3DCoordinate t = Object.Translation();
  // The view's horizontal and vertical map to Y and Z in the body plan, X and Z in the profile,
  // and X and Y otherwise. A movement of 0.5 across and 0.2 up in the body plan adds 0.5 to Y and
  // 0.2 to Z and leaves X alone.
  switch (FView->ViewType()) {
    case fvBodyplan: t = {t.X, t.Y + du, t.Z + dv}; break;
    case fvProfile: t = {t.X + du, t.Y, t.Z + dv}; break;
    default: t = {t.X + du, t.Y + dv, t.Z};
  }
  Object.SetTranslation(t);
}

// The angle is that of the line from the object's projected origin to the cursor. It is the total
// turn since the press and not an increment.
void TNavo3DArrangementDialog::RotateStep(TNavoGeneralCargoObject& Object, int32_t X, int32_t Y) {
  const TPoint c = FViewport->Project(FView->Project(Object.Translation(), false));
  const double dx = X - c.X, dy = Y - c.Y;
  constexpr double kDegrees = 180.0 / std::numbers::pi;
  double angle = 0.0;
  // The differences are whole pixels, so the last branch is met only by dx = 0, where the division
  // would fail. For dx = -10 and dy = 10 the arctangent is -45, less 180 gives -225, and the loop
  // below brings it to 135.
  if (dx >= 1.0) angle = std::atan(dy / dx) * kDegrees;
  else if (dx < 0.0) angle = std::atan(dy / dx) * kDegrees - 180.0;
  else angle = dy > 0.0 ? 90.0 : 270.0;
  while (angle < 0.0) angle += 360.0;
  while (angle > 360.0) angle -= 360.0;
  for (int32_t k = 0; k <= 9; ++k)
    if (std::fabs(angle - 45.0 * k) < 0.99) {
      // Within 0.99 degrees of a multiple of 45 the angle snaps: 44.3 becomes 45, 43.9 stays, and
      // 359.5 becomes 360, a full turn.
      angle = 45.0 * k;
      break;
    }
  const float a = static_cast<float>(angle);
  // The turn is about the axis perpendicular to the view: X in the body plan, Y in the profile, Z
  // otherwise.
  const TNavoTransformationMatrix turn = FView->ViewType() == fvBodyplan  ? RotationMatrixX(a)
                                         : FView->ViewType() == fvProfile ? RotationMatrixY(-a)
                                                                          : RotationMatrixZ(a);
  TNavoTransformationMatrix m = MultiplyMatrices(turn, WithoutTranslation(FOriginalMatrix));
  // The position was left out of the product and is put back unchanged, so the object turns on the
  // spot.
  for (int32_t i = 0; i < 3; ++i) m[i][3] = FOriginalMatrix[i][3];
  Object.SetTransformationMatrix(m);
  Object.RotationHandleOrientation = a;
}

// Derives a factor from the cursor's distance to the opposite side or corner, scales the matrix
// from the press by it, and then shifts the translation by the difference between the old and the
// new box.
void TNavo3DArrangementDialog::ResizeStep(TNavoGeneralCargoObject& Object, int32_t X, int32_t Y) {
  const TNavoHitTestInfo h = FObjectState;
  const TNavoViewType type = FView->ViewType();
  T3DCoordinate oldMin, oldMax;
  Object.Extents(oldMin, oldMax);
  const T3DCoordinate t = Object.Translation();
  // An edge handle stretches one axis alone, so the object stops being uniform. A corner handle
  // leaves the flag as it is, and the flag decides below whether the third axis follows.
  if (h == htN || h == htE || h == htS || h == htW) Object.SetUniformScale(false);
  // The screen box of the old box's corners.
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int32_t i = 0; i < 8; ++i) {
    // The three bits of i choose minimum or maximum per axis: i = 5 gives maximum X, minimum Y and
    // maximum Z. The screen minimum and maximum are gathered because projection can reverse a
    // direction.
    const T3DCoordinate corner{(i & 1) ? oldMax.X : oldMin.X, (i & 2) ? oldMax.Y : oldMin.Y,
                               (i & 4) ? oldMax.Z : oldMin.Z};
    const TPoint p = FViewport->Project(FView->Project(corner, false));
    x0 = i == 0 ? p.X : std::min(x0, p.X);
    y0 = i == 0 ? p.Y : std::min(y0, p.Y);
    x1 = i == 0 ? p.X : std::max(x1, p.X);
    y1 = i == 0 ? p.Y : std::max(y1, p.Y);
  }
  const TRect& r = FScaleReferenceRect;
  const double height = r.Bottom - r.Top, width = r.Right - r.Left;
  const double diagonal = std::hypot(width, height);
  double f = 1.0;
  // Screen Y grows downward, so y1 is the lower edge, opposite the N handle. With y1 = 300, a
  // height of 100 at the press and the cursor at 150, the factor is 1.5. A box without height
  // keeps the factor 1.
  if ((h == htN || h == htS) && height != 0.0) f = std::fabs(((h == htN ? y1 : y0) - Y) / height);
  else if ((h == htE || h == htW) && width != 0.0) f = std::fabs((X - (h == htE ? x0 : x1)) / width);
  else if ((h == htNE || h == htSE || h == htSW || h == htNW) && diagonal != 0.0) {
    const int32_t ox = h == htNE || h == htSE ? x0 : x1;
    const int32_t oy = h == htNE || h == htNW ? y1 : y0;
    // The distance from the opposite corner, measured against the diagonal at the press: for a box
    // of 300 by 400 the diagonal is 500, so a cursor 250 away halves the object.
    f = std::hypot(X - ox, Y - oy) / diagonal;
  }
  // Which axes the handle scales: vertical handles the view's upward axis, horizontal
  // ones its sideways axis, corners both and the third too for a uniform object.
  bool axes[3] = {false, false, false};
  // Indices 0, 1 and 2 stand for X, Y and Z.
  const int32_t up = type == fvPlan ? 1 : 2, side = type == fvBodyplan ? 1 : 0;
  if (h == htN || h == htS) axes[up] = true;
  else if (h == htE || h == htW) axes[side] = true;
  else {
    axes[up] = axes[side] = true;
    // The indices sum to 3, so this is the axis perpendicular to the view: in the plan 3 - 1 - 0 =
    // 2, which is Z.
    axes[3 - up - side] = Object.UniformScale();
  }
  const float sizes[3] = {FOriginalSize.X, FOriginalSize.Y, FOriginalSize.Z};
  // Raises the factor until each scaled axis keeps the shortest side: an original size of 2 allows
  // no factor below 0.0005. An axis without size is skipped, as it would divide by zero.
  for (int32_t a = 0; a < 3; ++a)
    if (axes[a] && sizes[a] > 0.0f) f = std::max(f, static_cast<double>(kShortestSide / sizes[a]));
  TNavoTransformationMatrix s = IdentityMatrix;
  for (int32_t a = 0; a < 3; ++a)
    if (axes[a]) s[a][a] = static_cast<float>(f);
  // The original matrix enters the product without its translation, so the result has exactly the
  // current one, and the old and new boxes can be compared.
  s[0][3] = t.X;
  s[1][3] = t.Y;
  s[2][3] = t.Z;
  Object.SetTransformationMatrix(MultiplyMatrices(s, WithoutTranslation(FOriginalMatrix)));
  T3DCoordinate newMin, newMax;
  Object.Extents(newMin, newMax);
  T3DCoordinate c{};
  if (type == fvPlan) {
    if (InGroupN(h)) c.Y = newMax.Y - oldMax.Y;
    if (InGroupS(h)) c.Y = newMin.Y - oldMin.Y;
    if (InGroupE(h)) c.X = newMax.X - oldMax.X;
    if (InGroupW(h)) c.X = newMin.X - oldMin.X;
  } else if (type == fvProfile) {
    // Brings the bottom back to its old height: with the old bottom at 2.0 and the new one at 1.5
    // the object is raised by 0.5.
    if (InGroupN(h)) c.Z = oldMin.Z - newMin.Z;
    if (InGroupS(h)) c.Z = oldMax.Z - newMax.Z;
    if (InGroupE(h)) c.X = newMax.X - oldMax.X;
    if (InGroupW(h)) c.X = newMin.X - oldMin.X;
  } else {
    if (InGroupN(h)) c.Z = newMax.Z - oldMax.Z;
    if (InGroupS(h)) c.Z = newMin.Z - oldMin.Z;
    if (InGroupE(h)) c.Y = newMax.Y - oldMax.Y;
    if (InGroupW(h)) c.Y = newMin.Y - oldMin.Y;
  }
  Object.SetTranslation({t.X + c.X, t.Y + c.Y, t.Z + c.Z});
}

}  // namespace navo
