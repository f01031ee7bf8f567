// The cargo arrangement window on the barge's load case with one box object 2 × 3 × 4,
// driven by mouse events in a plan view as a user drags the handles: a move by the
// viewport's projected difference, a rotation snapped to 45°, a corner doubling every
// axis about the opposite corner, a side handle ending uniform scale, a resize that
// cannot shrink an axis to nothing, one undo step a drag and none for a press, the
// cursor over each handle, the grid's edits and what a locked case refuses, and a picture
// with the handles.
#include "dialogs/loading/arrangement_3d_dialog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controls/string_grid.h"
#include "dialogs_loading/barge_fixture.h"
#include "geometry/transformation_matrix.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/general_cargo_arrangement.h"
#include "render/viewport.h"
#include "ship/ship_loading.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/readable_window.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

using test::TypeInto;

class CargoArrangementWindow : public ::testing::Test {
 protected:
  CargoArrangementWindow() {
    Case = B.Ship.LoadCases().NewLoadCase();
    A().NewView(fvPlan)->SetDistance(1.0f);
    Object = Case->NewGeneralCargoObject(csLoaded);
    Object->SetDescription("Box");
    Object->SetCargoModel(B.Ship.LoadCases().CargoModels().OfType(gcBox));
    Object->SetLength(2);
    Object->SetWidth(3);
    Object->SetHeight(4);
    Object->SetTranslation({50, 2, 5});
    D.Prepare(B.Ship, *Case, true);
    D.resize(1100, 640);
    D.show();
    QApplication::processEvents();
    // Zoomed in four times on the object, so that its handles lie pixels apart.
    TNavoViewport& v = D.Viewport();
    v.ZoomExtents();
    v.SetZoom(4.0f);
    const TPoint at = At(Object->Translation());
    const QSize size = D.ViewportPanel()->size();
    v.SetPan({v.Pan().X + size.width() / 2 - at.X, v.Pan().Y + size.height() / 2 - at.Y});
    D.GeneralCargoGrid->FocusCell(1, 2);
    QApplication::processEvents();
  }
  ~CargoArrangementWindow() override {
    D.Finish();
    D.hide();
  }
  TNavo2DGeneralCargoArrangement& A() { return B.Ship.Loading().FGeneralCargoArrangement; }
  TNavo2DArrangementView& View() { return *A().GetView(0); }
  TPoint At(const T3DCoordinate& P) { return D.Viewport().Project(View().Project(P, false)); }
  TRect Box() {
    T3DCoordinate min, max;
    Object->Extents(min, max);
    return View().BoundingBox(min, max, D.Viewport());
  }
  void Send(QEvent::Type Type, const TPoint& P, Qt::MouseButtons Buttons) {
    QWidget* panel = D.ViewportPanel();
    const QPointF local(P.X, P.Y);
    QMouseEvent event(Type, local, panel->mapToGlobal(local), Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      Buttons, Qt::NoModifier);
    QApplication::sendEvent(panel, &event);
  }
  // Press at From, one movement to To, release there.
  void Drag(const TPoint& From, const TPoint& To) {
    Send(QEvent::MouseButtonPress, From, Qt::LeftButton);
    if (To.X != From.X || To.Y != From.Y) Send(QEvent::MouseMove, To, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, To, Qt::NoButton);
  }
  void ExpectSize(float L, float W, float H) {
    EXPECT_NEAR(Object->Length(), L, 1e-5f);
    EXPECT_NEAR(Object->Width(), W, 1e-5f);
    EXPECT_NEAR(Object->Height(), H, 1e-5f);
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCase* Case = nullptr;
  TNavoGeneralCargoObject* Object = nullptr;
  TNavo3DArrangementDialog D;
};

TEST_F(CargoArrangementWindow, AMoveDragIsTheViewportsProjectedDifferenceAndOneStepThatUndoRestores) {
  ASSERT_EQ(A().ActiveObject(), Object);
  const TNavoTransformationMatrix before = Object->TransformationMatrix();
  const T3DCoordinate t = Object->Translation();
  const int32_t steps = B.Ship.UndoCount();
  const TPoint from = At(t), to{from.X + 50, from.Y};
  const T2DCoordinate p0 = D.Viewport().ProjectBackTo2D(from), p1 = D.Viewport().ProjectBackTo2D(to);
  Drag(from, to);
  EXPECT_EQ(Object->Translation().X, t.X + (p1.X - p0.X));
  EXPECT_EQ(Object->Translation().Y, t.Y + (p1.Y - p0.Y));
  EXPECT_EQ(Object->Translation().Z, t.Z);
  EXPECT_GT(Object->Translation().X - t.X, 1.0f) << "50 pixels are more than a metre here";
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1);
  // A press without movement records nothing.
  const TPoint here = At(Object->Translation());
  Drag(here, here);
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1);
  D.Finish();
  TNavoEdit::OfShip(B.Ship).Undo();
  EXPECT_EQ(B.Ship.LoadCases().GetLoadCase(0)->GetGeneralCargoObject(0)->TransformationMatrix(), before);
}

TEST_F(CargoArrangementWindow, ARotationNearAMultipleOf45SnapsToItAndAlmost360StaysAt360) {
  const TNavoTransformationMatrix before = Object->TransformationMatrix();
  const TPoint c = At(Object->Translation());
  const TPoint handle = TNavo2DArrangementView::RotationHandle(c, Box(), 0.0f);
  // 70 over 71 pixels: 44.6°; 1 over 100 upward: 359.4°.
  struct TCase { TPoint To; float Angle; };
  for (const TCase& turn : {TCase{{c.X + 71, c.Y + 70}, 45.0f}, TCase{{c.X + 100, c.Y - 1}, 360.0f}}) {
    Object->SetTransformationMatrix(before);
    Drag(handle, turn.To);
    TNavoTransformationMatrix expected = before;
    expected[0][3] = expected[1][3] = expected[2][3] = 0.0f;
    expected = MultiplyMatrices(RotationMatrixZ(turn.Angle), expected);
    for (int32_t i = 0; i < 3; ++i) expected[i][3] = before[i][3];
    EXPECT_EQ(Object->TransformationMatrix(), expected) << turn.Angle;
    EXPECT_EQ(Object->RotationHandleOrientation, 0.0f) << "reset on release";
  }
}

TEST_F(CargoArrangementWindow, ACornerDraggedToTwiceTheSizeScalesAllAxesAboutTheOppositeCorner) {
  ASSERT_TRUE(Object->UniformScale());
  T3DCoordinate oldMin, oldMax;
  Object->Extents(oldMin, oldMax);
  const TRect r = Box();
  // The screen box of the corners lies one pixel inside the handles' rectangle.
  const int32_t x0 = r.Left + 1, y0 = r.Top + 1;
  Drag({r.Right, r.Bottom}, {x0 + 2 * (r.Right - r.Left), y0 + 2 * (r.Bottom - r.Top)});
  ExpectSize(4, 6, 8);
  T3DCoordinate newMin, newMax;
  Object->Extents(newMin, newMax);
  EXPECT_NEAR(newMin.X, oldMin.X, 1e-4f);
  EXPECT_NEAR(newMax.Y, oldMax.Y, 1e-4f);
  EXPECT_TRUE(Object->UniformScale());
  // A side handle scales its axis alone and ends uniform scaling.
  const TRect s = Box();
  Drag({s.Right, (s.Top + s.Bottom) / 2}, {s.Left + 1 + (s.Right - s.Left) / 2, (s.Top + s.Bottom) / 2});
  EXPECT_FALSE(Object->UniformScale());
  EXPECT_NEAR(Object->Width(), 6, 1e-5f);
  EXPECT_NEAR(Object->Height(), 8, 1e-5f);
  EXPECT_LT(Object->Length(), 4.0f);
}

TEST_F(CargoArrangementWindow, AResizeOntoOrThroughTheOppositeEdgeKeepsAMillimetreAndCanBeResizedAgain) {
  const TNavoTransformationMatrix before = Object->TransformationMatrix();
  const TRect wide = Box();
  const int32_t middle = (wide.Top + wide.Bottom) / 2;
  // Through the opposite edge and beyond: the size comes out as the distance says.
  Drag({wide.Left, middle}, {wide.Right + 300, middle});
  EXPECT_TRUE(std::isfinite(Object->Length()));
  EXPECT_GT(Object->Length(), 2.0f);
  // Onto the opposite edge: a factor of 0 leaves a millimetre.
  Object->SetTransformationMatrix(before);
  const TRect r = Box();
  Drag({r.Right, middle}, {r.Left + 1, middle});
  EXPECT_TRUE(std::isfinite(Object->Length()));
  EXPECT_GE(Object->Length(), 0.000999f);
  EXPECT_LT(Object->Length(), 0.0011f);
  EXPECT_NEAR(Object->Width(), 3, 1e-5f);
  // The thin box still has corners to grow by.
  const TRect thin = Box();
  Drag({thin.Right, thin.Top}, {thin.Right + 100, thin.Top - 100});
  EXPECT_GT(Object->Length(), 0.0015f);
}

TEST_F(CargoArrangementWindow, GridEditsTakeOneStepEachAndAnUnchangedTextNone) {
  test::TScopedLocale locale(test::kCommaLocale);
  const int32_t steps = B.Ship.UndoCount();
  TypeInto(*D.GeneralCargoGrid, 1, 2, "Box");
  EXPECT_EQ(B.Ship.UndoCount(), steps) << "the description typed as it was";
  TypeInto(*D.GeneralCargoGrid, 1, 2, "Crate");
  EXPECT_EQ(Object->Description(), "Crate");
  TypeInto(*D.GeneralCargoGrid, 3, 2, "12,5");
  EXPECT_EQ(Object->Weight(), 12.5f);
  // A weight below nothing is refused naming the field and its range, and takes no step;
  // it was cut to 0 without a word.
  ui->Shown.clear();
  TypeInto(*D.GeneralCargoGrid, 3, 2, "-5");
  EXPECT_EQ(Object->Weight(), 12.5f);
  EXPECT_EQ(ui->ShownTexts().back(), "The weight -5 lies outside its range, from 0 to 1000000000000000.");
  TypeInto(*D.GeneralCargoGrid, 3, 2, "nan");
  EXPECT_EQ(Object->Weight(), 12.5f);
  EXPECT_EQ(ui->ShownTexts().back(), "Invalid value");
  EXPECT_EQ(B.Ship.UndoCount(), steps + 2);
  EXPECT_EQ(test::Cell(*D.GeneralCargoGrid, 1, 0), "Description");
  EXPECT_EQ(test::Cell(*D.GeneralCargoGrid, 3, 1), "(tonnes)");
}

TEST_F(CargoArrangementWindow, CopyPasteAndCutAndAPasteAfterTheCopiedObjectWent) {
  D.NewModel->trigger();
  ASSERT_EQ(Case->NumberOfGeneralCargoObjects(), 2);
  TNavoGeneralCargoObject* second = Case->GetGeneralCargoObject(1);
  D.GeneralCargoGrid->FocusCell(1, 2);
  D.CopyModel->trigger();
  EXPECT_EQ(D.ClipboardObject(), Object);
  EXPECT_FALSE(D.PasteModel->isEnabled()) << "not onto itself";
  D.GeneralCargoGrid->FocusCell(1, 3);
  D.UpdateMenu();
  ASSERT_TRUE(D.PasteModel->isEnabled());
  D.PasteModel->trigger();
  EXPECT_EQ(second->Description(), "Box");
  EXPECT_EQ(second->Length(), 2.0f);
  // The copied object deleted, nothing is left to paste.
  D.GeneralCargoGrid->FocusCell(1, 2);
  D.CutModel->trigger();
  EXPECT_EQ(Case->NumberOfGeneralCargoObjects(), 1);
  EXPECT_EQ(D.ClipboardObject(), nullptr);
  EXPECT_FALSE(D.PasteModel->isEnabled());
  D.PasteModel->trigger();
  EXPECT_EQ(D.GeneralCargoGrid->RowCount(), 3);
}

TEST_F(CargoArrangementWindow, ALockedCaseRefusesInsertEditPasteCutImportAndDrags) {
  D.CopyModel->trigger();
  Case->SetLocked(true);
  D.UpdateMenu();
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  for (QAction* a : {D.NewModel, D.ImportModel, D.CutModel, D.PasteModel}) EXPECT_FALSE(a->isEnabled());
  EXPECT_TRUE(D.Print->isEnabled());
  EXPECT_TRUE(D.EditArrangement->isEnabled());
  EXPECT_FALSE(D.GeneralCargoGrid->CanEditCell(1, 2));
  test::PressKeyAt(*D.GeneralCargoGrid, 1, 2, Qt::Key_Insert);
  test::PressKeyAt(*D.GeneralCargoGrid, 1, 2, Qt::Key_Delete);
  const TPoint from = At(Object->Translation());
  Drag(from, {from.X + 40, from.Y});
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
}

// Moving over the active object's handles shows what a drag there does: the four-way
// arrows on the attach point, the hand on the rotation handle, the two-way arrows along
// each side and diagonal; the arrow elsewhere and during a drag.
TEST_F(CargoArrangementWindow, TheCursorOverEachHandleSaysWhatADragThereDoes) {
  const TRect r = Box();
  const TPoint c = At(Object->Translation());
  const int32_t midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2;
  const struct {
    const char* Handle;
    TPoint At;
    Qt::CursorShape Shape;
  } cases[] = {
      {"attach point", c, Qt::SizeAllCursor},
      {"rotation", TNavo2DArrangementView::RotationHandle(c, r, 0.0f), Qt::OpenHandCursor},
      {"north-west", {r.Left, r.Top}, Qt::SizeFDiagCursor},
      {"south-east", {r.Right, r.Bottom}, Qt::SizeFDiagCursor},
      {"north-east", {r.Right, r.Top}, Qt::SizeBDiagCursor},
      {"south-west", {r.Left, r.Bottom}, Qt::SizeBDiagCursor},
      {"north", {midX, r.Top}, Qt::SizeVerCursor},
      {"south", {midX, r.Bottom}, Qt::SizeVerCursor},
      {"west", {r.Left, midY}, Qt::SizeHorCursor},
      {"east", {r.Right, midY}, Qt::SizeHorCursor},
      {"inside, off the handles", {(r.Left + midX) / 2, (r.Top + midY) / 2}, Qt::ArrowCursor},
      {"beside the box", {r.Right + 40, midY}, Qt::ArrowCursor},
  };
  for (const auto& k : cases) {
    Send(QEvent::MouseMove, k.At, Qt::NoButton);
    EXPECT_EQ(D.ViewportPanel()->cursor().shape(), k.Shape) << k.Handle;
  }
  // Pressed on a corner and dragged: the arrow until the button goes up.
  Send(QEvent::MouseMove, {r.Right, r.Bottom}, Qt::NoButton);
  Send(QEvent::MouseButtonPress, {r.Right, r.Bottom}, Qt::LeftButton);
  Send(QEvent::MouseMove, {r.Right + 10, r.Bottom + 10}, Qt::LeftButton);
  EXPECT_EQ(D.ViewportPanel()->cursor().shape(), Qt::ArrowCursor);
  Send(QEvent::MouseButtonRelease, {r.Right + 10, r.Bottom + 10}, Qt::NoButton);
  EXPECT_EQ(D.ViewportPanel()->cursor().shape(), Qt::ArrowCursor);
}

// Zoomed in on the active object with its handles, at the window's own size and at the
// full size of both screens: every label, input, button and grid text of the window whole,
// none over another, and the grid's nine columns (its edit buttons too) beside the view
// without scrolling. A picture is saved for looking at.
TEST_F(CargoArrangementWindow, ItsTextsAreWholeAndApartWithTheActiveObjectsHandles) {
  QApplication::processEvents();
  for (const auto& size : test::kReadingSizes) {
    test::ShowAtReadingSize(D, size);
    SCOPED_TRACE(std::to_string(D.width()) + " x " + std::to_string(D.height()));
    EXPECT_EQ(test::UnreadableTexts(D), std::vector<std::string>{});
    EXPECT_FALSE(D.GeneralCargoGrid->horizontalScrollBar()->isVisible());
    test::SavePicture(D, "cargo_arrangement");
  }
}

}  // namespace
}  // namespace navo
