// The load cases and the weight list follow the whole model by their own field lists: on
// the box barge 100 × 20 × 10 with a light ship of 6,000 t, a case's figures are worked
// out by its engine before and after a change and compared by each figure's own rule (the
// unit switch converts each, a mirror in x changes none of the strength's sizes).
#include <cmath>
#include <string>

#include "barge_fixture.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/crane.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "loading/strength_load_case.h"
#include "loading/weight_item.h"
#include "ship/model_registry.h"
#include "ship/record_walk.h"
#include "ship/ship_loading.h"
#include "support/quiet_solver_messages.h"
#include "support/settings_dialogs.h"
#include "whole_model_steps.h"

namespace navo::test::loading_walks {
namespace {

constexpr double kFoot = 0.304801;        // the program's foot
constexpr double kLongTon = 1.016046976;  // tonnes

struct TCaseFigures {
  bool Solved = false;
  double Weight = 0, FreeSurface = 0, GM = 0, Hogging = 0, Sagging = 0, Heel = 0;
};

class LoadingWalkBarge : public BargeCommandsTest {
 public:
  using BargeCommandsTest::AddGroup;
  using BargeCommandsTest::edit;
  using BargeCommandsTest::ship;
  using BargeCommandsTest::ui;
  void TestBody() override {}

  LoadingWalkBarge() {
    edit.SetDialogs(&settings);
    loadCase = NewLightShipCase(6000);
    loadCase->SetDescription("Departure");
  }

  TCaseFigures Figures() {
    TCaseFigures f;
    TQuietSolverMessages messages;
    if (!ship.GetBuild()) ship.Surface().Rebuild();
    if (loadCase->SolveBendingMoment(messages) != TNavoStrengthStatus::Solved) return f;
    const TNavoLoadCaseSolution& s = loadCase->Solution();
    f.Solved = true;
    f.Weight = loadCase->Weight();
    f.FreeSurface = s.FreeSurfaceReduction_GM;
    f.GM = s.GM_0;
    f.Hogging = s.LongStrengthData.MaxMoment;
    f.Sagging = s.LongStrengthData.MinMoment;
    f.Heel = s.AngleOfHeel;
    return f;
  }

  TScriptedSettingsDialogs settings;
  TNavoLoadCase* loadCase = nullptr;
};

// A free-surface moment the user typed in tonne-metres, on a fixed item and on a weight
// item, and the weight a case gives a weight item of variable weight, are numbers of the
// project's units: the switch to feet converts them (they stayed 3,000 t·m read as
// 3,000 LT·ft and 250 t read as 250 LT), so that the case weighs and stands alike.
TEST(LoadingWalks, EnteredMomentsAndCaseWeightsConvertWithTheUnits) {
  LoadingWalkBarge t;
  TNavoLoadCaseList& list = t.ship.LoadCases();
  TNavoLoadCaseItem* slack = t.loadCase->NewItem(ltFixed);
  slack->SetDescription("Slack fluid");
  slack->SetWeight(300);
  slack->SetCentreOfGravity({50, 0, 6});
  slack->SetAftBoundary(40);
  slack->SetForwardBoundary(60);
  slack->SetFSM_Fixed(3000);
  TNavoWeightItem* stores = list.NewWeightItem();
  stores->SetDescription("Stores");
  stores->SetWeightGroup(t.AddGroup("Stores", false));
  stores->SetWeight(100);
  stores->SetCoordinate({30, 0, 8});
  stores->SetAftLocation(25);
  stores->SetForwLocation(35);
  stores->SetFSM(1500);
  stores->SetVariableWeight(true);
  TNavoLoadCaseItem* used = t.loadCase->NewItem(ltWeightList);
  used->AddItem(stores);
  used->SetWeight(250);
  t.ship.Loading().HydrostaticsChanged();
  const TCaseFigures metres = t.Figures();
  ASSERT_TRUE(metres.Solved);
  ASSERT_GT(metres.FreeSurface, 0.0) << "the moments count";
  SwitchUnits(t.edit, t.settings, fuImperial_FT);
  ASSERT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
  const TCaseFigures feet = t.Figures();
  ASSERT_TRUE(feet.Solved);
  EXPECT_NEAR(feet.Weight, metres.Weight / kLongTon, 1e-4 * metres.Weight);
  EXPECT_NEAR(feet.FreeSurface, metres.FreeSurface / kFoot, 2e-3 * metres.FreeSurface / kFoot);
  EXPECT_NEAR(feet.GM, metres.GM / kFoot, 2e-3 * std::fabs(metres.GM) / kFoot);
  SwitchUnits(t.edit, t.settings, fuMetric_M);
  const TCaseFigures back = t.Figures();
  EXPECT_NEAR(back.FreeSurface, metres.FreeSurface, 1e-3 * metres.FreeSurface);
  EXPECT_NEAR(stores->FSM(), 1500, 0.05);
}

// Mirrored in x, a fixed item keeps its ends in order (its aft end stays aft of its
// forward one): 6,000 t of hull over 0..100 and 1,200 t of deck cargo over 10..30 give
// the still-water moments they gave before, on the mirrored hull.
TEST(LoadingWalks, AMirrorInXKeepsAnItemsStretchWhole) {
  LoadingWalkBarge t;
  TNavoLoadCaseItem* deck = t.loadCase->NewItem(ltFixed);
  deck->SetDescription("Deck cargo");
  deck->SetWeight(1200);
  deck->SetCentreOfGravity({20, 0, 11});
  deck->SetAftBoundary(10);
  deck->SetForwardBoundary(30);
  t.ship.Loading().HydrostaticsChanged();
  const TCaseFigures before = t.Figures();
  ASSERT_TRUE(before.Solved);
  SelectEveryPoint(t.ship);
  t.settings.VectorAnswers = {T3DCoordinate{-1, 1, 1}};
  t.edit.Modelling().Face_Scale();
  ASSERT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
  EXPECT_FLOAT_EQ(deck->OwnAftBoundary(), -30.0f);
  EXPECT_FLOAT_EQ(deck->OwnForwardBoundary(), -10.0f);
  const TCaseFigures after = t.Figures();
  ASSERT_TRUE(after.Solved);
  EXPECT_NEAR(after.Weight, before.Weight, 1e-3);
  EXPECT_NEAR(after.Hogging, before.Hogging, 2e-3 * std::fabs(before.Sagging) + 1.0);
  EXPECT_NEAR(after.Sagging, before.Sagging, 2e-3 * std::fabs(before.Sagging) + 1.0);
}

// A position whose objects may be placed by hand across y -2..6 keeps that range whole
// when the model is mirrored in y (-6..2; its ends were turned over, -2 above 6, and the
// range let nothing be placed by hand): a cover of 300 t placed by hand at y 5 heels the
// barge as much to port as, mirrored and placed at y -5, it heels it to starboard.
TEST(LoadingWalks, AMirrorKeepsAPositionsManualRangeWhole) {
  LoadingWalkBarge t;
  TNavoMoveableObjectList* hatches = t.ship.LoadCases().NewObjectList();
  hatches->SetDescription("Hatches");
  TNavoMoveableObjectPosition* deck = hatches->NewPosition(0);
  deck->SetDescription("Deck");
  deck->SetPosition({30, 2, 10});
  deck->SetManualPlacement(true, {20, -2, 10}, {40, 6, 10});
  TNavoMoveableObject* cover = hatches->NewObject(0);
  cover->SetDescription("Cover");
  cover->SetWeight(300);
  cover->SetCOG({0, 0, 0.5f});
  cover->SetDefaultPosition(deck);
  hatches->UpdateLoadCase(*t.loadCase);
  TNavoLoadCaseItem* placed = nullptr;
  for (int32_t i = 0; i < t.loadCase->Count(); ++i)
    if (t.loadCase->GetItem(i)->MoveableObject() == cover) placed = t.loadCase->GetItem(i);
  ASSERT_NE(placed, nullptr);
  ASSERT_TRUE(placed->PlaceManually({30, 5, 10}));
  t.ship.Loading().HydrostaticsChanged();
  const TCaseFigures before = t.Figures();
  ASSERT_TRUE(before.Solved);
  ASSERT_GT(std::fabs(before.Heel), 0.1);
  SelectEveryPoint(t.ship);
  t.settings.VectorAnswers = {T3DCoordinate{1, -1, 1}};
  t.edit.Modelling().Face_Scale();
  ASSERT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
  EXPECT_TRUE(deck->AllowManualYpos());
  ASSERT_TRUE(placed->PlaceManually({30, -5, 10}));
  const TCaseFigures after = t.Figures();
  ASSERT_TRUE(after.Solved);
  EXPECT_NEAR(after.Heel, -before.Heel, 2e-3);
}

// A crate of 80 t hung in a crane on the centre line, slewed to port (90 degrees) over
// it, heels the barge to port; mirrored in y, the crane slews to starboard (-90 degrees:
// it kept 90 and held its crate to port while the crate went to starboard), and the
// barge heels as much the other way.
TEST(LoadingWalks, ACraneSlewsToTheMirroredSide) {
  LoadingWalkBarge t;
  TNavoLoadCaseList& list = t.ship.LoadCases();
  TNavoLoadCrane* crane = list.AddCrane(std::make_unique<TNavoLoadCrane>(&list));
  crane->SetDescription("Port crane");
  crane->SetAttachPoint({70, 0, 10});
  crane->SetJibWeight(20);
  crane->SetBlockWeight(5);
  crane->SetJibLength(15);
  TNavoLoadCaseItem* lift = t.loadCase->NewItem(ltFixed);
  lift->AddItem(crane);
  TNavoGeneralCargoObject* crate = t.loadCase->NewGeneralCargoObject(csLoaded);
  crate->SetDescription("Crate");
  crate->SetCargoModel(list.CargoModels().OfType(gcBox));
  crate->SetUniformScale(false);
  crate->SetScale({6, 4, 2});
  crate->SetTranslation({70, 8, 11});
  crate->SetWeight(80);
  lift->SetGeneralCargoObject(t.loadCase->HookedCargo(crate));
  t.ship.Loading().HydrostaticsChanged();
  const TCaseFigures before = t.Figures();
  ASSERT_TRUE(before.Solved);
  ASSERT_GT(std::fabs(before.Heel), 0.5);
  EXPECT_FLOAT_EQ(lift->SlewingAngle(), 90.0f);
  SelectEveryPoint(t.ship);
  t.settings.VectorAnswers = {T3DCoordinate{1, -1, 1}};
  t.edit.Modelling().Face_Scale();
  ASSERT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
  EXPECT_FLOAT_EQ(lift->SlewingAngle(), -90.0f);
  const TCaseFigures after = t.Figures();
  ASSERT_TRUE(after.Solved);
  EXPECT_NEAR(after.Weight, before.Weight, 1e-3);
  EXPECT_NEAR(after.Heel, -before.Heel, 2e-3);
}

// Every record of the loading walks says what each of its numbers is: a case with a fixed
// weight, a weight-list item, a crane's item with a crate on its hook and an object placed
// at a position of its list, the weight list and the moveable objects. A Single stored with
// Field alone is named here by its holder and its writer.
TEST(LoadingWalks, EveryLoadingRecordSaysWhatEachNumberIs) {
  LoadingWalkBarge t;
  TNavoLoadCaseList& list = t.ship.LoadCases();
  t.loadCase->NewItem(ltFixed)->SetWeight(10);
  TNavoLoadCaseItem* used = t.loadCase->NewItem(ltWeightList);
  used->AddItem(list.GetWeightItem(0));
  TNavoLoadCrane* crane = list.AddCrane(std::make_unique<TNavoLoadCrane>(&list));
  crane->SetAttachPoint({70, 6, 10});
  TNavoLoadCaseItem* lift = t.loadCase->NewItem(ltFixed);
  lift->AddItem(crane);
  TNavoGeneralCargoObject* crate = t.loadCase->NewGeneralCargoObject(csLoaded);
  crate->SetCargoModel(list.CargoModels().OfType(gcBox));
  lift->SetGeneralCargoObject(t.loadCase->HookedCargo(crate));
  TNavoMoveableObjectList* hatches = list.NewObjectList();
  TNavoMoveableObjectPosition* deck = hatches->NewPosition(0);
  deck->SetManualPlacement(true, {20, -2, 10}, {40, 6, 10});
  TNavoMoveableObject* cover = hatches->NewObject(0);
  cover->SetWeight(30);
  cover->SetDefaultPosition(deck);
  hatches->UpdateLoadCase(*t.loadCase);
  TNavoUnsaidNumbers walk;
  for (const auto Walk : {WalkLoadCases, WalkWeightItems, WalkMoveableObjects}) Walk(t.ship, walk);
  // The options, five items and the crate, the hull's weight item, the position and the object.
  EXPECT_GE(walk.Records(), 10);
  for (const std::string& unsaid : walk.Unsaid()) ADD_FAILURE() << "a number says nothing of what it is: " << unsaid;
}

}  // namespace
}  // namespace navo::test::loading_walks
