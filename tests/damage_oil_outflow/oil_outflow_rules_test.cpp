// The thresholds of the calculation, the bottom factor, and input it refuses or holds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "damage/oil_outflow/probability_tables.h"
#include "foundation/value_rules.h"
#include "damage_oil_outflow/oil_outflow_fixture.h"
#include "tanks/tank_external.h"

namespace navo::oiltest {
namespace {

// Box bounds are kept to the millimetre, so sizes here are whole millimetres: a box of
// 1 x 1 and length X holds 0.9702 X at 98 % filling.
double HeightFor(double Volume) { return std::round(Volume / (100.0 * 0.9702) * 1000.0) / 1000.0; }

TEST(OilOutflowRules, SmallTanksAreTakenFromTheLastBackwards) {
  TOilModel m;
  TNavoTank* small = m.AddTank("small", 1, 31.911, 0, 1, 0, 1, csPort, false);   // 29.990
  TNavoTank* over = m.AddTank("over", 1, 31.932, 0, 1, 0, 1, csPort, false);    // 30.010
  bool flag = false;
  EXPECT_NEAR(m.Oil().TankVolume(*small, flag), 29.99, 0.001);
  EXPECT_TRUE(flag);
  EXPECT_NEAR(m.Oil().TankVolume(*over, flag), 30.01, 0.001);
  EXPECT_FALSE(flag);
  // 21 small tanks of about 29.98: the last 20 stay below 600 together, the first
  // would bring them above it and stays, as does a large tank between them.
  TOilModel n;
  std::vector<TNavoTank*> tanks;
  for (int i = 0; i < 21; ++i)
    tanks.push_back(n.AddTank("S" + std::to_string(i), 1 + 4 * i, 4 + 4 * i, 0, 10, 0, 1.03, csPort, false));
  TNavoTank* large = n.AddTank("large", 90, 99, 0, 10, 0, 5, csPort, false);
  tanks.insert(tanks.begin() + 10, large);
  std::vector<TNavoTank*> left = tanks, taken;
  n.Oil().FilterSmallTanks(left, taken);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0], tanks[0]);
  EXPECT_EQ(left[1], large);
  ASSERT_EQ(taken.size(), 20u);
  EXPECT_EQ(taken.front(), tanks[1]);  // in list order
  EXPECT_LT(n.Oil().CalculateVolume(taken), 600.0);
  EXPECT_GT(n.Oil().CalculateVolume(taken) + n.Oil().TankVolume(*tanks[0]), 600.0);
}

TEST(OilOutflowRules, CapacityBelow600NeedsNoOutflow) {
  for (const double h : {6.184, 6.185}) {
    TOilModel m;
    m.AddTank("T", 40, 50, 0, 10, 2, 2 + h, csPort, false);
    const TNavoOilOutflowReport report = m.Oil().Calculate();
    ASSERT_EQ(report.Error, "");
    EXPECT_NEAR(m.Oil().TotalTankVolume(), 100 * h * 0.9702, 0.001);
    const bool runs = m.Oil().TotalTankVolume() >= 600.0;
    EXPECT_EQ(runs, h > 6.1845);
    EXPECT_EQ(m.Oil().OutflowSide(true) > 0.0, runs) << h;
    if (!runs) {
      EXPECT_TRUE(report.Complies);
    }
    std::string all;
    for (const std::string& line : report.Lines) all += line;
    EXPECT_EQ(all.find("Calculation of outflow for") != std::string::npos, runs) << h;
    EXPECT_NE(all.find("The vessel"), std::string::npos);
  }
}

TEST(OilOutflowRules, RequiredValueAndLimits) {
  struct TRow {
    double C, Required;
  } rows[] = {{1000, 0.01456}, {4999, 0.0157 - 0.00000114 * 4999}, {5000, 0.01}, {20000, 0.01}};
  for (const TRow& row : rows) {
    TOilModel n;
    n.AddTank("T", 10, 20, 0, 10, 0, HeightFor(row.C), csPort, false);
    n.Oil().Calculate();
    const double c = n.Oil().TotalTankVolume();
    EXPECT_NEAR(c, row.C, 0.1);
    EXPECT_NEAR(n.Oil().RequiredValue(), c >= 5000 ? 0.01 : 0.0157 - 0.00000114 * c, 1e-12) << row.C;
    EXPECT_NEAR(n.Oil().RequiredValue(), row.Required, 2e-7) << row.C;
  }
  TOilModel m;
  EXPECT_NEAR(m.Oil().MaxIndividualCapacity(), 2500.0, 1e-9);
}

TEST(OilOutflowRules, PenetrationFormulasAndTablesAtTheirEdges) {
  EXPECT_NEAR(P_SY(1.0, 20.0), (24.96 - 199.6 * 0.05) * 0.05, 1e-12);
  EXPECT_NEAR(P_SY(1.5, 20.0), 0.749 + (5 - 44.4 * 0.025) * 0.025, 1e-12);
  EXPECT_DOUBLE_EQ(P_SY(100.0, 20.0), 1.0);
  EXPECT_DOUBLE_EQ(P_SY(-1.0, 20.0), 0.0);
  EXPECT_NEAR(P_BZ(0.5, 10.0), (14.5 - 67 * 0.05) * 0.05, 1e-12);
  EXPECT_DOUBLE_EQ(P_BZ(-1.0, 10.0), 0.0);
  EXPECT_NEAR(OutflowTableValue(TOilOutflowTable::Psu, 0.1998), 0.873128, 1e-9);
  EXPECT_DOUBLE_EQ(OutflowTableValue(TOilOutflowTable::Pbf, -1.0), 0.969);
  EXPECT_DOUBLE_EQ(OutflowTableValue(TOilOutflowTable::Pba, 2.0), 0.761);
}

// Cdb: 1.0 on the bottom shell or on another oil fuel tank, 0.6 over any other space.
TEST(OilOutflowRules, BottomFactorFollowsWhatLiesBelow) {
  TOilModel m;
  m.AddFigureTanks();
  TNavoTank* onOil = m.AddTank("on DB", 62, 70, 1, 8, 1.5, 4, csPort, false);
  TNavoWeightGroup* voids = m.Ship.AddWeightGroup();
  voids->MakeDefault("Void", false);
  m.AddTank("void", 20, 30, 0, 8, 0, 1.5, csPort, true, voids);
  TNavoTank* onVoid = m.AddTank("on void", 22, 28, 1, 7, 1.5, 4, csPort, false);
  const TNavoOilOutflowReport report = m.Oil().Calculate();
  ASSERT_EQ(report.Error, "");
  EXPECT_DOUBLE_EQ(m.Oil().BottomFactor(*onOil, false), 1.0);
  EXPECT_DOUBLE_EQ(m.Oil().BottomFactor(*onVoid, false), 0.6);
  EXPECT_DOUBLE_EQ(m.Oil().BottomFactor(*m.DBP, true), 1.0);
  // z above the flat bottom, and a tank cut by the hull is on the shell; one wrapped
  // round no shell is not.
  EXPECT_NEAR(m.Oil().CalculateZValue(*onOil, {}), 1.5, 1e-4);
  double ys = 0, yp = 0;
  bool bounded = true;
  m.Oil().CalculateYsYpValue(*onOil, hhPort, ys, yp, bounded);
  EXPECT_FALSE(bounded);
}

// A box wrapped round an external geometry is never on the bottom shell, even where the
// hull cuts it.
TEST(OilOutflowRules, ExternalGeometryIsNeverOnTheBottomShell) {
  TOilModel m;
  auto external = std::make_unique<TNavoTankExternal>();
  external->SetDescription("Sump");
  tanktest::AddTetrahedron(external->Surface(), 4.0f);
  TNavoTankExternal* sump = m.Ship.TankList().AddExternalTank(std::move(external));
  TNavoTank* tank = m.AddTank("sump", 30, 34, 0, 4, -1, 3, csPort, true);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank->Compartment(0));
  box->SetExternalTank(sump);
  box->Rebuild();
  m.Oil().PrepareHull();
  double ys = 0, yp = 0;
  bool bounded = true;
  m.Oil().CalculateYsYpValue(*tank, hhPort, ys, yp, bounded);
  EXPECT_FALSE(bounded);
  EXPECT_DOUBLE_EQ(m.Oil().BottomFactor(*tank, bounded), 0.6);
}

TEST(OilOutflowRules, TankAboveTheKeelAndBelowTheBilgeTurn) {
  TOilModel m;
  TNavoTank* raised = m.AddTank("raised", 30, 40, 2, 10, 1.2, 1.8, csPort, true);
  m.Oil().PrepareHull();
  EXPECT_NEAR(m.Oil().CalculateZValue(*raised, {}), 1.2, 1e-4);
  double yps = 0, ysb = 0;
  m.Oil().CalculateYValue(*raised, {}, yps, ysb);  // measured from a slice just below its top
  EXPECT_NEAR(yps, 0.0, 1e-4);
  EXPECT_NEAR(ysb, 12.0, 1e-4);
  TNavoTank* high = m.AddTank("high", 30, 40, 2, 6, 12, 14, csPort, false);  // above Ds
  double x1, x2, xa, xf, zl, zu;
  m.Oil().CalculateSideDamageParameters(*high, x1, x2, xa, xf, zl, zu, yps, ysb);
  EXPECT_DOUBLE_EQ(zl, 10.0);
  EXPECT_DOUBLE_EQ(zu, 10.0);
}

// Input that cannot be computed is refused with a message naming it, the model as it was.
TEST(OilOutflowRules, RefusedInputChangesNothing) {
  const auto refused = [](const std::function<void(TOilModel&)>& Spoil, const std::string& Word) {
    TOilModel m;
    m.AddFigureTanks();
    Spoil(m);
    m.Ship.SetFileChanged(false);
    TNavoFileBuffer before;
    m.Ship.SaveBinary(before);
    const TNavoOilOutflowReport report = m.Oil().Calculate();
    EXPECT_NE(report.Error.find(Word), std::string::npos) << report.Error;
    EXPECT_TRUE(report.Lines.empty());
    EXPECT_FALSE(m.Ship.FileChanged());
    TNavoFileBuffer after;
    m.Ship.SaveBinary(after);
    EXPECT_TRUE(before.Data() == after.Data());
  };
  refused([](TOilModel& M) { M.Oil().SetDepth(0.0f); }, "depth Ds");
  refused(
      [](TOilModel& M) {
        TNavoFileBuffer block;
        for (float v : {-1.0f, 6.0f, 10.0f, 0.99f, 1.0f, 1.025f}) block.Add(v);
        block.Add(int32_t{0});
        block.Add(int32_t{2});
        block.Add(false);
        block.Add(false);
        block.Add(int32_t{1});
        block.Add(int32_t{0});
        block.Reset();
        M.Oil().LoadBinary(block);
      },
      "draughts");
  refused([](TOilModel& M) { M.Ship.Surface().Clear(); }, "breadth Bs");
  // A beam of 0 never reaches the calculation: its setter refuses it and keeps the beam.
  TOilModel m;
  const float beam = m.Ship.ProjectSettings().ProjectBeam();
  EXPECT_ANY_THROW(m.Ship.ProjectSettings().SetProjectBeam(0.0f));
  EXPECT_EQ(m.Ship.ProjectSettings().ProjectBeam(), beam);
}

// No selected groups: nothing to compute, C is 0 and the ship complies. Tanks that hold
// nothing to measure (no compartments, only negative ones) and a tank density of 0 give
// numbers, never NaN.
TEST(OilOutflowRules, EmptyAndDegenerateTanksGiveNumbers) {
  {
    TOilModel m;
    m.AddFigureTanks();
    m.Oil().DeleteWeightGroup(m.Fuel);
    const TNavoOilOutflowReport report = m.Oil().Calculate();
    EXPECT_EQ(report.Error, "");
    EXPECT_EQ(m.Oil().TotalTankVolume(), 0.0);
    EXPECT_TRUE(report.Complies);
    EXPECT_EQ(report.O_M, 0.0);
  }
  TOilModel m;
  m.AddFigureTanks();
  TNavoTank* empty = m.Ship.TankList().AddNewTank();
  empty->SetDescription("empty");
  empty->SetWeightGroupIndex(0);
  TNavoTank* negative = m.AddTank("negative", 20, 30, 0, 5, 0, 4, csPort, false);
  negative->Compartment(0)->SetSign(csNegative);
  // A density of 0 is refused by the tank with a word; the tank keeps its own.
  EXPECT_THROW(m.AddTank("dense", 10, 20, 0, 5, 0, 4, csPort, true)->SetRelativeDensity(0.0f), TNavoRefusedValueError);
  m.Oil().SetUseActualTankDensity(true);
  for (const TNavoProbOilOutflowType method : {poSimplified, poHypSubComp}) {
    m.Oil().SetProbOilOutflowType(method);
    const TNavoOilOutflowReport report = m.Oil().Calculate();
    EXPECT_EQ(report.Error, "");
    EXPECT_TRUE(std::isfinite(report.O_M));
    std::string all;
    for (const std::string& line : report.Lines) all += line;
    EXPECT_EQ(all.find("nan"), std::string::npos);
    EXPECT_EQ(all.find("inf"), std::string::npos);
  }
  // A depth that puts dB above the hull: no waterline there, Yb is the beam.
  m.Oil().SetDepth(40.0f);
  const TNavoOilOutflowReport report = m.Oil().Calculate();
  EXPECT_EQ(report.Error, "");
  EXPECT_TRUE(std::isfinite(report.O_M));
  EXPECT_NEAR(m.Oil().CalculateYbValue(*m.DBP, hhPort), 20.0, 1e-6);
}

}  // namespace
}  // namespace navo::oiltest
