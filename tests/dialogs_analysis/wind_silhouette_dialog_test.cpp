// The wind-silhouette window driven as a user drives it: a new silhouette of the box is
// its rectangle with the areas cut at the draught, points inserted halfway in curve
// parameter (the closed contour's row 1 between the last and the first point), typed
// coordinates under de_DE and refused words, edits unsolving the silhouette's load
// cases, drops refused on their own silhouette, deleting a silhouette re-indexing the
// load cases and damage settings, the bilge panel, short contours, the command's one
// undo step on OK and the byte-identical model on Cancel, and a picture.
#include "commands/loading/loading_commands.h"
#include "dialogs/analysis/wind_silhouette_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/edit.h"
#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "model/wind_silhouette.h"
#include "ship/ship.h"
#include "ship/ship_damage.h"
#include "support/box_hull.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"
#include "support/scripted_edit_dialogs.h"
#include "support/readable_window.h"

namespace navo {
namespace {

using test::Cell;
using test::TypeInto;

// A contour through Points, knuckles where Knuckles says.
TNavoWindSilhouetteItem* AddShape(TNavoWindSilhouette& S, std::initializer_list<T3DCoordinate> Points, bool Knuckles) {
  TNavoWindSilhouetteItem* item = S.AddItem();
  item->FDescription = "Shape";
  for (const T3DCoordinate& p : Points) item->Curve().Add(p);
  for (int32_t i = 0; i < item->Curve().NumberOfPoints(); ++i) item->Curve().SetKnuckle(i, Knuckles);
  return item;
}

void PressGridKey(TNavoStringGrid& Grid, int32_t Row, Qt::Key Key) {
  Grid.FocusCell(1, Row);
  Grid.setFocus();
  QTest::keyClick(&Grid, Key);
}

class SilhouetteWindow : public ::testing::Test {
 protected:
  SilhouetteWindow() {
    test::BuildBoxHull(ship, 100, 20, 10);
    ship.ProjectSettings().SetProjectDraft(4);
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
  }
  TNavoWindSilhouette* Silhouette(const std::string& Name) {
    TNavoWindSilhouette* s = ship.AddWindSilhouette();
    s->SetDescription(Name);
    return s;
  }
  TNavoLoadCase* CaseOn(int32_t Index) {
    TNavoLoadCase* c = ship.LoadCases().NewLoadCase();
    c->SetWindSilhouette(Index);
    c->SetSolved(true);
    return c;
  }
  static float Number(const std::string& Text) { return std::stof(Text); }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
};

TEST_F(SilhouetteWindow, ANewSilhouetteOfTheBoxIsItsRectangleCutAtTheDraught) {
  TNavoWindSilhouetteDialog dialog;
  dialog.Prepare(ship);
  EXPECT_EQ(dialog.ItemsBox->topLevelItemCount(), 0);
  EXPECT_EQ(dialog.AreaText(0, 0), "-");
  EXPECT_TRUE(dialog.PropertiesPanel->isHidden());
  EXPECT_FALSE(dialog.NewSilhouetteItem->isEnabled());
  EXPECT_TRUE(dialog.Import->isEnabled());
  EXPECT_TRUE(dialog.Export->isEnabled());
  dialog.NewSilhouette->trigger();
  ASSERT_EQ(ship.NumberOfWindSilhouettes(), 1);
  TNavoWindSilhouette* s = ship.GetWindSilhouette(0);
  EXPECT_EQ(s->Description(), "Silhouette 1");
  EXPECT_EQ(dialog.ActiveSilhouette(), s);
  ASSERT_EQ(dialog.ItemsBox->topLevelItemCount(), 1);
  EXPECT_EQ(dialog.ItemsBox->topLevelItem(0)->childCount(), s->Count());
  EXPECT_NEAR(Number(dialog.AreaText(0, 0)), 400, 0.5);
  EXPECT_EQ(dialog.AreaText(0, 1), "50.000");
  EXPECT_EQ(dialog.AreaText(0, 2), "2.000");
  EXPECT_NEAR(Number(dialog.AreaText(1, 0)), 600, 0.5);
  EXPECT_EQ(dialog.AreaText(1, 2), "7.000");
  const TNavoWindSilhouetteAreaData a = s->CalculateWindArea(T3DPlane{0, 0, 1, -4});
  EXPECT_NEAR(a.WindArm, 5.0f, 1e-3f);
  float zmin = 0, zmax = 0;
  ASSERT_TRUE(s->VerticalRange(zmin, zmax));
  EXPECT_NEAR(zmin, 0.0f, 1e-4f);
  EXPECT_NEAR(zmax, 10.0f, 1e-4f);
}

TEST_F(SilhouetteWindow, InsertedPointsLieHalfwayInParameter) {
  TNavoWindSilhouette* s = Silhouette("Shapes");
  TNavoWindSilhouetteItem* triangle = AddShape(*s, {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, true);
  TNavoWindSilhouetteItem* round = AddShape(*s, {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, false);
  TNavoWindSilhouetteItem* empty = AddShape(*s, {}, false);
  TNavoWindSilhouetteDialog dialog;
  dialog.Prepare(ship);

  dialog.Select(s, triangle);
  PressGridKey(*dialog.Grid, 1, Qt::Key_Insert);  // closed: between the last and the first
  ASSERT_EQ(triangle->Curve().NumberOfPoints(), 4);
  const T3DCoordinate closing = triangle->Curve().Points(0);
  EXPECT_NEAR(closing.X, 0.0f, 1e-4f);
  EXPECT_NEAR(closing.Z, 5.0f, 1e-4f);
  EXPECT_TRUE(triangle->Curve().Knuckle(0));
  EXPECT_EQ(dialog.Grid->RowCount(), 5);
  EXPECT_EQ(Cell(*dialog.Grid, 2, 1), "5.000");
  PressGridKey(*dialog.Grid, 3, Qt::Key_Insert);  // between (0, 0) and (10, 0)
  EXPECT_NEAR(triangle->Curve().Points(2).X, 5.0f, 1e-4f);
  EXPECT_NEAR(triangle->Curve().Points(2).Z, 0.0f, 1e-4f);

  dialog.Select(s, round);
  PressGridKey(*dialog.Grid, 1, Qt::Key_Insert);
  ASSERT_EQ(round->Curve().NumberOfPoints(), 4);
  EXPECT_FALSE(round->Curve().Knuckle(0));

  dialog.Select(s, empty);
  PressGridKey(*dialog.Grid, 0, Qt::Key_Insert);
  PressGridKey(*dialog.Grid, 1, Qt::Key_Insert);
  EXPECT_EQ(empty->Curve().NumberOfPoints(), 2);
  EXPECT_EQ(Number(dialog.AreaText(0, 0)), 0.0f);  // a contour of two points has no area
  PressGridKey(*dialog.Grid, 1, Qt::Key_Delete);
  EXPECT_EQ(empty->Curve().NumberOfPoints(), 1);
}

TEST_F(SilhouetteWindow, TypedPointsUnsolveTheCasesAndWordsAreRefused) {
  NAVO_IN_COMMA_LOCALE();
  TNavoWindSilhouette* s = Silhouette("Hull");
  TNavoWindSilhouette* other = Silhouette("Other");
  TNavoWindSilhouetteItem* item = AddShape(*s, {{0, 0, 0}, {100, 0, 0}, {100, 0, 10}, {0, 0, 10}}, true);
  AddShape(*other, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, true);
  item->FAutoGenerated = true;
  TNavoLoadCase* mine = CaseOn(0);
  TNavoLoadCase* theirs = CaseOn(1);
  TNavoWindSilhouetteDialog dialog;
  dialog.Prepare(ship);
  dialog.Select(s, item);

  dialog.Grid->FocusCell(3, 1);  // Enter on the knuckle box ticks it
  dialog.Grid->setFocus();
  QTest::keyClick(dialog.Grid, Qt::Key_Return);
  EXPECT_FALSE(item->Curve().Knuckle(0));
  EXPECT_FALSE(mine->Solved());
  EXPECT_TRUE(item->FAutoGenerated);  // a knuckle leaves the contour the hull's
  mine->SetSolved(true);
  for (const char* bad : {"nan", "abc"}) {
    SCOPED_TRACE(bad);
    ui->Shown.clear();
    TypeInto(*dialog.Grid, 1, 2, bad);
    ASSERT_EQ(ui->Shown.size(), 1u);
    EXPECT_EQ(ui->Shown[0].dialog.Msg, "Invalid value!");
  }
  EXPECT_EQ(item->Curve().Points(1).X, 100.0f);
  EXPECT_TRUE(mine->Solved());
  TypeInto(*dialog.Grid, 1, 2, "112,5");
  EXPECT_EQ(item->Curve().Points(1).X, 112.5f);
  EXPECT_FALSE(mine->Solved());
  EXPECT_TRUE(theirs->Solved());
  EXPECT_FALSE(item->FAutoGenerated);
}

TEST_F(SilhouetteWindow, ADropOnItsOwnSilhouetteIsRefusedAndAnotherTakesTheContour) {
  TNavoWindSilhouette* first = Silhouette("First");
  TNavoWindSilhouette* second = Silhouette("Second");
  TNavoWindSilhouetteItem* item = AddShape(*first, {{0, 0, 0}, {10, 0, 0}, {10, 0, 5}}, true);
  TNavoWindSilhouetteDialog dialog;
  dialog.Prepare(ship);
  EXPECT_FALSE(dialog.DropItem(item, first));
  EXPECT_EQ(first->Count(), 1);
  ASSERT_TRUE(dialog.DropItem(item, second));
  EXPECT_EQ(first->Count(), 0);
  ASSERT_EQ(second->Count(), 1);
  TNavoWindSilhouetteItem* moved = second->Items(0);
  EXPECT_EQ(moved->Owner(), second);
  EXPECT_EQ(moved->Curve().NumberOfPoints(), 3);
  EXPECT_EQ(dialog.ActiveItem(), moved);
  EXPECT_EQ(dialog.ItemsBox->topLevelItem(1)->childCount(), 1);
}

TEST_F(SilhouetteWindow, DeletingASilhouetteReindexesTheCasesAndTheDamageSettings) {
  for (const char* name : {"A", "B", "C"}) AddShape(*Silhouette(name), {{0, 0, 0}, {10, 0, 0}, {10, 0, 5}}, true);
  TNavoLoadCase* onA = CaseOn(0);
  TNavoLoadCase* onB = CaseOn(1);
  TNavoLoadCase* onC = CaseOn(2);
  int32_t& damage = ship.ProbabilisticDamageStability().Preferences().WindSilhouette;
  damage = 2;
  TNavoWindSilhouetteDialog dialog;
  dialog.Prepare(ship);
  dialog.Select(ship.GetWindSilhouette(1));
  QTest::keyClick(dialog.ItemsBox, Qt::Key_Delete);
  ASSERT_EQ(ship.NumberOfWindSilhouettes(), 2);
  EXPECT_EQ(ship.GetWindSilhouette(1)->Description(), "C");
  EXPECT_EQ(onA->WindSilhouetteIndex(), 0);
  EXPECT_TRUE(onA->Solved());
  EXPECT_EQ(onB->WindSilhouetteIndex(), -1);
  EXPECT_FALSE(onB->Solved());
  EXPECT_EQ(onC->WindSilhouetteIndex(), 1);
  EXPECT_EQ(damage, 1);
  EXPECT_EQ(dialog.ActiveSilhouette(), ship.GetWindSilhouette(0));

  damage = 0;
  dialog.Select(ship.GetWindSilhouette(0), ship.GetWindSilhouette(0)->Items(0));
  QTest::keyClick(dialog.ItemsBox, Qt::Key_Delete);  // the contour, not the silhouette
  EXPECT_EQ(ship.NumberOfWindSilhouettes(), 2);
  EXPECT_EQ(ship.GetWindSilhouette(0)->Count(), 0);
  EXPECT_EQ(dialog.ActiveItem(), nullptr);
  EXPECT_EQ(dialog.Grid->RowCount(), 1);
  dialog.Select(ship.GetWindSilhouette(0));
  QTest::keyClick(dialog.ItemsBox, Qt::Key_Delete);
  EXPECT_EQ(damage, -1);
  EXPECT_EQ(onA->WindSilhouetteIndex(), -1);
}

TEST_F(SilhouetteWindow, BilgePanelNewItemsAndCopies) {
  TNavoWindSilhouette* s = Silhouette("Hull");
  TNavoWindSilhouetteItem* item = AddShape(*s, {{0, 0, 0}, {10, 0, 0}, {10, 0, 5}}, true);
  item->FDescription = "Deck house";
  TNavoWindSilhouetteDialog dialog;
  dialog.Prepare(ship);
  dialog.Select(s);
  EXPECT_FALSE(dialog.PropertiesPanel->isHidden());
  EXPECT_FALSE(dialog.ItemBox->isEnabled());
  dialog.BilgeArea->setFocus();
  dialog.BilgeArea->selectAll();
  QTest::keyClicks(dialog.BilgeArea, "-2");
  QTest::keyClick(dialog.BilgeArea, Qt::Key_Return);
  EXPECT_EQ(s->BilgeKeelArea(), 2.0f);
  dialog.BilgeBox->setCurrentIndex(htSharpBilge);
  emit dialog.BilgeBox->activated(htSharpBilge);
  EXPECT_EQ(s->SilhouetteHullType(), htSharpBilge);
  EXPECT_FALSE(dialog.BilgeArea->isEnabled());

  dialog.CopyItem->trigger();  // a silhouette alone: a copy of it
  ASSERT_EQ(ship.NumberOfWindSilhouettes(), 2);
  EXPECT_EQ(ship.GetWindSilhouette(1)->Description(), "Copy of Hull");
  EXPECT_EQ(ship.GetWindSilhouette(1)->Count(), 1);
  dialog.Select(s, item);
  EXPECT_TRUE(dialog.ItemBox->isEnabled());
  dialog.CopyItem->trigger();
  ASSERT_EQ(s->Count(), 2);
  EXPECT_EQ(s->Items(1)->FDescription, "Copy of Deck house");
  dialog.NewSilhouetteItem->trigger();
  ASSERT_EQ(s->Count(), 3);
  EXPECT_EQ(s->Items(2)->FDescription, "New");
  EXPECT_EQ(dialog.ActiveItem(), s->Items(2));
}

TEST_F(SilhouetteWindow, OkIsOneUndoStepAndCancelLeavesTheModelAsItWas) {
  AddShape(*Silhouette("Hull"), {{0, 0, 0}, {10, 0, 0}, {10, 0, 5}}, true);
  const auto edit = [](TNavoShip& Ship, bool Ok) {
    TNavoWindSilhouetteDialog dialog;
    dialog.Prepare(Ship);
    dialog.NewSilhouette->trigger();
    dialog.Select(Ship.GetWindSilhouette(0), Ship.GetWindSilhouette(0)->Items(0));
    TypeInto(*dialog.Grid, 2, 1, "3");
    EXPECT_TRUE(dialog.DropItem(Ship.GetWindSilhouette(0)->Items(0), Ship.GetWindSilhouette(1)));
    return Ok;
  };
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const int32_t steps = ship.UndoCount();
  dialogs.ModelDialogAnswers.push_back([&](TNavoShip& Ship) { return edit(Ship, false); });
  EXPECT_FALSE(TNavoEdit::OfShip(ship).Loading().WindSilhouette_Edit());
  EXPECT_EQ(test::ModelBytes(ship), before);
  EXPECT_EQ(ship.UndoCount(), steps);

  dialogs.ModelDialogAnswers.push_back([&](TNavoShip& Ship) { return edit(Ship, true); });
  EXPECT_TRUE(TNavoEdit::OfShip(ship).Loading().WindSilhouette_Edit());
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(ship.NumberOfWindSilhouettes(), 2);
  EXPECT_TRUE(ship.FileChanged());
  TNavoEdit::OfShip(ship).Undo();
  EXPECT_EQ(test::ModelBytes(ship), before);
}

// Export then import from the window's tool bar: the read silhouettes join the tree, and
// the whole visit stays the window's one undo step, which Cancel takes back.
TEST_F(SilhouetteWindow, ExportedSilhouettesImportIntoTheTreeWithinTheWindowsStep) {
  AddShape(*Silhouette("Hull"), {{0, 0, 0}, {10, 0, 0}, {10, 0, 5}}, true);
  const test::ScratchFolder folder("navo_silhouette_window");
  const std::string file = folder.File("silhouettes.vws");
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const int32_t steps = ship.UndoCount();
  int32_t rows = 0;
  dialogs.ModelDialogAnswers.push_back([&](TNavoShip& Ship) {
    TNavoWindSilhouetteDialog dialog;
    dialog.Prepare(Ship);
    dialogs.FileNameAnswers = {file};
    dialog.Export->trigger();
    dialogs.FileNameAnswers = {file};
    dialog.Import->trigger();
    rows = dialog.ItemsBox->topLevelItemCount();
    return false;
  });
  EXPECT_FALSE(TNavoEdit::OfShip(ship).Loading().WindSilhouette_Edit());
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(test::ModelBytes(ship), before);
  EXPECT_EQ(ship.UndoCount(), steps);
  std::filesystem::remove(file);
}

// With a silhouette and its contour selected, as it opens: every label, input, button and
// grid text whole, none over another. A picture is saved for looking at.
TEST_F(SilhouetteWindow, ItsTextsAreWholeAndApartAsItOpens) {
  TNavoWindSilhouette* s = Silhouette("Loaded");
  AddShape(*s, {{0, 0, 0}, {100, 0, 0}, {100, 0, 10}, {60, 0, 10}, {60, 0, 16}, {40, 0, 16}, {40, 0, 10}, {0, 0, 10}},
           true);
  Silhouette("Ballast");
  TNavoWindSilhouetteDialog dialog;
  dialog.Prepare(ship);
  dialog.Select(s, s->Items(0));
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(test::UnreadableTexts(dialog), std::vector<std::string>{});
  test::SavePicture(dialog, "wind_silhouette_dialog");
}

}  // namespace
}  // namespace navo
