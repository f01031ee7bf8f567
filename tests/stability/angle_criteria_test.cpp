// The angle, freeboard and draught criteria and the loss of cargo during lifting, each on
// a case whose answer is known, and the edge cases their mends are about.
#include <cmath>

#include "criteria_makers.h"
#include "support/hostile_translation.h"

namespace navo::test {
namespace {

TNavoCriteriaInput CurveOf(const std::function<double(double)>& DegreesToGZ, double Last, double Step) {
  return Prepared(TableOf([&](double p) { return DegreesToGZ(Degrees(p)); }, 0, Last, Step));
}

TEST(EquilibriumAngle, FirstRiseThroughZero) {
  struct Case { const char* Name; std::function<double(double)> GZ; double Expected; bool Found; };
  const std::vector<Case> cases = {
      // Crossings near 1.4°, 28°, 37° and 55°: the ship settles at the first rise.
      {"four crossings", [](double d) { return -1e-6 * (d - 1.4) * (d - 28) * (d - 37) * (d - 55); }, 1.4, true},
      {"negative up to 3", [](double d) { return 0.01 * (d - 3); }, 3.0, true},
      {"never positive", [](double d) { return -0.01 * d - 0.01; }, 180.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoCriteriaInput in = CurveOf(c.GZ, 70, 1);
    TNavoEquilibriumAngle angle(nullptr);
    angle.Requiredvalue = 25;
    angle.Calculate(in, nullptr);
    EXPECT_NEAR(angle.Calculatedvalue(), c.Expected, 0.05);
    EXPECT_EQ(angle.Complies(), c.Found);
  }
  // Positive from upright: after mirroring the rise is at upright.
  TNavoCriteriaInput in = CurveOf([](double d) { return 0.01 * d + 0.05; }, 40, 5);
  TNavoEquilibriumAngle angle(nullptr);
  angle.Calculate(in, nullptr);
  EXPECT_LT(angle.Calculatedvalue(), 0.0f);
  EXPECT_GT(angle.Calculatedvalue(), -10.0f);
}

// The heel and the trim angle add; a length of 0, which would leave the trim angle
// undefined, is refused where it is stored and never reaches the criterion.
TEST(CombinedHeelTrim, AnglesAddAndALengthOfZeroIsRefusedWhereStored) {
  TNavoShip ship;
  ship.ProjectSettings().SetProjectLength(100);
  EXPECT_ANY_THROW(ship.ProjectSettings().SetProjectLength(0));
  EXPECT_EQ(ship.ProjectSettings().ProjectLength(), 100.0f);
  TNavoCriteriaInput in = Prepared(TableOf([](double p) { return std::sin(2 * p); }, 0, 60, 5));
  in.Navoship = &ship;
  in.HeelingAngle = -4;
  in.Trim = 1;
  TNavoCombinedHeelTrimAngle combined(nullptr);
  combined.Requiredvalue = 10;
  combined.Calculate(in, nullptr);
  EXPECT_NEAR(combined.Calculatedvalue(), 4.0f + static_cast<float>(Degrees(std::atan(0.01))), 1e-3);
  EXPECT_TRUE(combined.Complies());
  EXPECT_TRUE(combined.Problem().empty());
}

TEST(FreeboardAtAPoint, LowerSideInTheProjectsUnits) {
  TNavoShip ship;
  ship.ProjectSettings().SetProjectLength(20);
  TNavoCriteriaInput in = Prepared(TableOf([](double p) { return std::sin(2 * p); }, 0, 60, 5));
  in.Navoship = &ship;
  in.WaterlinePlane = BoxPlane(10, 3.0);
  struct Case { TNavoUnitType Units; float Scale; };
  for (const Case c : {Case{fuMetric_M, 1.0f}, Case{fuImperial_FT, 1.0f / 0.304801f}}) {
    SCOPED_TRACE(c.Units);
    TNavoFreeboard freeboard(nullptr);
    freeboard.SetUnits(c.Units);
    freeboard.UseCriticalPoints = false;
    freeboard.Coordinate = MakePoint(10 * c.Scale, 5 * c.Scale, 5 * c.Scale);
    freeboard.Requiredvalue = 1.0f * c.Scale;
    freeboard.Calculate(in, nullptr);
    // The side at y = 5 goes down: 2 cos φ − 5 sin φ.
    const double expected = 2 * std::cos(10 * kRad) - 5 * std::sin(10 * kRad);
    EXPECT_NEAR(freeboard.Calculatedvalue(), expected, 1e-4);
    EXPECT_TRUE(freeboard.Complies());
  }
}

TEST(DraughtAndMarginLine, ValuesOnABox) {
  TNavoShip ship;
  ship.ProjectSettings().SetProjectLength(20);
  TNavoCriticalPoint* margin = ship.AddCriticalPoint();
  margin->FPointType = ctMarginline;
  margin->FPoint = MakePoint(10, 5, 4.5f);
  TNavoCriteriaInput in = Prepared(TableOf([](double p) { return std::sin(2 * p); }, 0, 60, 5));
  in.Navoship = &ship;
  in.WaterlinePlane = BoxPlane(0, 3.0);
  TNavoDraftCriterion draught(nullptr);
  draught.KeelThickness = 0.02f;
  draught.SetRequiredvalue(3.0197f);
  draught.CompareType = ctLessThan;
  draught.Calculate(in, nullptr);
  EXPECT_NEAR(draught.Calculatedvalue(), 3.02, 1e-5);
  EXPECT_TRUE(draught.Complies());  // within the equality tolerance
  TNavoMarginLine line(nullptr);
  line.Requiredvalue = 0.076f;
  line.Calculate(in, nullptr);
  EXPECT_TRUE(line.MarginLinePresent());
  EXPECT_NEAR(line.Calculatedvalue(), 1.5, 1e-5);
  EXPECT_EQ(line.Lowest(), margin);
  EXPECT_TRUE(line.Complies());
  // Without a model nothing is measured.
  TNavoCriteriaInput bare = Prepared(TableOf([](double p) { return std::sin(2 * p); }, 0, 60, 5));
  line.Calculate(bare, nullptr);
  draught.Calculate(bare, nullptr);
  EXPECT_FALSE(line.Complies());
  EXPECT_FALSE(draught.Complies());
  // The list of draughts is never empty when the required value is read.
  draught.FDraughts.clear();
  EXPECT_EQ(draught.Requiredvalue(), 0.0f);
  EXPECT_EQ(draught.NumberOfDraughts(), 1);
}

TEST(GMDamaged, LookupInTheCriterionsUnits) {
  TNavoValueOfGMDamaged c(nullptr);
  c.SetUnits(fuImperial_FT);
  c.ClearEntries();
  // Draughts in feet: 4 m and 6 m; required GM 1 m and 1.4 m.
  const float ft = 1.0f / 0.304801f;
  c.AddEntry({0.0f, {{4 * ft, 1.0f * ft}, {6 * ft, 1.4f * ft}}});
  TNavoCriteriaInput in = Prepared(TableOf([](double p) { return std::sin(2 * p); }, 0, 60, 5));
  in.Draft = 5.0f;
  in.GMt = 1.19f;
  c.Calculate(in, nullptr);
  EXPECT_NEAR(c.Requiredvalue() / ft, 1.2, 1e-4);
  EXPECT_FALSE(c.Complies());
  in.GMt = 1.2f;
  c.Calculate(in, nullptr);
  EXPECT_TRUE(c.Complies());
}

// A ballast lever L cos φ against 0.5 sin 2φ: equilibrium where sin φ = L.
TEST(LossOfCargo, AreasAndReserve) {
  struct Case { const char* Name; float Lever; float Rollback; float Flooding; float Reserve; bool Complies; };
  const std::vector<Case> cases = {
      {"small ballast moment", 0.1f, 10, 0, 20, true},
      {"area 2 not above area 1 leaves no reserve", 0.4f, 40, 0, 5, false},
      {"end below the equilibrium", 0.2f, 10, 8, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoCriterionSection set(nullptr);
    auto* ballast = static_cast<TNavoHeelingLever*>(set.Add(std::make_unique<TNavoHeelingLever>(nullptr)));
    ballast->Lever = c.Lever;
    ballast->CosPower = 1;
    auto* loss = static_cast<TNavoLossOfCargoDuringLifting*>(
        set.Add(std::make_unique<TNavoLossOfCargoDuringLifting>(nullptr)));
    loss->SetBallastHeelingMoment(ballast);
    loss->RollbackAngle_Phi_1 = c.Rollback;
    loss->ReserveRangeOfStability = c.Reserve;
    TNavoCriteriaInput in = Prepared(TableOf([](double p) { return 0.5 * std::sin(2 * p); }, 0, 90, 5), c.Flooding);
    loss->Calculate(in, nullptr);
    EXPECT_NEAR(loss->EquilibriumAngle(), Degrees(std::asin(c.Lever)), 0.05);
    EXPECT_TRUE(std::isfinite(loss->Area1()) && std::isfinite(loss->Area2()));
    if (c.Flooding > 0) {
      EXPECT_EQ(loss->Area2(), 0.0f);
    }
    if (c.Lever == 0.4f) {
      EXPECT_LE(loss->Area2(), loss->Area1());
      EXPECT_EQ(loss->ReserveRange(), 0.0f);
    }
    EXPECT_EQ(loss->Complies(), c.Complies);
  }
}

// Without a ballast moment the report says so with the language's word.
std::string NoneInTheLanguage(int32_t Number) { return Number == 683 ? "Keiner" : ""; }

TEST(LossOfCargo, WithoutABallastMomentTheReportSaysNoneInTheLanguage) {
  TNavoLossOfCargoDuringLifting loss(nullptr);
  const TScopedTranslation language(NoneInTheLanguage);
  THTMLStringArray header, body, footer;
  loss.HTMLOutput(true, header, body, footer);
  ASSERT_FALSE(body.empty());
  EXPECT_NE(body.back().find(">Keiner<"), std::string::npos) << body.back();
  EXPECT_EQ(body.back().find("None"), std::string::npos) << body.back();
}

TEST(LossOfCargo, AreaOneByHand) {
  // Area 1 from −10° to the equilibrium: ∫ L cos φ − 0.5 sin 2φ.
  TNavoCriterionSection set(nullptr);
  auto* ballast = static_cast<TNavoHeelingLever*>(set.Add(std::make_unique<TNavoHeelingLever>(nullptr)));
  ballast->Lever = 0.1f;
  ballast->CosPower = 1;
  auto* loss =
      static_cast<TNavoLossOfCargoDuringLifting*>(set.Add(std::make_unique<TNavoLossOfCargoDuringLifting>(nullptr)));
  loss->SetBallastHeelingMoment(ballast);
  loss->RollbackAngle_Phi_1 = 10;
  TNavoCriteriaInput in = Prepared(TableOf([](double p) { return 0.5 * std::sin(2 * p); }, 0, 90, 5));
  loss->Calculate(in, nullptr);
  const double e = std::asin(0.1), a = -10 * kRad;
  const double area1 = 0.1 * (std::sin(e) - std::sin(a)) - 0.25 * (std::cos(2 * a) - std::cos(2 * e));
  EXPECT_NEAR(loss->Area1(), area1, 1e-4);
  // From the equilibrium to the second crossing at 90° − asin 0.1... the curve ends at 90°.
  const double b = 90 * kRad;
  const double area2 = 0.25 * (std::cos(2 * e) - std::cos(2 * b)) - 0.1 * (std::sin(b) - std::sin(e));
  EXPECT_NEAR(loss->Area2(), area2, 2e-4);
  EXPECT_NEAR(loss->CalculatedValue(), area2 / area1, 0.01 * area2 / area1);
}

}  // namespace
}  // namespace navo::test
