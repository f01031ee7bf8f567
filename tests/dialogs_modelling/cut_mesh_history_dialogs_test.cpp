// The intersections dialog, the mesh builder and the undo history driven as a user
// drives them: families and hints, cuts added one by one and as a range (typed under
// de_DE), the Delete key, curvature ticks, markers; the builder's panel rules and its
// edits; the history's texts and previews that leave the model and every step as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "commands/edit.h"
#include "controls/check_list_box.h"
#include "controls/navo_edit.h"
#include "controls/num_input.h"
#include "dialogs/modelling/cut_value_dialogs.h"
#include "dialogs/modelling/intersection_dialog.h"
#include "dialogs/modelling/mesh_builder_dialog.h"
#include "dialogs/modelling/undo_history_dialog.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "model/cfd_mesh.h"
#include "model/intersection.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"
#include "support/box_hull.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

// Does nothing unless the environment variable names a directory, so an ordinary run writes no
// pictures.
void Screenshot(QWidget& Widget, const char* Name) {
  if (const char* dir = std::getenv("NAVO_SCREENSHOT_DIR"))
    Widget.grab().save(QString::fromStdString(std::string(dir) + "/" + Name));
}

// Runs Steps on the modal dialog of type D shown next, then closes it with OK or Cancel.
template <class D>
void WhenShown(const std::function<void(D&)>& Steps, bool Ok) {
  // Call this before the action that opens the dialog: the timer fires once an event loop runs,
  // and that is the loop of the modal dialog itself. Steps and Ok are copied because the lambda
  // runs after this function has returned.
  QTimer::singleShot(0, [Steps, Ok] {
    auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    Steps(*dialog);
    (Ok ? dialog->OKButton : dialog->CancelButton)->click();
  });
}

// Tests of the intersections dialog on a box hull. The dialog is a member and not yet shown; Run
// shows it, so the steps of a test execute inside its modal loop.
class CutDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::BuildBoxHull(ship, 10, 4, 2, 4); }
  // Drive is queued first and Execute then blocks until the queued call has clicked a button. The
  // result is that of Execute.
  bool Run(const std::function<void()>& Drive, bool Ok) {
    QTimer::singleShot(0, &dialog, [&, Drive, Ok] {
      Drive();
      (Ok ? dialog.OKButton : dialog.CancelButton)->click();
    });
    return dialog.Execute(ship, edit);
  }
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  TNavoIntersectionDialog dialog;
};

TEST_F(CutDialogsTest, FamiliesAddOneAndRangesDeleteAndMarkers) {
  // Has to come before the dialog runs, since the entries "2,5" and "-0,5" below use the decimal
  // comma.
  NAVO_IN_COMMA_LOCALE();
  Run([&] {
    EXPECT_TRUE(dialog.Action("ViewStations")->isChecked());
    EXPECT_FALSE(dialog.Action("DeleteAll")->isEnabled());
    EXPECT_EQ(dialog.Action("AddOne")->toolTip().toStdString(), "Add one station.");
    // Three answers for three clicks: the first adds a station at 2.5, "abc" is no number, and
    // 1e39 is beyond the largest float, about 3.4e38. Only one station may result.
    ui->InputAnswers = {"2,5", "abc", "1e39"};
    for (int i = 0; i < 3; ++i) dialog.Action("AddOne")->trigger();
    ASSERT_EQ(ship.Stations().Count(), 1);
    // The plane stores the negated position, so a station at 2.5 has d = -2.5.
    EXPECT_EQ(-ship.Stations()[0]->FPlane.d, 2.5f);
    EXPECT_EQ(ui->ShownTexts().size(), 5u);  // two queries shown, two refusals, one more query
    // A range typed in the interval dialog: 1 to 3 by -0,5 acts as 0.5.
    WhenShown<TNavoIntersectionIntervalDialog>(
        [](TNavoIntersectionIntervalDialog& D) {
          // Sets all three values, after which the step is overwritten as text, the way a user
          // types it.
          D.SetValues(1.0f, 3.0f, -0.5f);
          D.Input(2)->setText("-0,5");
        },
        true);
    dialog.Action("AddRange")->trigger();
    EXPECT_EQ(ship.Stations().Count(), 5);  // 1, 1.5, 2, 2.5 (there), 3
    EXPECT_EQ(dialog.ListBox->Count(), 5);
    EXPECT_TRUE(dialog.Action("DeleteAll")->isEnabled());
    // A curvature tick marks the model changed.
    ship.SetFileChanged(false);
    // List rows and stations share their index, so ticking row 1 has to set the flag of station 1.
    dialog.ListBox->SetChecked(1, true);
    EXPECT_TRUE(ship.Stations()[1]->FShowCurvature);
    EXPECT_TRUE(ship.FileChanged());
    // The Delete key on the last item selects the new last one.
    dialog.ListBox->SetItemIndex(4);
    dialog.ListBox->setFocus();
    QTest::keyClick(dialog.ListBox, Qt::Key_Delete);
    EXPECT_EQ(ship.Stations().Count(), 4);
    // Five items were listed and index 4 is gone, which makes 3 the last valid index.
    EXPECT_EQ(dialog.ListBox->ItemIndex(), 3);
    const int32_t markers = ship.NumberofMarkers();
    // Converting adds markers but keeps the stations, hence the unchanged count of 4.
    dialog.Action("ConvertToMarker")->trigger();
    EXPECT_GT(ship.NumberofMarkers(), markers);
    EXPECT_EQ(ship.Stations().Count(), 4);
    // Diagonals: their hints, and nothing to delete.
    dialog.Action("ViewDiagonals")->trigger();
    // The families exclude each other, and hint and enabled state follow the one shown: "Delete
    // all" is off here although four stations still exist.
    EXPECT_FALSE(dialog.Action("ViewStations")->isChecked());
    EXPECT_EQ(dialog.Action("DeleteAll")->toolTip().toStdString(), "Delete all diagonals.");
    EXPECT_FALSE(dialog.Action("DeleteAll")->isEnabled());
    // Deleting all acts on the family shown, so the stations have to be brought back before it is
    // triggered.
    dialog.Action("ViewStations")->trigger();
    Screenshot(dialog, "intersections.png");
    dialog.Action("DeleteAll")->trigger();
    EXPECT_EQ(ship.Stations().Count(), 0);
  }, true);
}

// 1e39 does not fit a float, so OK must be refused. Whether the dialog is still visible is noted
// inside the steps, before WhenShown clicks Cancel and closes it; the cancelled range must add no
// station.
TEST_F(CutDialogsTest, AnIntervalThatIsNoNumberKeepsTheDialogOpen) {
  Run([&] {
    bool stayed = false;
    WhenShown<TNavoIntersectionIntervalDialog>(
        [&](TNavoIntersectionIntervalDialog& D) {
          D.Input(2)->setText("1e39");
          D.OKButton->click();
          stayed = D.isVisible();
        },
        false);
    dialog.Action("AddRange")->trigger();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(ship.Stations().Count(), 0);
  }, false);
}

// Tests of the mesh builder, run like those of the intersections dialog: the steps are queued and
// execute inside the modal loop, which OK then ends.
class MeshBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override { test::BuildBoxHull(ship, 10, 4, 2, 4); }
  bool Run(const std::function<void()>& Drive) {
    QTimer::singleShot(0, &dialog, [&, Drive] {
      Drive();
      dialog.OKButton->click();
    });
    return dialog.Execute(ship, edit);
  }
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  TNavoMeshBuilderDialog dialog;
};

TEST_F(MeshBuilderTest, PanelRulesEditsAndDeleting) {
  Run([&] {
    // No mesh: everything off, Save off, "Use all layers" off with one layer.
    EXPECT_FALSE(dialog.NavoEdit1->isEnabled());
    EXPECT_FALSE(dialog.Inputs[0]->isEnabled());
    EXPECT_FALSE(dialog.Action("Save")->isEnabled());
    dialog.Action("NewMesh")->trigger();
    TNavoCFDMesh* mesh = dialog.ActiveMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Description(), "New mesh");
    EXPECT_TRUE(dialog.Inputs[0]->isEnabled());
    EXPECT_FALSE(dialog.CheckBox6->isEnabled());
    EXPECT_FALSE(dialog.SpeedButton4->isEnabled());
    // Top panels only while closed at the top.
    EXPECT_FALSE(dialog.Inputs[6]->isEnabled());
    EXPECT_FALSE(dialog.StepButtons[4]->isEnabled());
    // The first click closes the mesh at the top and releases the top panels' input, the second
    // opens it again and locks their buttons, so the rule is checked in both directions.
    dialog.CheckBox2->click();
    EXPECT_TRUE(mesh->CloseAtTop());
    EXPECT_TRUE(dialog.Inputs[6]->isEnabled());
    dialog.CheckBox2->click();
    EXPECT_FALSE(dialog.StepButtons[5]->isEnabled());
    // Typed counts are clamped by the mesh; "+" steps by one.
    mesh->SetColCount(1000000);
    // The count was set on the mesh behind the dialog's back, so the panel has to be told to read
    // it again. The million must then appear as kMaxCount in the mesh and in the input alike.
    dialog.UpdateMeshProperties();
    EXPECT_EQ(mesh->ColCount(), TNavoCFDMesh::kMaxCount);
    EXPECT_EQ(dialog.Inputs[0]->AsInteger(), TNavoCFDMesh::kMaxCount);
    const int32_t rows = mesh->RowCount();
    // Button 3 raises the row count and button 2 lowers it, so the pair ends at the count it
    // started from.
    dialog.StepButtons[3]->click();
    EXPECT_EQ(mesh->RowCount(), rows + 1);
    dialog.StepButtons[2]->click();
    EXPECT_EQ(mesh->RowCount(), rows);
    mesh->SetAftLocation(1);
    mesh->SetForwardLocation(9);
    dialog.UpdateMeshProperties();
    EXPECT_EQ(dialog.Label10->text().toStdString(), std::to_string(mesh->Surface().NumberOfFaces()));
    // Aft at or beyond forward: no panels, the mesh says why.
    mesh->SetAftLocation(9);
    // Aft now equals forward, both 9: a mesh without length is already refused, not only one with
    // its ends swapped.
    dialog.UpdateMeshProperties();
    EXPECT_EQ(dialog.Label10->text().toStdString(), "0");
    EXPECT_EQ(dialog.BuildMessage->text().toStdString(), mesh->BuildMessage());
    EXPECT_FALSE(mesh->BuildMessage().empty());
    // A cleared name keeps the description.
    dialog.NavoEdit1->SetText("");
    // Called by hand to stand for the end of typing.
    dialog.NavoEdit1->OnAfterEdit(dialog.NavoEdit1);
    EXPECT_EQ(mesh->Description(), "New mesh");
    Screenshot(dialog, "mesh_builder.png");
    // Deleting the only mesh empties the panel and shows 0 panels.
    dialog.ListBox->setCurrentRow(0);
    dialog.ListBox->setFocus();
    QTest::keyClick(dialog.ListBox, Qt::Key_Delete);
    // The mesh is no longer the ship's, so the local pointer to it is not used after the key
    // press.
    EXPECT_EQ(ship.NumberOfCFDMeshes(), 0);
    EXPECT_EQ(dialog.ActiveMesh(), nullptr);
    EXPECT_FALSE(dialog.Inputs[0]->isEnabled());
    EXPECT_EQ(dialog.Label10->text().toStdString(), "0");
  });
}

// Two steps, each recorded before its move. If the point starts at X, step 0 holds X, step 1 holds
// X - 1 and the model itself stands at X - 2; the tests count on these distances.
class UndoHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildBoxHull(ship, 10, 4, 2, 4);
    for (const char* text : {"point move", "Background image settings"}) {
      edit.CreateUndoObject(text);
      // Fetched again on each pass instead of being kept across CreateUndoObject.
      TNavoSubdivisionControlPoint* p = ship.Surface().GetControlPoint(0);
      p->SetCoordinate(T3DCoordinate{p->Coordinate().X - 1, p->Coordinate().Y, p->Coordinate().Z});
    }
  }
  // Copies the bytes out of the buffers, so that a later call can be compared with an earlier one
  // even if a buffer was changed in between.
  std::vector<std::vector<uint8_t>> Steps() {
    std::vector<std::vector<uint8_t>> steps;
    for (int32_t i = 0; i < ship.UndoCount(); ++i) {
      const TNavoFileBuffer& data = ship.GetUndoObject(i)->UndoData();
      steps.emplace_back(data.ValidBytes().begin(), data.ValidBytes().end());
    }
    return steps;
  }
  std::vector<uint8_t> Record() { return test::ModelBytes(ship); }
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
};

TEST_F(UndoHistoryTest, TextsArePaddedAndCapitalised) {
  const std::vector<std::string> texts = TNavoUndoHistoryDialog::ItemTexts(ship);
  ASSERT_EQ(texts.size(), 2u);
  const std::string time = ship.GetUndoObject(0)->Time();
  // The text is padded to 27 characters and then followed by a space and the time in brackets.
  // "Point move" has 10 characters and gets 17 spaces; "Background image settings" has 25, so two
  // spaces of padding and the separator make up its first 28 characters.
  EXPECT_EQ(texts[0], "Point move" + std::string(27 - 10, ' ') + " (" + time + ")");
  EXPECT_EQ(texts[1].substr(0, 28), "Background image settings   ");
  TNavoShip empty;
  EXPECT_TRUE(TNavoUndoHistoryDialog::ItemTexts(empty).empty());
}

TEST_F(UndoHistoryTest, PreviewsLeaveTheModelAndEveryStepAsTheyWere) {
  // Both records are taken before the dialog exists, so any trace left by a preview shows in the
  // comparison at the end.
  const std::vector<uint8_t> model = Record();
  const std::vector<std::vector<uint8_t>> steps = Steps();
  TNavoUndoHistoryDialog dialog;
  int32_t previewed = 0;
  QTimer::singleShot(0, &dialog, [&] {
    // The dialog opens on the newest step, row 1 of two.
    EXPECT_EQ(dialog.UndoBox->currentRow(), 1);
    // Row 0 is shown twice in a row to see that a step can be previewed again. The count kept in
    // previewed is that of the last one, row 1.
    for (int32_t row : {0, 0, 1}) {
      dialog.ShowStep(row);
      previewed = dialog.Preview().Surface().NumberOfControlPoints();
    }
    // A damaged step: an empty preview and a message.
    TNavoFileBuffer& data = ship.GetUndoObject(0)->UndoData();
    std::vector<uint8_t> saved(data.ValidBytes().begin(), data.ValidBytes().end());
    const int32_t count = data.Count();
    // Cuts the step to at most 12 bytes, too few for a model. Only the count is changed and later
    // put back, which relies on the bytes beyond it staying in place; the final comparison of the
    // steps would show it if they did not.
    data.SetCount(std::min(count, 12));
    // Emptied first, so that a message found afterwards can only come from the damaged step.
    ui->Shown.clear();
    dialog.ShowStep(0);
    EXPECT_EQ(dialog.Preview().Surface().NumberOfControlPoints(), 0);
    EXPECT_FALSE(ui->Shown.empty());
    data.SetCount(count);
    Screenshot(dialog, "undo_history.png");
    // Leaves the dialog without selecting a step, so Execute has to return false.
    dialog.SpeedButton2->click();
  });
  EXPECT_FALSE(dialog.Execute(ship));
  EXPECT_EQ(previewed, ship.Surface().NumberOfControlPoints());
  EXPECT_EQ(Record(), model);
  EXPECT_EQ(Steps(), steps);
}

TEST_F(UndoHistoryTest, SelectGoesToTheStepAndUndoRedoGoOnFromThere) {
  // Stands in for the history dialog and picks the oldest step at once, so no modal loop is
  // needed.
  struct TPick : TNavoEditDialogs {
    bool ShowUndoHistory(TNavoShip& Ship, TNavoUndoObject*& Selected) override {
      Selected = Ship.GetUndoObject(0);
      return true;
    }
  } pick;
  edit.SetDialogs(&pick);
  const float now = ship.Surface().GetControlPoint(0)->Coordinate().X;
  edit.Undo_ShowHistory();
  // The model is two moves past step 0, so going there adds 2 to X. Redo then reaches step 1, one
  // move on, and Undo comes back to step 0: the position in the history has moved along with the
  // model.
  EXPECT_EQ(ship.Surface().GetControlPoint(0)->Coordinate().X, now + 2);
  edit.Redo();
  EXPECT_EQ(ship.Surface().GetControlPoint(0)->Coordinate().X, now + 1);
  edit.Undo();
  EXPECT_EQ(ship.Surface().GetControlPoint(0)->Coordinate().X, now + 2);
  // pick ends with this test while the edit object belongs to the fixture's ship, so the pointer
  // must be taken back first.
  edit.SetDialogs(nullptr);
}

}  // namespace
}  // namespace navo
