// The model under the mouse and the keys, driven through the Qt panel with synthetic
// events: picking and its order, the selection rules, dragging the active point with one
// undo step per drag, the arrow nudge and the step keys; and the viewport's own
// gestures: the zoom band, panning, turning, the wheel, the zoom keys, the read-out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "ship/ship_edit.h"
#include "ship_panel_fixture.h"
#include "support/model_bytes.h"
#include "support/test_hull.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

using test::ShipInteraction;
using test::kPanelWidth;
using test::kPanelHeight;

// The rows share one model, so an undo count of 0 in a later row also shows that the earlier ones
// left nothing behind. Two pixels on each axis are still a click.
TEST_F(ShipInteraction, ClicksAndSmallMovesLeaveNoUndoStepAndNoChange) {
  const TPoint at = PixelOf(4, 3);
  const T3DCoordinate before = test::TestHullPoint(ship, 4, 3)->Coordinate();
  struct TRow {
    const char* Name;
    TPoint Offset;
  };
  for (const TRow& row : {TRow{"click", {0, 0}}, TRow{"2 pixels", {2, 0}}, TRow{"2 by 2 pixels", {2, 2}}}) {
    SCOPED_TRACE(row.Name);
    Press(at);
    EXPECT_EQ(ship.ActiveControlPoint(), test::TestHullPoint(ship, 4, 3));
    // The press alone arms the drag, before any movement; the release has to disarm it even when
    // nothing moved.
    EXPECT_TRUE(ship.CurrentlyMoving());
    Move(TPoint{at.X + row.Offset.X, at.Y + row.Offset.Y});
    Release(TPoint{at.X + row.Offset.X, at.Y + row.Offset.Y});
    EXPECT_EQ(ship.UndoCount(), 0);
    EXPECT_FALSE(ship.FileChanged());
    EXPECT_EQ(test::TestHullPoint(ship, 4, 3)->Coordinate(), before);
    EXPECT_FALSE(ship.CurrentlyMoving());
  }
}

// A drag changes the point on many moves but must be recorded once, with the position from before
// the first move, or undo would stop at some place along the way.
TEST_F(ShipInteraction, DragOfFiftyMovesIsOneUndoStepAndUndoPutsThePointBackExactly) {
  const TPoint at = PixelOf(4, 3);
  const T3DCoordinate before = test::TestHullPoint(ship, 4, 3)->Coordinate();
  Press(at);
  // Integer division makes the path climb one pixel for every two across: k = 1 gives (1, 0) and k
  // = 50 gives (50, -25), which is where the button is released.
  for (int32_t k = 1; k <= 50; ++k) Move(TPoint{at.X + k, at.Y - k / 2});
  Release(TPoint{at.X + 50, at.Y - 25});
  EXPECT_EQ(ship.UndoCount(), 1);
  EXPECT_TRUE(ship.FileChanged());
  const T3DCoordinate after = test::TestHullPoint(ship, 4, 3)->Coordinate();
  // In the profile the flat X is the model's X and the flat Y is its Z, hence the crossed
  // comparison below.
  const T2DCoordinate target = viewport->ProjectBackTo2D(TPoint{at.X + 50, at.Y - 25});
  EXPECT_FLOAT_EQ(after.X, target.X);
  EXPECT_FLOAT_EQ(after.Z, target.Y);
  EXPECT_EQ(after.Y, before.Y) << "the profile drag keeps the transverse coordinate";
  ship.Edit().Undo();
  // The point is looked up afresh, so the check does not rely on the same object outliving the
  // undo.
  EXPECT_EQ(test::TestHullPoint(ship, 4, 3)->Coordinate(), before);
}

TEST_F(ShipInteraction, LockedPointWarnsOnceAndStays) {
  TNavoSubdivisionControlPoint* point = test::TestHullPoint(ship, 4, 3);
  point->SetLocked(true);
  const T3DCoordinate before = point->Coordinate();
  const TPoint at = PixelOf(4, 3);
  Press(at);
  // Ten moves, the first already 3 pixels out and so beyond the click tolerance: each is a chance
  // to warn again.
  for (int32_t k = 3; k <= 30; k += 3) Move(TPoint{at.X + k, at.Y});
  Release(TPoint{at.X + 30, at.Y});
  // The warning goes to the model's edit object, which the hull window's shows.
  EXPECT_TRUE(ui->Shown.empty());
  // Comparing the whole list fails on a repeated warning as well as on a missing one.
  EXPECT_EQ(ship.Edit().Notices().Items(),
            (std::vector<TNavoNotice>{{"Locked points can not be moved!!", TNavoNoticeKind::Warning}}));
  EXPECT_EQ(point->Coordinate(), before);
  EXPECT_EQ(ship.UndoCount(), 0);
}

TEST_F(ShipInteraction, CtrlClickDeselectsWithoutArmingADrag) {
  // On the only selected, active point: deselected, no active point.
  const TPoint a = PixelOf(4, 3), b = PixelOf(5, 3);
  Click(a);
  EXPECT_EQ(SelectedPoints(), 1);
  Click(a, Qt::ControlModifier);
  EXPECT_EQ(SelectedPoints(), 0);
  EXPECT_EQ(ship.ActiveControlPoint(), nullptr);
  // Of two selected points, the other becomes active, but nothing follows the cursor.
  Click(a);
  Click(b, Qt::ControlModifier);
  EXPECT_EQ(SelectedPoints(), 2);
  const T3DCoordinate other = test::TestHullPoint(ship, 4, 3)->Coordinate();
  // The point under the cursor is the one being deselected, and the active point now lies
  // elsewhere. If this press armed a drag, the move below would pull that other point along.
  Press(b, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(ship.ActiveControlPoint(), test::TestHullPoint(ship, 4, 3));
  EXPECT_FALSE(ship.CurrentlyMoving());
  // Five pixels on each axis is more than a click allows, so an armed drag would show here.
  Move(TPoint{b.X + 5, b.Y + 5}, Qt::LeftButton, Qt::ControlModifier);
  Release(TPoint{b.X + 5, b.Y + 5});
  EXPECT_EQ(test::TestHullPoint(ship, 4, 3)->Coordinate(), other);
  EXPECT_EQ(ship.UndoCount(), 0);
}

// The clicks run from the item that wins first to the one that wins last, each at a spot where a
// wrong order would select something else.
TEST_F(ShipInteraction, HitOrderPointEdgeFaceAndMarkerBeforeCriticalPoint) {
  TNavoSubdivisionSurface& surface = ship.Surface();
  // Both lambdas read the surface's selection again on every call, so they can be used after each
  // click.
  const auto selectedEdges = [&] { return surface.SelectionList(TNavoSubdivisionSurface::kSelEdges).size(); };
  const auto selectedFaces = [&] { return surface.SelectionList(TNavoSubdivisionSurface::kSelFaces).size(); };
  // A point wins over the edges that meet there.
  Click(PixelOf(4, 3));
  EXPECT_EQ(SelectedPoints(), 1);
  EXPECT_EQ(selectedEdges(), 0u);
  // Midway along a station edge: the edge.
  const TPoint p = PixelOf(4, 2), q = PixelOf(4, 3);
  // Halfway between two neighbouring points of the station the cursor is clear of both, which
  // leaves the edge as the nearest item.
  const TPoint mid{(p.X + q.X) / 2, (p.Y + q.Y) / 2};
  Click(mid);
  EXPECT_EQ(selectedEdges(), 1u);
  // Inside a face, away from its edges: nothing while interior edges are hidden.
  const TPoint c = PixelOf(MakePoint(22.5f, 0.0f, 1.6f));
  ship.Display().SetShowInteriorEdges(false);
  Click(c);
  EXPECT_EQ(selectedFaces(), 0u);
  ship.Display().SetShowInteriorEdges(true);
  Click(c);
  EXPECT_EQ(selectedFaces(), 1u);
  ship.Display().SetShowInteriorEdges(false);
  // A marker wins over a critical point at the same place; a pick outside every item
  // selects nothing.
  ship.Display().SetShowMarkers(true);
  ship.Display().SetShowCriticalPoints(true);
  // With the control net hidden, its points and edges can't take the click meant for the marker.
  ship.Display().SetShowControlNet(false);
  TNavoMarker* marker = ship.NewMarker();
  marker->Curve().Add(MakePoint(10, 0, 6));
  marker->Curve().Add(MakePoint(30, 0, 6));
  TNavoCriticalPoint* critical = ship.AddCriticalPoint();
  // X = 20 is the middle of the marker's line from 10 to 30, at the same height, so one pixel hits
  // both items.
  critical->SetPoint(MakePoint(20, 0, 6));
  const TPoint both = PixelOf(MakePoint(20, 0, 6));
  Click(both);
  EXPECT_TRUE(marker->Selected());
  EXPECT_FALSE(critical->Selected());
  // The flag starts as true, so the check below proves that a miss writes false and does not
  // merely leave the caller's value alone.
  bool selected = true;
  ship.MouseDown(*viewport, mbLeft, TShiftState{ssLeft}, kPanelWidth - 2, kPanelHeight - 2, selected);
  EXPECT_FALSE(selected);
}

// Tanks are picked by their outline, and only in wireframe. The critical point on the top edge
// shows where a click goes when the tank doesn't take it.
TEST_F(ShipInteraction, TanksArePickedByTheirEdgesAfterMarkersAndBeforeCriticalPoints) {
  // A box tank above the deck, X 10 .. 16, Z 7 .. 8, with a critical point on its top edge.
  ship.Display().SetShowControlNet(false);
  ship.Display().SetShowCriticalPoints(true);
  TNavoTank* tank = ship.TankList().AddNewTank();
  tanktest::AddPlainBox(*tank, "10", "16", "0", "1", "7", "8", csCenter, 1.0f);
  TNavoCriticalPoint* critical = ship.AddCriticalPoint();
  critical->SetPoint(MakePoint(13, 0, 8));
  Show(fvProfile);
  struct TRow {
    const char* Name;
    T3DCoordinate At;
    TNavoViewportMode Mode;
    bool TankPicked, CriticalPicked;
  };
  // The first and last rows click the same place and differ only in the view mode: shaded, the
  // tank gives way to the critical point. Inside the face the click is half a metre below that
  // point and touches neither.
  const TRow rows[] = {
      {"top edge", MakePoint(13, 0, 8), vmWireFrame, true, false},
      {"aft edge", MakePoint(10, 0, 7.5f), vmWireFrame, true, false},
      {"inside a face", MakePoint(13, 0, 7.5f), vmWireFrame, false, false},
      {"shaded", MakePoint(13, 0, 8), vmShade, false, true},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    // A click on a selected tank lets go of it, so without this reset the second row would
    // deselect what the first had picked.
    tank->SetSelected(false);
    critical->SetSelected(false);
    viewport->View().SetViewportMode(row.Mode);
    viewport->View().PanelPaint();
    bool selected = false;
    const TPoint at = PixelOf(row.At);
    ship.MouseDown(*viewport, mbLeft, TShiftState{ssLeft}, at.X, at.Y, selected);
    EXPECT_EQ(tank->Selected(), row.TankPicked);
    EXPECT_EQ(critical->Selected(), row.CriticalPicked);
    EXPECT_EQ(selected, row.TankPicked || row.CriticalPicked);
  }
  // A second click on the edge lets go of the tank; a hidden tank is not picked.
  viewport->View().SetViewportMode(vmWireFrame);
  const TPoint edge = PixelOf(MakePoint(13, 0, 8));
  bool selected = false;
  // The shaded row left the critical point selected; both items start clear again here.
  tank->SetSelected(false);
  critical->SetSelected(false);
  ship.MouseDown(*viewport, mbLeft, TShiftState{ssLeft}, edge.X, edge.Y, selected);
  // The second click has to be taken by the tank as well. The critical point staying unselected
  // below shows that the click did not fall through to it.
  ship.MouseDown(*viewport, mbLeft, TShiftState{ssLeft}, edge.X, edge.Y, selected);
  EXPECT_FALSE(tank->Selected());
  EXPECT_FALSE(critical->Selected());
  // Once hidden, the tank no longer stands in front, and the same pixel reaches the critical
  // point.
  tank->SetVisible(false);
  ship.MouseDown(*viewport, mbLeft, TShiftState{ssLeft}, edge.X, edge.Y, selected);
  EXPECT_FALSE(tank->Selected());
  EXPECT_TRUE(critical->Selected());
}

// A point exactly on the main frame could count as either half of the body plan. The drag must use
// the same mirrored side as the drawing, or the point would jump across the centreline.
TEST_F(ShipInteraction, BodyPlanDragOfAPointAtTheMainFrameTreatsItAsAft) {
  TNavoSubdivisionControlPoint* point = test::TestHullPoint(ship, 4, 3);  // x = 20, the main frame
  // Where no point of another station shows in the body plan.
  point->SetCoordinate(MakePoint(20, 4.3f, 3.1f));
  Show(fvBodyplan);
  // The test means something only while the point lies exactly on the main frame, so that premise
  // is checked first.
  ASSERT_EQ(point->Coordinate().X, ship.ProjectSettings().ProjectMainframeLocation());
  // The aft body is drawn mirrored: the point shows at -y.
  const TPoint at = PixelOf(MakePoint(point->Coordinate().X, -point->Coordinate().Y, point->Coordinate().Z));
  Press(at);
  ASSERT_EQ(ship.ActiveControlPoint(), point);
  // The drag goes 20 pixels left and 10 up, well past the click tolerance.
  const TPoint to{at.X - 20, at.Y - 10};
  Move(to);
  Release(to);
  const T2DCoordinate target = viewport->ProjectBackTo2D(to);
  // On the mirrored side the flat X is minus the model's Y, so the sign is turned back here.
  EXPECT_FLOAT_EQ(point->Coordinate().Y, -target.X);
  EXPECT_FLOAT_EQ(point->Coordinate().Z, target.Y);
  // The body plan has no X axis, so the station must not change.
  EXPECT_EQ(point->Coordinate().X, 20.0f);
}

TEST_F(ShipInteraction, ArrowKeysNudgeAndPlusKeysGrowTheStepExceptInPerspective) {
  Click(PixelOf(4, 3));
  TNavoSubdivisionControlPoint* point = test::TestHullPoint(ship, 4, 3);
  ship.Display().SetCursorIncrement(0.5f);
  const T3DCoordinate start = point->Coordinate();
  KeyRelease(Qt::Key_Right);
  KeyRelease(Qt::Key_Up);
  EXPECT_FLOAT_EQ(point->Coordinate().X, start.X + 0.5f);
  EXPECT_FLOAT_EQ(point->Coordinate().Z, start.Z + 0.5f);
  // Each key press of its own is one undo step, unlike a held key.
  EXPECT_EQ(ship.UndoCount(), 2);
  struct TRow {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    float Factor;
  };
  const TRow rows[] = {{"main plus", Qt::Key_Plus, Qt::NoModifier, 1.1f},
                       {"pad plus", Qt::Key_Plus, Qt::KeypadModifier, 1.1f},
                       {"main minus", Qt::Key_Minus, Qt::NoModifier, 1 / 1.1f},
                       {"pad minus", Qt::Key_Minus, Qt::KeypadModifier, 1 / 1.1f}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    for (const TNavoViewType view : {fvProfile, fvPerspective}) {
      Show(view);
      // The step is read again on each pass because the profile passes change it: 0.5 grows to
      // 0.55 and 0.605, then shrinks back to 0.55 and 0.5.
      const float step = ship.Display().CursorIncrement();
      KeyRelease(row.Key, row.Modifiers);
      EXPECT_FLOAT_EQ(ship.Display().CursorIncrement(), view == fvPerspective ? step : step * row.Factor);
    }
  }
  // Nothing moves in perspective.
  const T3DCoordinate now = point->Coordinate();
  // The loop ended in perspective, so this arrow key is pressed in that view.
  KeyRelease(Qt::Key_Left);
  EXPECT_EQ(point->Coordinate(), now);
}

// The events go straight to the ship, since the last argument, which marks a repeat, is what
// groups the steps. Repeats join one undo step until the call with false closes it.
TEST_F(ShipInteraction, HeldArrowKeyIsOneUndoStepForAllItsRepeats) {
  Click(PixelOf(4, 3));
  TNavoSubdivisionControlPoint* point = test::TestHullPoint(ship, 4, 3);
  ship.Display().SetCursorIncrement(0.25f);
  const T3DCoordinate start = point->Coordinate();
  for (int k = 0; k < 3; ++k) ship.KeyUp(*viewport, VK_RIGHT, TShiftState{}, true);
  ship.KeyUp(*viewport, VK_RIGHT, TShiftState{}, false);  // the key is let go
  // Three repeats and the final release each move the point by 0.25, which makes 1.0 in all.
  EXPECT_FLOAT_EQ(point->Coordinate().X, start.X + 1.0f);
  EXPECT_EQ(ship.UndoCount(), 1);
  // The closed step must not be reopened: this single nudge gets its own, and two undos are needed
  // to return to the start.
  ship.KeyUp(*viewport, VK_RIGHT, TShiftState{}, false);  // a new press
  EXPECT_EQ(ship.UndoCount(), 2);
  ship.Edit().Undo();
  ship.Edit().Undo();
  EXPECT_EQ(test::TestHullPoint(ship, 4, 3)->Coordinate(), start);
}

TEST_F(ShipInteraction, PlusKeyStopsAtItsCeilingAndAStepBeyondTheModelSpaceIsRefused) {
  Click(PixelOf(4, 3));
  TNavoSubdivisionControlPoint* point = test::TestHullPoint(ship, 4, 3);
  // Two hundred growths by 1.1 multiply the step by about 1.9e8, far more than needed to run into
  // the ceiling.
  for (int k = 0; k < 200; ++k) KeyRelease(Qt::Key_Plus);
  EXPECT_EQ(ship.Display().CursorIncrement(), TNavoDisplay::kLargestCursorIncrement);
  // The setter keeps the same ceiling as the key, so a huge value given directly is cut down too.
  ship.Display().SetCursorIncrement(1e30f);
  EXPECT_EQ(ship.Display().CursorIncrement(), TNavoDisplay::kLargestCursorIncrement);
  const T3DCoordinate start = point->Coordinate();
  // With the step at its ceiling of 1000, the next nudge to the right would reach 1,000,500, just
  // outside the limit of 1,000,000. The point is placed directly, not through an edit.
  point->SetCoordinate({999500, start.Y, start.Z});
  // Clearing the flag and taking the bytes and the undo count only now makes the refused nudge the
  // only thing that could alter them.
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const int32_t undo = ship.UndoCount();
  KeyRelease(Qt::Key_Right);
  EXPECT_EQ(point->Coordinate().X, 999500.0f);
  EXPECT_EQ(ship.UndoCount(), undo);
  EXPECT_TRUE(test::ModelBytes(ship) == before);
  EXPECT_FALSE(ship.FileChanged());
  // The list must hold exactly one notice before its first item is read.
  ASSERT_EQ(ship.Edit().Notices().Items().size(), 1u);
  EXPECT_EQ(ship.Edit().Notices().Items()[0].Text,
            "Point move refused at control point " + std::to_string(point->VertexIndex()) +
                ": the x-coordinate 1000500 lies outside its range, from -1000000 to 1000000.");
  // The way back into the model space is open.
  KeyRelease(Qt::Key_Left);
  // 999,500 less the step of 1000 is inside the range, so this move is accepted and recorded.
  EXPECT_EQ(point->Coordinate().X, 998500.0f);
  EXPECT_EQ(ship.UndoCount(), undo + 1);
}

TEST_F(ShipInteraction, DragBeyondTheWindowKeepsTheModelFinite) {
  const TPoint at = PixelOf(4, 3);
  Press(at);
  // Two moves land far outside the panel in opposite directions, and the last returns to 10 pixels
  // right of the start. All of it still counts as one drag.
  for (const TPoint to : {TPoint{-5000, 9000}, TPoint{100000, -100000}, TPoint{at.X + 10, at.Y}}) Move(to);
  Release(TPoint{at.X + 10, at.Y});
  EXPECT_TRUE(ModelIsFinite());
  EXPECT_EQ(ship.UndoCount(), 1);
}

// ---- The viewport's own gestures ----

TEST_F(ShipInteraction, LeftDragOfThreePixelsStartsTheZoomBandAndASmallBandDoesNotZoom) {
  // Far from the hull, so that the model picks nothing.
  TNavoViewport& view = viewport->View();
  const TPoint start{20, 20};
  Press(start);
  // Two pixels on each axis do not start a band yet.
  Move(TPoint{22, 22});
  EXPECT_EQ(view.SelectState(), fsNone);
  // X is now 3 pixels from the start, which is enough on one axis alone.
  Move(TPoint{23, 20});
  EXPECT_EQ(view.SelectState(), fsZooming);
  const float zoom = view.Zoom();
  Move(TPoint{25, 70});
  // The band starts where the cursor was last handled.
  EXPECT_EQ(view.BandRect(), (TRect{22, 22, 25, 70}));
  // This band is 48 pixels high but only 3 wide, too narrow to zoom, so the release just clears
  // it.
  Release(TPoint{25, 70});
  EXPECT_EQ(view.SelectState(), fsNone);
  EXPECT_EQ(view.BandRect(), TRect{});
  EXPECT_EQ(view.Zoom(), zoom);
  // A band of 100 × 50 pixels zooms in, its centre coming to the window's centre.
  Press(start);
  Move(TPoint{120, 70});
  Release(TPoint{120, 70});
  EXPECT_GT(view.Zoom(), zoom * 5);
  // Right drag pans.
  const TPoint pan = view.Pan();
  Press(TPoint{400, 300}, Qt::RightButton);
  Move(TPoint{430, 310}, Qt::RightButton);
  Release(TPoint{430, 310}, Qt::RightButton);
  // The picture follows the cursor pixel for pixel: 30 across and 10 down.
  EXPECT_EQ(view.Pan(), (TPoint{pan.X + 30, pan.Y + 10}));
}

TEST_F(ShipInteraction, MiddleDragTurnsThePerspectiveAndWraps) {
  Show(fvPerspective);
  TNavoViewport& view = viewport->View();
  view.SetAngle(100);
  Press(TPoint{100, 100}, Qt::MiddleButton);
  Move(TPoint{500, 100}, Qt::MiddleButton);
  Release(TPoint{500, 100}, Qt::MiddleButton);
  // Minus 160 degrees is the same direction as 200, which is 100 more than the start, so the angle
  // has to come back wrapped.
  EXPECT_FLOAT_EQ(view.Angle(), -160.0f);
}

TEST_F(ShipInteraction, WheelZoomsOneStepPerEventWithTheFocus) {
  TNavoViewport& view = viewport->View();
  panel->show();
  panel->activateWindow();
  panel->setFocus();
  // Focus arrives through the event loop, so the pending events are handled before it is checked;
  // the wheel is tested with the panel focused.
  QApplication::processEvents();
  ASSERT_TRUE(panel->hasFocus());
  struct TRow {
    int Delta;
    float Zoom;
  };
  // The second row sends six times the usual 120 in one event and still expects a single step: the
  // sign counts, not the size.
  for (const TRow& row : {TRow{120, 1.1f}, TRow{-720, 1 / 1.1f}}) {
    // Each row starts from 1, so the expected value is the factor itself.
    view.SetZoom(1.0f);
    const QPointF at(400, 300);
    QWheelEvent event(at, panel->mapToGlobal(at), QPoint(), QPoint(0, row.Delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel.get(), &event);
    EXPECT_FLOAT_EQ(view.Zoom(), std::min(row.Zoom, view.MaxZoom()));
  }
  // Ctrl+A fits the model again.
  KeyPress(Qt::Key_A, Qt::ControlModifier);
  // The last row left the zoom at 1/1.1, so a value of 1 can only come from the key.
  EXPECT_FLOAT_EQ(view.Zoom(), 1.0f);
}

TEST_F(ShipInteraction, BodyPlanReadOutShowsTheModelCoordinatesUnderTheCursor) {
  Show(fvBodyplan);
  TNavoViewport& view = viewport->View();
  const TPoint at = PixelOf(MakePoint(0, 2, 3));
  Move(at, Qt::NoButton);
  // The panel's two opposite corners, taken back to model units, give the size of the visible
  // area; its smaller side sets the precision.
  const T2DCoordinate a = view.ProjectBackTo2D(TPoint{0, 0}), b = view.ProjectBackTo2D(TPoint{kPanelWidth, kPanelHeight});
  const double span = std::min(std::fabs(b.X - a.X), std::fabs(b.Y - a.Y));
  // A smaller visible area earns more decimals: a span of 8 has a logarithm of 0.9, rounded to 1,
  // giving 3 decimals, while a span of 40 gives 2. It never drops below 0.
  const int32_t decimals = std::max(0, 4 - static_cast<int32_t>(std::nearbyint(std::log10(span))));
  const T2DCoordinate p = view.ProjectBackTo2D(at);
  char expected[64];
  std::snprintf(expected, sizeof expected, "Y=%.*f,   Z=%.*f", decimals, p.X, decimals, p.Y);
  EXPECT_EQ(view.CursorCoordinatesText(), expected);
  // A whole pixel can't hit the point exactly, so the tolerance is ten units of the last decimal
  // shown, 0.01 at 3 decimals.
  EXPECT_NEAR(p.X, 2.0, std::pow(10.0, -decimals + 1));
  Show(fvPerspective);
  Move(at, Qt::NoButton);
  // In perspective a pixel has no single model position, so the read-out is empty.
  EXPECT_EQ(view.CursorCoordinatesText(), "");
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST_F(ShipInteraction, TypedPositionsThatAreNotFiniteAreRefusedAndChangeNothing) {
  TNavoSubdivisionControlPoint* point = test::TestHullPoint(ship, 4, 3);
  const T3DCoordinate before = point->Coordinate();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // One bad value on each axis, then all three at once. NaN never equals itself, so the comparison
  // with the old position would also fail if a NaN had been stored.
  for (const T3DCoordinate& typed : {MakePoint(nan, before.Y, before.Z), MakePoint(before.X, inf, before.Z),
                                     MakePoint(before.X, before.Y, -inf), MakePoint(nan, nan, nan)}) {
    EXPECT_FALSE(ship.MoveControlPoint(point, typed));
    EXPECT_EQ(point->Coordinate(), before);
    EXPECT_EQ(ship.UndoCount(), 0);
    EXPECT_FALSE(ship.FileChanged());
  }
  // A null point is refused like a bad position, without a crash.
  EXPECT_FALSE(ship.MoveControlPoint(nullptr, before));
  // An ordinary position is one undo step that undo takes back exactly.
  const T3DCoordinate moved = MakePoint(before.X + 1.25f, before.Y - 0.5f, before.Z);
  EXPECT_TRUE(ship.MoveControlPoint(point, moved));
  EXPECT_EQ(point->Coordinate(), moved);
  // A typed move also makes its point the active one.
  EXPECT_EQ(ship.ActiveControlPoint(), point);
  EXPECT_EQ(ship.UndoCount(), 1);
  EXPECT_TRUE(ship.FileChanged());
  ship.Edit().Undo();
  EXPECT_EQ(test::TestHullPoint(ship, 4, 3)->Coordinate(), before);
  // A locked point is refused without an undo step.
  TNavoSubdivisionControlPoint* locked = test::TestHullPoint(ship, 2, 2);
  locked->SetLocked(true);
  // The count is taken after the undo above, so the check compares against the present state and
  // not against an assumed 0.
  const int32_t undoSteps = ship.UndoCount();
  EXPECT_FALSE(ship.MoveControlPoint(locked, moved));
  EXPECT_EQ(ship.UndoCount(), undoSteps);
  EXPECT_TRUE(ModelIsFinite());
}

}  // namespace
}  // namespace navo
