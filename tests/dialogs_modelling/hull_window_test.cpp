// Control points edited through the hull windows of the main window with synthetic
// mouse and key events: picked by a click, dragged in each orthogonal view, nudged by the
// arrow keys (held keys' repeats ignored), each edit undone and redone, the title marking
// the changed model; and the window's own context-menu state.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>

#include "dialogs/modelling/control_point_form.h"
#include "dialogs/modelling/hull_window.h"
#include "dialogs/modelling/main_form.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "support/test_hull.h"

namespace navo {
namespace {

// Fixture that drives the real main window under a headless UI host. Events go straight to a
// window's panel through sendEvent, which returns only after the panel has handled them, so a test
// can check the model, the actions and the title on the next line without running an event loop.
class HullWindowTest : public ::testing::Test {
 protected:
  // The order matters: the hull exists before the windows open on it, and the changed flag is
  // cleared only after that setup. UpdateTitle comes last, so every test starts with a title that
  // has no " *".
  void SetUp() override {
    test::BuildTestHull(form.NavoShip());
    form.resize(1200, 900);
    form.show();
    form.ShowDefaultWindows();
    form.NavoShip().SetFileChanged(false);
    form.UpdateTitle();
  }
  // Gives the first window with that view, or null when there is none. The view is read at the
  // time of the call, so a window switched to another view is found under its new one.
  TNavoHullWindow* Window(TNavoViewType View) {
    for (TNavoHullWindow* w : form.HullWindows())
      if (w->Viewport()->ViewType() == View) return w;
    return nullptr;
  }
  // Held follows Qt's rule for buttons(): the state just after the event. A press therefore
  // includes its own button, a release leaves it out, and a move passes NoButton as Button with
  // the dragging button in Held.
  void Mouse(TNavoHullWindow* W, QEvent::Type Type, TPoint At, Qt::MouseButton Button, Qt::MouseButtons Held,
             Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    const QPointF local(At.X, At.Y);
    QMouseEvent event(Type, local, W->Panel()->mapToGlobal(local), Button, Held, Modifiers);
    QApplication::sendEvent(W->Panel(), &event);
  }
  // The whole drag is a single move, so the point gets its full displacement in one step before
  // the release at the same pixel.
  void Drag(TNavoHullWindow* W, TPoint From, TPoint To) {
    Mouse(W, QEvent::MouseButtonPress, From, Qt::LeftButton, Qt::LeftButton);
    Mouse(W, QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton);
    Mouse(W, QEvent::MouseButtonRelease, To, Qt::LeftButton, Qt::NoButton);
  }
  void Key(TNavoHullWindow* W, QEvent::Type Type, int Key, bool Repeat = false) {
    QKeyEvent event(Type, Key, Qt::NoModifier, QString(), Repeat);
    QApplication::sendEvent(W->Panel(), &event);
  }
  TPoint PixelOf(TNavoHullWindow* W, TNavoSubdivisionControlPoint* P) {
    // The view is painted before projecting, so the pixel belongs to the view as it is now drawn;
    // take it again after anything that changes the view or the point.
    W->Viewport()->PanelPaint();
    return W->Viewport()->Project(P->Coordinate());
  }
  // Clicks the test hull's point of station I, row R in W; returns the point.
  TNavoSubdivisionControlPoint* ClickTestHullPoint(TNavoHullWindow* W, int I, int R) {
    TNavoSubdivisionControlPoint* p = test::TestHullPoint(form.NavoShip(), I, R);
    const TPoint at = PixelOf(W, p);
    // Press and release fall on the same pixel with no move between them, which makes this a pick
    // and not a drag.
    Mouse(W, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(W, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    return p;
  }
  bool TitleShowsChanged() { return form.windowTitle().endsWith(" *"); }

  // Declared before the form because members are built in order and destroyed in reverse: the
  // headless host is there for the form's whole life.
  ScopedHeadlessUi ui;
  TMainForm form;
};

TEST_F(HullWindowTest, ClickPicksAPointAndShowsItInTheForm) {
  TNavoHullWindow* profile = Window(fvProfile);
  TNavoSubdivisionControlPoint* p = ClickTestHullPoint(profile, 4, 3);
  EXPECT_EQ(form.NavoShip().ActiveControlPoint(), p);
  EXPECT_TRUE(p->Selected());
  EXPECT_TRUE(form.ControlPointForm()->isVisible());
  EXPECT_EQ(form.ActiveHullWindow(), profile);
  EXPECT_TRUE(form.Action("ViewProfile")->isChecked());
  // Picking alone is no edit, so the title must stay unmarked.
  EXPECT_FALSE(TitleShowsChanged());
}

TEST_F(HullWindowTest, DragInEachOrthogonalViewMovesThePointInThatViewsPlaneAndUndoRedo) {
  struct TRow {
    TNavoViewType View;
    int Station, Row;
  };
  // All passes share one form, and each ends with Redo, so the moved point stays moved. Each row
  // takes a different point, and its "before" is read inside the pass.
  for (const TRow& row : {TRow{fvProfile, 4, 3}, TRow{fvPlan, 5, 2}, TRow{fvBodyplan, 6, 3}}) {
    SCOPED_TRACE(row.View);
    TNavoHullWindow* w = Window(row.View);
    ASSERT_NE(w, nullptr);
    TNavoSubdivisionControlPoint* p = test::TestHullPoint(form.NavoShip(), row.Station, row.Row);
    const T3DCoordinate before = p->Coordinate();
    const TPoint at = PixelOf(w, p);
    // Panel Y grows downwards: from (100, 100) the drag ends at (120, 85), 20 pixels right and 15
    // up. That is why Z must grow in the profile and body plan views.
    Drag(w, at, TPoint{at.X + 20, at.Y - 15});
    // Looked up again by station and row, here and after Undo and Redo, so that no check rests on
    // a pointer taken before the model changed.
    p = test::TestHullPoint(form.NavoShip(), row.Station, row.Row);
    const T3DCoordinate after = p->Coordinate();
    // Each view moves the two coordinates of its plane and keeps the third.
    if (row.View == fvProfile) {
      EXPECT_NE(after.X, before.X);
      EXPECT_GT(after.Z, before.Z);
      EXPECT_EQ(after.Y, before.Y);
    } else if (row.View == fvPlan) {
      EXPECT_NE(after.X, before.X);
      EXPECT_EQ(after.Z, before.Z);
    } else {
      EXPECT_EQ(after.X, before.X);
      EXPECT_GT(after.Z, before.Z);
    }
    // One fresh undo step: Undo names it, nothing is left to redo.
    EXPECT_TRUE(form.Action("Undo")->isEnabled());
    EXPECT_FALSE(form.Action("Redo")->isEnabled());
    EXPECT_TRUE(TitleShowsChanged());
    form.Action("Undo")->trigger();
    T3DCoordinate undone = test::TestHullPoint(form.NavoShip(), row.Station, row.Row)->Coordinate();
    // Compared exactly, not within a tolerance: undo has to bring back the stored coordinate
    // itself, and redo likewise.
    EXPECT_EQ(undone.X, before.X);
    EXPECT_EQ(undone.Z, before.Z);
    ASSERT_TRUE(form.Action("Redo")->isEnabled());
    form.Action("Redo")->trigger();
    undone = test::TestHullPoint(form.NavoShip(), row.Station, row.Row)->Coordinate();
    EXPECT_EQ(undone.X, after.X);
    EXPECT_EQ(undone.Z, after.Z);
  }
}

TEST_F(HullWindowTest, ArrowKeysNudgeOncePerReleaseAndRepeatsAreIgnored) {
  TNavoHullWindow* profile = Window(fvProfile);
  TNavoSubdivisionControlPoint* p = ClickTestHullPoint(profile, 4, 3);
  const float z = p->Coordinate().Z;
  // Height and undo count are taken after the click, so whatever picking does is not counted as
  // part of the nudge.
  const int32_t steps = form.NavoShip().UndoCount();
  // A held key: the system sends repeated press/release pairs marked as repeats.
  for (int i = 0; i < 5; ++i) {
    // Only the first press (i = 0) is a real one; the other four presses and all five releases in
    // the loop carry the repeat flag.
    Key(profile, QEvent::KeyPress, Qt::Key_Up, i > 0);
    Key(profile, QEvent::KeyRelease, Qt::Key_Up, true);
  }
  // The one real release, which ends the hold. Eleven key events thus amount to one nudge: a
  // single cursor increment in Z and a single undo step.
  Key(profile, QEvent::KeyRelease, Qt::Key_Up, false);
  p = form.NavoShip().ActiveControlPoint();
  EXPECT_FLOAT_EQ(p->Coordinate().Z, z + form.NavoShip().Display().CursorIncrement());
  EXPECT_EQ(form.NavoShip().UndoCount(), steps + 1);
  EXPECT_TRUE(TitleShowsChanged());
}

TEST_F(HullWindowTest, ContextMenuFollowsTheViewport) {
  TNavoHullWindow* perspective = Window(fvPerspective);
  // The menu is never opened here, so its state is brought up to date by hand before the first
  // checks.
  perspective->UpdateMenu();
  EXPECT_TRUE(perspective->Action("ViewPerspective")->isChecked());
  EXPECT_TRUE(perspective->Action("ShowFlatShade")->isChecked());
  EXPECT_TRUE(perspective->Action("StandardLens")->isChecked());
  perspective->Action("LongTeleLens")->trigger();
  // UpdateMenu is not called again from here on: triggering an action must itself leave the check
  // marks right.
  EXPECT_TRUE(perspective->Action("LongTeleLens")->isChecked());
  // The same window changes its view in place, so from here the variable "perspective" refers to a
  // plan view.
  perspective->Action("ViewPlan")->trigger();
  EXPECT_EQ(perspective->windowTitle().toStdString(), "Plan view.");
  EXPECT_TRUE(perspective->Action("Coordinateaxis")->isEnabled());
  perspective->Action("Coordinateaxis")->trigger();
  EXPECT_TRUE(perspective->Viewport()->ShowAxis());
  EXPECT_TRUE(perspective->Action("Coordinateaxis")->isChecked());
}

}  // namespace
}  // namespace navo
