// Windows and commands of the main window driven as a user drives them, each checked for
// what it leaves behind: Cancel (and a command that refuses) leaves the model's bytes, the
// undo list and the changed flag as they were; OK after an edit is one undo step that
// Undo takes back to the exact bytes. The resistance window (what it fills in by itself is
// no edit, its draught starts from the project's), the damage stability window with its
// layout question answered No, Transform > Mirror after a layer pick, Edit > Edge >
// Insert on everything selected, and the hull-form dialog's iterations, figures and
// refusal of a displacement no hull reaches.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/check_list_box.h"
#include "controls/num_input.h"
#include "damage/damage_stability.h"
#include "dialogs/damage/damage_stability_dialog.h"
#include "dialogs/analysis/resistance_dialog.h"
#include "dialogs/modelling/lackenby_dialog.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/project_settings_dialog.h"
#include "dialogs/modelling/select_layers_dialog.h"
#include "dialogs/modelling/value_dialogs.h"
#include "dialogs_modelling/loaded_barge_file.h"
#include "foundation/file_buffer.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "model/project_settings.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"
#include "support/main_form_actions.h"
#include "support/model_bytes.h"
#include "support/modal_steps.h"
#include "support/model_state.h"
#include "support/scratch_folder.h"
#include "support/wing_tank_barge.h"

namespace navo {
namespace {

using test::WhenShown;

// Types Text into Input as a user does and ends it with Enter.
void Type(TNavoNumInput* Input, const std::string& Text) {
  ASSERT_NE(Input, nullptr);
  test::TypeLine(*Input, QString::fromStdString(Text));
}

class WindowsLeaveModel : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(1000, 700);
    form.show();
    form.StartNewModel();
    // The preview is a picture of the main window, whose undo caption a step changes.
    Ship().ProjectSettings().SetSavePreview(false);
    Ship().SetFileChanged(false);
  }
  TNavoShip& Ship() { return form.NavoShip(); }
  test::TModelState State() { return test::ModelState(Ship()); }
  void Trigger(const char* Action) { test::TriggerEnabled(form, Action); }
  int32_t SelectedFaces() { return Ship().Surface().NumberOfSelectedControlFaces(); }

  ScopedHeadlessUi ui;
  TMainForm form;
};

// The starting hull has nothing before it: Undo is off, and after one edit Undo comes
// back to the hull, not to an empty model.
TEST_F(WindowsLeaveModel, TheStartingHullHasNothingToUndo) {
  form.UpdateMenu();
  EXPECT_EQ(Ship().UndoCount(), 0);
  EXPECT_FALSE(form.Action("Undo")->isEnabled());
  ASSERT_GT(Ship().Surface().NumberOfControlFaces(), 0);
  Ship().Surface().GetControlFace(0)->SetSelected(true);
  const test::TModelState start = State();
  Trigger("Delete");
  ASSERT_EQ(Ship().UndoCount(), 1);
  Trigger("Undo");
  EXPECT_TRUE(State().Bytes == start.Bytes);
  form.UpdateMenu();
  EXPECT_FALSE(form.Action("Undo")->isEnabled());
}

TEST_F(WindowsLeaveModel, TheResistanceWindowTakesAStepOnlyForAnEditConfirmedWithOk) {
  struct TCase {
    const char* Name;
    const char* EndSpeed;  // typed; null: only looked at
    bool Ok;
  };
  const TCase cases[] = {
      {"looked at, Cancel", nullptr, false},
      {"edited, Cancel", "14", false},
      {"looked at, OK", nullptr, true},
      {"edited, OK", "14", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const test::TModelState before = State();
    const float end = Ship().ResistanceComponent().SpeedEnd();
    WhenShown<TNavoResistanceDialog>(
        [&](TNavoResistanceDialog& W) {
          if (c.EndSpeed != nullptr) Type(W.Input("EndSpeedBox"), c.EndSpeed);
        },
        c.Ok);
    Trigger("ViewResistance");
    if (c.EndSpeed == nullptr || !c.Ok) {
      const test::TModelState after = State();
      EXPECT_EQ(after.Steps, before.Steps);
      EXPECT_EQ(after.Changed, before.Changed);
      EXPECT_TRUE(after.Bytes == before.Bytes);
      EXPECT_EQ(Ship().ResistanceComponent().SpeedEnd(), end);
      continue;
    }
    EXPECT_EQ(Ship().UndoCount(), before.Steps + 1);
    EXPECT_TRUE(Ship().FileChanged());
    EXPECT_EQ(Ship().ResistanceComponent().SpeedEnd(), 14.0f);
    Trigger("Undo");
    EXPECT_TRUE(test::ModelData(Ship()) == before.Bytes);
  }
}

// The new model floats below 1 m; the project's draught set in the project settings is where
// the resistance window starts and takes the hull's data, until the user types his own.
TEST_F(WindowsLeaveModel, TheResistanceDraughtStartsFromTheProjectsUntilOneIsTyped) {
  const auto setProjectDraught = [&](const char* Text) {
    WhenShown<TNavoProjectSettingsDialog>([&](TNavoProjectSettingsDialog& D) { Type(D.DraftBox, Text); }, true);
    Trigger("EditProjectSettings");
  };
  const auto shown = [&](const char* Typed) {
    float draught = 0.0f, displacement = 0.0f;
    WhenShown<TNavoResistanceDialog>(
        [&](TNavoResistanceDialog& W) {
          if (Typed != nullptr) Type(W.Input("DraftBox"), Typed);
          draught = static_cast<float>(W.Input("DraftBox")->Value());
          displacement = Ship().ResistanceComponent().InputData().FDisplacement;
        },
        true);
    Trigger("ViewResistance");
    return std::pair{draught, displacement};
  };
  ASSERT_LT(Ship().ProjectSettings().ProjectDraft(), 1.0f);
  const float atOne = shown(nullptr).second;
  setProjectDraught("0.7");
  ASSERT_FLOAT_EQ(Ship().ProjectSettings().ProjectDraft(), 0.7f);
  const auto [draught, displacement] = shown(nullptr);
  EXPECT_FLOAT_EQ(draught, 0.7f);
  EXPECT_GT(displacement, atOne * 1.2f);  // the hull's data at the project's draught
  // A draught of the user's own stays where he typed it.
  EXPECT_FLOAT_EQ(shown("0.6").first, 0.6f);
  setProjectDraught("0.8");
  EXPECT_FLOAT_EQ(shown(nullptr).first, 0.6f);
}

// The barge with its wing tanks and no arrangement view: the window asks for a layout,
// and No leaves the model as it was, flow line and all, though the window calculates at
// a higher precision and the hull windows draw at it meanwhile (the model is taken as the
// hull windows have drawn it). A load case ticked in the window is one step, which Undo
// takes back to the model's bytes at the user's precision.
TEST_F(WindowsLeaveModel, TheDamageWindowWithItsLayoutRefusedAndCancelledLeavesTheModel) {
  Ship().Surface().Clear();  // the barge in place of the new model's hull
  test::BuildWingTankBarge(Ship());
  Ship().LoadCases().NewLoadCase();  // not selected for the damage stability
  Ship().ProjectSettings().FMainparticularsHasBeenset = true;
  Ship().ProjectSettings().SetSavePreview(false);
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->Add(std::make_unique<TNavoEquilibriumAngle>(nullptr));
  Ship().DamageStability().Preferences().SetCriteria(std::move(section));
  // The model as its file reads back: reading completes what a model built in code may
  // lack (a default weight group), and Undo and Cancel put back a read record.
  ASSERT_TRUE(test::ReadBackAsFile(Ship()));
  Ship().SetPrecision(fpLow);
  ASSERT_NE(Ship().Precision(), Ship().OptimalPrecision());
  ASSERT_NE(Ship().AddFlowLine(T2DCoordinate{10.0f, 2.0f}, fvProfile), nullptr);
  const auto drawn = [&] {
    Ship().Redraw();
    QApplication::processEvents();
    return State();
  };
  drawn();
  Ship().SetFileChanged(false);
  struct TCase {
    const char* Name;
    bool Ok;
    bool TickLoadCase;
  };
  const TCase cases[] = {{"Cancel", false, false}, {"OK", true, false}, {"load case ticked, OK", true, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const test::TModelState before = drawn();
    ui->Answers = {mrNo};
    WhenShown<TNavoDamageStabilityDialog>(
        [&](TNavoDamageStabilityDialog& W) {
          // The hull windows draw at the window's precision while it is open.
          drawn();
          if (!c.TickLoadCase) return;
          ASSERT_EQ(W.LoadCaseBox->Count(), 1);
          W.LoadCaseBox->SetItemIndex(0);
          W.LoadCaseBox->SetChecked(0, true);
        },
        c.Ok);
    Trigger("DamageStability");
    EXPECT_EQ(Ship().DamageStability().TankArrangement().NumberOfViews(), 0);
    EXPECT_EQ(Ship().Precision(), fpLow);
    const test::TModelState after = drawn();
    if (!c.TickLoadCase) {
      EXPECT_EQ(after.Steps, before.Steps);
      EXPECT_EQ(after.Changed, before.Changed);
      EXPECT_TRUE(after.Bytes == before.Bytes);
      continue;
    }
    EXPECT_EQ(after.Steps, before.Steps + 1);
    EXPECT_TRUE(after.Changed);
    EXPECT_FALSE(after.Bytes == before.Bytes);
    Trigger("Undo");
    const test::TModelState undone = drawn();
    EXPECT_EQ(Ship().Precision(), fpLow);
    EXPECT_TRUE(undone.Bytes == before.Bytes);
  }
}

TEST_F(WindowsLeaveModel, MirrorCancelledAfterALayerPickLeavesNoFaceSelected) {
  const test::TModelState before = State();
  ASSERT_EQ(SelectedFaces(), 0);
  WhenShown<TNavoSelectLayersDialog>([](TNavoSelectLayersDialog& D) { D.LayerBox()->SetChecked(0, true); }, true);
  // The plane dialog follows the pick: looked for until it shows, then cancelled.
  bool planeShown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* mirror = dynamic_cast<TNavoMirrorPlaneDialog*>(QApplication::activeModalWidget());
    if (mirror == nullptr) return;
    planeShown = true;
    poll.stop();
    mirror->CancelButton->click();
  });
  poll.start(5);
  Trigger("MirrorFace");
  EXPECT_TRUE(planeShown);
  EXPECT_EQ(SelectedFaces(), 0);
  const test::TModelState after = State();
  EXPECT_EQ(after.Steps, before.Steps);
  EXPECT_EQ(after.Changed, before.Changed);
  EXPECT_TRUE(after.Bytes == before.Bytes);
}

// Edit > Edge > Insert with everything selected: no two last points share a face, so
// nothing is joined; the command says why and leaves the selection for another try, in
// its order, and the model as it was. Also where a point of no face (as Point > Add makes
// it) is among them, of which the kernel notes only "Operation not allowed!", on the
// default hull and on the barge with its tanks, load case, damage case, marker and wind
// silhouette, opened from its file (whose last two points may share a face: only with the
// loose point last is the refusal certain there).
TEST_F(WindowsLeaveModel, InsertingAnEdgeOnEverythingSelectedSaysWhyAndKeepsTheSelection) {
  struct TCase {
    const char* Name;
    bool Barge;
    bool LoosePoint;
  };
  const TCase cases[] = {{"default hull", false, false},
                         {"default hull with a loose point", false, true},
                         {"loaded barge with a loose point", true, true}};
  test::ScratchFolder folder{"navo_insert_edge"};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Barge) {
      const std::string file = folder.File("barge.nbm");
      ASSERT_TRUE(test::SaveLoadedBarge(file));
      ASSERT_TRUE(form.OpenModel(file));
    } else {
      form.StartNewModel();
    }
    if (c.LoosePoint) Trigger("AddPoint");
    Trigger("SelectAll");
    TNavoSubdivisionSurface& surface = Ship().Surface();
    ASSERT_GT(surface.NumberOfSelectedControlPoints(), 2);
    const std::vector<void*> points = surface.SelectionList(TNavoSubdivisionSurface::kSelPoints);
    const std::vector<void*> edges = surface.SelectionList(TNavoSubdivisionSurface::kSelEdges);
    const test::TModelState before = State();
    const size_t shown = ui->ShownTexts().size();
    Trigger("NewEdge");
    ASSERT_EQ(ui->ShownTexts().size(), shown + 1) << "one message";
    EXPECT_NE(ui->ShownTexts().back().find("Operation not allowed!"), std::string::npos) << ui->ShownTexts().back();
    EXPECT_NE(ui->ShownTexts().back().find("lie on one face"), std::string::npos) << ui->ShownTexts().back();
    EXPECT_TRUE(surface.SelectionList(TNavoSubdivisionSurface::kSelPoints) == points) << "the selection, in order";
    EXPECT_TRUE(surface.SelectionList(TNavoSubdivisionSurface::kSelEdges) == edges);
    const test::TModelState after = State();
    EXPECT_EQ(after.Steps, before.Steps);
    EXPECT_EQ(after.Changed, before.Changed);
    EXPECT_TRUE(after.Bytes == before.Bytes);
  }
}

TEST_F(WindowsLeaveModel, TheHullFormDialogOffersItsIterationsAndShowsNoNan) {
  // Looks at the hull-form dialog once it shows, then cancels it.
  const auto look = [&](const std::function<void(TNavoLackenbyDialog&)>& Steps) {
    QTimer::singleShot(0, [Steps] {
      auto* dialog = dynamic_cast<TNavoLackenbyDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      Steps(*dialog);
      QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    });
    Trigger("HullformTransformation");
  };
  long double iterations = 0, minimum = 0;
  look([&](TNavoLackenbyDialog& D) {
    iterations = D.Iterations->Value();
    minimum = D.Iterations->Min();
  });
  EXPECT_EQ(iterations, 15);
  EXPECT_EQ(minimum, 1);

  // A setting that is no number (a damaged one) gives no figures: a dash, never "nan".
  TNavoProjectSettings& settings = Ship().ProjectSettings();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float* setting : {&settings.FProjectDraft, &settings.FProjectWaterRelDensity}) {
    const float kept = std::exchange(*setting, nan);
    std::vector<std::string> texts;
    look([&](TNavoLackenbyDialog& D) {
      for (int32_t r = 0; r < TNavoLackenbyDialog::kRows; ++r)
        for (QLineEdit* edit : {D.Edit[r], D.Diff[r], static_cast<QLineEdit*>(D.Input[r])})
          texts.push_back(edit->text().toStdString());
    });
    *setting = kept;
    ASSERT_EQ(texts.size(), 15u);
    for (const std::string& text : texts) EXPECT_EQ(text.find("nan"), std::string::npos) << text;
  }
}

// Transform with a displacement no hull can reach: the window shows the run's refusal,
// naming the point, its coordinate and the range, and Cancel leaves the model as it was.
TEST_F(WindowsLeaveModel, TheHullFormDialogRefusesADisplacementBeyondAnyHull) {
  // As a saved model: the run's snapshot brings back the saved state, changed flag and all.
  Ship().MarkSaved();
  const test::TModelState before = State();
  ui->Shown.clear();
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<TNavoLackenbyDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->Input[0]->SetValue(1e38L);
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
  });
  Trigger("HullformTransformation");
  const std::vector<std::string> shown = ui->ShownTexts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("Hull form transformation refused at control point ", 0), 0u) << shown[0];
  EXPECT_NE(shown[0].find(" lies outside its range, from -1000000 to 1000000."), std::string::npos) << shown[0];
  EXPECT_EQ(State(), before);
}

}  // namespace
}  // namespace navo
