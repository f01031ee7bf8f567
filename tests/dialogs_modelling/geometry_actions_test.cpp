// The geometry actions of the main window on the default hull: each is enabled by its
// rule, runs its command as one undo step, and the modeller's own dialogs, driven under
// a comma locale, leave the model file as it was on Cancel and give a body Undo takes back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "commands/shared_commands.h"
#include "controls/num_input.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/modeller_dialogs.h"
#include "dialogs/modelling/value_dialogs.h"
#include "geometry/subdivision/subdivision_control_curve.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "model/marker.h"
#include "model/project_settings.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

// The fixture opens a real main form on a new model and hands its edit object scripted dialogs, so
// an action triggered by name finds its answers queued instead of waiting for a user. Control runs
// from the form's action through the edit command to the ship, and the tests read the outcome
// there: undo count, control points and faces, saved bytes. The byte test swaps in the modeller's
// own dialogs and types into them from a timer, while the picture test compares grabs of the form.
// Answers have to be queued before the action is triggered.
class GeometryActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(1000, 700);
    form.show();
    form.StartNewModel();
    form.Edit().SetDialogs(&dialogs);
  }
  // Members are destroyed in reverse order, so the scripted dialogs go before the form. Detaching
  // here keeps the form from holding a pointer to dialogs that no longer exist.
  void TearDown() override { form.Edit().SetDialogs(nullptr); }
  TNavoShip& Ship() { return form.NavoShip(); }
  TNavoSubdivisionSurface& Surface() { return Ship().Surface(); }
  // The menu is refreshed first because the rules depend on the current selection; without it the
  // action could still show the state of an earlier one.
  bool Enabled(const char* Name) {
    form.UpdateMenu();
    return form.Action(Name)->isEnabled();
  }
  // The model file without the hull-window layouts after it (which window is active
  // moves as dialogs come and go); the modeller's dialogs stay installed.
  std::string SavedBytes(const std::string& Name, TNavoEditDialogs& Installed) {
    const std::string file = folder.File(Name);
    form.Edit().SetDialogs(&dialogs);
    EXPECT_TRUE(form.Edit().File_Save(file));
    form.Edit().SetDialogs(&Installed);
    // Binary mode keeps line-end translation out of the comparison, so two results are equal only
    // when the files match byte for byte.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  ScopedHeadlessUi ui;
  TMainForm form;
  TNavoScriptedEditDialogs dialogs;
  test::ScratchFolder folder{"navo_geometry_actions"};
};

TEST_F(GeometryActionsTest, EachActionFollowsItsRuleAndRunsItsCommand) {
  struct TCase {
    const char* Action;
    std::function<void()> Select;  // makes the rule hold; null when it always holds
    std::function<void()> Answer;
    const char* Undo;  // the caption afterwards
  };
  const auto point = [&](int32_t I) { return Surface().GetControlPoint(I); };
  // An edge with a single face lies on the open border of the surface. The search runs anew on
  // each call because earlier cases change the edges. It gives null when there is no such edge,
  // and the cases use the result unchecked, so the surface must keep an open border.
  const auto boundaryEdge = [&] {
    for (int32_t i = 0; i < Surface().NumberOfControlEdges(); ++i)
      if (Surface().GetControlEdge(i)->NumberOfFaces() == 1) return Surface().GetControlEdge(i);
    return static_cast<TNavoSubdivisionControlEdge*>(nullptr);
  };
  // The cases run in this order on one model with no undo between them, so each starts from the
  // geometry the earlier ones left. The lambdas look up their points, edges and faces when the
  // case runs, not when the table is built.
  const TCase cases[] = {
      {"FairPoints", nullptr, [] {}, "Undo Auto fairing"},
      {"PointFromMarkers",
       [&] {
         TNavoMarker* marker = Ship().NewMarker();
         marker->Curve().Add(T3DCoordinate{20, 20, 20});
         marker->SetSelected(true);
       },
       [] {}, "Undo points from markers"},
      {"EdgeExtrude", [&] { boundaryEdge()->SetSelected(true); },
       [&] { dialogs.VectorAnswers = {T3DCoordinate{0, 0, 1}}; }, "Undo edge extrusion"},
      {"ExtrudeCurved", [&] { boundaryEdge()->SetSelected(true); },
       [&] { dialogs.DeckAnswers = {TNavoExtrudeDeckInput{2, 10}}; }, "Undo curved extrusion"},
      {"NewEdge", [&] { point(0)->SetSelected(true); point(7)->SetSelected(true); }, [] {}, "Undo new edge"},
      {"NewFace",
       [&] {
         // These points are added while the selection is prepared, before the undo count is read,
         // so they are not part of the step being measured.
         for (auto* p : {Surface().AddControlPoint({30, 0, 0}), Surface().AddControlPoint({31, 0, 0}),
                         Surface().AddControlPoint({31, 1, 0})})
           p->SetSelected(true);
       },
       [] {}, "Undo new face"},
      {"InvertFace", [&] { Surface().GetControlFace(0)->SetSelected(true); }, [] {}, "Undo flip normals"},
      {"MirrorFace", nullptr, [&] {
         dialogs.LayerAnswers = {std::vector<int32_t>{0}};
         dialogs.MirrorAnswers = {std::pair{T3DPlane{0, 1, 0, 0}, true}};
       },
       "Undo mirror"},
      {"RemoveNegative", nullptr, [] {}, "Undo remove starboard side"},
      {"RotateModel", nullptr, [&] {
         dialogs.LayerAnswers = {std::vector<int32_t>{0}};
         dialogs.VectorAnswers = {T3DCoordinate{0, 0, 10}};
       },
       "Undo rotate"},
      {"ScaleModel", nullptr,
       [&] {
         // The point is selected here rather than in Select because the action is enabled without
         // a selection: a Select would make the loop expect it to be disabled first. MoveModel
         // does the same.
         point(3)->SetSelected(true);
         dialogs.VectorAnswers = {T3DCoordinate{1, 1, 1.1f}};
       },
       "Undo scale"},
      {"MoveModel", nullptr,
       [&] {
         point(3)->SetSelected(true);
         dialogs.VectorAnswers = {T3DCoordinate{0, 0, 0.1f}};
       },
       "Undo move"},
      {"NewCurve", [&] { boundaryEdge()->SetSelected(true); }, [] {}, "Undo new controlcurve"},
      {"CurveFair", [&] { Surface().GetControlCurve(0)->SetSelected(true); }, [] {}, "Undo fair curves"},
      {"ConvertToMarker", [&] { Surface().GetControlCurve(0)->SetSelected(true); }, [] {}, "Undo Convert to markers"},
      {"AddBox", nullptr, [&] { dialogs.BoxAnswers = {TNavoBoxInput{{0, 0, 5}, {1, 1, 6}, true}}; }, "Undo add box"},
      {"AddCylinder", nullptr,
       [&] { dialogs.CylinderAnswers = {TNavoCylinderInput{{0, 0, 8}, {0, 2, 8}, 0.5f, 0.5f, 8, true}}; },
       "Undo Add cylinder"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Action);
    // What the previous case left selected could satisfy this case's rule and spoil the check that
    // the action starts disabled. Markers are cleared separately.
    Selection_Clear(form.Edit());
    Ship().SelectedMarkers().Clear();
    if (c.Select) {
      EXPECT_FALSE(Enabled(c.Action));
      c.Select();
    }
    // Triggering a disabled QAction does nothing, so going on would only give misleading failures.
    // A failure here ends the whole test, not just this case.
    ASSERT_TRUE(Enabled(c.Action));
    c.Answer();
    // Read after the selection and the answers are in place, so that the difference of one belongs
    // to the command alone.
    const int32_t steps = Ship().UndoCount();
    ui->Answers.clear();
    form.Action(c.Action)->trigger();
    EXPECT_EQ(Ship().UndoCount(), steps + 1);
    EXPECT_EQ(form.Action("Undo")->text().toStdString(), c.Undo);
  }
}

TEST_F(GeometryActionsTest, TheModellersBoxDialogUnderACommaLocaleCancelsToTheByteAndIsUndone) {
  NAVO_IN_COMMA_LOCALE();
  TNavoModellerDialogs modeller(form);
  form.Edit().SetDialogs(&modeller);
  const int32_t steps = Ship().UndoCount(), points = Surface().NumberOfControlPoints();
  const int32_t faces = Surface().NumberOfControlFaces();
  const auto drive = [&](bool Ok) {
    // The timer has to be set before the action is triggered: trigger() does not return until the
    // modal dialog closes, and the timer fires inside that dialog's event loop.
    QTimer::singleShot(0, [&, Ok] {
      auto* dialog = dynamic_cast<TNavoAddBoxDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->Input(0)->setFocus();
      // Selecting the old text makes the typed characters replace it instead of being inserted
      // into it.
      dialog->Input(0)->selectAll();
      QTest::keyClicks(dialog->Input(0), "-1,5");
      QTest::mouseClick(Ok ? dialog->OKButton : dialog->CancelButton, Qt::LeftButton);
    });
    form.Action("AddBox")->trigger();
  };
  // The first dialog over the hull windows moves their focus, which the file records:
  // the model is saved after one cancelled dialog, named, and again.
  drive(false);
  SavedBytes("model.nbm", modeller);
  const std::string before = SavedBytes("model.nbm", modeller);
  drive(false);
  // The count was taken before the first dialog, so this covers both cancelled runs and the saves
  // between them.
  EXPECT_EQ(Ship().UndoCount(), steps);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole model files.
  EXPECT_TRUE(SavedBytes("model.nbm", modeller) == before);
  // The file's preview is a picture of the main window, whose Redo button and undo
  // caption Undo changes: the model is compared without it.
  Ship().ProjectSettings().SetSavePreview(false);
  const std::string model = SavedBytes("model.nbm", modeller);
  drive(true);
  // A box brings eight corner points. This must hold before the next line, which reads the first
  // of them.
  ASSERT_EQ(Surface().NumberOfControlPoints(), points + 8);
  // New points follow the old ones, so the old count is the index of the first new corner: with 50
  // points before, the box takes 50 to 57. Its X shows that "-1,5" was read with the comma as the
  // decimal sign, as -1.5.
  EXPECT_FLOAT_EQ(Surface().GetControlPoint(points)->Coordinate().X, -1.5f);
  form.Action("Undo")->trigger();
  EXPECT_EQ(Surface().NumberOfControlPoints(), points);
  EXPECT_EQ(Surface().NumberOfControlFaces(), faces);
  EXPECT_TRUE(SavedBytes("model.nbm", modeller) == model);
}

TEST_F(GeometryActionsTest, ANewBoxAndCylinderAppearInTheHullWindows) {
  // Pending layout and paint events are handled first, so that the first picture shows the settled
  // window.
  QApplication::processEvents();
  const QImage before = form.grab().toImage();
  dialogs.BoxAnswers = {TNavoBoxInput{{2, -1, 2}, {4, 1, 4}, true}};
  dialogs.CylinderAnswers = {TNavoCylinderInput{{6, 0, 2}, {10, 0, 2}, 1.0f, 0.6f, 12, true}};
  form.Action("AddBox")->trigger();
  form.Action("AddCylinder")->trigger();
  form.Action("ZoomExtents")->trigger();
  QApplication::processEvents();
  const QImage after = form.grab().toImage();
  // The loops below run over the second picture's size but read both pictures, so the sizes must
  // agree.
  ASSERT_EQ(after.size(), before.size());
  int32_t changed = 0;
  // Every second pixel in both directions is compared, a quarter of the picture. At 1000 x 700
  // pixels that is 500 x 350 = 175000 samples, so the limit of 1000 asks for a little over half a
  // percent to differ.
  for (int y = 0; y < after.height(); y += 2)
    for (int x = 0; x < after.width(); x += 2) changed += after.pixel(x, y) != before.pixel(x, y);
  EXPECT_GT(changed, 1000);
  // NAVO_SCREENSHOT_DIR keeps the picture for a look.
  if (const char* dir = std::getenv("NAVO_SCREENSHOT_DIR"))
    after.save(QString::fromStdString(std::string(dir) + "/modeller_box_cylinder.png"));
}

}  // namespace
}  // namespace navo
