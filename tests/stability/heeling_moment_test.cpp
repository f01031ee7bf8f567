// The heeling-moment criteria: each lever against its hand figure, the equilibrium and
// reserve range under a constant lever on a·sin 2φ (closed forms), and the edge cases
// each mend is about.
#include <cmath>

#include "criteria_makers.h"
#include "geometry/units.h"
#include "model/project_settings.h"
#include "ship/ship.h"

namespace navo::test {
namespace {

TNavoCriteriaInput SineCurve(double A, double Last = 90) {
  TNavoCriteriaInput in = Prepared(TableOf([&](double p) { return A * std::sin(2 * p); }, 0, Last, 5));
  in.Displacement = 1000.0f;
  return in;
}

struct LeverCase {
  std::string Name;
  std::function<std::unique_ptr<TNavoCriterionHeelingMoment>()> Make;
  float Displacement;
  float Flooding;
  double Expected;
  double Tolerance;
};

TEST(HeelingLevers, EachLeverByHand) {
  const std::vector<LeverCase> cases = {
      {"200 passengers of 75 kg at 5 m on 2000 t",
       [] {
         auto c = std::make_unique<TNavoPassengerCrowdingHeelingAngle>(nullptr);
         c->NumberOfPassengers = 200;
         c->PassengerWeight = 75;
         c->UseHalfBeam = false;
         c->SetPassengerTrvLocation(5);
         return c;
       },
       2000, 0, 0.0375, 1e-6},
      {"towing point 4 m above, 50 t on 1000 t",
       [] {
         auto c = std::make_unique<TNavoEscortTugCriterion>(nullptr);
         c->LateralPoint = MakePoint(40, 0, 2);
         c->TowingPoint = MakePoint(2, 0, 6);
         c->TowingForce = 50;
         return c;
       },
       1000, 0, 0.2, 1e-6},
      {"30 kn in a 300 m turn, arm 2 m",
       [] {
         auto c = std::make_unique<TNavoHighSpeedTurningHeelingAngle>(nullptr);
         c->ServiceSpeed = 30;
         c->RadiusOfTurn = 300;
         c->Lever = 2;
         return c;
       },
       1000, 0, std::pow(30 * 1852.0 / 3600, 2) / (300 * 9.81) * 2, 1e-6},
      {"derived at 70 uses 60",
       [] { return std::make_unique<TNavoDerivedWindHeelingLever>(nullptr); }, 1000, 70,
       0.5 * 0.6 / std::pow(0.5, 1.3), 1e-4},
      {"grain 100 t shifted 5 m on 2000 t",
       [] {
         auto c = std::make_unique<TNavoGrainHeelingMoment>(nullptr);
         c->Weight = 100;
         c->Location = 5;
         return c;
       },
       2000, 0, 0.25, 1e-6},
      {"a fixed lever", [] {
         auto c = std::make_unique<TNavoHeelingLever>(nullptr);
         c->Lever = 0.3f;
         return c;
       },
       1000, 0, 0.3, 1e-6},
      {"passengers on no displacement",
       [] {
         auto c = std::make_unique<TNavoPassengerCrowdingHeelingAngle>(nullptr);
         c->NumberOfPassengers = 200;
         c->PassengerWeight = 75;
         c->UseHalfBeam = false;
         c->SetPassengerTrvLocation(5);
         return c;
       },
       0, 0, 0.0, 0.0},
  };
  for (const LeverCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // GZ 0.6 at 60° for the derived lever: 0.6 sin 2φ / sin 120°.
    TNavoCriteriaInput in = Prepared(TableOf([](double p) { return 0.6 * std::sin(2 * p) / std::sin(120 * kRad); },
                                             0, 85, 5),
                                     c.Flooding);
    in.Displacement = c.Displacement;
    auto criterion = c.Make();
    EXPECT_NEAR(criterion->CalculateHeelingArm(in), c.Expected, c.Tolerance);
  }
}

// A silhouette of 100 m × 10 m standing on z 0, and the box's input at 4 m draught of
// 2,000 t: its wind area 600 m² with the centre 5 m above the lateral one.
void OutlineBox(TNavoWindSilhouette& Box) {
  TNavoWindSilhouetteItem* outline = Box.AddItem();
  for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, {100.0f, 0.0f}, {100.0f, 10.0f}, {0.0f, 10.0f}}) {
    outline->Curve().Add(MakePoint(x, 0, z));
    outline->Curve().SetKnuckle(outline->Curve().NumberOfPoints() - 1, true);
  }
}

TNavoCriteriaInput BoxAtFourMetres() {
  TNavoCriteriaInput in = SineCurve(0.5);
  in.Displacement = 2000.0f;
  in.WaterlinePlane = T3DPlane{0, 0, 1, -4};
  return in;
}

TEST(HeelingLevers, InlandWindOnABoxSilhouette) {
  // 100 m × 10 m at 4 m draught: wind area 600 m² with its centre 5 m above the lateral one.
  TNavoWindSilhouette box(nullptr);
  OutlineBox(box);
  TNavoCriteriaInput in = BoxAtFourMetres();
  TNavoInlandWindMoment wind(nullptr);
  EXPECT_EQ(wind.CalculateHeelingArm(in), 0.0f);  // no silhouette, no lever
  wind.Silhouette = &box;
  const double v = 50.54 * 1852.0 / 3600.0;
  const double pressure = v * v * 0.5 * 1.222 * 1.22 / 9.81;
  EXPECT_NEAR(wind.CalculateHeelingArm(in), pressure * 600 * 5 / (1000 * 2000.0), 1e-5);
  EXPECT_NEAR(wind.FWindArea, 600.0f, 1e-2);
  EXPECT_TRUE(wind.LeverProblem().empty());
  // The speed table read at the wind centre's height above the waterline (3 m): 23.99 m/s.
  wind.UseVariableWindSpeed = true;
  wind.CalculateHeelingArm(in);
  EXPECT_NEAR(wind.FVariableWindHeight, 3.0f, 1e-4);
  EXPECT_NEAR(wind.FVariableWindSpeed, 23.99 * 3600 / 1852, 1e-3);
}

// A criterion in feet reads its table (heights in feet) at the wind centre's height in
// feet: 3 m is 9.8425 ft, between the rows at 5 and 15 ft.
TEST(HeelingLevers, TheSpeedTableIsReadAtAHeightInTheCriterionsUnits) {
  TNavoWindSilhouette box(nullptr);
  OutlineBox(box);
  TNavoCriteriaInput in = BoxAtFourMetres();
  TNavoInlandWindMoment wind(nullptr);
  wind.SetUnits(fuImperial_FT);
  wind.Silhouette = &box;
  wind.UseVariableWindSpeed = true;
  wind.FUserSpeeds = {{5, 20}, {15, 30}};
  wind.CalculateHeelingArm(in);
  const double height = 3 / 0.304801;
  EXPECT_NEAR(wind.FVariableWindHeight, height, 1e-3);
  EXPECT_NEAR(wind.FVariableWindSpeed, (20 + (height - 5)) * 3600 / 1852, 1e-3);
}

TEST(HeelingLevers, ImperialCriterionUnitsOnAMetricProject) {
  // 50 long tons 4 ft above on 1000 t: the force and height in feet and long tons.
  TNavoEscortTugCriterion c(nullptr);
  c.SetUnits(fuImperial_FT);
  c.LateralPoint = MakePoint(0, 0, 0);
  c.TowingPoint = MakePoint(0, 0, 4);
  c.TowingForce = 50;
  TNavoCriteriaInput in = SineCurve(0.5);
  in.Displacement = 1000.0f;
  const double displacementLongTons = 1000.0 / 1.016046976;
  EXPECT_NEAR(c.CalculateHeelingArm(in), 4 * 50 / displacementLongTons * 0.304801, 1e-5);
}

// 120 passengers of 75 kg at 4.5 m on a box barge 20 x 10 m at 3 m draught (615 t, GM
// 1.28 m): 40.5 t.m, a lever of 0.0659 m and a heel of 2.94 degrees. The same barge in feet
// and long tons, its criterion in feet too, heels as far under 130.78 LT.ft: a person's
// 75 kg is a mass whatever the criterion's units.
TEST(HeelingLevers, PassengersHeelAModelInFeetAsTheSameModelInMetres) {
  const double GM = 1.28, BM = 10.0 * 10.0 / (12 * 3.0);
  struct Result { float Heel, Moment, Lever; };
  const auto crowd = [&](TNavoUnitType Units) {
    const auto length = [Units](double Metres) { return ConvertLength(fuMetric_M, Units, static_cast<float>(Metres)); };
    TNavoShip ship;
    ship.ProjectSettings().FProjectUnits = Units;
    ship.ProjectSettings().FProjectBeam = length(10);
    TNavoCriteriaInput in = Prepared(TableOf([&](double p) { return length(WallSidedGZ(p, GM, BM)); }, 0, 20, 2.5));
    in.Navoship = &ship;
    in.Displacement = ConvertWeight(fuMetric_M, Units, 615);
    TNavoPassengerCrowdingHeelingAngle c(nullptr);
    c.SetUnits(Units);
    c.NumberOfPassengers = 120;
    c.PassengerWeight = 75;
    c.UseHalfBeam = false;
    c.SetPassengerTrvLocation(length(4.5));
    c.Requiredvalue = 10;
    c.Calculate(in, nullptr);
    return Result{c.CalculatedValue(), c.Moment(), c.CalculateHeelingArm(in)};
  };
  const Result metric = crowd(fuMetric_M), feet = crowd(fuImperial_FT);
  EXPECT_NEAR(metric.Moment, 40.5, 1e-4);
  EXPECT_NEAR(metric.Lever, 40.5 / 615, 1e-6);
  EXPECT_NEAR(feet.Moment, ConvertMoment(fuMetric_M, fuImperial_FT, 40.5f), 1e-3);
  EXPECT_NEAR(feet.Lever, ConvertLength(fuMetric_M, fuImperial_FT, 40.5f / 615), 1e-5);
  EXPECT_NEAR(feet.Heel, metric.Heel, 1e-3);
}

TEST(HeelingMomentBase, EquilibriumAndReserveUnderAConstantLever) {
  struct Case { double Lever; float Reserve; bool Complies; };
  // a sin 2φ = L at φ = ½ asin(L/a) and at 90° − that.
  for (const Case c : {Case{0.1, 20, true}, Case{0.2, 20, true}, Case{0.4, 30, false}}) {
    SCOPED_TRACE(c.Lever);
    TNavoCriteriaInput in = SineCurve(0.5);
    TNavoHeelingLever lever(nullptr);
    lever.Lever = static_cast<float>(c.Lever);
    lever.CosPower = 0;
    lever.Requiredvalue = 15;
    lever.ReserveRangeOfStability = c.Reserve;
    lever.Calculate(in, nullptr);
    const double first = Degrees(0.5 * std::asin(c.Lever / 0.5));
    EXPECT_NEAR(lever.CalculatedValue(), first, 0.05);
    EXPECT_NEAR(lever.SecondIntersection(), 90 - first, 0.05);
    EXPECT_NEAR(lever.CalculatedReserveRange(), 90 - 2 * first, 0.1);
    EXPECT_NEAR(lever.Moment(), 1000 * c.Lever, 1e-3);
    EXPECT_EQ(lever.Complies(), c.Complies);
  }
}

TEST(HeelingMomentBase, DisplacementZeroAndArmsThatNeverCross) {
  TNavoCriteriaInput in = SineCurve(0.5);
  in.Displacement = 0.0f;
  TNavoHeelingLever lever(nullptr);
  lever.Lever = 0.1f;
  lever.CosPower = 0;
  lever.Requiredvalue = 10;
  lever.Calculate(in, nullptr);
  EXPECT_FALSE(lever.Complies());
  EXPECT_EQ(lever.CalculatedValue(), 0.0f);
  EXPECT_EQ(lever.Moment(), 0.0f);
  // A lever above the whole curve heels to its end.
  TNavoCriteriaInput loaded = SineCurve(0.5);
  lever.Lever = 0.8f;
  lever.Calculate(loaded, nullptr);
  EXPECT_NEAR(lever.CalculatedValue(), 90.0f, 1e-3);
  EXPECT_FALSE(lever.Complies());
}

TEST(HeelingMomentBase, TheGZAtTheCrossingIsOfThisLoadCase) {
  TNavoHeelingLever lever(nullptr);
  lever.CosPower = 0;
  lever.Requiredvalue = 30;
  lever.CheckGZ = true;
  lever.RequiredGZ = 0.05f;
  lever.Lever = 0.1f;
  TNavoCriteriaInput first = SineCurve(0.5);
  lever.Calculate(first, nullptr);
  EXPECT_NEAR(lever.CalculatedGZ(), 0.1, 1e-3);
  EXPECT_TRUE(lever.Complies());
  // Next load case: no lever, so no crossing and no righting lever there.
  lever.Lever = 0.0f;
  TNavoCriteriaInput second = SineCurve(0.5);
  lever.Calculate(second, nullptr);
  EXPECT_EQ(lever.CalculatedGZ(), 0.0f);
  EXPECT_FALSE(lever.Complies());
}

TEST(HeelingMomentBase, TurningUnderWayWithoutARadiusFails) {
  struct Case { const char* Name; float Speed, Radius, Perc, Lwl; bool UsePerc; bool Complies; };
  for (const Case c : {Case{"no radius", 20, 0, 0, 100, false, false}, Case{"no waterline length", 20, 0, 5, 0, true, false},
                       Case{"standing still", 0, 0, 0, 100, false, true},
                       Case{"a proper turn", 20, 300, 0, 100, false, true}}) {
    SCOPED_TRACE(c.Name);
    TNavoHighSpeedTurningHeelingAngle turn(nullptr);
    turn.ServiceSpeed = c.Speed;
    turn.RadiusOfTurn = c.Radius;
    turn.UsePercOfLengthAsRadius = c.UsePerc;
    turn.PercOfLength = c.Perc;
    turn.Lever = 1;
    turn.Requiredvalue = 10;
    TNavoCriteriaInput in = SineCurve(0.5);
    in.Lwl = c.Lwl;
    turn.Calculate(in, nullptr);
    EXPECT_EQ(turn.Complies(), c.Complies);
    EXPECT_EQ(turn.LeverProblem().empty(), c.Complies);
    THTMLStringArray header, body, footer;
    turn.HTMLOutput(false, header, body, footer);
    std::string all;
    for (const auto& row : body) all += row;
    EXPECT_EQ(all.find("radius") != std::string::npos, !c.Complies);
    EXPECT_EQ(all.find("No heeling load is given") != std::string::npos, c.Speed == 0);
  }
}

TEST(HeelingMomentBase, NoLoadGivenIsSaidButTheVerdictStays) {
  TNavoPassengerCrowdingHeelingAngle crowd(nullptr);
  crowd.Requiredvalue = 10;
  TNavoCriteriaInput in = SineCurve(0.5);
  crowd.Calculate(in, nullptr);
  EXPECT_TRUE(crowd.Complies());
  EXPECT_EQ(crowd.CalculatedValue(), 0.0f);
  THTMLStringArray header, body, footer;
  crowd.HTMLOutput(false, header, body, footer);
  std::string all;
  for (const auto& row : body) all += row;
  EXPECT_NE(all.find("No heeling load is given"), std::string::npos);
}

TEST(HeelingMomentBase, LimitingVCGCountsTheAddedLever) {
  // A criterion without a weight of its own that adds a fixed lever: its limit is the
  // limit of that lever alone.
  TNavoCriterionSection set(nullptr);
  auto* wind = static_cast<TNavoHeelingLever*>(set.Add(std::make_unique<TNavoHeelingLever>(nullptr)));
  wind->Lever = 0.2f;
  wind->CosPower = 1;
  wind->Requiredvalue = 10;
  auto* extra =
      static_cast<TNavoAdditionalHeelingMoment*>(set.Add(std::make_unique<TNavoAdditionalHeelingMoment>(nullptr)));
  extra->Requiredvalue = 10;
  extra->CosPower = 1;
  extra->SetAdditionalMoment(wind);
  TNavoCriteriaInput in = BoxInput(1.5, 2.78, 3.0, 3.0);
  in.Displacement = 1000.0f;
  const float alone = wind->CalculateMaxVCG(in, nullptr, nullptr);
  const float added = extra->CalculateMaxVCG(in, nullptr, nullptr);
  EXPECT_GT(alone, 1.0f);
  EXPECT_NEAR(added, alone, 0.002f);
}

TEST(HeelingMomentBase, NegativeCosPowerGivesNumbers) {
  TNavoHeelingLever lever(nullptr);
  lever.Lever = 0.05f;
  lever.CosPower = -1.5f;
  lever.Requiredvalue = 30;
  TNavoCriteriaInput in = SineCurve(0.5);
  lever.Calculate(in, nullptr);
  EXPECT_TRUE(std::isfinite(lever.CalculatedValue()));
  EXPECT_TRUE(std::isfinite(lever.SecondIntersection()));
  EXPECT_GT(lever.CalculatedValue(), 0.0f);
}

// A box 20 m long, 10 m wide and 5 m deep at 3 m draft, its deck line at DeckZ: a deck
// below the waterline has no freeboard to keep a share of.
TEST(HeelingMomentChecks, PercentageFreeboardOfADeckAwash) {
  struct Case { float DeckZ; bool Complies; };
  for (const Case c : {Case{5.0f, true}, Case{2.6f, false}}) {
    SCOPED_TRACE(c.DeckZ);
    TNavoShip ship;
    ship.ProjectSettings().SetProjectLength(20.0f);
    PlaneHydrostatics hydrostatics(&ship, 20.0f, 10.0f);
    for (float y : {5.0f, -5.0f}) {
      TNavoCriticalPoint* p = ship.AddCriticalPoint();
      p->FPointType = ctDeckLine;
      p->FPoint = MakePoint(10, y, c.DeckZ);
    }
    TNavoCriteriaInput in = BoxInput(1.5, 2.78, 3.0, 3.0);
    in.Navoship = &ship;
    in.Hydrostatics = &hydrostatics;
    in.Displacement = 600.0f;
    TNavoCriterionSection set(nullptr);
    auto* lever = static_cast<TNavoHeelingLever*>(set.Add(std::make_unique<TNavoHeelingLever>(nullptr)));
    lever->Lever = 0.05f;
    lever->CosPower = 0;
    lever->Requiredvalue = 90;
    lever->CheckFreeboard = true;
    lever->UseFreeboardPercentage = true;
    lever->RequiredFreeboard = 50;
    set.SetNavoship(&ship);
    set.EvaluateStability(in, nullptr);
    EXPECT_NEAR(lever->EquilibriumFreeboard(), c.DeckZ - 3.0f, 1e-4);
    EXPECT_EQ(lever->Complies(), c.Complies);
  }
}

}  // namespace
}  // namespace navo::test
