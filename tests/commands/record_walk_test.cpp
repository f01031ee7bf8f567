// The records that say what each of their numbers is follow the whole-model changes by
// that statement alone: on the box barge 100 × 20 × 10 at 4 m, a load case on a wave of
// its own (crest at x 50, 100 long, 4 high) with a heeling weight, a freeboard criterion
// judged at its own point, a CFD mesh over x 20..80, a flow line started in the profile
// and a draft mark read 2.5 / 1.5. Each figure is worked out by its engine before and
// after Move (+10, 0, +1), Put at baseline, a mirror in y and the unit switch there and
// back, and compared by the figure's own rule: a move changes none, the switch converts
// each. And a walk over every walked kind finds each number a record stores without
// saying what it is.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "ship/ship_damage.h"
#include "whole_model_steps.h"
#include "geometry/mesh/poly_mesh.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/crane.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/strength_load_case.h"
#include "loading/weight_item.h"
#include "model/background_image_data.h"
#include "model/cfd_mesh.h"
#include "model/draft_mark.h"
#include "model/flow_line.h"
#include "model/wave_settings.h"
#include "ship/model_registry.h"
#include "ship/model_transform.h"
#include "ship/record_walk.h"
#include "ship/ship_loading.h"
#include "ship/tank_list.h"
#include "stability/angle_criteria.h"
#include "stability/criteria_input.h"
#include "stability/criterion_section.h"
#include "stability/heeling_moment_criteria.h"
#include "stability/model_criterion_section.h"
#include "support/quiet_solver_messages.h"
#include "support/settings_dialogs.h"
#include "tanks/sections/arrangement_view.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo::test::record_walk {
namespace {

constexpr double kFoot = 0.304801;        // the program's foot
constexpr double kLongTon = 1.016046976;  // tonnes

// What the engines make of the model.
struct TFigures {
  bool Found = false;
  double Weight = 0, Heel = 0, Hogging = 0, Freeboard = 0;
  double MeshAft = 0, MeshForward = 0;
  int32_t FlowPoints = 0;
  double MarkDraft = 0;
  // Where the background picture's pixel (600, 300) lies in the profile: x and z.
  double PixelX = 0, PixelZ = 0;
  // Where the tank arrangement's section cuts the ship along x.
  double SectionX = 0;
};

class WalkedBarge : public BargeCommandsTest {
 public:
  using BargeCommandsTest::edit;
  using BargeCommandsTest::ship;
  using BargeCommandsTest::ui;
  void TestBody() override {}

  WalkedBarge() {
    edit.SetDialogs(&settings);
    loadCase = NewLightShipCase(6000);
    loadCase->SetDescription("Departure");
    TNavoLoadCaseItem* deck = loadCase->NewItem(ltFixed);
    deck->SetDescription("Deck cargo");
    deck->SetWeight(400);
    deck->SetCentreOfGravity({50, 3, 11});
    deck->SetAftBoundary(40);
    deck->SetForwardBoundary(60);
    TNavoWaveSettings& wave = loadCase->WaveSettings();
    wave.FEnabled = true;
    wave.FWaveTopLocation = 50;
    wave.FWaveLength = 100;
    wave.FWaveHeight = 4;

    auto section = std::make_unique<TNavoCriterionSection>(nullptr);
    section->SetDescription("Own set");
    freeboard = static_cast<TNavoFreeboard*>(section->Add(std::make_unique<TNavoFreeboard>(nullptr)));
    freeboard->SetDescription("Freeboard at the hatch");
    freeboard->UseCriticalPoints = false;
    freeboard->Coordinate = {30, 5.5f, 7};
    auto* tug = static_cast<TNavoEscortTugCriterion*>(section->Add(std::make_unique<TNavoEscortTugCriterion>(nullptr)));
    tug->LateralPoint = {50, 0, 2};
    tug->TowingPoint = {90, 0, 10};
    tug->TowingForce = 50;
    auto* extra =
        static_cast<TNavoAdditionalHeelingMoment*>(section->Add(std::make_unique<TNavoAdditionalHeelingMoment>(nullptr)));
    extra->Weight = 20;
    extra->Location = 6;
    ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));

    mesh = ship.AddCFDMesh();
    mesh->SetAftLocation(20);
    mesh->SetForwardLocation(80);
    flow = ship.AddFlowLine({10, 2}, fvProfile);
    auto mark = std::make_unique<TNavoDraftMark>(&ship);
    mark->SetLocation(60);
    mark->SetZMin(0);
    mark->SetZMax(8);
    mark->SetDraftPS(2.5f);
    mark->SetDraftSB(1.5f);
    draftMark = mark.get();
    ship.ProjectSettings().AddDraftMark(std::move(mark));
    auto picture = std::make_unique<TNavoBackgroundImageData>(&ship);
    picture->FAssignedView = fvProfile;
    picture->FOrigin = {100, 400};
    picture->FXScale = picture->FYScale = 0.1f;
    background = ship.BackgroundImages().Add(std::move(picture));
    sectionView = ship.TankList().TankArrangement().NewView(fvBodyplan);
    sectionView->SetDistance(50);
    ship.Loading().HydrostaticsChanged();
    ship.SetFileChanged(false);
  }

  TFigures Figures() {
    TFigures f;
    TQuietSolverMessages messages;
    if (!ship.GetBuild()) ship.Surface().Rebuild();
    if (loadCase->SolveBendingMoment(messages) != TNavoStrengthStatus::Solved) return f;
    const TNavoLoadCaseSolution& s = loadCase->Solution();
    f.Found = s.EquilibriumFound;
    f.Weight = loadCase->Weight();
    f.Heel = s.AngleOfHeel;
    f.Hogging = s.LongStrengthData.MaxMoment;
    TNavoCriteriaInput input;
    input.Navoship = &ship;
    input.WaterlinePlane = s.WaterlinePlane;
    freeboard->Calculate(input, nullptr);
    f.Freeboard = freeboard->Calculatedvalue();
    T3DCoordinate min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    mesh->Surface().Extents(min, max);
    f.MeshAft = min.X;
    f.MeshForward = max.X;
    f.FlowPoints = flow == nullptr ? 0 : flow->FlowLine().NumberOfPoints();
    f.MarkDraft = draftMark->CalculateDraft(s.WaterlinePlane).value_or(-1);
    f.PixelX = (600 - background->FOrigin.X) * background->FXScale;
    f.PixelZ = (background->FOrigin.Y - 300) * background->FYScale;
    const T3DPlane cut = sectionView->Plane();
    f.SectionX = -cut.d / cut.a;
    return f;
  }

  TScriptedSettingsDialogs settings;
  TNavoLoadCase* loadCase = nullptr;
  TNavoFreeboard* freeboard = nullptr;
  TNavoCFDMesh* mesh = nullptr;
  TNavoFlowline* flow = nullptr;
  TNavoDraftMark* draftMark = nullptr;
  TNavoBackgroundImageData* background = nullptr;
  TNavo2DArrangementView* sectionView = nullptr;
};

// An operation as the user runs it and what it makes of the figures: x · Sx + Dx, a
// length times S, a moment times Moment, a heel times Heel.
struct TOperation {
  const char* Name;
  float Lift;
  std::function<void(WalkedBarge&)> Run;
  double Sx, S, Dx, Weight, Moment, Heel;
  double Dz = 0;
};

std::vector<TOperation> Operations() {
  using T = WalkedBarge;
  const double feet = 1 / kFoot;
  return {
      {"move (+10, 0, +1)", 0,
       [](T& t) {
         SelectEveryPoint(t.ship);
         t.settings.VectorAnswers = {T3DCoordinate{10, 0, 1}};
         t.edit.Modelling().Face_Move();
       },
       1, 1, 10, 1, 1, 1, 1},
      {"put at baseline", 1, [](T& t) { t.edit.Modelling().Model_PutAtBaseline(); }, 1, 1, 0, 1, 1, 1, -1},
      {"mirror in y", 0,
       [](T& t) {
         SelectEveryPoint(t.ship);
         t.settings.VectorAnswers = {T3DCoordinate{1, -1, 1}};
         t.edit.Modelling().Face_Scale();
       },
       1, 1, 0, 1, 1, -1},
      {"switch to feet", 0, [](T& t) { SwitchUnits(t.edit, t.settings, fuImperial_FT); }, feet, feet, 0,
       1 / kLongTon, feet / kLongTon, 1},
      {"switch to feet and back", 0,
       [](T& t) {
         SwitchUnits(t.edit, t.settings, fuImperial_FT);
         SwitchUnits(t.edit, t.settings, fuMetric_M);
       },
       1, 1, 0, 1, 1, 1},
  };
}

TEST(RecordWalk, EveryWalkedFigureFollowsTheWholeModel) {
  for (const TOperation& op : Operations()) {
    SCOPED_TRACE(op.Name);
    WalkedBarge t;
    if (op.Lift != 0) TransformModel(t.ship, "Move", TNavoModelTransform::Moving({0, 0, op.Lift}), true, true);
    const TFigures before = t.Figures();
    ASSERT_TRUE(before.Found);
    ASSERT_NE(before.Heel, 0.0) << "the case heels, so that a weight left behind would show";
    ASSERT_GE(before.FlowPoints, 2) << "the flow line runs on the hull";
    op.Run(t);
    ASSERT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
    const TFigures after = t.Figures();
    ASSERT_TRUE(after.Found);
    const double s = op.S;
    EXPECT_NEAR(after.Weight, before.Weight * op.Weight, 1e-3 * before.Weight);
    EXPECT_NEAR(after.Heel, before.Heel * op.Heel, 2e-3);
    // The case's strength on its own wave: the crest moves with the hull (13,088 t·m
    // hogging; 42,262 LT·ft).
    EXPECT_NEAR(after.Hogging, before.Hogging * op.Moment, 2e-3 * std::fabs(before.Hogging * op.Moment));
    // The freeboard at the criterion's own point (in its own metres).
    EXPECT_NEAR(after.Freeboard, before.Freeboard * s, 2e-3 * s);
    EXPECT_NEAR(after.MeshAft, before.MeshAft * op.Sx + op.Dx, 2e-3 * s);
    EXPECT_NEAR(after.MeshForward, before.MeshForward * op.Sx + op.Dx, 2e-3 * s);
    EXPECT_EQ(after.FlowPoints, before.FlowPoints);
    EXPECT_NEAR(after.MarkDraft, before.MarkDraft * s, 2e-3 * s);
    // The picture stays on the hull: a pixel's place moves (a tenth of a metre a pixel).
    EXPECT_NEAR(after.PixelX, before.PixelX * op.Sx + op.Dx, 2e-3 * s);
    EXPECT_NEAR(after.PixelZ, before.PixelZ * s + op.Dz, 2e-3 * s);
    EXPECT_NEAR(after.SectionX, before.SectionX * op.Sx + op.Dx, 2e-3 * s);
  }
}

// The draft readings typed at the mark are draughts of the project's units: 2.5 / 1.5 m
// read 8.202 / 4.921 ft; mirrored in y, port reads what starboard read.
TEST(RecordWalk, DraftReadingsConvertAndTradeSidesWithAMirror) {
  WalkedBarge t;
  SwitchUnits(t.edit, t.settings, fuImperial_FT);
  EXPECT_NEAR(t.draftMark->DraftPS(), 2.5 / kFoot, 1e-3);
  EXPECT_NEAR(t.draftMark->DraftSB(), 1.5 / kFoot, 1e-3);
  WalkedBarge m;
  SelectEveryPoint(m.ship);
  m.settings.VectorAnswers = {T3DCoordinate{1, -1, 1}};
  m.edit.Modelling().Face_Scale();
  EXPECT_FLOAT_EQ(m.draftMark->DraftPS(), 1.5f);
  EXPECT_FLOAT_EQ(m.draftMark->DraftSB(), 2.5f);
}

// A walk carrying a number beyond its rule refuses the whole move, naming the number and
// its holder: the model byte for byte as it was, no undo step.
TEST(RecordWalk, ACaseWaveCarriedBeyondTheModelSpaceRefusesTheMove) {
  WalkedBarge t;
  t.loadCase->WaveSettings().FWaveTopLocation = 999995;
  t.ship.SetFileChanged(false);
  const std::vector<uint8_t> bytes = ModelBytes(t.ship);
  const int32_t steps = t.ship.UndoCount();
  const std::string refusal =
      ModelTransformRefusal(t.ship, "Move", TNavoModelTransform::Moving({10, 0, 0}), true, true);
  EXPECT_NE(refusal.find("the wave of the load case \"Departure\""), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("1000005"), std::string::npos) << refusal;
  SelectEveryPoint(t.ship);
  t.settings.VectorAnswers = {T3DCoordinate{10, 0, 0}};
  t.edit.Modelling().Face_Move();
  ASSERT_EQ(t.ui->Shown.size(), 1u);
  EXPECT_EQ(t.ui->Shown.front().text, refusal);
  EXPECT_EQ(t.ship.UndoCount(), steps);
  for (int32_t i = 0; i < t.ship.Surface().NumberOfControlPoints(); ++i)
    t.ship.Surface().GetControlPoint(i)->SetSelected(false);
  EXPECT_TRUE(ModelBytes(t.ship) == bytes);
}

// Every record the registry walks says what each of its numbers is: a Single stored
// with Field alone is named here by its holder and its writer.
TEST(RecordWalk, EveryWalkedRecordSaysWhatEachNumberIs) {
  WalkedBarge t;
  TNavoUnsaidNumbers walk;
  for (const TNavoRecordKinds& entry : ModelRecordRegistry())
    if (entry.Walk != nullptr) entry.Walk(t.ship, walk);
  // The project wave, the case's wave, the mark, the set and its three criteria, the
  // mesh and the flow line.
  EXPECT_GE(walk.Records(), 9);
  for (const std::string& unsaid : walk.Unsaid()) ADD_FAILURE() << "a number says nothing of what it is: " << unsaid;
}

// A crate of 80 t hung in a crane to port heels the barge alike in metres and in feet:
// the heel search stops at a lever of a millimetre in either unit (it stopped at a
// thousandth of a foot, and found a heel a few thousandths of a degree on).
TEST(RecordWalk, ACrateHungInACraneHeelsAlikeInMetresAndFeet) {
  WalkedBarge t;
  TNavoLoadCaseList& list = t.ship.LoadCases();
  t.loadCase->WaveSettings().FEnabled = false;
  TNavoLoadCrane* crane = list.AddCrane(std::make_unique<TNavoLoadCrane>(&list));
  crane->SetDescription("Port crane");
  crane->SetAttachPoint({70, 6, 10});
  crane->SetJibWeight(20);
  crane->SetBlockWeight(5);
  TNavoLoadCaseItem* lift = t.loadCase->NewItem(ltFixed);
  lift->AddItem(crane);
  lift->SetSlewingAngle(90);
  lift->SetToppingAngle(30);
  TNavoGeneralCargoObject* crate = t.loadCase->NewGeneralCargoObject(csLoaded);
  crate->SetDescription("Crate");
  crate->SetCargoModel(list.CargoModels().OfType(gcBox));
  crate->SetUniformScale(false);
  crate->SetScale({6, 4, 2});
  crate->SetTranslation({80, 6, 11});
  crate->SetWeight(80);
  lift->SetGeneralCargoObject(t.loadCase->HookedCargo(crate));
  t.ship.Loading().HydrostaticsChanged();
  const TFigures metres = t.Figures();
  ASSERT_TRUE(metres.Found);
  EXPECT_NEAR(metres.Heel, 2.506, 1e-3);
  SwitchUnits(t.edit, t.settings, fuImperial_FT);
  const TFigures feet = t.Figures();
  ASSERT_TRUE(feet.Found);
  EXPECT_NEAR(feet.Weight, metres.Weight / kLongTon, 1e-3 * metres.Weight);
  EXPECT_NEAR(feet.Heel, metres.Heel, 1e-4);
}

// A damage made in a minor damage set: where it lies and what it floods.
struct TMinorDamage {
  double X1, X2, Y1, Y2;
  size_t Tanks;
};

std::vector<TMinorDamage> MinorDamages(const TNavoProbDamageMinorDamageSet& Set, TNavoHydrostaticsHeel Side) {
  std::vector<TMinorDamage> damages;
  for (const auto& d : Set.Damages(Side)) damages.push_back({d->X1(), d->X2(), d->Y1(), d->Y2(), d->Tanks().size()});
  return damages;
}

// A minor damage set's box x 20..40 over a double bottom of two wing halves follows the
// hull: the damages it holds after Move and the unit switch are the ones made again from
// its box on the changed hull, each where the rule puts the one before; mirrored in y,
// the set's port damages are made on the starboard side.
TEST(RecordWalk, AMinorDamageSetJudgesTheStretchThatMoved) {
  struct TRow {
    const char* Name;
    std::function<void(WalkedBarge&)> Run;
    double S, Dx, Sy;
  };
  const double feet = 1 / kFoot;
  const std::vector<TRow> rows = {
      {"move (+10, 0, +1)",
       [](WalkedBarge& t) {
         SelectEveryPoint(t.ship);
         t.settings.VectorAnswers = {T3DCoordinate{10, 0, 1}};
         t.edit.Modelling().Face_Move();
       },
       1, 10, 1},
      {"switch to feet", [](WalkedBarge& t) { SwitchUnits(t.edit, t.settings, fuImperial_FT); }, feet, 0, 1},
      {"mirror in y",
       [](WalkedBarge& t) {
         SelectEveryPoint(t.ship);
         t.settings.VectorAnswers = {T3DCoordinate{1, -1, 1}};
         t.edit.Modelling().Face_Scale();
       },
       1, 0, -1},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    WalkedBarge t;
    TNavoTank& bottom = *t.ship.TankList().AddNewTank();
    tanktest::AddPlainBox(bottom, "20", "40", "2", "6", "0", "1", csPort, 1.0f);
    tanktest::AddPlainBox(bottom, "20", "40", "2", "6", "0", "1", csStarboard, 1.0f);
    t.ship.Loading().HydrostaticsChanged();
    TNavoProbDamageStability& prob = t.ship.ProbabilisticDamageStability();
    prob.DraftSettings(fdSummer).Draft = 4;
    prob.Preferences().CalculationType = fcSOLAS2009;
    ASSERT_TRUE(prob.CalculateSubdivisionExtents());
    TNavoProbDamageMinorDamageSet& set = prob.NewMinorDamageSet();
    ASSERT_TRUE(set.SetAftBoundary(20));
    ASSERT_TRUE(set.SetForwardBoundary(40));
    ASSERT_TRUE(set.SetSide(csPort));
    set.BuildDamageCases();
    const std::vector<TMinorDamage> before = MinorDamages(set, hhPort);
    ASSERT_FALSE(before.empty());
    row.Run(t);
    ASSERT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
    const TNavoHydrostaticsHeel side = row.Sy < 0 ? hhStarboard : hhPort;
    EXPECT_EQ(set.Side(), row.Sy < 0 ? csStarboard : csPort);
    const std::vector<TMinorDamage> walked = MinorDamages(set, side);
    t.ship.Surface().Rebuild();
    ASSERT_TRUE(prob.CalculateSubdivisionExtents());
    set.BuildDamageCases();
    const std::vector<TMinorDamage> made = MinorDamages(set, side);
    ASSERT_EQ(made.size(), before.size());
    if (row.Sy > 0) {
      ASSERT_EQ(walked.size(), before.size());
    }
    const double e = 2e-3 * row.S;
    for (size_t i = 0; i < before.size(); ++i) {
      const double y1 = row.Sy < 0 ? -before[i].Y2 : before[i].Y1 * row.S;
      const double y2 = row.Sy < 0 ? -before[i].Y1 : before[i].Y2 * row.S;
      EXPECT_NEAR(made[i].X1, before[i].X1 * row.S + row.Dx, e) << i;
      EXPECT_NEAR(made[i].X2, before[i].X2 * row.S + row.Dx, e) << i;
      EXPECT_NEAR(made[i].Y1, y1, e) << i;
      EXPECT_NEAR(made[i].Y2, y2, e) << i;
      EXPECT_EQ(made[i].Tanks, before[i].Tanks) << i;
      if (row.Sy < 0) continue;
      EXPECT_NEAR(walked[i].X1, made[i].X1, e) << i;
      EXPECT_NEAR(walked[i].X2, made[i].X2, e) << i;
    }
  }
}

}  // namespace
}  // namespace navo::test::record_walk
