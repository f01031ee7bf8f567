// The whole model moves as one: Move with every point selected, Put at baseline, Scale
// and the unit switch there and back, each through its command, carry every placed thing
// with the hull (tanks with their sounding pipe and overflow, an extrusion compartment,
// the weight items of the light ship, a crane, the load case's own items), and a case
// solved before and after floats the same way on the hull: the same heel and trim, the
// draught where the move puts the same waterline, all in the new units.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "commands/files/settings_edit.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "loading/crane.h"
#include "loading/crane_aframe.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/weight_item.h"
#include "ship/model_transform.h"
#include "ship/ship_loading.h"
#include "support/quiet_solver_messages.h"
#include "support/settings_dialogs.h"
#include "tanks/box_compartment.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/sounding_pipe.h"

namespace navo::test {
namespace {

constexpr double kFoot = 0.3048;

// What the case floats at and where the placed things stand, read the same way before
// and after an operation.
struct TFloating {
  bool Found = false;
  double Draft = 0, Trim = 0, Heel = 0;
};

struct TPlaces {
  T3DCoordinate ControlPoint, PipeTop, WeightItem, Crane, AFrame, FixedItem, OverflowCorner;
  double TankAft = 0, OverflowTop = 0, WeightItemAft = 0, FixedItemForward = 0, ExtrudedAft = 0;
  double ExtrudedVolume = 0, CraneJib = 0, AFrameLeg = 0, AFrameExtension = 0, Sounding = 0, Ullage = 0;
};

// The model, its parts open to the table's rows; one fresh model per row.
class ModelMovesAsOneTest : public BargeCommandsTest {
 public:
  using BargeCommandsTest::edit;
  using BargeCommandsTest::ship;
  using BargeCommandsTest::ui;
  void TestBody() override {}

  ModelMovesAsOneTest() {
    edit.SetDialogs(&settings);
    // A ballast tank across the centre line, x 10..30, y -8..8, z 1..9, with a manual
    // sounding pipe from its floor to 2 m above it and an overflow at its forward end.
    ballast = ship.TankList().AddNewTank();
    tanktest::AddPlainBox(*ballast, "10", "30", "0", "8", "1", "9", csCenter, 1.0f);
    ballast->SetDescription("Ballast");
    ballast->SetRelativeDensity(1.025f);
    ballast->SoundingPipe().Mode = smManual;
    ballast->SoundingPipe().Points = {{{12, 0, 1}, true}, {{12, 0, 11}, true}};
    TNavoTankOverflow* overflow = ballast->AddNewOverflow();
    overflow->SetCoordinates({{28, -1}, {29, -1}, {29, 1}, {28, 1}});
    overflow->SetMinHeight(9);
    overflow->SetMaxHeight(11);
    // An extrusion compartment of x 60..70, y -5..5, z 1..3: 200 m³.
    extruded = ship.TankList().AddNewTank();
    extruded->SetDescription("Extruded");
    auto& e = static_cast<TNavoTankExtrusionCompartment&>(*extruded->AddNewCompartment(ctExtruded));
    e.SetClipShell(false);
    e.SetPermeability(1.0f);
    e.SetCompartmentSide(csCenter);
    e.TrvCurve().Points.clear();
    for (const auto& [y, z] : {std::pair{0.0f, 1.0f}, {5.0f, 1.0f}, {5.0f, 3.0f}, {0.0f, 3.0f}}) e.TrvCurve().Add(y, z);
    e.AftCurve().Points.clear();
    e.AftCurve().Add(60, 1);
    e.AftCurve().Add(60, 3);
    e.FrontCurve().Points.clear();
    e.FrontCurve().Add(70, 1);
    e.FrontCurve().Add(70, 3);
    e.SetBuild(false);
    // The light ship from the weight list.
    TNavoLoadCaseList& list = ship.LoadCases();
    TNavoWeightGroup* hull = AddGroup("Hull", true);
    for (const auto& [w, x, z, aft, forward] :
         {std::tuple{1500.0f, 45.0f, 5.0f, 0.0f, 100.0f}, std::tuple{500.0f, 55.0f, 7.0f, 40.0f, 70.0f}}) {
      TNavoWeightItem* item = list.NewWeightItem();
      item->SetDescription("Hull " + std::to_string(list.NumberOfWeightItems()));
      item->SetWeightGroup(hull);
      item->SetWeight(w);
      item->SetCoordinate({x, 0, z});
      item->SetAftLocation(aft);
      item->SetForwLocation(forward);
    }
    crane = list.AddCrane(std::make_unique<TNavoLoadCrane>(&list));
    crane->SetDescription("Crane");
    crane->SetAttachPoint({80, 4, 10});
    crane->SetJibWeight(20);
    crane->SetBlockWeight(5);
    aFrame = list.AddAFrame(std::make_unique<TNavoLoadAFrame>(&list));
    aFrame->SetDescription("Stern frame");
    aFrame->SetAttachPoint({3, 0, 10});
    aFrame->SetBlockWeight(4);
    // The case: the light ship (the crane's own weight with it), the two tanks, a deck
    // load to starboard and the crane slewed out to port. Its hook load stays empty: the
    // switch of units keeps a hook load's number.
    loadCase = list.NewLoadCase();
    loadCase->SetDescription("Loaded");
    loadCase->GetItem(0)->SetLightshipFilter(list.AddLightShipFilter());
    for (const auto& [tank, weight] : {std::pair{ballast, 1000.0f}, std::pair{extruded, 100.0f}}) {
      TNavoLoadCaseItem* item = loadCase->NewItem(ltTank);
      item->AddItem(tank);
      item->SetWeight(weight);
    }
    fixed = loadCase->NewItem(ltFixed);
    fixed->SetDescription("Deck load");
    fixed->SetWeight(300);
    fixed->SetCentreOfGravity({70, -2, 8});
    fixed->SetAftBoundary(65);
    fixed->SetForwardBoundary(75);
    TNavoLoadCaseItem* lift = loadCase->NewItem(ltFixed);
    lift->AddItem(crane);
    lift->SetSlewingAngle(90);
    lift->SetToppingAngle(30);
    // The A-frame works in a case of its own, which is not solved: an A-frame computes its
    // pose anew at every reading.
    TNavoLoadCase* sternWork = list.NewLoadCase();
    sternWork->SetDescription("Stern work");
    TNavoLoadCaseItem* sternLift = sternWork->NewItem(ltFixed);
    sternLift->AddItem(aFrame);
    sternLift->SetAFrameRotationAngle(40);
    sternLift->SetAFrameExtension(1.5f);
    sternLift->SetWeight(8);
    frameItem = sternLift;
    ship.Loading().HydrostaticsChanged();
    ship.SetFileChanged(false);
  }

  TFloating Solve() {
    TQuietSolverMessages messages;
    loadCase->SolveLoadCase(messages, false);
    const TNavoLoadCaseSolution& s = loadCase->Solution();
    return {s.EquilibriumFound, s.Draft, s.Trim, s.AngleOfHeel};
  }

  // Where everything stands; the sounding of the ballast tank's pipe in the plane WaterZ
  // (a height on the hull, given by the caller in the model's present frame).
  TPlaces Places(double WaterZ) {
    TPlaces p;
    p.ControlPoint = ship.Surface().GetControlPoint(0)->Coordinate();
    p.TankAft = std::stod(static_cast<TNavoTankBoxCompartment*>(ballast->Compartment(0))->Bound(bbAft));
    p.PipeTop = ballast->SoundingPipe().Points[1].Point;
    const TNavoTankOverflow& overflow = *ballast->Overflow(0);
    p.OverflowCorner = {overflow.Coordinates()[2].X, overflow.Coordinates()[2].Y, 0};
    p.OverflowTop = overflow.MaxHeight();
    auto& e = static_cast<TNavoTankExtrusionCompartment&>(*extruded->Compartment(0));
    p.ExtrudedAft = e.AftCurve().Points[0].X;
    p.ExtrudedVolume = extruded->GetMaxVolume();
    const TNavoWeightItem& item = *ship.LoadCases().GetWeightItem(1);
    p.WeightItem = item.Coordinate();
    p.WeightItemAft = item.AftLocation();
    p.Crane = crane->AttachPoint();
    p.CraneJib = crane->JibLength();
    p.AFrame = aFrame->AttachPoint();
    p.AFrameLeg = aFrame->FixedBeamLength();
    p.AFrameExtension = frameItem->AFrameExtension();
    p.FixedItem = fixed->OwnCentreOfGravity();
    p.FixedItemForward = fixed->OwnForwardBoundary();
    float sounding = 0, ullage = 0;
    ballast->SoundingPipe().Calculate(*ballast, T3DPlane{0, 0, 1, static_cast<float>(-WaterZ)}, sounding, ullage);
    p.Sounding = sounding;
    p.Ullage = ullage;
    return p;
  }

  TScriptedSettingsDialogs settings;
  TNavoTank* ballast = nullptr;
  TNavoTank* extruded = nullptr;
  TNavoLoadCrane* crane = nullptr;
  TNavoLoadAFrame* aFrame = nullptr;
  TNavoLoadCaseItem* frameItem = nullptr;
  TNavoLoadCase* loadCase = nullptr;
  TNavoLoadCaseItem* fixed = nullptr;
};

// One operation: the lift the model is first given, how the user runs it, the undo steps
// it takes, and the change of place it makes: P · Scale + Shift for every point, lengths
// of the model times Scale, the crane's own size times Size.
struct TOperation {
  const char* Name;
  float Lift;
  std::function<void(ModelMovesAsOneTest&)> Run;
  int32_t Steps;
  double Scale;
  T3DCoordinate Shift;
  double Size;
  bool Floats;  // the case floats alike: weights do not scale with the hull
};

void SelectEveryPoint(TNavoShip& Ship) {
  for (int32_t i = 0; i < Ship.Surface().NumberOfControlPoints(); ++i)
    Ship.Surface().GetControlPoint(i)->SetSelected(true);
}

void SwitchUnits(ModelMovesAsOneTest& T, TNavoUnitType Units) {
  T.settings.SettingsAnswers.push_back([Units](TNavoShip& Ship) {
    Ship.ProjectSettings().SetProjectUnits(Units);
    return true;
  });
  ASSERT_TRUE(ProjectSettings_Edit(T.edit, 0));
}

std::vector<TOperation> Operations() {
  using T = ModelMovesAsOneTest;
  const double feet = 1 / kFoot;
  return {
      {"move, every point selected", 0,
       [](T& t) {
         SelectEveryPoint(t.ship);
         t.settings.VectorAnswers = {T3DCoordinate{10, 0, 2}};
         t.edit.Modelling().Face_Move();
       },
       1, 1, {10, 0, 2}, 1, true},
      {"put at baseline", 1.5f,
       [](T& t) { t.edit.Modelling().Model_PutAtBaseline(); }, 1, 1, {0, 0, -1.5f}, 1, true},
      {"scale x2, every point selected", 0,
       [](T& t) {
         SelectEveryPoint(t.ship);
         t.settings.VectorAnswers = {T3DCoordinate{2, 2, 2}};
         t.edit.Modelling().Face_Scale();
       },
       1, 2, {0, 0, 0}, 1, false},
      {"switch to feet", 0, [](T& t) { SwitchUnits(t, fuImperial_FT); }, 1, feet, {0, 0, 0}, feet, true},
      {"switch to feet and back", 0,
       [](T& t) {
         SwitchUnits(t, fuImperial_FT);
         SwitchUnits(t, fuMetric_M);
       },
       2, 1, {0, 0, 0}, 1, true},
  };
}

void ExpectPlaced(const T3DCoordinate& After, const T3DCoordinate& Before, const TOperation& Op, const char* What) {
  const double tolerance = 2e-3 * Op.Scale;
  EXPECT_NEAR(After.X, Before.X * Op.Scale + Op.Shift.X, tolerance) << What;
  EXPECT_NEAR(After.Y, Before.Y * Op.Scale + Op.Shift.Y, tolerance) << What;
  EXPECT_NEAR(After.Z, Before.Z * Op.Scale + Op.Shift.Z, tolerance) << What;
}

TEST(ModelMovesAsOne, EveryPlacedThingFollowsTheHullAndTheCaseFloatsAlike) {
  for (const TOperation& op : Operations()) {
    SCOPED_TRACE(op.Name);
    ModelMovesAsOneTest t;
    if (op.Lift != 0) TransformModel(t.ship, "Move", TNavoModelTransform::Moving({0, 0, op.Lift}), true, true);
    const TFloating before = t.Solve();
    ASSERT_TRUE(before.Found);
    // The water 5 m above the base of the hull as it was first built, in the frame of
    // the moment.
    const TPlaces was = t.Places(5 + op.Lift);
    const int32_t steps = t.ship.UndoCount();
    op.Run(t);
    EXPECT_EQ(t.ship.UndoCount(), steps + op.Steps);
    EXPECT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;

    const TPlaces is = t.Places((5 + op.Lift) * op.Scale + op.Shift.Z);
    const double s = op.Scale;
    ExpectPlaced(is.ControlPoint, was.ControlPoint, op, "hull");
    ExpectPlaced(is.PipeTop, was.PipeTop, op, "sounding pipe");
    ExpectPlaced(is.WeightItem, was.WeightItem, op, "weight item");
    ExpectPlaced(is.Crane, was.Crane, op, "crane");
    ExpectPlaced(is.AFrame, was.AFrame, op, "A-frame");
    ExpectPlaced(is.FixedItem, was.FixedItem, op, "deck load");
    EXPECT_NEAR(is.OverflowCorner.X, was.OverflowCorner.X * s + op.Shift.X, 2e-3 * s);
    EXPECT_NEAR(is.OverflowCorner.Y, was.OverflowCorner.Y * s + op.Shift.Y, 2e-3 * s);
    EXPECT_NEAR(is.OverflowTop, was.OverflowTop * s + op.Shift.Z, 2e-3 * s);
    EXPECT_NEAR(is.TankAft, was.TankAft * s + op.Shift.X, 2e-3 * s);
    EXPECT_NEAR(is.ExtrudedAft, was.ExtrudedAft * s + op.Shift.X, 2e-3 * s);
    EXPECT_NEAR(is.WeightItemAft, was.WeightItemAft * s + op.Shift.X, 2e-3 * s);
    EXPECT_NEAR(is.FixedItemForward, was.FixedItemForward * s + op.Shift.X, 2e-3 * s);
    // 200 m³ become 7062.9 ft³, not 200 ft³.
    EXPECT_NEAR(was.ExtrudedVolume, 200, 1e-3);
    EXPECT_NEAR(is.ExtrudedVolume, 200 * s * s * s, 1e-2 * s * s * s);
    // The same level on the pipe sounds the same: 4 m up a pipe of 10 m, 6 m of ullage.
    EXPECT_NEAR(was.Sounding, 4, 1e-4);
    EXPECT_NEAR(was.Ullage, 6, 1e-4);
    EXPECT_NEAR(is.Sounding, 4 * s, 1e-3 * s);
    EXPECT_NEAR(is.Ullage, 6 * s, 1e-3 * s);
    EXPECT_NEAR(is.CraneJib, was.CraneJib * op.Size, 1e-3 * op.Size);
    EXPECT_NEAR(is.AFrameLeg, was.AFrameLeg * op.Size, 1e-3 * op.Size);
    EXPECT_NEAR(is.AFrameExtension, was.AFrameExtension * op.Size, 1e-3 * op.Size);

    if (!op.Floats) continue;
    const TFloating after = t.Solve();
    ASSERT_TRUE(after.Found);
    // The same waterline on the hull: a move along x lowers the draught at the middle by
    // the trim's slope times the shift.
    const double length = t.ship.ProjectSettings().ProjectLength();
    const double draft = before.Draft * s + op.Shift.Z - before.Trim * s * op.Shift.X / length;
    EXPECT_NEAR(after.Draft, draft, 1e-3 * s) << before.Draft;
    EXPECT_NEAR(after.Trim, before.Trim * s, 1e-3 * s);
    EXPECT_NEAR(after.Heel, before.Heel, 1e-3);
    EXPECT_NE(before.Heel, 0.0) << "the case heels, so that a thing left behind would show";
  }
}

}  // namespace
}  // namespace navo::test
