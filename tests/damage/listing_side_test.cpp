// A damaged ship is judged on the side it lists to. The barge: a box L 100 × B 20 × D 16
// built as a real model is, its starboard half mirrored (a symmetric layer), in water of
// 1.025. Amidships (x 40–60, the full depth, permeability 0.95) each side has a ballast
// wing b 2 (y 6–8) with a cargo wing b 2 outboard of it (y 8–10); the centre compartment
// spans y ±6. The load case: 12000 t at (50, 0, 6.5) and both cargo wings full, 608·ρc t
// each at (50, ±9, 8).
//
// The hand figures: lost buoyancy on the wall-sided damaged waterplane. With the rooms
// lost over the full depth, A' = 2000 − 19·Σb, y_f = y_B = −19·Σ b·y / A', T' = Δ'/(ρA'),
// KB = T'/2, I' = 100·20³/12 − 19·Σ(b³/12 + b·y²) − A'·y_f², BM = ρI'/Δ', and towards port
// GZ(φ) = (y_B − y_G) cos φ + sin φ (KB + BM − KG + ½ BM tan² φ).
//  - ballast wing (ρc 1.0): Δ' 13216, KG 6.6380, A' 1962, y_B −0.13558, T' 6.5717,
//    BM 5.0223, GM 1.6701: lists 4.596° to port, the damaged side.
//  - ballast and cargo wing, ρc 1.0: the 608 t of cargo lost move G to y −0.43401, the
//    water (516 t below T' 6.3932 at y 8) moves B to −0.31601 only: lists 4.121° to
//    starboard, the intact side.
//  - the same with ρc 0.5: 304 t of cargo lost move G to −0.22237, short of B at −0.31601:
//    lists 3.127° to port although G moved to starboard.
//  - the centre compartment: A' 1772, T' 7.2763, GM 1.9585: upright.
// The stages hold k/4 of the final water V (the rooms' water below the final waterline,
// y_f + T' on its axis: V = 19·Σ b (T' + (y − y_f) tan φ)) as added weight in the intact
// barge (T = Δ/2050, BM = ρ·66666.7/Δ, B on the centre line), each liquid shifting in its
// box b wide at depth h by b²/(12h)·sin φ (1 + ½ tan² φ) of lever × w/Δ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "damage/damage_stability.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "damage/probabilistic/prob_reports.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/ship_units.h"
#include "foundation/user_strings.h"
#include "platform/ui.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "ship/ship.h"
#include "ship/ship_damage_host.h"
#include "ship/ship_loading.h"
#include "ship/tank_list.h"
#include "stability/angle_criteria.h"
#include "stability/criteria_input.h"
#include "stability/criterion_section.h"
#include "stability/gz_criteria.h"
#include "support/box_hull.h"
#include "support/scripted_questions.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo::listingtest {
namespace {

// The box as a real model is: its port half (0..L × 0..B/2 × 0..D, no face on the centre
// plane) in a symmetric layer, every edge creased so the faces stay flat.
void BuildHalfBox(TNavoShip& Ship, float L, float B, float D) {
  testnets::TNet net = testnets::Cube(L, B / 2, D);
  net.Faces.erase(net.Faces.begin() + 2);  // the face on y = 0
  for (const auto& f : net.Faces)
    for (size_t i = 0; i < f.size(); ++i) net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
  test::BuildBargeNet(Ship, net, L, B);
  Ship.Surface().GetLayer(0)->SetSymmetric(true);
  Ship.Surface().Rebuild();
}

constexpr double kRho = 1.025, kMu = 0.95, kW0 = 12000, kKG0 = 6.5, kRoom = kMu * 20;  // 19 m² per m of b
constexpr double kDeg = std::numbers::pi / 180;

// A room amidships over the full depth: breadth b at centre y (port positive).
struct TRoom {
  double B, Y;
};

struct TCondition {
  double D = 0, YG = 0, KG = 0;
};

// The damaged condition (the cargo of a damaged cargo wing lost), its waterplane and lever.
struct THandFinal {
  TCondition G;
  double A = 0, YF = 0, T = 0, BM = 0, GM = 0;
  double GZ(double Degrees) const {  // towards port, heeled to port when positive
    const double p = Degrees * kDeg, t = std::tan(p);
    return (YF - G.YG) * std::cos(p) + std::sin(p) * (GM + 0.5 * BM * t * t);
  }
};

// The root of Lever between -40° and 40° where it rises through zero.
template <typename F>
double Root(const F& Lever) {
  double lo = -40, hi = 40;
  for (int i = 0; i < 200; ++i) {
    const double m = 0.5 * (lo + hi);
    (Lever(m) > 0 ? hi : lo) = m;
  }
  return 0.5 * (lo + hi);
}

TCondition Damaged(const std::vector<TRoom>& Rooms, double CargoDensity) {
  TCondition c{kW0, 0, kW0 * kKG0};
  for (double y : {9.0, -9.0}) {
    bool lost = false;
    for (const TRoom& r : Rooms) lost = lost || std::fabs(r.Y - y) < 1e-9;
    if (lost) continue;
    const double w = kRoom * 2 * 16 * CargoDensity;
    c.D += w;
    c.YG += w * y;
    c.KG += w * 8;
  }
  c.YG /= c.D;
  c.KG /= c.D;
  return c;
}

THandFinal Final(const std::vector<TRoom>& Rooms, double CargoDensity) {
  THandFinal f;
  f.G = Damaged(Rooms, CargoDensity);
  double lost = 0, moment = 0, inertia = 100.0 * 20 * 20 * 20 / 12;
  for (const TRoom& r : Rooms) {
    lost += kRoom * r.B;
    moment += kRoom * r.B * r.Y;
    inertia -= kRoom * (r.B * r.B * r.B / 12 + r.B * r.Y * r.Y);
  }
  f.A = 2000 - lost;
  f.YF = -moment / f.A;
  f.T = f.G.D / (kRho * f.A);
  f.BM = kRho * (inertia - f.A * f.YF * f.YF) / f.G.D;
  f.GM = f.T / 2 + f.BM - f.G.KG;
  return f;
}

struct THandStage {
  double Water = 0, Heel = 0;
};

// Stage k: k/4 of the final water below a plane parallel to the final waterline at Heel.
THandStage Stage(const std::vector<TRoom>& Rooms, const THandFinal& F, double Heel, int K) {
  const double t = std::tan(Heel * kDeg);
  double V = 0, area = 0;
  for (const TRoom& r : Rooms) {
    V += kRoom * r.B * (F.T + (r.Y - F.YF) * t);
    area += kRoom * r.B;
  }
  const double lower = (K / 4.0 * V - V) / area;
  double D = F.G.D, my = F.G.D * F.G.YG, mz = F.G.D * F.G.KG, free = 0, water = 0;
  for (const TRoom& r : Rooms) {
    const double h = F.T + (r.Y - F.YF) * t + lower, w = kRho * kRoom * r.B * h;
    water += w;
    D += w;
    my += w * r.Y;
    mz += w * h / 2;
    free += w * r.B * r.B / (12 * h);
  }
  const double yg = my / D, kg = mz / D, T = D / (kRho * 2000), BM = kRho * (100.0 * 8000 / 12) / D;
  const auto lever = [&](double Degrees) {
    const double p = Degrees * kDeg, tp = std::tan(p);
    return -yg * std::cos(p) + std::sin(p) * (T / 2 + BM - kg + 0.5 * BM * tp * tp) -
           free / D * std::sin(p) * (1 + 0.5 * tp * tp);
  };
  return {water, Root(lever)};
}

std::unique_ptr<TNavoCriterionSection> Section(float MaxHeel) {
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  auto angle = std::make_unique<TNavoEquilibriumAngle>(nullptr);
  angle->Requiredvalue = MaxHeel;
  section->Add(std::move(angle));
  auto maxGZ = std::make_unique<TNavoValueOfMaxGZ>(nullptr);
  maxGZ->Angle1 = 0;
  maxGZ->Angle2 = 55;
  section->Add(std::move(maxGZ));
  return section;
}

struct TListingBarge {
  explicit TListingBarge(float CargoDensity, double KG = kKG0) {
    BuildHalfBox(Ship, 100, 20, 16);
    Ship.ProjectSettings().SetProjectWaterRelativeDensity(static_cast<float>(kRho));
    Ship.Loading().HydrostaticsChanged();
    PortBallast = &Add(6, 8, csPort);
    PortCargo = &Add(8, 10, csPort);
    StarboardBallast = &Add(6, 8, csStarboard);
    StarboardCargo = &Add(8, 10, csStarboard);
    Centre = &Add(0, 6, csCenter);
    Case = Ship.LoadCases().NewLoadCase();
    Case->SetDescription("Loaded");
    TNavoLoadCaseItem* weight = Case->NewItem(ltFixed);
    weight->SetWeight(static_cast<float>(kW0));
    weight->SetCentreOfGravity({50, 0, static_cast<float>(KG)});
    for (TNavoTank* cargo : {PortCargo, StarboardCargo}) {
      TNavoLoadCaseItem* item = Case->NewItem(ltTank);
      item->AddItem(cargo);
      item->SetTankDensity(CargoDensity);
      item->SetFillPercentage(100);
    }
    TNavoDamageStability& damage = Ship.DamageStability();
    damage.AddLoadCase(Case);
    damage.Preferences().SetAngles({0, 5, 10, 20, 30});
    damage.Preferences().SetCriteria(Section(15));
    damage.Preferences().SetIntermediateCriteria(Section(25));
    damage.Preferences().SetCalcIntermediateStages(true);
  }
  // A room x 40–60 from Inside to Outside off the centre line, the full depth.
  TNavoTank& Add(int Inside, int Outside, TNavoCompartmentSide Side) {
    TNavoTank& tank = *Ship.TankList().AddNewTank();
    tanktest::AddPlainBox(tank, "40", "60", std::to_string(Inside).c_str(), std::to_string(Outside).c_str(), "0",
                          "16", Side, static_cast<float>(kMu));
    tank.SetDamagePermeability(static_cast<float>(kMu));
    tank.SetDescription("Room " + std::to_string(Ship.TankList().NumberOfTanks()));
    Ship.Loading().HydrostaticsChanged();
    return tank;
  }
  std::string Html() const {
    std::string all;
    for (const std::string& l : Report.Lines) all += l + "\n";
    return all;
  }

  ScopedHeadlessUi Ui;
  TNavoShip Ship;
  TNavoShipDamageHost Host{Ship};
  TNavoTank *PortBallast = nullptr, *PortCargo = nullptr, *StarboardBallast = nullptr, *StarboardCargo = nullptr,
            *Centre = nullptr;
  TNavoLoadCase* Case = nullptr;
  TNavoDamageReport Report;
  TNavoTanks Faulty;
};

// The heel of a solution as the ship heels (positive to port), and its criteria input.
double SignedHeel(const TNavoDetDamageCase& Case, const TNavoDetDamageCaseSolution& Solution) {
  TNavoCriteriaInput input;
  Case.FillCriteriaInput(&Solution, nullptr, input);
  return ShipHeel(input, Solution.AngleOfHeel());
}

const TNavoDamageStabilityData* RecordAt(const TNavoDamageCaseSolution& Solution, double Degrees) {
  for (const TNavoDamageStabilityData& r : Solution.Stabilitydata())
    if (std::fabs(std::fabs(r.Angle) - Degrees) < 1e-3) return &r;
  return nullptr;
}

struct TRow {
  const char* Name;
  bool Starboard;  // the damage on the starboard side, the port row's mirror image
  bool Cargo;      // the cargo wing is damaged with the ballast wing
  bool Centre;
  float CargoDensity;
  double Heel;  // the hand figure, positive to port, of the port row (or the centre)
};

// What a row's run gave: the final heel, the levers at 10/20/30° towards its side, the
// criteria's largest lever, and per stage the water, the heel and what the report prints.
struct TOutcome {
  double Heel = 0, GZ[3] = {}, MaxGZ = 0, Water[3] = {}, StageHeel[3] = {};
  int Stages = 0;
  std::string Html;
};

TOutcome SolveRow(const TRow& Row) {
  TListingBarge barge(Row.CargoDensity);
  TNavoDetDamageCase& c = *barge.Ship.DamageStability().NewDamageCase(Row.Starboard ? hhStarboard : hhPort);
  if (Row.Centre) {
    c.AddTank(barge.Centre);
  } else {
    c.AddTank(Row.Starboard ? barge.StarboardBallast : barge.PortBallast);
    if (Row.Cargo) c.AddTank(Row.Starboard ? barge.StarboardCargo : barge.PortCargo);
  }
  TOutcome out;
  EXPECT_EQ(barge.Ship.DamageStability().SolveDamageCases(hhAuto, nullptr, barge.Report, barge.Faulty),
            TNavoDamageRunStatus::Done);
  const TNavoDetDamageCaseSolution& s = c.Solution();
  EXPECT_TRUE(s.Solved() && s.EquilibriumFound()) << Row.Name;
  out.Heel = SignedHeel(c, s);
  const double side = out.Heel < -0.01 ? -1 : 1;
  for (int i = 0; i < 3; ++i) {
    const TNavoDamageStabilityData* r = RecordAt(s, 10.0 * (i + 1));
    if (r == nullptr) continue;
    // A record heels the ship to the side it lists to, its lever counted towards it.
    EXPECT_EQ(r->Angle < 0, side < 0) << Row.Name << " at " << 10 * (i + 1);
    out.GZ[i] = r->GZ;
  }
  TNavoCriteriaInput input;
  TNavoCriticalPoints skip;
  c.FillCriteriaInput(&s, &skip, input);
  barge.Ship.DamageStability().Preferences().Criteria()->EvaluateStability(input, false, &skip, nullptr);
  out.MaxGZ = input.MaxGZ;
  out.Stages = c.NumberOfIntermediateSolutions();
  for (int k = 0; k < out.Stages && k < 3; ++k) {
    const TNavoDetDamageCaseSolution& stage = *c.IntermediateSolution(k);
    out.Water[k] = stage.Stabilitydata().front().Displacement - s.Stabilitydata().front().Displacement;
    out.StageHeel[k] = SignedHeel(c, stage);
  }
  out.Html = barge.Html();
  return out;
}

TEST(ListingSide, EachDamageIsJudgedOnTheSideTheShipListsTo) {
  const TRow rows[] = {
      {"ballast wing: lists to the damaged side", false, false, false, 1.0f, 4.596},
      {"cargo lost outweighs the water: lists to the intact side", false, true, false, 1.0f, -4.121},
      {"water outweighs the cargo lost: lists to the damaged side, G moved the other way", false, true, false,
       0.5f, 3.127},
      {"ballast wing to starboard", true, false, false, 1.0f, 4.596},
      {"cargo lost outweighs the water, starboard", true, true, false, 1.0f, -4.121},
      {"water outweighs the cargo lost, starboard", true, true, false, 0.5f, 3.127},
      {"centre compartment: upright", false, false, true, 1.0f, 0},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<TRoom> rooms;
    if (row.Centre) {
      rooms = {{12, 0}};
    } else {
      rooms = {{2, 7}};
      if (row.Cargo) rooms.push_back({2, 9});
    }
    const THandFinal hand = Final(rooms, row.CargoDensity);
    const double heel = Root([&](double D) { return hand.GZ(D); });
    ASSERT_NEAR(heel, row.Heel, 5e-4);
    // The starboard row is the port row's mirror image: every figure the same, the side
    // swapped.
    const double mirror = row.Starboard ? -1 : 1, listing = heel < -0.01 ? -1 : 1;
    const TOutcome run = SolveRow(row);
    EXPECT_NEAR(run.Heel, mirror * heel, 0.05);
    for (int i = 0; i < 3; ++i) {
      const double a = 10.0 * (i + 1);
      EXPECT_NEAR(run.GZ[i], listing * hand.GZ(listing * a), 0.004) << a;
    }
    // The table runs to 30°, where the lever is largest.
    EXPECT_NEAR(run.MaxGZ, listing * hand.GZ(listing * 30), 0.01);
    ASSERT_EQ(run.Stages, 3);
    for (int k = 0; k < 3; ++k) {
      const THandStage stage = Stage(rooms, hand, heel, k + 1);
      EXPECT_NEAR(run.Water[k], stage.Water, 0.003 * stage.Water) << k;
      EXPECT_NEAR(run.StageHeel[k], mirror * stage.Heel, 0.1) << k;
      // The report prints the stage's heel on its side.
      EXPECT_NE(run.Html.find(FormatWithSide(1, run.StageHeel[k])), std::string::npos) << k;
      if (std::fabs(stage.Heel) > 0.1) {
        EXPECT_EQ(run.StageHeel[k] < 0, mirror * stage.Heel < 0) << k;
      }
    }
    // Stages that list to both sides name each one's side over its columns.
    const bool both = std::min({run.StageHeel[0], run.StageHeel[1], run.StageHeel[2]}) < -0.1 &&
                      std::max({run.StageHeel[0], run.StageHeel[1], run.StageHeel[2]}) > 0.1;
    for (int k = 0; both && k < 3; ++k) {
      const std::string title = HTMLUserString(67) + " " + std::to_string(25 * (k + 1)) + "%, " + HTMLUserString(485) +
                                HTMLUserString(run.StageHeel[k] < 0 ? 487 : 486);
      EXPECT_NE(run.Html.find(HTMLBold(title)), std::string::npos) << title;
    }
  }
}

// The side set for the load cases in the project settings is kept: the port ballast wing
// is solved towards starboard, its levers the mirror image of the port ones, and the
// report names the side. The equilibrium lies on the mirrored part of that table, at
// 4.596° to port, and the stages' water is that below the waterline mirrored with it.
TEST(ListingSide, AHeelSideSetByTheUserIsKeptAndNamed) {
  TListingBarge barge(1.0f);
  barge.Ship.LoadCases().CalculationOptions().SetHydrostaticsHeel(hhStarboard);
  TNavoDetDamageCase& c = *barge.Ship.DamageStability().NewDamageCase(hhPort);
  c.AddTank(barge.PortBallast);
  ASSERT_EQ(barge.Ship.DamageStability().SolveDamageCases(hhAuto, nullptr, barge.Report, barge.Faulty),
            TNavoDamageRunStatus::Done);
  const TNavoDetDamageCaseSolution& s = c.Solution();
  ASSERT_TRUE(s.Solved());
  EXPECT_EQ(s.LeverSide(), hhStarboard);
  const THandFinal hand = Final({{2, 7}}, 1.0);
  const TNavoDamageStabilityData* r = RecordAt(s, 20);
  ASSERT_NE(r, nullptr);
  EXPECT_LT(r->Angle, 0.0f);
  EXPECT_NEAR(r->GZ, -hand.GZ(-20), 0.004);
  const double heel = Root([&](double D) { return hand.GZ(D); });
  EXPECT_NEAR(SignedHeel(c, s), heel, 0.1);
  ASSERT_EQ(c.NumberOfIntermediateSolutions(), 3);
  const THandStage half = Stage({{2, 7}}, hand, heel, 2);
  EXPECT_NEAR(c.IntermediateSolution(1)->Stabilitydata().front().Displacement - s.Stabilitydata().front().Displacement,
              half.Water, 0.005 * half.Water);
  const std::string html = barge.Html();
  EXPECT_NE(html.find(HTMLBold(HTMLUserString(485) + HTMLUserString(487))), std::string::npos);
}

// Raised to KG 9.5 the damaged barge has a GM of −1.05 m: its levers stay below zero
// on either side to 30°. The report says so and draws no curve.
TEST(ListingSide, NoEquilibriumOnEitherSideIsSaidAndNoCurveDrawn) {
  TListingBarge barge(1.0f, 9.5);
  TNavoDetDamageCase& c = *barge.Ship.DamageStability().NewDamageCase(hhPort);
  c.AddTank(barge.PortBallast);
  ASSERT_EQ(barge.Ship.DamageStability().SolveDamageCases(hhAuto, nullptr, barge.Report, barge.Faulty),
            TNavoDamageRunStatus::Done);
  const TNavoDetDamageCaseSolution& s = c.Solution();
  ASSERT_TRUE(s.Solved());
  ASSERT_GT(s.NGZData(), 1);
  for (const TNavoDamageStabilityData& r : s.Stabilitydata()) EXPECT_LT(r.GZ, 0.0f) << r.Angle;
  EXPECT_FALSE(s.EquilibriumFound());
  const std::string html = barge.Html();
  EXPECT_NE(html.find(HTMLUserString(7651)), std::string::npos);
  EXPECT_EQ(html.find(EscapeHTML(GetUserString(367) + " " + GetUserString(618))), std::string::npos);
  EXPECT_NE(html.find(HTMLUserString(856)), std::string::npos);  // no draught, no trim
}

// The figures the hand formulas give, so the table above rests on numbers one can check.
TEST(ListingSide, HandFiguresOfTheBarge) {
  const THandFinal ballast = Final({{2, 7}}, 1.0);
  EXPECT_NEAR(ballast.G.D, 13216, 1e-6);
  EXPECT_NEAR(ballast.T, 6.5717, 5e-4);
  EXPECT_NEAR(ballast.YF, -0.13558, 5e-5);
  EXPECT_NEAR(ballast.GM, 1.6701, 5e-4);
  EXPECT_NEAR(ballast.GZ(10), 0.1701, 5e-4);
  EXPECT_NEAR(ballast.GZ(20), 0.5576, 5e-4);
  EXPECT_NEAR(ballast.GZ(30), 1.1362, 5e-4);
  const THandFinal lost = Final({{2, 7}, {2, 9}}, 1.0);
  EXPECT_NEAR(lost.G.YG, -0.43401, 5e-5);
  EXPECT_NEAR(lost.YF, -0.31601, 5e-5);
  EXPECT_NEAR(lost.T, 6.3932, 5e-4);
  EXPECT_NEAR(-lost.GZ(-10), 0.1794, 5e-4);
  EXPECT_NEAR(-lost.GZ(-30), 1.1269, 5e-4);
  const THandFinal lighter = Final({{2, 7}, {2, 9}}, 0.5);
  EXPECT_NEAR(lighter.G.YG, -0.22237, 5e-5);
  EXPECT_NEAR(lighter.GZ(10), 0.2180, 5e-4);
  // The stages of the lighter cargo list to starboard until the water outweighs the
  // cargo lost: 130.35 t at 3.771° SB, 260.70 t at 1.425° SB, 391.06 t at 0.867° PS.
  const double heel = Root([&](double D) { return lighter.GZ(D); });
  const double water[] = {130.35, 260.70, 391.06}, heels[] = {-3.771, -1.425, 0.867};
  for (int k = 0; k < 3; ++k) {
    const THandStage s = Stage({{2, 7}, {2, 9}}, lighter, heel, k + 1);
    EXPECT_NEAR(s.Water, water[k], 0.01) << k;
    EXPECT_NEAR(s.Heel, heels[k], 5e-3) << k;
  }
}

// The probabilistic case of the lighter cargo's damaged condition (the draft's Δ 12304 t
// at G (50, −0.22237, 6.53706)) solved over 0–15°: it lists 3.127° to the damaged side, the
// levers rise past 0.12 m, and the range to the table's end is 15 − 3.127 = 11.873°:
// s = ((0.12/0.12)·(11.873/16))^¼ = 0.92814 (SOLAS 2009, a cargo ship). Judged on the
// other side the equilibrium would lie at −3.127° and the range reach 16°: s = 1.
TEST(ListingSide, TheSurvivalFactorIsThatOfTheListingSide) {
  const THandFinal hand = Final({{2, 7}, {2, 9}}, 0.5);
  const double heel = Root([&](double D) { return hand.GZ(D); });
  const double expected = std::pow(std::min(15 - heel, 16.0) / 16, 0.25);
  EXPECT_NEAR(expected, 0.92814, 5e-5);
  for (const bool starboard : {false, true}) {
    SCOPED_TRACE(starboard);
    TListingBarge barge(0.5f);
    TNavoScriptedQuestions questions;
    TNavoProbDamageStability prob(&barge.Host, &questions);
    prob.Preferences().CalculationType = fcSOLAS2009;
    TNavoProbDamageDraftSettings& ds = prob.DraftSettings(fdSummer);
    ds.Draft = static_cast<float>(hand.T);
    ds.DraftSet = true;
    ds.Initialized = true;
    ds.InitialDisplacement = static_cast<float>(hand.G.D);
    ds.TotalDisplacement = ds.InitialDisplacement;
    const double y = starboard ? -hand.G.YG : hand.G.YG;
    ds.InitialCOG = {50, static_cast<float>(y), static_cast<float>(hand.G.KG)};
    TNavoProbDamageCase& c = prob.AddCase(starboard ? hhStarboard : hhPort);
    c.AddTank(starboard ? barge.StarboardBallast : barge.PortBallast);
    c.AddTank(starboard ? barge.StarboardCargo : barge.PortCargo);
    barge.Ship.Loading().RefreshHydrostatics();
    TNavoHydrostaticCalc calc(barge.Ship.Loading().HydrostaticHull(), barge.Ship.Loading().HydrostaticSettings());
    std::unique_ptr<TNavoCriterionSection> section = Section(25);
    ASSERT_TRUE(c.Solve(&calc, fdSummer, section.get(), 0, nullptr, {0, 5, 10, 15}, dsLostBuoyancy));
    const TNavoProbDamageCaseSolution* s = c.GetSolution(fdSummer, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->HeelTo(), starboard ? hhStarboard : hhPort);
    EXPECT_NEAR(std::fabs(s->AngleOfHeel()), heel, 0.05);
    EXPECT_NEAR(c.S_Factor(fdSummer, 0), expected, 0.002);
    // The case's report prints the equilibrium on the side the ship lists to.
    TNavoProbDamageReports reports(prob, nullptr);
    TNavoDamageReport report;
    ASSERT_TRUE(reports.Report_Case(c, report).Built());
    std::string html;
    for (const std::string& l : report.Lines) html += l;
    EXPECT_NE(html.find(FormatWithSide(1, starboard ? -heel : heel)), std::string::npos);
  }
}

}  // namespace
}  // namespace navo::listingtest
