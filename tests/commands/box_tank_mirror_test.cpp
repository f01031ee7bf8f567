// A mirror in y through the whole-model Scale command (1, −1, 1) on the box barge keeps
// an off-centre box tank whole: a port wing tank of 1,200 m³ (1,230 t full of water of
// 1.025), given by numbers (x 10..40, y 2..7, z 1..9) or cut by the shell (x 10..35,
// y 2..shell, z 1..7), becomes the same tank to starboard, and the case that lists to
// port with it lists as far to starboard.
#include <string>

#include "barge_fixture.h"
#include "whole_model_steps.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/weight_item.h"
#include "ship/ship_loading.h"
#include "support/quiet_solver_messages.h"
#include "support/settings_dialogs.h"
#include "tanks/box_compartment.h"

namespace navo::test {
namespace {

struct TWingTank {
  const char *Name, *Forward, *Outside, *Top;
};

class BoxTankMirror : public BargeCommandsTest {
 public:
  void TestBody() override {}
  explicit BoxTankMirror(const TWingTank& Wing) {
    edit.SetDialogs(&settings);
    tank = ship.TankList().AddNewTank();
    tanktest::AddPlainBox(*tank, "10", Wing.Forward, "2", Wing.Outside, "1", Wing.Top, csPort, 1.0f);
    tank->SetDescription("Port wing");
    tank->SetRelativeDensity(1.025f);
    loadCase = NewLightShipCase(2000);
    TNavoLoadCaseItem* item = loadCase->NewItem(ltTank);
    item->AddItem(tank);
    item->SetFillPercentage(100);
    ship.Loading().HydrostaticsChanged();
    ship.SetFileChanged(false);
  }

  struct TFloating {
    bool Found = false;
    double Weight = 0, Heel = 0;
  };
  TFloating Solve() {
    TQuietSolverMessages messages;
    if (!ship.GetBuild()) ship.Surface().Rebuild();
    loadCase->SolveLoadCase(messages, false);
    return {loadCase->Solution().EquilibriumFound, loadCase->Weight(), loadCase->Solution().AngleOfHeel};
  }
  const TNavoTankBoxCompartment& Box() const {
    return static_cast<const TNavoTankBoxCompartment&>(*tank->Compartment(0));
  }

  void Mirrors(const TWingTank& Wing);

  TScriptedSettingsDialogs settings;
  TNavoTank* tank = nullptr;
  TNavoLoadCase* loadCase = nullptr;
};

TEST(BoxTankMirror, AMirrorInYPutsAWingTankWholeOnTheOtherSide) {
  for (const TWingTank& wing : {TWingTank{"numbers", "40", "7", "9"}, TWingTank{"to the shell", "35", "Shell", "7"}}) {
    SCOPED_TRACE(wing.Name);
    BoxTankMirror t(wing);
    t.Mirrors(wing);
  }
}

void BoxTankMirror::Mirrors(const TWingTank& Wing) {
  EXPECT_NEAR(tank->GetMaxVolume(), 1200, 0.5);
  const TFloating before = Solve();
  ASSERT_TRUE(before.Found);
  EXPECT_NEAR(before.Weight, 2000 + 1230, 1);
  EXPECT_GT(before.Heel, 1.0) << "the full wing tank lists the barge to port";
  const int32_t steps = ship.UndoCount();

  SelectEveryPoint(ship);
  settings.VectorAnswers = {T3DCoordinate{1, -1, 1}};
  edit.Modelling().Face_Scale();
  EXPECT_TRUE(ui->Shown.empty()) << ui->Shown.front().text;
  EXPECT_EQ(ship.UndoCount(), steps + 1);

  // Its breadths keep their size from the centre line; the side they are measured on
  // changes.
  EXPECT_EQ(tank->GetCompartmentSide(), csStarboard);
  EXPECT_EQ(std::stod(Box().Bound(bbBreadthBottomAftInside)), 2.0);
  const std::string outside = Box().Bound(bbBreadthTopForwOutside);
  if (Wing.Outside == std::string("Shell"))
    EXPECT_EQ(outside, "SHELL");
  else
    EXPECT_EQ(std::stod(outside), 7.0);
  EXPECT_FALSE(tank->GetError()) << Box().ErrorReason();
  EXPECT_NEAR(tank->GetMaxVolume(), 1200, 0.5);
  EXPECT_LT(tank->GetCentreOfGravity().Y, -4.4);
  const TFloating after = Solve();
  ASSERT_TRUE(after.Found);
  EXPECT_NEAR(after.Weight, before.Weight, 1e-3 * before.Weight);
  EXPECT_NEAR(after.Heel, -before.Heel, 2e-3);

  // Mirrored back it is the port tank it was.
  SelectEveryPoint(ship);
  settings.VectorAnswers = {T3DCoordinate{1, -1, 1}};
  edit.Modelling().Face_Scale();
  EXPECT_EQ(tank->GetCompartmentSide(), csPort);
  EXPECT_NEAR(Solve().Heel, before.Heel, 2e-3);
}

}  // namespace
}  // namespace navo::test
