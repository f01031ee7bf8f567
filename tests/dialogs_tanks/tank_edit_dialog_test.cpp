// The tank editor on the barge, driven as a user drives it: a new port box typed into
// the boundary inputs with its summary, boundary words, the simple box's corners, a
// negative compartment, a compartment dropped on another tank, a tank refused as
// non-buoyant, deleting a tank the model uses, and the command's one undo step.
#include "commands/tanks/tank_commands.h"
#include "dialogs/tanks/tank_edit_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "controls/num_input.h"
#include "controls/tree_view.h"
#include "dialogs/loading/critical_points_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "model/critical_point.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/modal_steps.h"
#include "support/scoped_locale.h"
#include "tanks/box_compartment.h"

namespace navo {
namespace {

// Drives a tank editor prepared on the barge by typing, clicking and triggering its actions, and
// reads the effect from the compartments, the tree and the summary. The inputs work on the active
// item, so a test selects something before it types; NewBox makes a tank and leaves its
// compartment selected for that. Windows opened from inside the editor are answered by functions
// queued on the barge's dialogs beforehand. This helper reads a summary figure as the number
// before the first blank, and a label without a number gives 0.
float Shown(QLabel* Label) { return Label->text().split(' ').first().toFloat(); }

class TankEditor : public ::testing::Test {
 protected:
  TankEditor() { D.Prepare(B.Ship); }
  // A new tank in the ballast group, its compartment selected.
  TNavoTankBoxCompartment* NewBox() {
    // The new tank goes into the selected group, and the action leaves that tank as the active
    // item.
    D.SetActiveItem(B.Ballast);
    D.NewTank->trigger();
    auto* tank = dynamic_cast<TNavoTank*>(D.ActiveItem());
    EXPECT_NE(tank, nullptr);
    auto* box = static_cast<TNavoTankBoxCompartment*>(tank->Compartment(0));
    D.SetActiveItem(box);
    return box;
  }
  void Type(TNavoBoxBound Which, const char* Text) { test::TypeLine(*D.Bounds[Which], Text); }

  // Members are built in this order and destroyed in reverse: the editor goes before the barge
  // whose objects it points to, and the headless ui outlives both.
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoTankEditDialog D;
};

TEST_F(TankEditor, ANewPortBoxShowsItsVolumeAndCentreAndFollowsTheHullSide) {
  TNavoTankBoxCompartment* box = NewBox();
  // The tree has three levels here, so two steps up from the compartment, past its tank, lead to
  // the group.
  EXPECT_EQ(D.FindNode(box)->parent()->parent()->text(0), "Ballast");
  D.SideBox->setCurrentIndex(csPort);
  // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so the signal is
  // sent by hand.
  emit D.SideBox->activated(csPort);
  // The summary shows the volume with the permeability: the whole box at 1.
  test::TypeLine(*D.CompartmentPermeability, "1");
  EXPECT_FLOAT_EQ(box->GetPermeability(), 1.0f);
  Type(bbAft, "10");
  Type(bbForward, "30");
  Type(bbBreadthTopAftInside, "0");
  Type(bbBreadthTopAftOutside, "8");
  Type(bbHeightTopAftInside, "0");  // "Height bottom" of a simple box
  Type(bbHeightTopAftOutside, "5");
  EXPECT_TRUE(ui->Shown.empty());
  // From 10 to 30, 0 to 8 and 0 to 5 the box measures 20 x 8 x 5 = 800. With a permeability of 1
  // nothing is taken off, and the weight is this volume times the density.
  EXPECT_NEAR(Shown(D.Summary[0]), 800, 0.01);
  EXPECT_NEAR(Shown(D.Summary[1]), 800 * box->Tank->RelativeDensity(), 0.01);
  // The three centre figures are sorted so that the test does not depend on which label shows
  // which axis. The box's middle gives 2.5 in height, 4 in breadth and 20 in length, and these are
  // far enough apart not to be confused.
  std::vector<float> centre;
  for (int32_t c = 2; c < 5; ++c) centre.push_back(Shown(D.Summary[c]));
  std::sort(centre.begin(), centre.end());
  EXPECT_NEAR(centre[0], 2.5, 1e-3);
  EXPECT_NEAR(centre[1], 4, 1e-3);
  EXPECT_NEAR(centre[2], 20, 1e-3);
  Type(bbBreadthTopAftOutside, "S");
  EXPECT_EQ(box->Bound(bbBreadthTopAftOutside), "Shell");
  // The breadth now runs from 0 to 10, which makes 20 x 10 x 5 = 1000.
  EXPECT_NEAR(Shown(D.Summary[0]), 1000, 0.05) << "out to the barge's side at 10";
}

// One typed corner stands for a whole side of a simple box: the inside breadth is copied to the
// three other inside corners, and the bottom height to the four bottom corners.
TEST_F(TankEditor, BoundaryWordsAreShellOrNumbersAndASimpleBoxKeepsItsCornersEqual) {
  TNavoTankBoxCompartment* box = NewBox();
  Type(bbBreadthTopAftOutside, "s");
  EXPECT_EQ(box->Bound(bbBreadthTopAftOutside), "Shell");
  // Numbers are stored as text with three decimals, so 1.5 is kept as 1.500.
  Type(bbBreadthTopAftInside, "1.5");
  EXPECT_EQ(box->Bound(bbBreadthTopAftInside), "1.500");
  for (TNavoBoxBound corner : {bbBreadthBottomAftInside, bbBreadthBottomForwInside, bbBreadthTopForwInside})
    EXPECT_EQ(box->Bound(corner), "1.500") << corner;
  Type(bbHeightTopAftInside, "2");
  for (TNavoBoxBound corner : {bbHeightBottomAftInside, bbHeightBottomAftOutside, bbHeightBottomForwInside,
                               bbHeightBottomForwOutside})
    EXPECT_EQ(box->Bound(corner), "2.000") << corner;
  // A corner that merely follows another one cannot be typed into.
  EXPECT_FALSE(D.Bounds[bbHeightBottomAftInside]->isEnabled());
  Type(bbBreadthTopAftInside, "abc");
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{
                                  "The aft breadth inside top \"abc\" is neither a number nor Shell."});
  // After a refused word both the model and the input are back at the last good value, so the
  // window never shows a bound that the box does not have.
  EXPECT_EQ(box->Bound(bbBreadthTopAftInside), "1.500");
  EXPECT_EQ(D.Bounds[bbBreadthTopAftInside]->text(), "1.500");
}

TEST_F(TankEditor, UnderADecimalCommaTheBoundsReadNumbersAsTheOtherInputsDo) {
  NAVO_IN_COMMA_LOCALE();
  TNavoTankBoxCompartment* box = NewBox();
  test::TypeLine(*D.CompartmentPermeability, "0,5");
  EXPECT_FLOAT_EQ(box->GetPermeability(), 0.5f);
  Type(bbBreadthTopAftInside, "1,5");
  // Blanks around the number are dropped, and the next line shows that an exponent is read too:
  // 1,2e1 is 12.
  Type(bbAft, " -2,25 ");
  Type(bbForward, "1,2e1");
  // The text after the check is evaluated only if it fails, and then there is at least one message
  // for front to return.
  EXPECT_TRUE(ui->Shown.empty()) << ui->ShownTexts().front();
  EXPECT_EQ(box->Bound(bbBreadthTopAftInside), "1.500");
  EXPECT_EQ(box->Bound(bbBreadthBottomForwInside), "1.500") << "a simple box's corners follow";
  EXPECT_EQ(box->Bound(bbAft), "-2.250");
  EXPECT_EQ(box->Bound(bbForward), "12.000");
  // Two decimal points, thousands separators and words other than the hull's are refused.
  for (const char* bad : {"1,5,0", "1.000,5", "1,5x"}) {
    // Each bad text must give exactly one message of its own, which quotes it as it was typed,
    // comma included.
    ui->Shown.clear();
    Type(bbBreadthTopAftInside, bad);
    EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"The aft breadth inside top \"" +
                                                         std::string(bad) + "\" is neither a number nor Shell."})
        << bad;
    EXPECT_EQ(box->Bound(bbBreadthTopAftInside), "1.500") << bad;
  }
}

TEST_F(TankEditor, ANegativeCompartmentShowsNegativeVolumeAndWeightAndLosesItsOpenTop) {
  TNavoTankBoxCompartment* box = NewBox();
  for (auto [which, text] : {std::pair{bbAft, "10"}, {bbForward, "30"}, {bbBreadthTopAftInside, "0"},
                            {bbBreadthTopAftOutside, "8"}, {bbHeightTopAftInside, "0"}, {bbHeightTopAftOutside, "5"}})
    Type(which, text);
  // The top is opened while the compartment is still positive, so that the change of sign has
  // something to take away.
  D.CheckBox4->click();
  EXPECT_TRUE(box->OpenTop());
  D.SignBox->setCurrentIndex(1);
  emit D.SignBox->activated(1);
  EXPECT_EQ(box->Sign(), csNegative);
  // The box measures 20 x 8 x 5 = 800, counted as negative. The limit of -799 leaves room for
  // rounding, and the weight passes it with any density of about 1 or more.
  EXPECT_LT(Shown(D.Summary[0]), -799);
  EXPECT_LT(Shown(D.Summary[1]), -799);
  EXPECT_FALSE(box->OpenTop()) << "a hole has no top to spill over";
  EXPECT_FALSE(D.CheckBox4->isEnabled());
}

TEST_F(TankEditor, ACompartmentDroppedOnAnotherTankTakesItsPermeability) {
  // Set on the receiving tank before the drop, so that the value found afterwards can be traced to
  // that tank.
  B.WingTank->SetPermeability(0.6f);
  TNavoTankCompartment* moved = B.CentreTank->Compartment(0);
  EXPECT_FALSE(D.CanDrop(moved, B.CentreTank)) << "its own tank";
  EXPECT_FALSE(D.CanDrop(B.CentreTank, B.Ballast)) << "only compartments move";
  ASSERT_TRUE(D.CanDrop(moved, B.WingTank));
  D.Drop(moved, B.WingTank);
  // The centre tank had this one compartment and is left with none. In the wing tank the
  // compartment is appended at index 1 and becomes the active item.
  EXPECT_EQ(B.CentreTank->NumberOfCompartments(), 0);
  ASSERT_EQ(B.WingTank->NumberOfCompartments(), 2);
  EXPECT_EQ(B.WingTank->Compartment(1), D.ActiveItem());
  EXPECT_NEAR(B.WingTank->Compartment(1)->GetPermeability(), 0.6f, 1e-6);
  EXPECT_EQ(D.FindNode(B.WingTank->Compartment(1))->parent(), D.FindNode(B.WingTank));
}

TEST_F(TankEditor, ATankFilledInALoadCaseIsNotMadeNonBuoyant) {
  TNavoLoadCase* lc = B.Ship.LoadCases().NewLoadCase();
  // Being listed in a load case is enough for the refusal; no filling is set here.
  lc->NewItem(ltTank)->AddItem(B.CentreTank);
  D.SetActiveItem(B.CentreTank);
  D.CheckBox2->click();
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].text, "This tank is being used in loadcases. (1)");
  EXPECT_FALSE(B.CentreTank->NonBuoyant());
  // The click had already ticked the box on screen, so a refusal must also untick it.
  EXPECT_FALSE(D.CheckBox2->isChecked());
  // The wing tank is in no load case, so the same click is accepted.
  D.SetActiveItem(B.WingTank);
  D.CheckBox2->click();
  EXPECT_TRUE(B.WingTank->NonBuoyant());
  EXPECT_FALSE(D.Edit19->isEnabled()) << "a non-buoyant tank holds sea water";
}

TEST_F(TankEditor, DeletingATankTheModelUsesLeavesNothingHoldingIt) {
  TNavoLoadCase* lc = B.Ship.LoadCases().NewLoadCase();
  // The tank is held from two sides, by a load case and by the critical point connected to it
  // below.
  lc->NewItem(ltTank)->AddItem(B.CentreTank);
  TNavoCriticalPoint* vent = B.Ship.AddCriticalPoint();
  vent->SetPointType(ctDownFlooding);
  vent->FConnectstank = B.CentreTank;
  D.SetActiveItem(B.CentreTank);
  D.TankTree->setFocus();
  // The key goes to the tree, which therefore gets the focus first, and it deletes the active
  // item.
  QTest::keyClick(D.TankTree, Qt::Key_Delete);
  EXPECT_EQ(B.Ship.TankList().NumberOfTanks(), 1);
  EXPECT_EQ(D.ActiveItem(), nullptr);
  // A pointer left here would lead to a destroyed tank.
  EXPECT_EQ(vent->FConnectstank, nullptr);
  EXPECT_EQ(D.FindNode(B.WingTank)->parent()->text(0), "Ballast");
}

TEST_F(TankEditor, TheCommandTakesOneStepOnOkCancelLeavesTheModelAndPointsAndGroupsInsideTakeNone) {
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  const int32_t steps = B.Ship.UndoCount();
  // Returns a script that adds a tank and then opens the points and groups windows from inside the
  // editor. Ok is what the editor's window answers at the end.
  const auto edit = [](bool Ok) {
    return [Ok](TNavoShip& Ship) {
      TNavoTankEditDialog d;
      d.Prepare(Ship);
      d.SetActiveItem(Ship.TankList().Tank(0));
      d.NewTank->trigger();
      d.EditCriticalPoints->trigger();
      d.Weightgroups->trigger();
      return Ok;
    };
  };
  const auto points = [](TNavoShip& Ship) {
    TNavoCriticalPointsDialog points;
    points.Prepare(Ship);
    // Insert in the point grid adds one critical point, the one counted at the end.
    test::PressKeyAt(*points.PointGrid, 0, 1, Qt::Key_Insert);
    return true;
  };
  // A restored model holds new group objects: the group is found by its place.
  const int32_t ballast = B.Ballast->WeightGroupindex();
  const auto groups = [ballast](TNavoShip& Ship) {
    Ship.GetWeightGroup(ballast)->SetDescription("Renamed inside");
    return true;
  };
  // The editor and the groups window draw on the same queue. The editor opens first and the groups
  // window from within it, so the scripts are queued in that order; the points have a queue of
  // their own.
  B.Dialogs.CriticalPointAnswers.push_back(points);
  B.Dialogs.ModelDialogAnswers.push_back(edit(false));
  B.Dialogs.ModelDialogAnswers.push_back(groups);
  EXPECT_FALSE(TNavoEdit::OfShip(B.Ship).Tanks().Tank_Edit());
  // Both inner windows answered OK, yet the Cancel of the editor around them takes their changes
  // back as well.
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  EXPECT_EQ(B.Ship.UndoCount(), steps);
  B.Dialogs.CriticalPointAnswers.push_back(points);
  B.Dialogs.ModelDialogAnswers.push_back(edit(true));
  B.Dialogs.ModelDialogAnswers.push_back(groups);
  EXPECT_TRUE(TNavoEdit::OfShip(B.Ship).Tanks().Tank_Edit());
  // The new tank, the new point and the renamed group together make a single step.
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1);
  // Two tanks of the barge and one new one; the tank of the cancelled run is not among them.
  EXPECT_EQ(B.Ship.TankList().NumberOfTanks(), 3);
  EXPECT_EQ(B.Ship.NumberOfCriticalPoints(), 1);
  EXPECT_EQ(B.Ship.GetWeightGroup(ballast)->Description(), "Renamed inside");
}

TEST_F(TankEditor, TheWeightGroupsWindowRenamesAndHidesGroupsInTheTreeWithoutAStepOfItsOwn) {
  const int32_t steps = B.Ship.UndoCount();
  D.SetActiveItem(B.WingTank);
  B.Dialogs.ModelDialogAnswers.push_back([this](TNavoShip&) {
    B.Ballast->SetDescription("Water ballast");
    return true;
  });
  D.Weightgroups->trigger();
  EXPECT_EQ(B.Dialogs.ModelDialogsShown.back(), TNavoModelDialog::WeightGroups);
  // The label comes from the tree, so this shows that the tree was filled again after the groups
  // window closed.
  EXPECT_EQ(D.FindNode(B.WingTank)->parent()->text(0), "Water ballast");
  EXPECT_EQ(D.ActiveItem(), B.WingTank) << "the former item stays selected";
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1) << "on its own the command takes its step";
  // A group of light ship leaves the tree with its tanks and the selection. The setter
  // refuses a group that holds tanks; a model file can hold one all the same.
  B.Dialogs.ModelDialogAnswers.push_back([this](TNavoShip&) {
    B.Ballast->SetPartOfLightShip(true);
    EXPECT_FALSE(B.Ballast->PartOfLightShip());
    B.Ballast->MakeDefault(B.Ballast->Description(), true);
    return true;
  });
  D.Weightgroups->trigger();
  // The tank is still in the ship, but with its group gone from the tree it has no node. The
  // editor then drops its selection and hides the panel that showed it.
  EXPECT_EQ(D.FindNode(B.WingTank), nullptr);
  EXPECT_EQ(D.ActiveItem(), nullptr);
  EXPECT_FALSE(D.TankPanel->isVisibleTo(&D));
}

TEST_F(TankEditor, ACancelledPointEditInsideLeavesTheEditorHoldingNothing) {
  D.SetActiveItem(B.CentreTank->Compartment(0));
  // The points window answers Cancel, which restores the model with new objects. The compartment
  // selected above may no longer exist, so the editor has to let go of it.
  B.Dialogs.CriticalPointAnswers.push_back([](TNavoShip&) { return false; });
  D.EditCriticalPoints->trigger();
  EXPECT_EQ(D.ActiveItem(), nullptr);
  EXPECT_FALSE(D.TankPanel->isVisibleTo(&D));
  // The tank is fetched anew from the ship, because the barge's own pointer may still lead to the
  // replaced one.
  EXPECT_NE(D.FindNode(B.Ship.TankList().Tank(0)), nullptr) << "the tree shows the restored tanks";
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// The summary's heads stand in one order whatever is picked, a new tank is named as a
// user names one and holds something at once, and every button reads as words.
TEST_F(TankEditor, TheHeadsKeepOneOrderAndANewTankIsNamedAndValid) {
  // Collects the head labels in the order the dialog keeps them, so a change of place shows up as
  // well as a change of wording.
  const auto heads = [this] {
    QStringList texts;
    for (QLabel* head : D.SummaryHeads) texts << head->text();
    return texts;
  };
  // Taken with nothing selected, so the later comparison covers the change from no item to a tank.
  const QStringList before = heads();
  D.SetActiveItem(B.Ballast);
  D.NewTank->trigger();
  auto* tank = dynamic_cast<TNavoTank*>(D.ActiveItem());
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(heads(), before);
  // The barge already has two tanks, so the new one gets the next number.
  EXPECT_EQ(D.FindNode(tank)->text(0), "Tank 3");
  EXPECT_FALSE(tank->GetError());
  // No bound has been typed, so the volume comes from the bounds the new tank starts with.
  EXPECT_GT(Shown(D.Summary[0]), 0.0f);
  EXPECT_EQ(D.EditSoundingPipe->text(), "Sounding pipe...");
}

}  // namespace
}  // namespace navo
