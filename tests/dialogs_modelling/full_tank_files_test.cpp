// The coaster's double bottom typed full (100 in the load-case editor's fill column) stays
// full wherever the model goes: saved after the main window's precision was raised and
// opened again, exported to a loading-conditions file at Medium and imported into the
// model at High, an older model saved right after opening (its tanks cut again), a hull
// edit that grows the tank saved before the next solve and opened again, and Undo and
// Redo of that edit. Each time the tank holds all of its capacity as it is then, and
// carries no free surface. The same tank as good as full (99.71 %) carries none in metres
// and none in feet.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <string>

#include "commands/files/file_commands.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs_modelling/coaster_model_file.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/quiet_solver_messages.h"
#include "support/scratch_folder.h"
#include "tanks/box_compartment.h"

namespace navo {
namespace {

constexpr int32_t kFillColumn = 4;

class FullTankFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(1280, 800);
    form.show();
  }

  // Saves the coaster as a new user builds it, its double bottom cut by the hull (the
  // tank editor's clip box ticked), and opens it in the main window.
  void OpenCoaster() {
    const std::string file = folder.File("coaster.nbm");
    TNavoShip ship;
    TNavoScriptedEditDialogs dialogs;
    ASSERT_TRUE(test::BuildCoaster(ship, dialogs));
    static_cast<TNavoTankBoxCompartment*>(ship.TankList().Tank(0)->Compartment(0))->SetClipShell(true);
    ASSERT_TRUE(TNavoEdit::OfShip(ship).File_Save(file));
    Open(file);
  }
  void Open(const std::string& File) {
    ASSERT_TRUE(form.OpenModel(File)) << (ui->ShownTexts().empty() ? "" : ui->ShownTexts().back());
  }
  std::string Saved(const std::string& Name) {
    const std::string file = folder.File(Name);
    EXPECT_TRUE(form.Edit().File_Save(file));
    return file;
  }

  TNavoShip& Ship() { return form.NavoShip(); }
  TNavoTank* DoubleBottom() { return Ship().TankList().Tank(0); }
  // The lowest control point of the hull, under the double bottom.
  TNavoSubdivisionControlPoint* Keel() {
    TNavoSubdivisionSurface& s = Ship().Surface();
    TNavoSubdivisionControlPoint* lowest = s.GetControlPoint(0);
    for (int32_t i = 0; i < s.NumberOfControlPoints(); ++i)
      if (s.GetControlPoint(i)->Coordinate().Z < lowest->Coordinate().Z) lowest = s.GetControlPoint(i);
    return lowest;
  }
  TNavoLoadCase& Case(int32_t Index = 0) { return *Ship().LoadCases().GetLoadCase(Index); }
  TNavoLoadCaseItem& Bottom(int32_t CaseIndex = 0) {
    TNavoLoadCase& lc = Case(CaseIndex);
    for (int32_t i = 0; i < lc.Count(); ++i)
      if (lc.GetItem(i)->HasSource(DoubleBottom())) return *lc.GetItem(i);
    ADD_FAILURE() << "no double bottom in " << lc.Description();
    return *lc.GetItem(0);
  }

  // Runs the load-case editor from its menu action; Steps act in it.
  void InEditor(const std::function<void(TNavoLoadCasesDialog&)>& Steps) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* editor = qobject_cast<TNavoLoadCasesDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(editor, nullptr);
      shown = true;
      Steps(*editor);
    });
    form.Action("EditLoadingConditions")->trigger();
    EXPECT_TRUE(shown);
  }
  // Types 100 into the double bottom's fill in the editor, showing Departure, then OK.
  void TypeBottomFull() {
    InEditor([&](TNavoLoadCasesDialog& E) {
      const int32_t row = E.RowOf(&Bottom());
      ASSERT_GT(row, 0);
      test::TypeInto(*E.Grid, kFillColumn, row, "100");
      EXPECT_EQ(test::Cell(*E.Grid, kFillColumn, row), "100.00");
      E.OKButton->click();
    });
  }
  void ChoosePrecision(TNavoPrecisionType Value) {
    auto* box = form.findChild<QComboBox*>("PrecisionBox");
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(Value);
    emit box->activated(Value);
    EXPECT_EQ(Ship().Precision(), Value);
  }
  void Solve(int32_t Index = 0) {
    test::TQuietSolverMessages quiet;
    Case(Index).SolveLoadCase(quiet, false);
    ASSERT_TRUE(Case(Index).Solution().EquilibriumFound);
  }
  // The double bottom of case Index, solved: all of the tank as it is now, no free surface,
  // and GG' of the wing tanks alone.
  void ExpectBottomFull(int32_t Index = 0) {
    Solve(Index);
    TNavoLoadCaseItem& bottom = Bottom(Index);
    EXPECT_TRUE(bottom.FilledFull());
    EXPECT_EQ(bottom.TankProperties().FillPercentage, 100.0f);
    EXPECT_NEAR(bottom.Weight(), bottom.MaxTankWeight(), bottom.MaxTankWeight() * 1e-6);
    EXPECT_EQ(bottom.UprightTankproperties().FSM_GM, 0.0f);
    double wings = 0;
    TNavoLoadCase& lc = Case(Index);
    for (int32_t i = 0; i < lc.Count(); ++i)
      if (lc.GetItem(i) != &bottom) wings += lc.GetItem(i)->UprightTankproperties().FSM_GM;
    EXPECT_GT(wings, 0.0);
    EXPECT_NEAR(lc.Solution().GG_Acc_0, wings / lc.Weight(), 1e-4);
  }

  ScopedHeadlessUi ui;
  test::ScratchFolder folder{"navo_full_tank_files"};
  TMainForm form;
};

TEST_F(FullTankFiles, AFullTankStaysFullThroughASaveAtARaisedPrecision) {
  OpenCoaster();
  ASSERT_EQ(Ship().Precision(), fpMedium);
  TypeBottomFull();
  Solve();
  const float medium = Bottom().MaxTankWeight();
  ChoosePrecision(fpHigh);
  Open(Saved("high.nbm"));
  EXPECT_EQ(Ship().Precision(), fpHigh);
  // The precision matters to this tank: it holds 2 % more at High.
  EXPECT_GT(Bottom().MaxTankWeight(), medium * 1.015f);
  ExpectBottomFull();
}

TEST_F(FullTankFiles, AFullTankStaysFullThroughALoadCaseFileAcrossPrecisions) {
  OpenCoaster();
  TypeBottomFull();
  const std::string cases = folder.File("cases.lc");
  InEditor([&](TNavoLoadCasesDialog& E) {
    ui->FileAnswers = {cases};
    E.Action("ExportLoadCase")->trigger();
    E.OKButton->click();
  });
  ChoosePrecision(fpHigh);
  InEditor([&](TNavoLoadCasesDialog& E) {
    ui->FileAnswers = {cases};
    E.Action("ImportLoadCase")->trigger();
    E.OKButton->click();
  });
  // Departure and Arrival come in after the two the model has.
  ASSERT_EQ(Ship().LoadCases().NumberOfLoadCases(), 4);
  EXPECT_EQ(Case(2).Description(), "Departure");
  ExpectBottomFull(2);
}

TEST_F(FullTankFiles, AnOlderModelSavedRightAfterOpeningKeepsItsFullTank) {
  OpenCoaster();
  TypeBottomFull();
  Solve();
  // The keel point under the double bottom 0.4 m lower while the tanks are held back: the
  // file keeps the tank as the hull was, as an earlier version cut it, and is of that version.
  Ship().TankList().BeginUpdate();
  TNavoSubdivisionControlPoint* keel = Keel();
  keel->SetCoordinateDirect({keel->Coordinate().X, keel->Coordinate().Y, keel->Coordinate().Z - 0.4f});
  Ship().SetBuild(false);
  Ship().Surface().Rebuild();
  Ship().TankList().EndUpdate();
  Ship().SetFileVersion(fv439);
  const float stored = Bottom().MaxTankWeight();
  Open(Saved("older.nbm"));
  EXPECT_NE(ui->ShownTexts().back().find("Double bottom"), std::string::npos) << ui->ShownTexts().back();
  ASSERT_GT(Bottom().MaxTankWeight(), stored * 1.01f) << "cut again on opening";
  // Saved at once, as the notice asks, in the newest version.
  ui->Answers = {mrYes};
  ASSERT_TRUE(form.Edit().Files().File_Save());
  Open(form.NavoShip().GetFilename());
  ExpectBottomFull();
}

TEST_F(FullTankFiles, AHullEditThatGrowsTheTankKeepsItFullThroughAFileAndRedo) {
  OpenCoaster();
  TypeBottomFull();
  Solve();
  const float before = Bottom().MaxTankWeight();
  // The keel point under the double bottom 0.4 m lower: one edit of the hull, one undo step.
  Keel()->SetSelected(true);
  form.Edit().Modelling().Point_MoveSelected({0, 0, -0.4f});
  ASSERT_GT(Bottom().MaxTankWeight(), before * 1.01f) << "the tank grows";
  const std::string file = Saved("grown.nbm");
  form.UpdateMenu();
  form.Action("Undo")->trigger();
  EXPECT_NEAR(Bottom().MaxTankWeight(), before, before * 1e-6);
  ExpectBottomFull();
  form.UpdateMenu();
  form.Action("Redo")->trigger();
  ExpectBottomFull();
  Open(file);
  ExpectBottomFull();
}

// The coaster's double bottom as good as full: no free surface in metres, none in feet,
// and the same GG' in both.
TEST_F(FullTankFiles, AsGoodAsFullCarriesNoFreeSurfaceInAnyUnit) {
  OpenCoaster();
  Bottom().SetWeight(0.9971f * Bottom().MaxTankWeight());
  Solve();
  EXPECT_EQ(Bottom().UprightTankproperties().FSM_GM, 0.0f);
  const double metres = Case().Solution().GG_Acc_0;
  EXPECT_GT(metres, 0.0) << "the wing tanks' free surfaces";
  Ship().ProjectSettings().SetProjectUnits(fuImperial_FT);
  Solve();
  // The switch keeps the content to about a ten-thousandth of the tank.
  EXPECT_NEAR(Bottom().UprightTankproperties().FillPercentage, 99.71, 0.02);
  EXPECT_EQ(Bottom().UprightTankproperties().FSM_GM, 0.0f);
  EXPECT_NEAR(Case().Solution().GG_Acc_0 * 0.3048, metres, 1e-4);
}

}  // namespace
}  // namespace navo
