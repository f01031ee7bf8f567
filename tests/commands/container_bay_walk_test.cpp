// A container bay after a whole-model change: the case's item of the bay is what the
// container window's OK builds from the bay as it now stands, not the old item moved as a
// plain point (a bay's slots keep the containers' own lengths and heights, which a scale
// does not enlarge). On the box barge 100 × 20 × 10, a bay at x 30 with two deck rows of
// two 20 ft boxes of 20 t, stacked; each change is one undo step that puts the model back.
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "commands/loading/container_arrangement_command.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "loading/containers.h"
#include "loading/containers_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "ship/ship_loading.h"
#include "support/settings_dialogs.h"
#include "whole_model_steps.h"

namespace navo::test::container_bay_walk {
namespace {

struct TBayItem {
  bool Found = false;
  float Weight = 0, Aft = 0, Forward = 0;
  T3DCoordinate COG;
};

class ContainerBayBarge : public BargeCommandsTest {
 public:
  using BargeCommandsTest::edit;
  using BargeCommandsTest::ship;
  using BargeCommandsTest::ModelRecord;
  using BargeCommandsTest::ui;
  void TestBody() override {}

  ContainerBayBarge() {
    edit.SetDialogs(&settings);
    loadCase = NewLightShipCase(6000);
    TNavo2DContainerArrangement& arrangement = ship.Loading().FContainerArrangement;
    bay = arrangement.NewBay();
    bay->FAftLocationHold = bay->FAftLocationDeck = 30;
    bay->SetDeckHeight(10);
    bay->SetNumberOfRowsDeck(2);
    for (const auto& row : bay->RowsDeck()) row->SetCount(2);
    const TNavoContainerSlots slots = arrangement.AssembleSlots();
    for (TNavo2DContainerArrangementSlot* slot : slots) {
      TNavoContainer* container = loadCase->Containers().NewContainer();
      container->SetSize(cs20x8x86);
      container->SetWeight(20);
      container->Load({slot});
    }
    EXPECT_TRUE(ContainerArrangement_Edit(edit, [](TNavo2DContainerArrangement&) { return true; }));
    ship.ClearUndo();
  }

  TBayItem Item() const {
    TBayItem f;
    for (int32_t i = 0; i < loadCase->Count(); ++i) {
      const TNavoLoadCaseItem& item = *loadCase->GetItem(i);
      if (item.Description() != bay->Description()) continue;
      f = {true, item.OwnWeight(), item.OwnAftBoundary(), item.OwnForwardBoundary(), item.OwnCentreOfGravity()};
    }
    return f;
  }

  TScriptedSettingsDialogs settings;
  TNavoLoadCase* loadCase = nullptr;
  TNavo2DContainerArrangementBay* bay = nullptr;
};

struct TChange {
  const char* Name;
  void (*Run)(ContainerBayBarge&);
};

void ScaleEveryPoint(ContainerBayBarge& T, const T3DCoordinate& Factor) {
  SelectEveryPoint(T.ship);
  T.settings.VectorAnswers = {Factor};
  T.edit.Modelling().Face_Scale();
}

TEST(ContainerBayWalk, AfterAWholeModelChangeTheBaysItemIsWhatTheWindowBuilds) {
  const TChange changes[] = {
      {"move (+10, 0, +1)",
       [](ContainerBayBarge& T) {
         SelectEveryPoint(T.ship);
         T.settings.VectorAnswers = {T3DCoordinate{10, 0, 1}};
         T.edit.Modelling().Face_Move();
       }},
      {"scale x2", [](ContainerBayBarge& T) { ScaleEveryPoint(T, {2, 2, 2}); }},
      {"scale x0.5 along x", [](ContainerBayBarge& T) { ScaleEveryPoint(T, {0.5f, 1, 1}); }},
      {"mirror in x", [](ContainerBayBarge& T) { ScaleEveryPoint(T, {-1, 1, 1}); }},
      {"mirror in y", [](ContainerBayBarge& T) { ScaleEveryPoint(T, {1, -1, 1}); }},
      {"switch to feet", [](ContainerBayBarge& T) { SwitchUnits(T.edit, T.settings, fuImperial_FT); }},
  };
  for (const TChange& change : changes) {
    SCOPED_TRACE(change.Name);
    ContainerBayBarge t;
    t.ui->Answers = {mrYes};  // the markers go along
    const std::vector<uint8_t> before = t.ModelRecord();
    change.Run(t);
    EXPECT_EQ(t.ship.UndoCount(), 1);
    const TBayItem walked = t.Item();
    ASSERT_TRUE(walked.Found);
    const std::vector<uint8_t> changed = t.ModelRecord();
    // What the window's OK makes of the bay, the window not opened before.
    ASSERT_TRUE(ContainerArrangement_Edit(t.edit, [](TNavo2DContainerArrangement&) { return true; }));
    const TBayItem built = t.Item();
    ASSERT_TRUE(built.Found);
    EXPECT_NEAR(walked.Weight, built.Weight, 1e-3);
    EXPECT_NEAR(walked.COG.X, built.COG.X, 1e-3);
    EXPECT_NEAR(walked.COG.Y, built.COG.Y, 1e-3);
    EXPECT_NEAR(walked.COG.Z, built.COG.Z, 1e-3);
    EXPECT_NEAR(walked.Aft, built.Aft, 1e-3);
    EXPECT_NEAR(walked.Forward, built.Forward, 1e-3);
    // The change and the rebuilt item are one step: its undo puts the model back.
    t.edit.Undo();  // the window's OK
    EXPECT_TRUE(t.ModelRecord() == changed);
    t.edit.Undo();  // the change
    for (int32_t i = 0; i < t.ship.Surface().NumberOfControlPoints(); ++i)
      t.ship.Surface().GetControlPoint(i)->SetSelected(false);
    EXPECT_TRUE(t.ModelRecord() == before);
  }
}

// With a box more on the starboard row than on the port one, a mirror across the ship
// puts the rows, with the boxes they hold, on the other side: the bay's item goes to the
// other side, as the window's OK then builds it too, and the box of the starboard row's
// bottom slot (row 02) is then in row 01.
TEST(ContainerBayWalk, AMirrorInYPutsTheBaysRowsOnTheOtherSide) {
  ContainerBayBarge t;
  TNavoContainerList& containers = t.loadCase->Containers();
  containers.Delete(containers.GetContainer(1));  // the port row's upper box
  ASSERT_TRUE(ContainerArrangement_Edit(t.edit, [](TNavo2DContainerArrangement&) { return true; }));
  const TBayItem before = t.Item();
  ASSERT_GT(before.COG.Y, 0.4f);
  TNavoContainer& lower = *containers.GetContainer(1);
  EXPECT_EQ(lower.Description(), "01 02 82");
  t.ui->Answers = {mrYes};  // the markers go along
  ScaleEveryPoint(t, {1, -1, 1});
  EXPECT_NEAR(t.Item().COG.Y, -before.COG.Y, 1e-4);
  EXPECT_EQ(lower.Description(), "01 01 82");
  ASSERT_TRUE(ContainerArrangement_Edit(t.edit, [](TNavo2DContainerArrangement&) { return true; }));
  const TBayItem built = t.Item();
  EXPECT_NEAR(built.COG.Y, -before.COG.Y, 1e-4);
  EXPECT_NEAR(built.COG.X, before.COG.X, 1e-4);
  EXPECT_NEAR(built.COG.Z, before.COG.Z, 1e-4);
}

}  // namespace
}  // namespace navo::test::container_bay_walk
