// Everything that holds a place, a length, a draught or a weight follows the model: Move
// with every point selected, Put at baseline from above and from below, Scale ×2, a
// mirror (−1, 1, 1) and the unit switch there and back, each through its command, on a
// box barge 100 × 20 × 10 at 4 m in water of 1.025 (and an empty layer of the user's)
// that holds a midship location the user set, deterministic damage settings with their generated cases, probabilistic
// subdivision draughts, zone limits and terminals, a container bay, the general cargo's
// hatch height, a crane with a hook load and one lifting an 80 t crate, strength
// envelopes and box tanks. And the registry the operations walk names every kind of
// record the model file's writers write.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "whole_model_steps.h"
#include "commands/files/settings_edit.h"
#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "damage/probabilistic/damage_zone.h"
#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_damage_case.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/file_buffer.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/containers_arrangement.h"
#include "loading/crane.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/strength_envelopes.h"
#include "loading/strength_load_case.h"
#include "loading/weight_item.h"
#include "model/strength_envelope.h"
#include "ship/model_registry.h"
#include "ship/model_transform.h"
#include "ship/ship_damage.h"
#include "ship/ship_loading.h"
#include "support/quiet_solver_messages.h"
#include "support/settings_dialogs.h"
#include "tanks/box_compartment.h"

namespace navo::test::model_registry {
namespace {

constexpr double kFoot = 0.304801;          // the program's foot
constexpr double kLongTon = 1.016046976;    // tonnes

struct TFloating {
  bool Found = false;
  double Displacement = 0, Draft = 0, Trim = 0, Heel = 0, BendingUse = 0;
};

// One damage case as generated: its extents and its tanks.
struct TDamage {
  double X1, X2, Z1, Z2;
  size_t Tanks;
};

// Everything the table reads before and after an operation.
struct TFigures {
  double Midship = 0, DamageLength = 0, Penetration = 0, DamageHeight = 0;
  std::vector<float> Bulkheads;
  std::vector<TDamage> Stored;
  double Ds = 0, DpTrim = 0, DsGM = 0, AftTerminal = 0, ForwardTerminal = 0;
  std::vector<float> UserZones;
  double BayAft = 0, TankTop = 0, Deck = 0, HoldRow = 0, DeckRow = 0, Hatch = 0;
  double HookLoad = 0, Crate = 0, CrateHook = 0;
  double AftBound = 0, ForwardBound = 0, TankVolume = 0;
};

class RegistryModel : public BargeCommandsTest {
 public:
  using BargeCommandsTest::edit;
  using BargeCommandsTest::ship;
  using BargeCommandsTest::ui;
  void TestBody() override {}

  RegistryModel() {
    edit.SetDialogs(&settings);
    TNavoProjectSettings& p = ship.ProjectSettings();
    p.SetUseDefaultMainframeLocation(false);
    p.SetProjectMainframeLocation(30);
    // A layer the user added for the hull and has not used yet: its box, at the origin,
    // bounds nothing.
    ship.Surface().AddNewLayer()->SetUseInHydrostatics(true);
    // Two box tanks across the ship: x 10..40 and x 60..90, y -8..8, z 1..9.
    fore = AddTank("Fore", "10", "40");
    aft = AddTank("Aft", "60", "90");
    // Deterministic damages 15 long, 5 deep and 6 high between bulkheads.
    TNavoDamageStability& damage = ship.DamageStability();
    TNavoDamageStabilityPreferences& d = damage.Preferences();
    d.SetBulkheads({10, 25, 40, 60, 75, 90});
    d.SetDamageLength(15);
    d.SetDamagePenetration(5);
    d.SetDamageHeight(6);
    std::string message;
    EXPECT_TRUE(damage.GenerateDamageCases(message)) << message;
    // The deepest subdivision draught at the design draught, its terminals and two
    // zone limits of the user's.
    TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
    EXPECT_TRUE(prob.SetDraft(fdSummer, 4));
    EXPECT_TRUE(prob.SetGM(fdSummer, 2));
    EXPECT_TRUE(prob.SetDraft(fdPartial, 3));
    EXPECT_TRUE(prob.SetTrim(fdPartial, 0.5f));
    prob.AftTerminal = 0;
    prob.ForwardTerminal = 100;
    prob.Preferences().UserZones = {30, 55};
    // A bay of 20 ft containers at x 30 on a tank top at 1 and a deck at 10.
    TNavo2DContainerArrangement& containers = ship.Loading().FContainerArrangement;
    bay = containers.NewBay();
    bay->FAftLocationHold = bay->FAftLocationDeck = 30;
    bay->SetNumberOfRowsHold(2);
    bay->SetNumberOfRowsDeck(2);
    bay->SetTankTopHeight(1);
    bay->SetDeckHeight(10);
    ship.Loading().FGeneralCargoArrangement.FHeightHatches = 11;
    // The allowed bending moment and shear force at sea along the ship.
    for (const auto& [type, value] : {std::pair{etHoggingSea, 150000.0f}, {etSaggingSea, 150000.0f},
                                      {etShearSea, 6000.0f}}) {
      auto envelope = std::make_unique<TNavoEnvelope>(&ship);
      envelope->SetEnvelopeType(type);
      envelope->Add(0, value);
      envelope->Add(100, value);
      ship.ProjectSettings().AddEnvelope(std::move(envelope));
    }
    // The case: 2000 t of light ship, the tanks, a crane to starboard with 50 t on its
    // hook and one to port lifting an 80 t crate.
    loadCase = NewLightShipCase(2000);
    loadCase->SetDescription("Loaded");
    for (const auto& [tank, weight] : {std::pair{fore, 1500.0f}, std::pair{aft, 1000.0f}}) {
      TNavoLoadCaseItem* item = loadCase->NewItem(ltTank);
      item->AddItem(tank);
      item->SetWeight(weight);
    }
    hook = Lift(AddCrane("Starboard crane", -6));
    hook->SetWeight(50);
    crate = loadCase->NewGeneralCargoObject(csLoaded);
    crate->SetDescription("Crate");
    crate->SetCargoModel(ship.LoadCases().CargoModels().OfType(gcBox));
    crate->SetUniformScale(false);
    crate->SetScale({6, 4, 2});
    crate->SetTranslation({80, 6, 11});
    crate->SetWeight(80);
    crateLift = Lift(AddCrane("Port crane", 6));
    crateLift->SetGeneralCargoObject(loadCase->HookedCargo(crate));
    ship.Loading().HydrostaticsChanged();
    ship.SetFileChanged(false);
  }

  TNavoTank* AddTank(const std::string& Name, const char* Aft, const char* Forward) {
    TNavoTank* tank = ship.TankList().AddNewTank();
    tanktest::AddPlainBox(*tank, Aft, Forward, "0", "8", "1", "9", csCenter, 1.0f);
    tank->SetDescription(Name);
    tank->SetRelativeDensity(1.025f);
    return tank;
  }
  TNavoLoadCrane* AddCrane(const std::string& Name, float Y) {
    TNavoLoadCrane* crane = ship.LoadCases().AddCrane(std::make_unique<TNavoLoadCrane>(&ship.LoadCases()));
    crane->SetDescription(Name);
    crane->SetAttachPoint({70, Y, 10});
    crane->SetJibWeight(20);
    crane->SetBlockWeight(5);
    return crane;
  }
  TNavoLoadCaseItem* Lift(TNavoLoadCrane* Crane) {
    TNavoLoadCaseItem* item = loadCase->NewItem(ltFixed);
    item->AddItem(Crane);
    item->SetSlewingAngle(Crane->AttachPoint().Y > 0 ? 90.0f : -90.0f);
    item->SetToppingAngle(30);
    return item;
  }

  TFloating Solve() {
    TQuietSolverMessages messages;
    if (!ship.GetBuild()) ship.Surface().Rebuild();
    TFloating f;
    if (loadCase->SolveBendingMoment(messages) != TNavoStrengthStatus::Solved) return f;
    const TNavoLoadCaseSolution& s = loadCase->Solution();
    f.Found = s.EquilibriumFound;
    f.Displacement = loadCase->Weight();
    f.Draft = s.Draft;
    f.Trim = s.Trim;
    f.Heel = s.AngleOfHeel;
    f.BendingUse = s.LongStrengthData.MaxBMAllowedCheck;
    return f;
  }

  // The intact condition at the deepest subdivision draught: its displacement.
  double IntactAtDs() {
    if (!ship.GetBuild()) ship.Surface().Rebuild();
    TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
    std::string error;
    EXPECT_TRUE(prob.Initialize(fdSummer, false, &error)) << error;
    return prob.DraftSettings(fdSummer).InitialDisplacement;
  }

  std::vector<TDamage> Damages() const {
    std::vector<TDamage> cases;
    const TNavoDamageStability& damage = ship.DamageStability();
    for (int32_t i = 0; i < damage.NumberOfPortCases(); ++i) {
      const TNavoDetDamageCase& c = *damage.GetPortCase(i);
      cases.push_back({c.X1(), c.X2(), c.Z1(), c.Z2(), c.Tanks().size()});
    }
    std::sort(cases.begin(), cases.end(), [](const TDamage& A, const TDamage& B) { return A.X1 < B.X1; });
    return cases;
  }

  TFigures Figures() const {
    TFigures f;
    f.Midship = ship.ProjectSettings().ProjectMainframeLocation();
    const TNavoDamageStabilityPreferences& d = ship.DamageStability().Preferences();
    f.Bulkheads = d.Bulkheads();
    f.DamageLength = d.DamageLength();
    f.Penetration = d.DamagePenetration();
    f.DamageHeight = d.DamageHeight();
    f.Stored = Damages();
    const TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
    f.Ds = prob.DraftSettings(fdSummer).Draft;
    f.DpTrim = prob.DraftSettings(fdPartial).Trim;
    f.DsGM = prob.DraftSettings(fdSummer).GM;
    f.AftTerminal = prob.AftTerminal;
    f.ForwardTerminal = prob.ForwardTerminal;
    f.UserZones = prob.Preferences().UserZones;
    f.BayAft = bay->FAftLocationHold;
    f.TankTop = bay->TankTopHeight();
    f.Deck = bay->DeckHeight();
    f.HoldRow = bay->GetRowHold(1)->FStartHeight;
    f.DeckRow = bay->GetRowDeck(1)->FStartHeight;
    f.Hatch = ship.Loading().FGeneralCargoArrangement.FHeightHatches;
    f.HookLoad = hook->OwnWeight();
    f.Crate = crate->Weight();
    f.CrateHook = crateLift->OwnWeight();
    const auto& box = static_cast<const TNavoTankBoxCompartment&>(*fore->Compartment(0));
    f.AftBound = std::stod(box.Bound(bbAft));
    f.ForwardBound = std::stod(box.Bound(bbForward));
    f.TankVolume = fore->GetMaxVolume();
    return f;
  }

  TScriptedSettingsDialogs settings;
  TNavoTank* fore = nullptr;
  TNavoTank* aft = nullptr;
  TNavo2DContainerArrangementBay* bay = nullptr;
  TNavoLoadCase* loadCase = nullptr;
  TNavoLoadCaseItem* hook = nullptr;
  TNavoLoadCaseItem* crateLift = nullptr;
  TNavoGeneralCargoObject* crate = nullptr;
};

void SwitchUnits(RegistryModel& T, TNavoUnitType Units) { test::SwitchUnits(T.edit, T.settings, Units); }

void ScaleEveryPoint(RegistryModel& T, const T3DCoordinate& Factor) {
  SelectEveryPoint(T.ship);
  T.settings.VectorAnswers = {Factor};
  T.edit.Modelling().Face_Scale();
}

// One operation: the lift the model is first given, how the user runs it, and what it
// makes of a place: x · Sx + Dx along the ship, z · S + Dz up; lengths times S, weights
// times Weight.
struct TOperation {
  const char* Name;
  float Lift;
  std::function<void(RegistryModel&)> Run;
  int32_t Steps;
  double Sx, S;
  double Dx, Dz;
  double Displacement;  // what the hull's displacement at a draught becomes
  double Weight = 1;
};

std::vector<TOperation> Operations() {
  using T = RegistryModel;
  const double feet = 1 / kFoot;
  return {
      {"move, every point selected", 0,
       [](T& t) {
         SelectEveryPoint(t.ship);
         t.settings.VectorAnswers = {T3DCoordinate{10, 0, 2}};
         t.edit.Modelling().Face_Move();
       },
       1, 1, 1, 10, 2, 1},
      {"put at baseline from above", 1, [](T& t) { t.edit.Modelling().Model_PutAtBaseline(); }, 1, 1, 1, 0, -1, 1},
      {"put at baseline from below", -1, [](T& t) { t.edit.Modelling().Model_PutAtBaseline(); }, 1, 1, 1, 0, 1, 1},
      {"scale x2", 0, [](T& t) { ScaleEveryPoint(t, {2, 2, 2}); }, 1, 2, 2, 0, 0, 8},
      {"mirror along x", 0, [](T& t) { ScaleEveryPoint(t, {-1, 1, 1}); }, 1, -1, 1, 0, 0, 1},
      {"switch to feet", 0, [](T& t) { SwitchUnits(t, fuImperial_FT); }, 1, feet, feet, 0, 0, 1 / kLongTon,
       1 / kLongTon},
      {"switch to feet and back", 0,
       [](T& t) {
         SwitchUnits(t, fuImperial_FT);
         SwitchUnits(t, fuMetric_M);
       },
       2, 1, 1, 0, 0, 1},
  };
}

TEST(ModelRegistry, EveryPlaceLengthDraughtAndWeightFollowsTheHull) {
  for (const TOperation& op : Operations()) {
    SCOPED_TRACE(op.Name);
    RegistryModel t;
    if (op.Lift != 0) TransformModel(t.ship, "Move", TNavoModelTransform::Moving({0, 0, op.Lift}), true, true);
    const TFigures was = t.Figures();
    const TFloating before = t.Solve();
    ASSERT_TRUE(before.Found);
    const double intact = t.IntactAtDs();
    const int32_t steps = t.ship.UndoCount();
    op.Run(t);
    EXPECT_EQ(t.ship.UndoCount(), steps + op.Steps);
    EXPECT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
    const TFigures is = t.Figures();
    const double s = op.S, e = 2e-3 * s;
    const auto x = [&](double X) { return X * op.Sx + op.Dx; };
    const auto z = [&](double Z) { return Z * s + op.Dz; };

    // The midship location the user set moves once: 30 → 40, 60, 98.43 ft; a mirror
    // keeps its size.
    EXPECT_NEAR(is.Midship, std::fabs(x(30)), e);
    // The bulkheads, the damage's extents and the stored cases' extents.
    ASSERT_EQ(is.Bulkheads.size(), was.Bulkheads.size());
    std::vector<double> bulkheads;
    for (float b : was.Bulkheads) bulkheads.push_back(x(b));
    std::sort(bulkheads.begin(), bulkheads.end());
    for (size_t i = 0; i < bulkheads.size(); ++i) EXPECT_NEAR(is.Bulkheads[i], bulkheads[i], e) << i;
    EXPECT_NEAR(is.DamageLength, 15 * s, e);
    EXPECT_NEAR(is.Penetration, 5 * s, e);
    EXPECT_NEAR(is.DamageHeight, 6 * s, e);
    ASSERT_FALSE(was.Stored.empty());
    ASSERT_EQ(is.Stored.size(), was.Stored.size());
    std::vector<TDamage> moved;
    for (const TDamage& d : was.Stored)
      moved.push_back({std::min(x(d.X1), x(d.X2)), std::max(x(d.X1), x(d.X2)), z(d.Z1), z(d.Z2), d.Tanks});
    std::sort(moved.begin(), moved.end(), [](const TDamage& A, const TDamage& B) { return A.X1 < B.X1; });
    for (size_t i = 0; i < moved.size(); ++i) {
      EXPECT_NEAR(is.Stored[i].X1, moved[i].X1, e) << i;
      EXPECT_NEAR(is.Stored[i].X2, moved[i].X2, e) << i;
      EXPECT_NEAR(is.Stored[i].Z1, moved[i].Z1, e) << i;
      EXPECT_NEAR(is.Stored[i].Z2, moved[i].Z2, e) << i;
    }
    // Generated again on the changed hull, the cases are the ones that moved. (A mirror
    // steps its damages from the other end of the ship: they cut elsewhere.)
    std::string message;
    ASSERT_TRUE(t.ship.DamageStability().GenerateDamageCases(message)) << message;
    const std::vector<TDamage> again = t.Damages();
    ASSERT_EQ(again.size(), moved.size());
    for (size_t i = 0; i < moved.size() && op.Sx > 0; ++i) {
      EXPECT_NEAR(again[i].X1, moved[i].X1, e) << i;
      EXPECT_NEAR(again[i].X2, moved[i].X2, e) << i;
      EXPECT_NEAR(again[i].Z1, moved[i].Z1, e) << i;
      EXPECT_NEAR(again[i].Z2, moved[i].Z2, e) << i;
      EXPECT_EQ(again[i].Tanks, moved[i].Tanks) << i;
    }
    // The deepest subdivision draught rises with the hull (4 → 6 after a lift of 2, 13.12
    // ft), the partial draught's trim turns with a mirror; terminals and the user's zone
    // limits move.
    EXPECT_NEAR(is.Ds, z(was.Ds), e);
    EXPECT_NEAR(is.DpTrim, 0.5 * s * (op.Sx < 0 ? -1 : 1), e);
    EXPECT_NEAR(is.DsGM, 2 * s, e);
    EXPECT_NEAR(is.AftTerminal, std::min(x(0), x(100)), e);
    EXPECT_NEAR(is.ForwardTerminal, std::max(x(0), x(100)), e);
    ASSERT_EQ(is.UserZones.size(), 2u);
    EXPECT_NEAR(is.UserZones[0], std::min(x(30), x(55)), e);
    EXPECT_NEAR(is.UserZones[1], std::max(x(30), x(55)), e);
    // The bay: x 30 → 40, its tank top, deck and rows up with the hull; mirrored, it
    // begins at its other end (6.058 m long).
    EXPECT_NEAR(is.BayAft, op.Sx < 0 ? -30 - 6.058 : x(30), e);
    EXPECT_NEAR(is.TankTop, z(was.TankTop), e);
    EXPECT_NEAR(is.Deck, z(was.Deck), e);
    EXPECT_NEAR(is.HoldRow, z(was.HoldRow), e);
    EXPECT_NEAR(is.DeckRow, z(was.DeckRow), e);
    // The hatches 11 m up: 13 after a lift of 2, 36.089 ft.
    EXPECT_NEAR(is.Hatch, z(was.Hatch), e);
    // 50 t on the hook are 49.21 LT; the crate and the hook lifting it read alike.
    EXPECT_NEAR(is.HookLoad, 50 * op.Weight, 1e-3);
    EXPECT_NEAR(is.Crate, 80 * op.Weight, 1e-3);
    EXPECT_NEAR(is.CrateHook, 80 * op.Weight, 1e-3);
    // The fore tank x 10..40: mirrored it runs from -40 to -10, 30 × 16 × 8 m³ all along.
    EXPECT_NEAR(is.AftBound, std::min(x(10), x(40)), e);
    EXPECT_NEAR(is.ForwardBound, std::max(x(10), x(40)), e);
    EXPECT_NEAR(was.TankVolume, 30 * 16 * 8, 0.5);
    EXPECT_NEAR(is.TankVolume, 30 * 16 * 8 * s * s * s, 0.5 * s * s * s);

    // The intact condition at ds displaces 100 × 20 × 4 × 1.025 = 8200 t, 8070.5 LT.
    EXPECT_NEAR(intact, 8200, 1);
    EXPECT_NEAR(t.IntactAtDs(), 8200 * op.Displacement, op.Displacement);
    if (op.S != 1 && op.Weight == 1) continue;  // weights do not scale with the hull
    // The case floats alike on the hull, in the new units: the same waterline (a move
    // along x lowers the draught at the middle by the trim's slope times the shift), the
    // same heel, and the bending moment uses the same share of the allowed one. A
    // mirrored hull lies aft of the perpendiculars the case's trim and strength are
    // measured from: it is judged by its weight and heel.
    const TFloating after = t.Solve();
    ASSERT_TRUE(after.Found);
    EXPECT_NEAR(after.Displacement, before.Displacement * op.Weight, 1e-3 * before.Displacement);
    EXPECT_NEAR(after.Heel, before.Heel, 2e-3);
    EXPECT_NE(before.Heel, 0.0) << "the case heels, so that a weight left behind would show";
    if (op.Sx < 0) continue;
    EXPECT_NEAR(after.Draft, z(before.Draft) - before.Trim * op.Dx / 100, 2e-3 * s);
    EXPECT_NEAR(after.Trim, before.Trim * s, 2e-3 * s);
    EXPECT_GT(before.BendingUse, 0.05);
    EXPECT_NEAR(after.BendingUse, before.BendingUse, 2e-3);
  }
}

// The allowed curves are the envelopes' kN and kN·m read in the project's units:
// 150,000 kN·m are 15,290.5 t·m or 49,373.3 LT·ft (of the program's foot of 0.304801
// m), 6,000 kN 611.6 t or 602.0 LT.
TEST(ModelRegistry, TheStrengthEnvelopesAreReadInTheProjectsUnits) {
  RegistryModel t;
  const TNavoStrengthAllowed metric = StrengthAllowedCurves(t.ship.ProjectSettings(), leSea);
  ASSERT_FALSE(metric.Hogging.empty());
  ASSERT_FALSE(metric.ShearMax.empty());
  EXPECT_NEAR(metric.Hogging[0].Y, 150000 / 9.81, 0.1);
  EXPECT_NEAR(metric.Sagging[0].Y, -150000 / 9.81, 0.1);
  EXPECT_NEAR(metric.ShearMax[0].Y, 6000 / 9.81, 0.01);
  SwitchUnits(t, fuImperial_FT);
  const TNavoStrengthAllowed imperial = StrengthAllowedCurves(t.ship.ProjectSettings(), leSea);
  EXPECT_NEAR(imperial.Hogging[0].Y, 49373.3, 0.5);
  EXPECT_NEAR(imperial.ShearMax[0].Y, 601.96, 0.01);
  EXPECT_NEAR(imperial.ShearMin[0].Y, -601.96, 0.01);
  EXPECT_NEAR(imperial.Hogging[1].X, 100 / kFoot, 1e-2);
}

// A value the operation would carry beyond its rule refuses the whole operation, naming
// the value and its range: the model byte for byte as it was, no undo step.
TEST(ModelRegistry, AValueCarriedBeyondItsRuleRefusesTheWholeOperation) {
  struct TRefused {
    const char* Name;
    std::function<void(RegistryModel&)> Prepare;
    T3DCoordinate Shift;
    const char* Text;
  };
  const std::vector<TRefused> rows = {
      {"the tank top below the keel", [](RegistryModel&) {}, {0, 0, -2},
       "Move refused at the container bay \"Bay 01\": the tank-top height -1 lies outside its range, from 0 to "
       "1000000."},
      {"the draught below the keel",
       [](RegistryModel& t) { t.ship.Loading().FContainerArrangement.DeleteBay(t.bay); }, {0, 0, -5},
       "Move refused at the partial draught: the subdivision draught -2 lies outside its range, from 0 to "
       "1000000."},
      // The oil outflow's heights keep their setters' rules, each named.
      {"the oil outflow's light ship draught below the keel",
       [](RegistryModel& t) { t.ship.ProbabilisticOilOutFlow().SetLightShipDraft(0.25f); }, {0, 0, -0.5f},
       "Move refused at the oil outflow settings: the oil outflow light ship draft -0.25 lies outside its range, "
       "from 0 to 1000000."},
  };
  for (const TRefused& row : rows) {
    SCOPED_TRACE(row.Name);
    RegistryModel t;
    row.Prepare(t);
    t.ship.SetFileChanged(false);
    const std::vector<uint8_t> bytes = ModelBytes(t.ship);
    const int32_t steps = t.ship.UndoCount();
    SelectEveryPoint(t.ship);
    t.settings.VectorAnswers = {row.Shift};
    t.edit.Modelling().Face_Move();
    ASSERT_EQ(t.ui->Shown.size(), 1u);
    EXPECT_EQ(t.ui->Shown.front().text, row.Text);
    EXPECT_EQ(t.ship.UndoCount(), steps);
    for (int32_t i = 0; i < t.ship.Surface().NumberOfControlPoints(); ++i)
      t.ship.Surface().GetControlPoint(i)->SetSelected(false);
    EXPECT_TRUE(ModelBytes(t.ship) == bytes);
  }
}

// Turned over across the centre plane, a damage of one side is the same damage of the
// other: the port cases become the starboard ones, with their tanks, and the other way
// round.
TEST(ModelRegistry, AMirrorAcrossTheShipTradesTheSidesOfTheDamages) {
  RegistryModel t;
  TNavoDamageStability& damage = t.ship.DamageStability();
  ASSERT_GT(damage.NumberOfPortCases(), 0);
  ASSERT_GT(damage.NumberOfStarboardCases(), 0);
  std::vector<const TNavoDetDamageCase*> port, starboard;
  for (int32_t i = 0; i < damage.NumberOfPortCases(); ++i) port.push_back(damage.GetPortCase(i));
  for (int32_t i = 0; i < damage.NumberOfStarboardCases(); ++i) starboard.push_back(damage.GetStarboardCase(i));
  ScaleEveryPoint(t, {1, -1, 1});
  EXPECT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
  ASSERT_EQ(damage.NumberOfStarboardCases(), static_cast<int32_t>(port.size()));
  ASSERT_EQ(damage.NumberOfPortCases(), static_cast<int32_t>(starboard.size()));
  for (size_t i = 0; i < port.size(); ++i) {
    EXPECT_EQ(damage.GetStarboardCase(static_cast<int32_t>(i)), port[i]);
    EXPECT_EQ(port[i]->DamageSide(), hhStarboard);
    EXPECT_EQ(port[i]->GetDescription(), "SB." + std::to_string(i + 1));
  }
  for (size_t i = 0; i < starboard.size(); ++i) EXPECT_EQ(starboard[i]->DamageSide(), hhPort);
}

// A probabilistic case follows the hull with its zone, and what was solved on the hull
// before is solved again: after Move (+10, 0, +1) the zone x 10..40 and the case over
// it run 20..50, the tank's h 1 → 2, its b stays 2, and the case holds no solution; so
// does a minor damage set's bottom damage, x 22..30 → 32..40.
// Every number of the zone, the case and its solved curve says what it is.
TEST(ModelRegistry, AProbabilisticCaseFollowsTheHullAndIsSolvedAgain) {
  RegistryModel t;
  TNavoProbDamageStability& prob = t.ship.ProbabilisticDamageStability();
  TNavoProbDamageZone& zone = prob.AddZone(hhPort, 10, 40);
  zone.AddTank(t.fore, 2, 1, 9);
  TNavoProbDamageCase& damage = prob.AddCase(hhPort);
  damage.SetSpan(1, 1, 1, 1);
  damage.SetExtents(10, 40);
  damage.AddTank(t.fore);
  for (TNavoProbDamDraftType draft : {fdLightService, fdPartial, fdSummer}) {
    damage.InitializeSolutions(draft, 0);
    damage.GetSolution(draft, 0)->SetSolved(true);
    damage.GetSolution(draft, 0)->SetSFactor(0.5f);
  }
  // A bottom damage of a minor damage set, x 22..30, solved too.
  TNavoProbDamageMinorDamageSet& minor = prob.NewMinorDamageSet();
  minor.SetAftBoundary(20);
  minor.SetForwardBoundary(40);
  TNavoProbDamageCase& bottom = minor.AddDamage(hhPort);
  bottom.SetExtents(22, 30, 1, 3);
  bottom.AddTank(t.fore);
  bottom.InitializeSolutions(fdSummer, 0);
  bottom.GetSolution(fdSummer, 0)->SetSolved(true);
  ASSERT_TRUE(bottom.ContainsSolution());
  TNavoProbDamageCaseSolution& solved = *damage.GetSolution(fdSummer, 0);
  solved.SetEquilibrium(true, 4.5f, 0.1f, 12, T3DPlane{0, 0.2f, 1, -4.5f});
  TNavoCrosscurvesData record;
  record.Angle = 10;
  record.GZ = 0.4f;
  solved.Add(record);
  ASSERT_TRUE(damage.ContainsSolution());
  TNavoUnsaidNumbers unsaid;
  WalkProbabilisticDamage(t.ship, unsaid);
  for (const std::string& writer : unsaid.Unsaid()) ADD_FAILURE() << "a number says nothing of what it is: " << writer;
  SelectEveryPoint(t.ship);
  t.settings.VectorAnswers = {T3DCoordinate{10, 0, 1}};
  t.edit.Modelling().Face_Move();
  EXPECT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
  EXPECT_FLOAT_EQ(zone.X1, 20);
  EXPECT_FLOAT_EQ(zone.X2, 50);
  EXPECT_FLOAT_EQ(zone.BValue(0), 2);
  EXPECT_FLOAT_EQ(zone.HValue(0), 2);
  EXPECT_FLOAT_EQ(zone.HMax(), 10);
  EXPECT_FLOAT_EQ(damage.X1(), 20);
  EXPECT_FLOAT_EQ(damage.X2(), 50);
  EXPECT_FALSE(damage.ContainsSolution());
  EXPECT_FLOAT_EQ(bottom.X1(), 32);
  EXPECT_FLOAT_EQ(bottom.X2(), 40);
  EXPECT_FLOAT_EQ(bottom.Y1(), 1);
  EXPECT_FALSE(bottom.ContainsSolution());
}

// A dredger's hopper loading at each density converts with the units: 1,000 t displaced
// are 984.2 LT, a free-surface moment of 100 t·m 323.0 LT·ft, its centre at z 3 m
// 9.843 ft. And the tanks' total volume of 30,000 m³ reads 1,059,430 ft³, more than
// any length of the model space.
TEST(ModelRegistry, ADredgersHopperLoadingConvertsWithTheUnits) {
  RegistryModel t;
  t.ship.ProbabilisticDamageStability().TotalTankVol = 30000;
  TNavoDamStabHopperRecord& record = t.ship.ProbabilisticDamageStability().Preferences().HopperDensities[0];
  record.TotalDispl = 1000;
  record.HopperWeight = 400;
  record.HopperFSM = 100;
  record.HopperCOG = {50, 0, 3};
  SwitchUnits(t, fuImperial_FT);
  EXPECT_TRUE(t.ui->Shown.empty()) << t.ui->Shown.front().text;
  EXPECT_NEAR(record.TotalDispl, 1000 / kLongTon, 1e-2);
  EXPECT_NEAR(record.HopperWeight, 400 / kLongTon, 1e-2);
  EXPECT_NEAR(record.HopperFSM, 100 / kLongTon / kFoot, 1e-2);
  EXPECT_NEAR(record.HopperCOG.Z, 3 / kFoot, 1e-3);
  EXPECT_NEAR(t.ship.ProbabilisticDamageStability().TotalTankVol, 30000 / (kFoot * kFoot * kFoot), 1);
}

// The kind of record a writer's name gives: the class of "void navo::TNavoTank::
// SaveBinary(...) const", or a free function's own name.
std::string RecordKindOf(const std::string& Writer) {
  std::string name = Writer.substr(0, Writer.find('('));
  name = name.substr(name.rfind(' ') + 1);
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t end = name.find("::", start);
    parts.push_back(name.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  if (parts.size() >= 2 && parts[parts.size() - 2].starts_with('T')) return parts[parts.size() - 2];
  return parts.back();
}

// Every kind of record whose numbers the model file's writers write, read from the
// writers themselves while the model above is saved, stands in the registry: a kind added
// later that is in no list fails here until it is given its place.
TEST(ModelRegistry, NamesEveryRecordKindTheModelFileWrites) {
  RegistryModel t;
  ASSERT_TRUE(t.Solve().Found);
  std::set<std::string> writers;
  TNavoFileBuffer::TraceSingleWriters(&writers);
  const std::vector<uint8_t> bytes = ModelBytes(t.ship);
  TNavoFileBuffer::TraceSingleWriters(nullptr);
  ASSERT_FALSE(bytes.empty());
  std::set<std::string> registered;
  for (const TNavoRecordKinds& entry : ModelRecordRegistry()) registered.insert(entry.Kinds.begin(), entry.Kinds.end());
  std::set<std::string> kinds;
  for (const std::string& writer : writers) {
    const std::string kind = RecordKindOf(writer);
    kinds.insert(kind);
    EXPECT_TRUE(registered.contains(kind)) << "the record kind " << kind << " is in no list of the registry ("
                                           << writer << ")";
  }
  // The writers of the model's main kinds were heard.
  for (const char* kind : {"TNavoTankCompartment", "TNavoDetDamageCase", "TNavo2DContainerArrangementBay",
                           "TNavoProbDamageDraftSettings", "TNavoLoadCrane", "TNavoEnvelope"})
    EXPECT_TRUE(kinds.contains(kind)) << kind;
}

}  // namespace
}  // namespace navo::test::model_registry
