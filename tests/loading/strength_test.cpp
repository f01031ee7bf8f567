// Longitudinal strength of load cases on the box barge (L 100, B 20, water 1.025) with a
// 2000 t light ship spread evenly over 0..100: closed forms of a floating beam, an
// independent piecewise-polynomial integration (numpy) for a trimmed case, the spreads
// of odd records, the envelope checks and bad input.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "loading/load_crane.h"
#include "loading/strength_envelopes.h"
#include "loading/strength_load_case.h"
#include "loading_fixture.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/project_settings.h"
#include "model/strength_envelope.h"
#include "support/python_judge.h"


namespace navo {
namespace {

using namespace loadtest;

constexpr double kG = 9.81;

// A case of the box barge with its light ship, solved upright at the draft (and trim)
// that float its weight.
class StrengthCase : public ::testing::Test {
 protected:
  void SetUp() override {
    Case = Model.List.NewLoadCase();
    AddFixed("Light ship", 2000.0f, 50.0f, 0.0f, 100.0f);
  }
  TNavoLoadCaseItem* AddFixed(const std::string& Name, float W, float X, float Aft, float Forw) {
    TNavoLoadCaseItem* item = Case->NewItem(ltFixed);
    item->SetDescription(Name);
    item->SetWeight(W);
    item->SetData({X, 0.0f, 5.0f}, Aft, Forw);
    return item;
  }
  // The upright solution at the equilibrium the hydrostatics find for the case's weight.
  TNavoLoadCaseSolution Solution() {
    TNavoHydrostaticCalc& calc = Case->Hydrostatics();
    calc.SetHeelingAngle(0.0f);
    TNavoHydrostaticsHeel side = hhStarboard;
    TNavoCrosscurvesData out;
    EXPECT_TRUE(calc.Balance(Case->Weight(), Case->UprightCentreOfGravity(), false, true, side, out));
    TNavoLoadCaseSolution s;
    s.Solved = true;
    TNavoLoadCaseData entry;
    entry.Draft = out.Draft;
    entry.Trim = out.Trim;
    s.Stabilitydata.push_back(entry);
    return s;
  }
  TNavoStrengthResult Solve(double Step = 5.0) {
    Settings.CalculationStep = Step;
    return SolveBendingMoment(*Case, Solution(), Settings, Data);
  }
  // The readout at an output position (a failure when there is none).
  const TNavoReadoutData& At(double X) const {
    for (const TNavoReadoutData& r : Data.Data)
      if (std::fabs(r.Location - X) < 1e-4) return r;
    ADD_FAILURE() << "no output position at " << X;
    return Data.Data.front();
  }

  TLoadingModel Model;
  TNavoLoadCase* Case = nullptr;
  TNavoStrengthSettings Settings;
  TNavoLongitudinalStrengthData Data;
};

TEST_F(StrengthCase, LightShipAloneCarriesNoLoad) {
  ASSERT_EQ(Solve().Status, TNavoStrengthStatus::Solved);
  ASSERT_EQ(Data.NData(), 21);
  for (const TNavoReadoutData& r : Data.Data) {
    EXPECT_NEAR(r.ShearForce, 0.0, 0.01) << r.Location;
    EXPECT_NEAR(r.Moment, 0.0, 0.1) << r.Location;
    EXPECT_NEAR(r.Weight, 20.0, 1e-3) << r.Location;
    EXPECT_NEAR(r.Bonjean, 20.0, 1e-3) << r.Location;
  }
}

TEST_F(StrengthCase, LightShipOfWeightItemsGivesARecordEach) {
  Case->Clear();
  TNavoWeightGroup* hull = Model.Host.AddGroup("Hull", true);
  for (float centre : {25.0f, 75.0f}) {
    TNavoWeightItem* w = Model.List.NewWeightItem();
    w->SetDescription("Hull part");
    w->SetWeightGroup(hull);
    w->SetWeight(1000.0f);
    w->SetCoordinate({centre, 0.0f, 5.0f});
    w->SetAftLocation(centre - 25.0f);
    w->SetForwLocation(centre + 25.0f);
  }
  TNavoLoadCaseItem* lightShip = Case->NewItem(ltLightShip);
  lightShip->SetLightshipFilter(Model.List.AddLightShipFilter());
  ASSERT_EQ(Solve().Status, TNavoStrengthStatus::Solved);
  ASSERT_EQ(Data.NWeights(), 2);
  for (const TNavoWeightRecord& w : Data.Weights) EXPECT_EQ(w.WeightType, wtLightShip);
  for (const TNavoReadoutData& r : Data.Data) {
    EXPECT_NEAR(r.ShearForce, 0.0, 0.01) << r.Location;
    EXPECT_NEAR(r.Moment, 0.0, 0.1) << r.Location;
  }
}

TEST_F(StrengthCase, CraneGivesItsOwnWeightWithTheLightShipAndItsHookLoad) {
  // Own weight 34 + 6 t; standing on X 45..62 about its axis at 53.5.
  TNavoLoadCrane* crane = Model.List.AddCrane(std::make_unique<TNavoLoadCrane>(&Model.List));
  crane->SetAttachPoint({53.5f, 5.0f, 10.0f});
  crane->SetBaseLength(17.0f);
  crane->SetJibWeight(34.0f);
  crane->SetBlockWeight(6.0f);
  // The crane's own weight goes with the light ship once, however many light-ship items
  // with a filter the case has.
  for (int32_t lightShips : {1, 2}) {
    SCOPED_TRACE(lightShips);
    if (lightShips > 1) {
      Case = Model.List.NewLoadCase();
      AddFixed("Light ship", 2000.0f, 50.0f, 0.0f, 100.0f);
      Case->NewItem(ltLightShip)->SetLightshipFilter(Model.List.AddLightShipFilter());
    }
    TNavoLoadCaseItem* item = Case->NewItem(ltFixed);
    item->AddItem(crane);
    item->SetDescription("Crane");
    item->SetWeight(10.0f);
    // The jib abeam keeps the hook over the crane's axis.
    item->SetSlewingAngle(90.0f);
    // A new case starts with its light ship, which counts the crane's own weight.
    ASSERT_EQ(Case->GetItem(0)->LoadItemType(), ltLightShip);
    ASSERT_NE(Case->GetItem(0)->LightshipFilter(), nullptr);
    EXPECT_FLOAT_EQ(Case->Weight(), 2050.0f);
    ASSERT_EQ(Solve().Status, TNavoStrengthStatus::Solved);
    std::vector<const TNavoWeightRecord*> cranes;
    for (const TNavoWeightRecord& w : Data.Weights)
      if (w.WeightType == wtCraneLoad) cranes.push_back(&w);
    ASSERT_EQ(cranes.size(), 2u);
    // The crane's own weight from the light ship first, then the hook load; both over the crane's extent, never widened, attached in its middle.
    EXPECT_FLOAT_EQ(cranes[0]->Weight, 40.0f);
    EXPECT_FLOAT_EQ(cranes[1]->Weight, 10.0f);
    for (const TNavoWeightRecord* w : cranes) {
      EXPECT_FLOAT_EQ(w->Aft, 45.0f);
      EXPECT_FLOAT_EQ(w->Front, 62.0f);
      EXPECT_FLOAT_EQ(w->CraneAttachpoint, 53.5f);
    }
    // The hook load's centre is the attach point: its share of the weight is uniform.
    double spread = 0.0;
    for (const TNavoBoundary& b : Data.WeightData)
      if (b.Aft >= 45.0f && b.Front <= 62.0f) spread += (b.WeightAft + b.WeightFront) / 2.0 * (b.Front - b.Aft);
    EXPECT_NEAR(spread, 2000.0 * 17.0 / 100.0 + 50.0, 1e-2);
  }
}

// Closed forms of a floating box beam with a uniform light ship of 2000 t (W added).
struct TBeamCase {
  const char* Name;
  std::vector<std::array<float, 3>> Blocks;  // weight, aft, forward (X at the middle)
  std::vector<std::array<double, 3>> Expect;  // X, shear force, moment
};

TEST_F(StrengthCase, ClosedFormsOfTheFloatingBeam) {
  const std::vector<TBeamCase> cases = {
      {"midships block", {{500, 45, 55}}, {{45, -225, -5062.5}, {50, 0, -5625}, {55, 225, -5062.5}}},
      // A point load: W/2 each side, BM = -W L / 8.
      {"point load", {{500, 50, 50}}, {{45, -225, -5062.5}, {50, 0, -6250}, {55, 225, -5062.5}}},
      {"end blocks", {{250, 0, 10}, {250, 90, 100}}, {{10, 200, 1000}, {50, 0, 5000}, {90, -200, 1000}}},
  };
  for (const TBeamCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Case->Clear();
    Data = {};
    AddFixed("Light ship", 2000.0f, 50.0f, 0.0f, 100.0f);
    for (const auto& b : c.Blocks) AddFixed("Block", b[0], (b[1] + b[2]) / 2, b[1], b[2]);
    ASSERT_EQ(Solve().Status, TNavoStrengthStatus::Solved);
    for (const auto& e : c.Expect) {
      EXPECT_NEAR(At(e[0]).ShearForce, e[1], 0.05) << e[0];
      EXPECT_NEAR(At(e[0]).Moment, e[2], 0.5) << e[0];
    }
  }
}

TEST_F(StrengthCase, PointLoadStepsTheShearAtItsPosition) {
  AddFixed("Point", 500.0f, 50.0f, 0.0f, 0.0f);
  const TNavoStrengthResult r = Solve();
  ASSERT_EQ(r.Status, TNavoStrengthStatus::Solved);
  // Spread over 50 ± 0.0001; both ends are positions. A new item's extent is 0 .. 0,
  // so its centre lies outside it: flagged.
  const TNavoWeightRecord& point = Data.Weights.back();
  EXPECT_NEAR(point.Aft, 49.9999, 1e-5);
  EXPECT_NEAR(point.Front, 50.0001, 1e-5);
  EXPECT_TRUE(point.Errors.Contains(beCogOutsideBoundaries));
  ASSERT_EQ(r.Problems.Lines.size(), 1u);
  EXPECT_EQ(r.Problems.Lines[0],
            "Errors found in:\n1: Point: its Aft and Forward extent are the same and its centre x 50.000 lies "
            "outside them, so its weight stands as a point load at x 50.000; type its Aft and Forward in its row "
            "of the load case");
  EXPECT_NEAR(Data.MinShearForce, -250.0, 0.05);
  EXPECT_NEAR(Data.MaxShearForce, 250.0, 0.05);
  EXPECT_NEAR(Data.MinMoment, -500.0 * 100.0 / 8.0, 0.5);
  EXPECT_NEAR(Data.MinMomentLocation, 50.0, 1e-3);
}

TEST_F(StrengthCase, FullTanksAtTheEndsHogTheBarge) {
  // Two tanks 10 m long, full: 2050 t each, as the whole section full of water of 1.025
  // (here the port half at twice the density: the moments along the ship are the same).
  TNavoTank* aft = Model.Host.AddBoxTank(0, 10, 0, 10, 0, 10, 1.0f, 2.05f);
  TNavoTank* forward = Model.Host.AddBoxTank(90, 100, 0, 10, 0, 10, 1.0f, 2.05f);
  for (TNavoTank* tank : {aft, forward}) {
    TNavoLoadCaseItem* item = Case->NewItem(ltTank);
    item->AddItem(tank);
    item->SetTankDensity(2.05f);
    item->SetWeight(item->MaxTankWeight());
  }
  ASSERT_EQ(Solve().Status, TNavoStrengthStatus::Solved);
  EXPECT_NEAR(At(50).Moment, 41000.0, 41.0);
  EXPECT_NEAR(Data.MaxMomentLocation, 50.0, 0.5);
  // Each tank lists itself and gives its compartment, spread over the tank's length.
  int compartments = 0;
  for (const TNavoWeightRecord& w : Data.Weights)
    if (w.WeightType == wtCompartment) {
      ++compartments;
      EXPECT_NEAR(w.Weight, 2050.0, 2.0);
      EXPECT_NEAR(w.Front - w.Aft, 10.0, 1e-3);
    }
  EXPECT_EQ(compartments, 2);
}

TEST_F(StrengthCase, EveryTankOfAnItemGivesItsCompartments) {
  TNavoLoadCaseItem* item = Case->NewItem(ltTank);
  item->AddItem(Model.Host.AddBoxTank(0, 10, 0, 10, 0, 10, 1.0f, 2.05f));
  item->AddTank(Model.Host.AddBoxTank(90, 100, 0, 10, 0, 10, 1.0f, 2.05f));
  item->SetTankDensity(2.05f);
  item->SetWeight(item->MaxTankWeight());
  ASSERT_EQ(Solve().Status, TNavoStrengthStatus::Solved);
  std::vector<float> centres;
  for (const TNavoWeightRecord& w : Data.Weights)
    if (w.WeightType == wtCompartment) centres.push_back(w.Coordinate.X);
  ASSERT_EQ(centres.size(), 2u);
  EXPECT_NEAR(centres[0], 5.0, 1e-3);
  EXPECT_NEAR(centres[1], 95.0, 1e-3);
  EXPECT_NEAR(At(50).Moment, 41000.0, 41.0);
}

// The trimmed case against numpy: the weights spread over their extents (uniform
// blocks), the buoyancy of a trimmed box (linear, its total the weight and its centroid
// under the centre of gravity), integrated exactly.
TEST_F(StrengthCase, TrimmedCaseMatchesAnIndependentIntegration) {
  AddFixed("Block", 300.0f, 80.0f, 70.0f, 90.0f);
  const double step = 0.4;
  ASSERT_EQ(Solve(step).Status, TNavoStrengthStatus::Solved);
  // By the bow: more buoyancy forward.
  EXPECT_GT(At(90).Bonjean, At(10).Bonjean + 1.0f);

  const double W = 2300.0, L = 100.0, lcg = (2000.0 * 50 + 300.0 * 80) / W;
  const double slope = 12.0 * W * (lcg - 50.0) / (L * L * L);
  std::ostringstream in;
  in << "piece 0 100 20 20\npiece 70 90 15 15\n";
  in << "piece 0 100 " << -(W / L - slope * 50) << " " << -(W / L + slope * 50) << "\n";
  for (const TNavoReadoutData& r : Data.Data) in << "at " << r.Location << "\n";
  std::ifstream script(std::string(NAVO_TEST_DATA_DIR) + "/strength/beam_reference.py");
  const std::string text((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
  std::string out;
  ASSERT_TRUE(test::RunPython(text, in.str(), out));
  std::istringstream lines(out);
  double peak = 0.0, maxLoad = 0.0;
  for (const TNavoBoundary& b : Data.LoadData)
    maxLoad = std::max({maxLoad, std::fabs(double{b.WeightAft}), std::fabs(double{b.WeightFront})});
  for (const TNavoReadoutData& r : Data.Data) peak = std::max(peak, std::fabs(static_cast<double>(r.Moment)));
  const double tolerance = step * step / 8.0 * maxLoad + 1e-3 * peak;
  int compared = 0;
  for (const TNavoReadoutData& r : Data.Data) {
    double x = 0, sf = 0, m = 0;
    ASSERT_TRUE(lines >> x >> sf >> m);
    EXPECT_NEAR(r.ShearForce, sf, tolerance) << x;
    EXPECT_NEAR(r.Moment, m, tolerance) << x;
    ++compared;
  }
  EXPECT_EQ(compared, 251);
  EXPECT_GT(peak, 500.0);
}

// ---- Records and spreads through the integration alone ----

// A box barge's buoyancy without the hydrostatics: a level 20 m wide section.
TNavoStrengthInput BoxInput(double Step) {
  TNavoStrengthInput input;
  input.SubMin = 0.0;
  input.SubMax = 100.0;
  input.Buoyancy = [](double) { return 20.0; };
  input.CalculationStep = Step;
  return input;
}

TEST(StrengthSpread, CentreNearTheEndWidensTheSpan) {
  TNavoLongitudinalStrengthData data;
  AddWeight(data, "Aft weight", wtFixed, {2.0f, 0.0f, 0.0f}, 0.0f, 10.0f, 0.0f, 100.0f);
  ASSERT_EQ(data.NWeights(), 1);
  EXPECT_NEAR(data.Weights[0].Aft, -2.0, 1e-5);
  EXPECT_NEAR(data.Weights[0].Front, 10.0, 1e-5);
  IntegrateLongitudinalStrength(BoxInput(5.0), data);
  EXPECT_NEAR(data.WeightData.front().Aft, -2.0, 1e-5);
  EXPECT_NEAR(data.WeightData.front().WeightAft, 100.0 / 6.0, 1e-3);
  EXPECT_NEAR(data.WeightData.back().WeightFront, 0.0, 1e-6);
  EXPECT_NEAR(data.Data.front().Location, -2.0, 1e-5);
  // No buoyancy ahead of the hull.
  EXPECT_EQ(data.SacData.front().WeightAft, 0.0f);
  EXPECT_NEAR(data.Data.back().ShearForce, 0.0, 1e-3);
  EXPECT_NEAR(data.Data.back().Moment, 0.0, 1e-3);
}

TEST(StrengthSpread, CraneLoadEndValues) {
  // W 120 over 40..60 (a = 20), centre X, attach point C: W/a ∓ 6 W (X − C) / a².
  struct TCraneCase {
    float X, C;
    double AftLoad, FrontLoad;
  } cases[] = {{50, 50, 6.0, 6.0}, {52, 50, 6.0 - 3.6, 6.0 + 3.6}, {47, 50, 6.0 + 5.4, 6.0 - 5.4}};
  for (const TCraneCase& c : cases) {
    TNavoLongitudinalStrengthData data;
    AddWeight(data, "Hook", wtCraneLoad, {c.X, 0.0f, 0.0f}, c.C, 60.0f, 40.0f, 120.0f);
    ASSERT_EQ(data.Weights[0].Aft, 40.0f);  // never widened
    IntegrateLongitudinalStrength(BoxInput(5.0), data);
    double aft = 0, front = 0, moment = 0, weight = 0;
    for (const TNavoBoundary& b : data.WeightData) {
      if (b.Aft == 40.0f) aft = b.WeightAft;
      if (b.Front == 60.0f) front = b.WeightFront;
      const double h = b.Front - b.Aft;
      weight += (b.WeightAft + b.WeightFront) / 2 * h;
      moment += h / 6 * (b.WeightAft * (2 * b.Aft + b.Front) + b.WeightFront * (b.Aft + 2 * b.Front));
    }
    EXPECT_NEAR(aft, c.AftLoad, 1e-4) << c.X;
    EXPECT_NEAR(front, c.FrontLoad, 1e-4) << c.X;
    EXPECT_NEAR(weight, 120.0, 1e-3);
    // With the attach point in the middle, the resultant stands at the load.
    EXPECT_NEAR(moment / weight, c.X, 1e-3);
  }
}

TEST(StrengthSpread, ReversedSpanIsSwappedAndFlagged) {
  TNavoLongitudinalStrengthData data;
  AddWeight(data, "Backwards", wtFixed, {50.0f, 0.0f, 0.0f}, 0.0f, 40.0f, 60.0f, 100.0f);
  AddWeight(data, "Nothing", wtFixed, {50.0f, 0.0f, 0.0f}, 0.0f, 60.0f, 40.0f, 0.0001f);
  ASSERT_EQ(data.NWeights(), 1);
  EXPECT_EQ(data.Weights[0].Aft, 40.0f);
  EXPECT_EQ(data.Weights[0].Front, 60.0f);
  EXPECT_TRUE(data.Weights[0].Errors.Contains(beBoundariesReversed));
  const TNavoStrengthProblems problems = IntegrateLongitudinalStrength(BoxInput(5.0), data);
  EXPECT_EQ(problems.Text(), "Errors found in:\n1: Backwards: its Aft lay forward of its Forward, and the two were "
                             "taken swapped");
  EXPECT_NEAR(data.WeightData[0].WeightAft, 0.0, 1e-6);
}

TEST(StrengthSpread, OutputSpacingNeverBelowOneHundredth) {
  for (double step : {0.001, 0.0, -1.0}) {
    TNavoLongitudinalStrengthData data;
    AddWeight(data, "Even", wtFixed, {50.0f, 0.0f, 0.0f}, 0.0f, 100.0f, 0.0f, 2000.0f);
    IntegrateLongitudinalStrength(BoxInput(step), data);
    ASSERT_EQ(data.NData(), 10001) << step;
    EXPECT_NEAR(data.Data[1].Location - data.Data[0].Location, 0.01, 1e-5);
    EXPECT_NEAR(data.Data.back().Location, 100.0, 1e-5);
  }
}

// The project's envelopes in kN·m: the sea curves of the strength tests, each behind a
// harbour curve and followed by a second sea curve that must not be read.
struct TSeaEnvelopes {
  TSeaEnvelopes() {
    const std::vector<T2DCoordinate> moment = {{0, 5000}, {20, 30000}, {50, 60000}, {80, 30000}, {100, 5000}};
    const std::vector<T2DCoordinate> shear = {{0, 1000}, {40, 2400}, {60, 2500}, {100, 1000}};
    const std::vector<T2DCoordinate> other = {{0, 10}, {100, 10}};
    for (const auto& [type, points] : std::vector<std::pair<TNavoEnvelopeType, std::vector<T2DCoordinate>>>{
             {etHoggingHarbour, other}, {etShearHarbour, other}, {etSaggingSea, moment}, {etHoggingSea, moment},
             {etShearSea, shear}, {etSaggingSea, other}, {etShearSea, other}}) {
      auto envelope = std::make_unique<TNavoEnvelope>(nullptr);
      envelope->SetEnvelopeType(type);
      for (const T2DCoordinate& p : points) envelope->Add(p.X, p.Y);
      Settings.AddEnvelope(std::move(envelope));
    }
  }
  TNavoProjectSettings Settings{nullptr};
};

TNavoStrengthAllowed SeaEnvelopes() {
  const TSeaEnvelopes envelopes;
  const TNavoStrengthAllowed allowed = StrengthAllowedCurves(envelopes.Settings, leSea);
  EXPECT_EQ(allowed.Hogging.size(), 5u);
  EXPECT_EQ(allowed.ShearMin.size(), 4u);
  EXPECT_NEAR(allowed.Sagging[2].Y, -60000.0 / kG, 1e-2);
  EXPECT_NEAR(allowed.ShearMax[3].Y, 1000.0 / kG, 1e-3);
  return allowed;
}

TNavoLongitudinalStrengthData MidshipsBlock(const TNavoStrengthAllowed& Allowed, std::vector<float> Readout = {}) {
  TNavoLongitudinalStrengthData data;
  AddWeight(data, "Light ship", wtLightShip, {50.0f, 0.0f, 0.0f}, 0.0f, 100.0f, 0.0f, 2000.0f);
  AddWeight(data, "Block", wtFixed, {50.0f, 0.0f, 0.0f}, 0.0f, 55.0f, 45.0f, 500.0f);
  TNavoStrengthInput input = BoxInput(5.0);
  input.Allowed = Allowed;
  input.ReadoutPoints = std::move(Readout);
  EXPECT_TRUE(IntegrateLongitudinalStrength(input, data).Empty());
  return data;
}

const TNavoReadoutData& ReadoutAt(const TNavoLongitudinalStrengthData& Data, double X) {
  for (const TNavoReadoutData& r : Data.Data)
    if (std::fabs(r.Location - X) < 1e-4) return r;
  ADD_FAILURE() << "no output at " << X;
  return Data.Data.front();
}

TEST(StrengthSpread, MomentOfSlopedLoadsHangsNotOnTheDivision) {
  // 2000 evenly over the barge, 300 over 40..50 at 46 and 300 over 50..60 at 54 (loads
  // rising 12 to 48 per metre and falling back), the buoyancy 26 per metre. Taken from
  // aft, the moment amidships is −6 · 50²/2 + ∫₀¹⁰ (10 − u)(12 + 3.6 u) du = −6,300
  // whatever the calculation's own division.
  TNavoLongitudinalStrengthData data;
  AddWeight(data, "Even", wtFixed, {50.0f, 0.0f, 0.0f}, 0.0f, 100.0f, 0.0f, 2000.0f);
  AddWeight(data, "Rising", wtFixed, {46.0f, 0.0f, 0.0f}, 0.0f, 50.0f, 40.0f, 300.0f);
  AddWeight(data, "Falling", wtFixed, {54.0f, 0.0f, 0.0f}, 0.0f, 60.0f, 50.0f, 300.0f);
  ASSERT_TRUE(IntegrateLongitudinalStrength(BoxInput(5.0), data).Empty());
  EXPECT_NEAR(ReadoutAt(data, 40).Moment, -4800.0, 1e-2);
  EXPECT_NEAR(ReadoutAt(data, 50).Moment, -6300.0, 1e-2);
  EXPECT_NEAR(ReadoutAt(data, 60).Moment, -4800.0, 1e-2);
}

TEST(StrengthEnvelopes, MidshipsBlockAgainstSeaEnvelopes) {
  const TNavoLongitudinalStrengthData data = MidshipsBlock(SeaEnvelopes(), {12.5f, 50.0f, 87.5f});
  const TNavoReadoutData& mid = ReadoutAt(data, 50);
  EXPECT_NEAR(mid.AllowedMom, -60000.0 / kG, 0.01);
  EXPECT_NEAR(mid.Momentperc, 0.9197, 1e-4);
  EXPECT_FLOAT_EQ(data.MaxBMAllowedCheck, mid.Momentperc);
  EXPECT_NEAR(data.MaxBMAllowedLocation, 50.0, 1e-4);
  EXPECT_NEAR(ReadoutAt(data, 45).ShearPerc, 225.0 / (2425.0 / kG), 1e-4);
  EXPECT_NEAR(ReadoutAt(data, 45).ShearPerc, 0.9102, 1e-4);
  EXPECT_NEAR(ReadoutAt(data, 55).ShearPerc, 0.8918, 1e-4);
  EXPECT_NEAR(data.MaxSFAllowedCheck, 0.9102, 1e-4);
  EXPECT_NEAR(data.MaxSFAllowedLocation, 45.0, 1e-4);
  // The readout points read the same curves: closed forms of the floating beam there.
  ASSERT_EQ(data.ReadoutPoints.size(), 3u);
  const double expected[3][3] = {{12.5, -62.5, -390.625}, {50, 0, -5625}, {87.5, 62.5, -390.625}};
  for (int i = 0; i < 3; ++i) {
    const TNavoReadoutData& p = data.ReadoutPoints[static_cast<size_t>(i)];
    EXPECT_FLOAT_EQ(p.Location, expected[i][0]);
    EXPECT_NEAR(p.ShearForce, expected[i][1], 0.01) << p.Location;
    EXPECT_NEAR(p.Moment, expected[i][2], 0.2) << p.Location;
    EXPECT_NEAR(p.Momentperc, std::fabs(p.Moment / p.AllowedMom), 1e-5);
    EXPECT_NEAR(p.ShearPerc, std::fabs(p.ShearForce / p.AllowedShear), 1e-5);
  }
  EXPECT_NEAR(data.ReadoutPoints[1].Momentperc, 0.9197, 1e-4);
}

TEST(StrengthEnvelopes, WithoutUsableEnvelopesNothingIsAllowed) {
  TNavoStrengthAllowed oneSided = SeaEnvelopes();
  oneSided.Hogging.clear();
  oneSided.ShearMin.clear();
  TNavoStrengthAllowed samePlace = SeaEnvelopes();
  samePlace.Sagging = {{50, -1000}, {50, -2000}};
  for (const TNavoStrengthAllowed& allowed : {TNavoStrengthAllowed{}, oneSided}) {
    const TNavoLongitudinalStrengthData data = MidshipsBlock(allowed);
    for (const TNavoReadoutData& r : data.Data) {
      EXPECT_EQ(r.AllowedMom, 0.0f);
      EXPECT_EQ(r.Momentperc, 0.0f);
      EXPECT_EQ(r.AllowedShear, 0.0f);
      EXPECT_EQ(r.ShearPerc, 0.0f);
    }
    EXPECT_EQ(data.MaxBMAllowedCheck, 0.0f);
    EXPECT_EQ(data.MaxSFAllowedCheck, 0.0f);
  }
  // Two points at one X: the first one's value holds there, nothing is NaN.
  const TNavoLongitudinalStrengthData data = MidshipsBlock(samePlace);
  EXPECT_NEAR(ReadoutAt(data, 50).AllowedMom, -1000.0, 1e-3);
  for (const TNavoReadoutData& r : data.Data) EXPECT_TRUE(std::isfinite(r.Momentperc));
}

// ---- Bad input ----

TEST_F(StrengthCase, UnsolvedCaseLeavesTheResultsAlone) {
  Data.MaxMoment = 123.0f;
  TNavoLoadCaseSolution noEntries;
  noEntries.Solved = true;
  const TNavoStrengthResult r = SolveBendingMoment(*Case, noEntries, Settings, Data);
  EXPECT_EQ(r.Status, TNavoStrengthStatus::NotSolved);
  EXPECT_FALSE(r.Problems.Empty());
  EXPECT_EQ(Data.MaxMoment, 123.0f);
  EXPECT_EQ(Data.NData(), 0);
}

TEST_F(StrengthCase, NothingSubmergedGivesAClearResult) {
  TNavoLoadCaseSolution s;
  s.Solved = true;
  TNavoLoadCaseData entry;
  entry.Draft = -1.0f;  // the waterline below the keel
  s.Stabilitydata.push_back(entry);
  const TNavoStrengthResult r = SolveBendingMoment(*Case, s, Settings, Data);
  EXPECT_EQ(r.Status, TNavoStrengthStatus::NothingSubmerged);
  ASSERT_FALSE(r.Problems.Empty());
  EXPECT_EQ(r.Problems.Lines.back(), "Nothing of the hull is submerged.");
  EXPECT_EQ(Data.NData(), 0);
  EXPECT_EQ(Data.NWeights(), 1);
}

TEST(StrengthBadInput, ExtentOfZeroOrNotANumber) {
  for (double x1 : {0.0, std::nan(""), -5.0}) {
    TNavoLongitudinalStrengthData data;
    AddWeight(data, "W", wtFixed, {0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, -1.0f, 10.0f);
    TNavoStrengthInput input = BoxInput(5.0);
    input.SubMax = x1;
    EXPECT_FALSE(IntegrateLongitudinalStrength(input, data).Empty());
    EXPECT_EQ(data.NData(), 0);
  }
}

}  // namespace
}  // namespace navo
