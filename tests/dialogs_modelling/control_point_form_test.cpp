// The control-point form: what it shows of a selection, coordinate entries absolute and
// relative however they are confirmed, the step buttons, the corner box, each edit one
// undo step, none for an entry that moves nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QToolButton>
#include <QtTest/QTest>

#include "controls/num_input.h"
#include "dialogs/modelling/control_point_form.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "commands/edit.h"

namespace navo {
namespace {

// Two selected points share X = 1 and Z = 3 but differ in Y, 2 against 5, which gives the tests
// both common axes and a mixed one. The ship's callback passes each change of the active point on
// to the form, so the tests steer the form through the ship.
class ControlPointFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TNavoSubdivisionSurface& s = ship.Surface();
    a = s.AddControlPoint();
    a->SetCoordinateDirect({1.0f, 2.0f, 3.0f});
    b = s.AddControlPoint();
    b->SetCoordinateDirect({1.0f, 5.0f, 3.0f});
    a->SetSelected(true);
    b->SetSelected(true);
    form.SetNavoShip(&ship);
    // Hooked up before the first active point is set, otherwise the form would not hear of it. The
    // changed flag is cleared last, so that only what a test does can set it.
    ship.OnActiveControlPoint = [this](TNavoSubdivisionControlPoint* P) { form.SetActiveControlPoint(P); };
    ship.SetActiveControlPoint(a);
    ship.SetFileChanged(false);
  }
  // The form is declared after the ship and so destroyed before it; without this a late
  // notification from the ship would reach a form that is gone.
  void TearDown() override { ship.OnActiveControlPoint = nullptr; }
  // Types Text into the axis's field and confirms it with Key (Enter or Tab).
  void Type(int32_t Axis, const char* Text, Qt::Key Key) {
    TNavoNumInput* edit = form.Edit(Axis);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, Text);
    if (Key == Qt::Key_Tab) {
      // Leaving the field by Tab: the focus moves on.
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      // Sent straight to the field, so the entry is confirmed without another widget having to
      // take the focus. sendEvent returns after the event is handled, which lets it live on the
      // stack.
      QApplication::sendEvent(edit, &out);
    } else {
      QTest::keyClick(edit, Key);
    }
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoControlPointForm form;
  TNavoSubdivisionControlPoint* a = nullptr;
  TNavoSubdivisionControlPoint* b = nullptr;
};

TEST_F(ControlPointFormTest, CommonAxesShowTheirValueOthersStayEmpty) {
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.Edit(0)->StoredValue(), 1.0L);
  EXPECT_FALSE(form.Edit(0)->text().isEmpty());
  EXPECT_TRUE(form.Edit(1)->text().isEmpty());
  EXPECT_FALSE(form.Edit(2)->text().isEmpty());
  ship.SetActiveControlPoint(nullptr);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ControlPointFormTest, AbsoluteAndRelativeEntriesByEnterAndByTab) {
  struct TRow {
    const char* Name;
    const char* Text;
    Qt::Key Key;
    float ExpectedA, ExpectedB;  // Y of the two points
  };
  // An absolute entry puts both points on the same Y. A relative one, marked by @, is added to
  // each: 2 and 5 become 2.5 and 5.5, and their distance stays 3.
  const TRow rows[] = {{"absolute, Enter", "7", Qt::Key_Return, 7.0f, 7.0f},
                       {"relative, Enter", "@0.5", Qt::Key_Return, 2.5f, 5.5f},
                       {"relative, Tab", "@0.5", Qt::Key_Tab, 2.5f, 5.5f},
                       {"absolute, Tab", "4", Qt::Key_Tab, 4.0f, 4.0f}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    a->SetCoordinateDirect({1.0f, 2.0f, 3.0f});
    b->SetCoordinateDirect({1.0f, 5.0f, 3.0f});
    ship.SetActiveControlPoint(a);
    // Read anew for each row because the steps of earlier rows remain. The expected rise is one,
    // although two points move.
    const int32_t undo = ship.UndoCount();
    Type(1, row.Text, row.Key);
    EXPECT_FLOAT_EQ(a->Coordinate().Y, row.ExpectedA);
    EXPECT_FLOAT_EQ(b->Coordinate().Y, row.ExpectedB);
    EXPECT_EQ(ship.UndoCount(), undo + 1);
    EXPECT_TRUE(ship.FileChanged());
  }
}

TEST_F(ControlPointFormTest, AnEntryThatMovesNothingLeavesNoUndoStep) {
  // The text differs from the stored 1.0 by about 1e-6, which a float can still tell apart, so a
  // plain test for inequality would record a move here.
  Type(0, "1.000001", Qt::Key_Return);
  EXPECT_EQ(ship.UndoCount(), 0);
  EXPECT_FALSE(ship.FileChanged());
}

TEST_F(ControlPointFormTest, StepButtonsMoveEverySelectedPointAndUndoPutsThemBack) {
  // With a step of 0.25 the plus button takes Z from 3 to 3.25 and the minus button takes X from 1
  // to 0.75, each click being its own undo step.
  ship.Display().SetCursorIncrement(0.25f);
  form.StepButton(2, true)->click();
  EXPECT_FLOAT_EQ(a->Coordinate().Z, 3.25f);
  EXPECT_FLOAT_EQ(b->Coordinate().Z, 3.25f);
  form.StepButton(0, false)->click();
  EXPECT_FLOAT_EQ(a->Coordinate().X, 0.75f);
  EXPECT_EQ(ship.UndoCount(), 2);
  ship.Edit().Undo();
  ship.Edit().Undo();
  // Looked up again in the surface instead of read through a, so the check does not depend on that
  // pointer outliving the undo.
  const T3DCoordinate p = ship.Surface().ControlPoints()[0]->Coordinate();
  EXPECT_FLOAT_EQ(p.X, 1.0f);
  EXPECT_FLOAT_EQ(p.Z, 3.0f);
}

TEST_F(ControlPointFormTest, CornerBoxGreyForMixedSelectionAndTicking) {
  b->SetVertexType(svCorner);
  ship.SetActiveControlPoint(a);
  EXPECT_EQ(form.CornerBox()->checkState(), Qt::PartiallyChecked);
  // With the third state switched off the box can only be ticked or clear. setChecked sends no
  // mouse release, so the handler is called by hand after it.
  form.CornerBox()->setTristate(false);
  form.CornerBox()->setChecked(true);
  form.CheckBox1MouseUp();
  EXPECT_EQ(a->VertexType(), svCorner);
  EXPECT_EQ(ship.UndoCount(), 1);
  form.CornerBox()->setChecked(false);
  form.CheckBox1MouseUp();
  // No crease edges: both become regular points.
  EXPECT_EQ(a->VertexType(), svRegular);
  EXPECT_EQ(b->VertexType(), svRegular);
}

TEST_F(ControlPointFormTest, LockedPointDisablesEveryControl) {
  // Only one of the two selected points is locked, and that is enough to disable the controls.
  a->SetLocked(true);
  ship.SetActiveControlPoint(a);
  EXPECT_FALSE(form.Edit(0)->isEnabled());
  EXPECT_FALSE(form.StepButton(1, true)->isEnabled());
  EXPECT_FALSE(form.CornerBox()->isEnabled());
}

}  // namespace
}  // namespace navo
