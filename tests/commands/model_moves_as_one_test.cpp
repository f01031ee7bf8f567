// The whole model moves as one: Move with every point selected, Put at baseline, Scale
// and the unit switch there and back, each through its command, carry every placed thing
// with the hull (tanks with their sounding pipe and overflow, an extrusion compartment, a
// box wrapping an external geometry, the weight items of the light ship, a crane, the load
// case's own items, a moveable object with its positions, a general cargo object, the
// framework's planes and a strength envelope), and a case solved before and after floats
// the same way on the hull: the same heel and trim, the draught where the move puts the
// same waterline, all in the new units. The moveable object and the cargo are placed again
// from their sources after the operation, as the next edit of either would place them.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "whole_model_steps.h"
#include "commands/files/settings_edit.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/crane.h"
#include "loading/crane_aframe.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "loading/weight_item.h"
#include "model/strength_envelope.h"
#include "ship/framework.h"
#include "ship/model_transform.h"
#include "ship/ship_loading.h"
#include "support/quiet_solver_messages.h"
#include "support/settings_dialogs.h"
#include "tanks/box_compartment.h"
#include "tanks/box_conversion.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/sounding_pipe.h"
#include "tanks/tank_external.h"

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
  // The wrapped geometry's centre and volume, its placement's translation.
  T3DCoordinate ExternalCentre, ExternalTranslation;
  double ExternalVolume = 0;
  // The hatch cover's working position, the corner of its home's manual range, and the
  // item that stands there; its offset and extent.
  T3DCoordinate CoverPosition, CoverManualMin, CoverItem, CoverOffset;
  double CoverItemAft = 0, CoverForward = 0, CoverWeight = 0;
  // The crate's placing point and its item; its length and weight.
  T3DCoordinate CrateTranslation, CrateItem;
  double CrateLength = 0, CrateItemAft = 0, CrateWeight = 0;
  T3DPlane Bulkhead{}, Sloped{};
  std::vector<T2DCoordinate> Envelope;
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
    tanktest::AddPlainExtrusion(*extruded, 60, 70, 0, 5, 1, 3, csCenter);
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
    // A deck tank of x 40..50, y 2..6, z 1..3 (80 m³): a box of x 20..25 copied into an
    // external geometry, which its placement stretches twice along x.
    deckTank = ship.TankList().AddNewTank();
    deckTank->SetDescription("Deck tank");
    TNavoTankBoxCompartment* wrap = tanktest::AddPlainBox(*deckTank, "20", "25", "2", "6", "1", "3", csPort, 1.0f);
    EXPECT_TRUE(ConvertToExternalCompartment(
        *wrap, [this] { return ship.TankList().AddExternalTank(std::make_unique<TNavoTankExternal>()); }));
    wrap->SetBound(bbAft, "Shell");
    wrap->SetBound(bbForward, "Shell");
    wrap->SetExtTankScale({2, 1, 1});
    // The framework: a bulkhead at x 30 and a sloped deck through (50, 0, 5) whose normal
    // is (0.6, 0, 0.8).
    ship.Framework().AddReference(MakePlane(1, 0, 0, -30))->SetDescription("Bulkhead");
    ship.Framework().AddReference(MakePlane(0.6f, 0, 0.8f, -34))->SetDescription("Sloped");
    // The allowed shear force along the ship.
    auto envelope = std::make_unique<TNavoEnvelope>(&ship);
    for (const auto& [x, y] : {std::pair{0.0f, 1000.0f}, {50.0f, 2000.0f}, {100.0f, 1000.0f}}) envelope->Add(x, y);
    ship.ProjectSettings().AddEnvelope(std::move(envelope));
    // A hatch cover of 60 t whose centre stands 0.5 above its placing point, 8 m long;
    // stowed at (30, 6, 10) (placed by hand within x 25..35), open at (60, -6, 10).
    covers = list.NewObjectList();
    covers->SetDescription("Covers");
    TNavoMoveableObjectPosition* stowed = covers->NewPosition(0);
    stowed->SetDescription("Stowed");
    stowed->SetPosition({30, 6, 10});
    stowed->SetManualPlacement(true, {25, 6, 10}, {35, 6, 10});
    open = covers->NewPosition(1);
    open->SetDescription("Open");
    open->SetPosition({60, -6, 10});
    cover = covers->NewObject(0);
    cover->SetDescription("Hatch cover");
    cover->SetWeight(60);
    cover->SetCOG({0, 0, 0.5f});
    cover->SetAftBoundary(-4);
    cover->SetForwardBoundary(4);
    cover->SetDefaultPosition(stowed);
    // The case: the light ship (the crane's own weight with it), the two tanks, a deck
    // load to starboard and the crane slewed out to port. Its hook load stays empty: the
    // switch of units keeps a hook load's number.
    loadCase = list.NewLoadCase();
    loadCase->SetDescription("Loaded");
    loadCase->GetItem(0)->SetLightshipFilter(list.AddLightShipFilter());
    for (const auto& [tank, weight] :
         {std::pair{ballast, 1000.0f}, std::pair{extruded, 100.0f}, std::pair{deckTank, 50.0f}}) {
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
    // The cover open to starboard, and a crate of 8 × 4 × 2 m and 150 t stowed on deck to
    // port at (50, 5, 9).
    crate = loadCase->NewGeneralCargoObject(csLoaded);
    crate->SetDescription("Crate");
    crate->SetCargoModel(list.CargoModels().OfType(gcBox));
    crate->SetUniformScale(false);
    crate->SetScale({8, 4, 2});
    crate->SetTranslation({50, 5, 9});
    crate->SetWeight(150);
    PlaceFromSources();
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

  // The cover and the crate placed in the case from what they are: their position and
  // object, the cargo object; on the hull as built, as the window shows it before the
  // user's next edit (the cargo items are kept within the hull's length).
  void PlaceFromSources() {
    if (!ship.GetBuild()) ship.Surface().Rebuild();
    loadCase->UpdateObjectPosition(cover, open);
    ship.Loading().FGeneralCargoArrangement.UpdateLoadCase(loadCase);
  }
  TNavoLoadCaseItem* ItemOfKind(TNavoLoadCaseItemType Kind, bool Moveable) {
    for (int32_t i = 0; i < loadCase->Count(); ++i) {
      TNavoLoadCaseItem* item = loadCase->GetItem(i);
      if (item->LoadItemType() == Kind && item->IsMoveableObject() == Moveable) return item;
    }
    ADD_FAILURE() << "no item of kind " << Kind;
    return fixed;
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
    const auto& wrap = static_cast<TNavoTankBoxCompartment&>(*deckTank->Compartment(0));
    p.ExternalTranslation = wrap.ExtTankTranslation();
    p.ExternalCentre = deckTank->GetCentreOfGravity();
    p.ExternalVolume = deckTank->GetMaxVolume();
    p.CoverPosition = open->Position();
    p.CoverManualMin = cover->DefaultPosition()->ManualMinPos();
    p.CoverOffset = cover->COG();
    p.CoverForward = cover->ForwardBoundary();
    p.CoverWeight = cover->Weight();
    const TNavoLoadCaseItem& coverItem = *ItemOfKind(ltFixed, true);
    p.CoverItem = coverItem.OwnCentreOfGravity();
    p.CoverItemAft = coverItem.OwnAftBoundary();
    p.CrateTranslation = crate->Translation();
    p.CrateLength = crate->Length();
    p.CrateWeight = crate->Weight();
    const TNavoLoadCaseItem& crateItem = *ItemOfKind(ltGeneralCargo, false);
    p.CrateItem = crateItem.OwnCentreOfGravity();
    p.CrateItemAft = crateItem.OwnAftBoundary();
    p.Bulkhead = ship.Framework().GetPlane(0)->Plane();
    p.Sloped = ship.Framework().GetPlane(1)->Plane();
    const TNavoEnvelope& envelope = *ship.ProjectSettings().Envelope(0);
    for (int32_t i = 0; i < envelope.Count(); ++i) p.Envelope.push_back(envelope.GetPoint(i));
    return p;
  }

  TScriptedSettingsDialogs settings;
  TNavoTank* ballast = nullptr;
  TNavoTank* extruded = nullptr;
  TNavoTank* deckTank = nullptr;
  TNavoMoveableObjectList* covers = nullptr;
  TNavoMoveableObjectPosition* open = nullptr;
  TNavoMoveableObject* cover = nullptr;
  TNavoGeneralCargoObject* crate = nullptr;
  TNavoLoadCrane* crane = nullptr;
  TNavoLoadAFrame* aFrame = nullptr;
  TNavoLoadCaseItem* frameItem = nullptr;
  TNavoLoadCase* loadCase = nullptr;
  TNavoLoadCaseItem* fixed = nullptr;
};

// One operation: the lift the model is first given, how the user runs it, the undo steps
// it takes, and the change of place it makes: P · Scale + Shift for every point, lengths
// of the model times Scale, the crane's own size times Size, entered weights times Weight.
struct TOperation {
  const char* Name;
  float Lift;
  std::function<void(ModelMovesAsOneTest&)> Run;
  int32_t Steps;
  double Scale;
  T3DCoordinate Shift;
  double Size;
  bool Floats;  // the case floats alike: weights do not scale with the hull
  double Weight = 1;
};

void SwitchUnits(ModelMovesAsOneTest& T, TNavoUnitType Units) { test::SwitchUnits(T.edit, T.settings, Units); }

std::vector<TOperation> Operations() {
  using T = ModelMovesAsOneTest;
  const double feet = 1 / kFoot;
  const double longTons = 1 / 1.016046976;  // 1 long ton = 2240 lb = 1.016046976 t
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
      {"switch to feet", 0, [](T& t) { SwitchUnits(t, fuImperial_FT); }, 1, feet, {0, 0, 0}, feet, true, longTons},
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
    t.PlaceFromSources();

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
    // The wrapped geometry: 80 m³ about (45, 4, 2).
    EXPECT_NEAR(was.ExternalVolume, 80, 1e-2);
    EXPECT_NEAR(was.ExternalCentre.X, 45, 1e-3);
    EXPECT_NEAR(was.ExternalCentre.Y, 4, 1e-3);
    EXPECT_NEAR(was.ExternalCentre.Z, 2 + op.Lift, 1e-3);
    ExpectPlaced(is.ExternalCentre, was.ExternalCentre, op, "external geometry");
    ExpectPlaced(is.ExternalTranslation, was.ExternalTranslation, op, "external placement");
    EXPECT_NEAR(is.ExternalVolume, 80 * s * s * s, 1e-2 * s * s * s);
    // The cover stands open at its position, 0.5 above it, from x 56 to 64.
    ExpectPlaced(is.CoverPosition, was.CoverPosition, op, "open position");
    ExpectPlaced(is.CoverManualMin, was.CoverManualMin, op, "manual range");
    ExpectPlaced(is.CoverItem, was.CoverItem, op, "cover");
    EXPECT_NEAR(was.CoverItem.Z - was.CoverPosition.Z, 0.5, 1e-4);
    EXPECT_NEAR(is.CoverItem.Z - is.CoverPosition.Z, 0.5 * s, 1e-3 * s);
    EXPECT_NEAR(is.CoverOffset.Z, was.CoverOffset.Z * s, 1e-4 * s);
    EXPECT_NEAR(is.CoverForward, was.CoverForward * s, 1e-4 * s);
    EXPECT_NEAR(was.CoverItemAft, 56, 1e-4);
    EXPECT_NEAR(is.CoverItemAft, was.CoverItemAft * s + op.Shift.X, 2e-3 * s);
    EXPECT_NEAR(is.CoverWeight, 60 * op.Weight, 1e-3);
    // The crate stands at (50, 5, 9), from x 46 to 54.
    ExpectPlaced(is.CrateTranslation, was.CrateTranslation, op, "crate");
    ExpectPlaced(is.CrateItem, was.CrateItem, op, "crate item");
    EXPECT_NEAR(was.CrateItemAft, 46, 1e-4);
    EXPECT_NEAR(is.CrateItemAft, was.CrateItemAft * s + op.Shift.X, 2e-3 * s);
    EXPECT_NEAR(is.CrateLength, 8 * s, 1e-3 * s);
    EXPECT_NEAR(is.CrateWeight, 150 * op.Weight, 1e-3);
    // The planes hold the points they held: the bulkhead x 30 (+ shift) and the sloped
    // deck through (50, 0, 5) (+ shift), its normal as it was, as a uniform scale keeps
    // it; 1 m along that normal lies s m from it.
    const T3DCoordinate onBulkhead{static_cast<float>(30 * s + op.Shift.X), 3, 4};
    const T3DCoordinate onSlope{static_cast<float>(50 * s + op.Shift.X), 0,
                                static_cast<float>((5 + op.Lift) * s + op.Shift.Z)};
    EXPECT_NEAR(SignedDistanceDouble(onBulkhead, is.Bulkhead), 0, 1e-3 * s);
    EXPECT_NEAR(SignedDistanceDouble(onSlope, is.Sloped), 0, 1e-3 * s);
    EXPECT_NEAR(is.Sloped.a, 0.6, 1e-5);
    EXPECT_NEAR(is.Sloped.c, 0.8, 1e-5);
    const T3DCoordinate above{onSlope.X + 0.6f * static_cast<float>(s), 0, onSlope.Z + 0.8f * static_cast<float>(s)};
    EXPECT_NEAR(SignedDistanceDouble(above, is.Sloped), s, 1e-3 * s);
    // The envelope's points stand where they stood on the hull; its allowed values keep
    // their numbers (kN).
    ASSERT_EQ(is.Envelope.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(is.Envelope[i].X, was.Envelope[i].X * s + op.Shift.X, 2e-3 * s) << i;
      EXPECT_EQ(is.Envelope[i].Y, was.Envelope[i].Y) << i;
    }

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
