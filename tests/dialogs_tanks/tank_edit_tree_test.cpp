// The tank editor's tree and view as a user drives them with the mouse and keys: the
// node and state pictures and their toggles (a tank switched off unsolves the cases),
// renaming in place, tanks dragged to another group and before another tank, picking a
// tank in the view, the compartment's hull and geometry controls, and pictures of it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>


#include "controls/num_input.h"
#include "controls/tree_view.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "ship/view/ship_viewport.h"
#include "support/modal_steps.h"
#include "support/readable_window.h"
#include "support/viewport_texts.h"
#include "tanks/box_compartment.h"
#include "tanks/tank_external.h"

namespace navo {
namespace {

int32_t NodePicture(QTreeWidgetItem* Node) { return Node->data(0, kNodePictureRole).toInt(); }
int32_t StatePicture(QTreeWidgetItem* Node) { return Node->data(0, kStatePictureRole).toInt(); }

class TankTree : public ::testing::Test {
 protected:
  TankTree() {
    D.Prepare(B.Ship);
    D.show();
    QApplication::processEvents();
  }
  // A left click on Node's state picture (Offset 8) or node picture (Offset 26).
  void ClickAt(TNavoShipBase* Item, int Offset) {
    QTreeWidgetItem* node = D.FindNode(Item);
    ASSERT_NE(node, nullptr);
    const QRect rect = D.TankTree->visualItemRect(node);
    QTest::mouseClick(D.TankTree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + Offset, rect.center().y()));
  }
  void ClickState(TNavoShipBase* Item) { ClickAt(Item, 8); }
  void ClickNodePicture(TNavoShipBase* Item) { ClickAt(Item, 26); }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoTankEditDialog D;
};

TEST_F(TankTree, PicturesShowGroupsTanksAndActivityAndTheirTogglesFollowTheModel) {
  QTreeWidgetItem* group = D.FindNode(B.Ballast);
  EXPECT_EQ(NodePicture(group), tpWeightGroup);
  EXPECT_EQ(StatePicture(group), tpShown);
  QTreeWidgetItem* tank = D.FindNode(B.CentreTank);
  EXPECT_EQ(NodePicture(tank), tpShown);
  EXPECT_EQ(StatePicture(tank), tpActive);
  EXPECT_EQ(NodePicture(D.FindNode(B.CentreTank->Compartment(0))), tpNone);
  EXPECT_EQ(StatePicture(D.FindNode(B.CentreTank->Compartment(0))), tpNone);

  // Switching a tank off changes every equilibrium: the solved case is solved again.
  TNavoLoadCase* lc = B.Ship.LoadCases().NewLoadCase();
  lc->SetSolved(true);
  B.Ship.SetFileChanged(false);
  ClickState(B.CentreTank);
  EXPECT_EQ(D.ActiveItem(), B.CentreTank);
  EXPECT_FALSE(B.CentreTank->Active());
  EXPECT_FALSE(lc->Solved());
  EXPECT_TRUE(B.Ship.FileChanged());
  EXPECT_EQ(StatePicture(tank), tpInactive);
  EXPECT_EQ(NodePicture(tank), tpHidden) << "an inactive tank is not shown";
  ClickNodePicture(B.CentreTank);  // its visible flag is still set: nothing changes
  EXPECT_EQ(NodePicture(tank), tpHidden);
  ClickState(B.CentreTank);
  EXPECT_TRUE(B.CentreTank->Active());
  EXPECT_EQ(NodePicture(tank), tpShown) << "back with its former visible flag";
  ClickNodePicture(B.CentreTank);
  EXPECT_FALSE(B.CentreTank->GetVisible());
  EXPECT_EQ(NodePicture(tank), tpHidden);
  ClickState(B.Ballast);
  EXPECT_FALSE(B.Ballast->TanksVisible());
  EXPECT_EQ(StatePicture(group), tpHidden);
}

TEST_F(TankTree, APressOnALabelCarriesTheItemAndBesideItOrOnNothingClearsTheSelection) {
  QTreeWidgetItem* node = D.FindNode(B.WingTank);
  const QRect rect = D.TankTree->visualItemRect(node);
  QTest::mousePress(D.TankTree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 40, rect.center().y()));
  QTest::mouseRelease(D.TankTree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 40, rect.center().y()));
  EXPECT_EQ(D.ActiveItem(), B.WingTank);
  EXPECT_EQ(D.DragObject(), B.WingTank);
  D.TreeMousePress(node, TNavoTreeHit::RightOfLabel);
  EXPECT_EQ(D.ActiveItem(), nullptr);
  EXPECT_EQ(D.DragObject(), nullptr);
  D.TreeMousePress(D.FindNode(B.Ballast), TNavoTreeHit::Label);
  EXPECT_EQ(D.ActiveItem(), B.Ballast);
  EXPECT_EQ(D.DragObject(), nullptr) << "groups are not dragged";
  QTest::mouseClick(D.TankTree->viewport(), Qt::LeftButton, {}, QPoint(5, D.TankTree->viewport()->height() - 3));
  EXPECT_EQ(D.ActiveItem(), nullptr);
}

TEST_F(TankTree, LabelsAreEditedInPlaceAnEmptyNameShowsTheDefaultAndGroupsStayAsTheyAre) {
  const auto rename = [this](TNavoShipBase* Item, const char* Text) {
    D.SetActiveItem(Item);
    D.TankTree->setFocus();
    QTest::keyClick(D.TankTree, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : D.TankTree->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
    if (editor == nullptr) return false;
    editor->setText(Text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    return true;
  };
  B.Ship.SetFileChanged(false);
  ASSERT_TRUE(rename(B.CentreTank, "Fore peak"));
  EXPECT_EQ(B.CentreTank->GetDescription(), "Fore peak");
  EXPECT_EQ(D.FindNode(B.CentreTank)->text(0), "Fore peak");
  EXPECT_TRUE(B.Ship.FileChanged()) << "a new name is saved";
  ASSERT_TRUE(rename(B.CentreTank, ""));
  EXPECT_EQ(D.FindNode(B.CentreTank)->text(0), QString::fromStdString(B.CentreTank->GetDescription()));
  EXPECT_FALSE(B.CentreTank->GetDescription().empty());
  EXPECT_FALSE(rename(B.Ballast, "Renamed")) << "a group's label is not edited";
  EXPECT_EQ(B.Ballast->Description(), "Ballast");
}

TEST_F(TankTree, TanksDropOnAnotherGroupAndBeforeAnotherTankAndNeverOnThemselves) {
  EXPECT_FALSE(D.CanDrop(B.WingTank, B.WingTank));
  EXPECT_FALSE(D.CanDrop(B.WingTank, B.Ballast)) << "its own group";
  EXPECT_FALSE(D.CanDrop(B.Ballast, B.Cargo));
  ASSERT_TRUE(D.CanDrop(B.WingTank, B.Cargo));
  D.Drop(B.WingTank, B.Cargo);
  EXPECT_EQ(B.WingTank->WeightGroupIndex(), B.Cargo->WeightGroupindex());
  EXPECT_EQ(D.FindNode(B.WingTank)->parent()->text(0), "Cargo");
  EXPECT_EQ(D.ActiveItem(), B.WingTank);
  // A third ballast tank dropped on the cargo tank goes before it and into its group.
  TNavoTank* third = B.Tank(40, 50, 2, 8);
  D.FillTankList();
  D.Drop(third, B.WingTank);
  TNavoTankList& list = B.Ship.TankList();
  EXPECT_EQ(list.IndexOf(third), list.IndexOf(B.WingTank) - 1);
  EXPECT_EQ(third->WeightGroupIndex(), B.Cargo->WeightGroupindex());
  QTreeWidgetItem* cargo = D.FindNode(B.Cargo);
  ASSERT_EQ(cargo->childCount(), 2);
  EXPECT_EQ(TankNodeObject(cargo->child(0)), third);
  EXPECT_EQ(TankNodeObject(cargo->child(1)), B.WingTank);
  // And back to the front of the list before the centre tank.
  D.Drop(B.WingTank, B.CentreTank);
  EXPECT_EQ(list.Tank(0), B.WingTank);
  EXPECT_EQ(B.WingTank->WeightGroupIndex(), B.Ballast->WeightGroupindex());
}

TEST_F(TankTree, TheViewZoomsToTheActiveItemAndPicksATankUnderTheMouse) {
  T3DCoordinate lo, hi;
  D.ViewportRequestExtents(lo, hi);
  EXPECT_NEAR(lo.X, 0, 1e-3);
  EXPECT_NEAR(hi.X, 100, 1e-3);
  EXPECT_NEAR(lo.Y, -10, 1e-3) << "the barge's both sides";
  D.SetActiveItem(B.WingTank);
  D.ViewportRequestExtents(lo, hi);
  EXPECT_NEAR(lo.X, 60, 1e-3);
  EXPECT_NEAR(hi.X, 80, 1e-3);
  // A press on the wing tank's top corner picks it while nothing is selected.
  D.SetActiveItem(nullptr);
  TNavoViewport& view = D.Viewport()->View();
  const TPoint corner = view.Project(T3DCoordinate{80, 8, 10});
  D.ViewportMouseDown(corner.X, corner.Y);
  EXPECT_EQ(D.ActiveItem(), B.WingTank);
  D.SetActiveItem(B.CentreTank);
  D.ViewportMouseDown(corner.X, corner.Y);
  EXPECT_EQ(D.ActiveItem(), B.CentreTank) << "a selected tank is not changed by the view";
  D.ViewProfile->trigger();
  EXPECT_EQ(view.ViewType(), fvProfile);
  EXPECT_TRUE(D.ViewProfile->isChecked());
  EXPECT_FALSE(D.ShowTransparent->isEnabled()) << "only shaded views are transparent";
  D.ShadeTanks->trigger();
  EXPECT_NE(view.ViewportMode(), vmWireFrame);
  EXPECT_TRUE(D.ShowTransparent->isEnabled());
}

TEST_F(TankTree, TheCompartmentTrimsAtTheHullAndTakesAnExternalTankOfPositiveScale) {
  auto* box = static_cast<TNavoTankBoxCompartment*>(B.CentreTank->Compartment(0));
  D.SetActiveItem(box);
  EXPECT_EQ(D.ComboBox1->currentText(), "Hull");
  EXPECT_FALSE(D.ExtCompPanel->isVisibleTo(&D));
  const bool clip = box->ClipShell();
  D.CheckBox1->click();
  EXPECT_NE(box->ClipShell(), clip);
  TNavoTankExternal* sump = B.Ship.TankList().AddExternalTank(std::make_unique<TNavoTankExternal>());
  sump->SetDescription("Sump");
  D.SetActiveItem(box);
  ASSERT_EQ(D.ComboBox1->count(), 2);
  B.Ship.SetFileChanged(false);
  D.ComboBox1->setCurrentIndex(1);
  emit D.ComboBox1->activated(1);
  EXPECT_EQ(box->ExternalTank(), sump);
  EXPECT_TRUE(B.Ship.FileChanged());
  EXPECT_TRUE(D.ExtCompPanel->isVisibleTo(&D));
  test::TypeLine(*D.ExtInputs[3], "0");
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"The external geometry's X scale 0 lies outside its range, from 0 "
                                                        "(excluded) to 1000000."});
  EXPECT_FLOAT_EQ(box->ExtTankScale().X, 1.0f);
  test::TypeLine(*D.ExtInputs[4], "2");
  EXPECT_FLOAT_EQ(box->ExtTankScale().Y, 2.0f);
  test::TypeLine(*D.ExtInputs[0], "5");
  EXPECT_FLOAT_EQ(box->ExtTankTranslation().X, 5.0f);
  D.ComboBox1->setCurrentIndex(0);
  emit D.ComboBox1->activated(0);
  EXPECT_EQ(box->ExternalTank(), nullptr);
  EXPECT_FALSE(D.ExtCompPanel->isVisibleTo(&D));
}

// Shaded with transparent tanks, in wireframe in the body plan (where the tanks lie one
// behind another) and with a compartment selected, at the editor's size and at the full
// size of both screens: every text of the window and of its view whole, none over another.
// Pictures are saved for looking at.
TEST_F(TankTree, ItsTextsAreWholeAndApartShadedInTheBodyPlanAndWithACompartmentSelected) {
  test::TRecordedDrawing recorded;
  TNavoViewport& view = D.Viewport()->View();
  const auto expectReadable = [&](const std::string& Name) {
    for (const auto& [width, height] : {std::pair{1200, 720}, std::pair{1280, 800}, std::pair{1600, 1000}}) {
      test::ShowAtSize(D, width, height);
      D.Viewport()->ZoomExtents();
      QApplication::processEvents();
      SCOPED_TRACE(Name + " at " + std::to_string(width) + " x " + std::to_string(height));
      EXPECT_EQ(test::UnreadableTexts(D), std::vector<std::string>{});
      EXPECT_EQ(test::CutOrOverprinted(view), std::vector<std::string>{});
      test::SavePicture(D, Name);
    }
  };
  D.ShadeTanks->trigger();
  if (!B.Ship.TankList().FDisplay.FShowTransparent) D.ShowTransparent->trigger();
  expectReadable("tank_editor_shaded");
  D.ShadeTanks->trigger();
  D.ViewBodyplan->trigger();
  ASSERT_EQ(view.ViewportMode(), vmWireFrame);
  expectReadable("tank_editor_body_plan");
  D.SetActiveItem(B.CentreTank->Compartment(0));
  expectReadable("tank_editor_compartment");
}

}  // namespace
}  // namespace navo
