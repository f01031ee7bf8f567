// Shear force and bending moment of the model's load case through its own command: the
// case is solved by the real solver and the strength is computed on that solution, with
// the project's calculation step and envelopes. A trimmed case against an independent
// piecewise-polynomial integration (numpy); a trimmed case on a wave in metres and in
// feet; cases without a usable solution end clearly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "geometry/units.h"
#include "loading/strength_load_case.h"
#include "loading_solver/real_case.h"
#include "model/project_settings.h"
#include "model/strength_envelope.h"
#include "model/wave_settings.h"
#include "support/python_judge.h"

namespace navo::test {
namespace {

constexpr double kLightShip = 2000.0;

// The barge with a 2000 t light ship spread evenly over its length.
class RealStrength : public ::testing::Test {
 protected:
  void SetUp() override { AddBlock(static_cast<float>(kLightShip), 0.0f, static_cast<float>(kL)); }
  void AddBlock(float W, float Aft, float Forward) {
    TNavoLoadCaseItem& item = *b.Case->NewItem(ltFixed);
    item.SetDescription("Block");
    item.SetWeight(W);
    item.SetData({(Aft + Forward) / 2, 0.0f, 5.0f}, Aft, Forward);
  }
  const TNavoLongitudinalStrengthData& Data() const { return b.Solution().LongStrengthData; }

  TRealBarge b;
};

TEST_F(RealStrength, TrimmedByTheBowMatchesAnIndependentIntegration) {
  AddBlock(300.0f, 70.0f, 90.0f);
  const double step = 0.4;
  b.Ship.ProjectSettings().FCalculationStep = static_cast<float>(step);
  // Unsolved: the command solves the case first.
  ASSERT_FALSE(b.Case->Solved());
  ASSERT_EQ(b.Case->SolveBendingMoment(b.Messages), TNavoStrengthStatus::Solved);
  EXPECT_TRUE(b.Messages.Shown.empty());
  const TNavoLoadCaseSolution& s = b.Solution();
  ASSERT_TRUE(s.EquilibriumFound);
  EXPECT_GT(s.TForward - s.TAft, 0.1f);
  const TNavoLongitudinalStrengthData& data = Data();
  EXPECT_GT(data.Data.back().Bonjean, data.Data.front().Bonjean + 1.0f);

  // The buoyancy of the box at the solved drafts, scaled to the weight as the strength
  // calculation does; the weights as blocks.
  const double W = kLightShip + 300.0;
  const double scale = W / (kL * (s.TAft + s.TForward) / 2.0);
  std::ostringstream in;
  in.precision(12);
  in << "piece 0 100 20 20\npiece 70 90 15 15\n";
  in << "piece 0 100 " << -scale * s.TAft << " " << -scale * s.TForward << "\n";
  for (const TNavoReadoutData& r : data.Data) in << "at " << r.Location << "\n";
  std::ifstream script(std::string(NAVO_TEST_DATA_DIR) + "/strength/beam_reference.py");
  const std::string text((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
  std::string out;
  ASSERT_TRUE(test::RunPython(text, in.str(), out));

  double peak = 0.0, maxLoad = 0.0;
  for (const TNavoBoundary& seg : data.LoadData)
    maxLoad = std::max({maxLoad, std::fabs(double{seg.WeightAft}), std::fabs(double{seg.WeightFront})});
  for (const TNavoReadoutData& r : data.Data) peak = std::max(peak, std::fabs(double{r.Moment}));
  const double tolerance = step * step / 8.0 * maxLoad + 1e-3 * peak;
  std::istringstream lines(out);
  double worstShear = 0.0, worstMoment = 0.0;
  for (const TNavoReadoutData& r : data.Data) {
    double x = 0, sf = 0, m = 0;
    ASSERT_TRUE(lines >> x >> sf >> m);
    EXPECT_NEAR(r.ShearForce, sf, tolerance) << x;
    EXPECT_NEAR(r.Moment, m, tolerance) << x;
    worstShear = std::max(worstShear, std::fabs(r.ShearForce - sf));
    worstMoment = std::max(worstMoment, std::fabs(r.Moment - m));
  }
  // How close it came, in the test's XML output.
  RecordProperty("tolerance", std::to_string(tolerance));
  RecordProperty("largest_shear_difference", std::to_string(worstShear));
  RecordProperty("largest_moment_difference", std::to_string(worstMoment));
  RecordProperty("peak_moment", std::to_string(peak));
  EXPECT_EQ(data.NData(), 251);
  EXPECT_GT(peak, 500.0);
}

TEST_F(RealStrength, ProjectEnvelopesAndReadoutPointsAreUsed) {
  AddBlock(500.0f, 45.0f, 55.0f);
  TNavoProjectSettings& project = b.Ship.ProjectSettings();
  project.FCalculationStep = 5.0f;
  project.FUseReadOutPoints = true;
  project.FReadoutPoints = {50.0f};
  auto sagging = std::make_unique<TNavoEnvelope>(nullptr);
  sagging->SetEnvelopeType(etSaggingSea);
  for (const T2DCoordinate& p : {T2DCoordinate{0, 5000}, {50, 60000}, {100, 5000}}) sagging->Add(p.X, p.Y);
  auto hogging = std::make_unique<TNavoEnvelope>(nullptr);
  hogging->SetEnvelopeType(etHoggingSea);
  for (const T2DCoordinate& p : {T2DCoordinate{0, 5000}, {100, 5000}}) hogging->Add(p.X, p.Y);
  project.AddEnvelope(std::move(sagging));
  project.AddEnvelope(std::move(hogging));
  ASSERT_EQ(b.Case->SolveBendingMoment(b.Messages), TNavoStrengthStatus::Solved);
  const TNavoLongitudinalStrengthData& data = Data();
  ASSERT_EQ(data.ReadoutPoints.size(), 1u);
  EXPECT_NEAR(data.ReadoutPoints[0].Moment, -5625.0, 1.0);
  EXPECT_NEAR(data.ReadoutPoints[0].AllowedMom, -60000.0 / 9.81, 0.01);
  EXPECT_NEAR(data.MaxBMAllowedCheck, 5625.0 / (60000.0 / 9.81), 2e-4);
  EXPECT_NEAR(data.MaxBMAllowedLocation, 50.0, 1e-4);
  EXPECT_EQ(data.NData(), 21);
  // A harbour case reads no sea envelope.
  b.Case->SetEnvelope(leHarbour);
  ASSERT_EQ(b.Case->SolveBendingMoment(b.Messages), TNavoStrengthStatus::Solved);
  EXPECT_EQ(Data().MaxBMAllowedCheck, 0.0f);
  EXPECT_EQ(Data().ReadoutPoints[0].AllowedMom, 0.0f);
}

TEST_F(RealStrength, ASecondSolveStartsFromAnUnsolvedCase) {
  ASSERT_EQ(b.Case->SolveBendingMoment(b.Messages), TNavoStrengthStatus::Solved);
  ASSERT_GT(Data().NData(), 0);
  // A new item unsolves the case, and its strength results go with its solution.
  AddBlock(100.0f, 10.0f, 20.0f);
  EXPECT_FALSE(b.Case->Solved());
  EXPECT_EQ(Data().NData(), 0);
  EXPECT_EQ(Data().NWeights(), 0);
}

// A tank's content trims the barge by the bow on a wave cresting amidships, so the
// wave's lift, taken along the tilted waterline's normal, leans lengthwise. The stations
// at both ends still hold the box's section lowered by the wave there, and the curves
// come out the same with the model switched to feet, whose steps divide the length
// otherwise.
TEST(RealStrengthOnAWave, ATrimmedBargeFloatsToBothEndsInEveryUnit) {
  constexpr double kCargo = 6000.0, kContent = 800.0, kAmplitude = 1.0;
  struct TFigures {
    double MaxMoment, MinMoment, MaxShear, MinShear, AftBuoyancy, ForwardBuoyancy, TAft, TForward;
  };
  // The figures in tonnes and metres.
  const auto solve = [](TNavoUnitType Units) -> TFigures {
    TRealBarge b;
    TNavoLoadCaseItem& cargo = *b.Case->NewItem(ltFixed);
    cargo.SetWeight(static_cast<float>(kCargo));
    cargo.SetData({50.0f, 0.0f, 5.0f}, 0.0f, 100.0f);
    b.AddContent(b.AddTank(70.0f, 90.0f, -5.0f, 5.0f, 0.5f, 8.0f), static_cast<float>(kContent));
    TNavoWaveSettings& wave = b.Case->WaveSettings();
    wave.FEnabled = true;
    wave.FWaveTopLocation = 50.0f;
    wave.FWaveLength = 100.0f;
    wave.FWaveHeight = static_cast<float>(2.0 * kAmplitude);
    if (Units != fuMetric_M) b.Ship.ProjectSettings().SetProjectUnits(Units);
    EXPECT_EQ(b.Case->SolveBendingMoment(b.Messages), TNavoStrengthStatus::Solved);
    EXPECT_TRUE(b.Messages.Shown.empty());
    const TNavoLoadCaseSolution& s = b.Solution();
    EXPECT_TRUE(s.EquilibriumFound);
    const TNavoLongitudinalStrengthData& d = s.LongStrengthData;
    if (d.Data.empty()) return {};
    const double m = MetresPerUnit(Units), t = Units == fuMetric_M ? 1.0 : static_cast<double>(kLongTonInTonnes);
    return {d.MaxMoment * t * m, d.MinMoment * t * m, d.MaxShearForce * t, d.MinShearForce * t,
            d.Data.front().Bonjean * t / m, d.Data.back().Bonjean * t / m, s.TAft * m, s.TForward * m};
  };
  const TFigures metres = solve(fuMetric_M);
  ASSERT_GT(metres.TForward - metres.TAft, 0.5);
  EXPECT_GT(metres.MaxMoment, 5000.0);
  // The box's section at each end, in the trough there, scaled to the weight as all the
  // buoyancy is: over a whole wave length the wave adds no volume.
  const double perDraft = (kCargo + kContent) / (kL * (metres.TAft + metres.TForward) / 2.0);
  const double aft = perDraft * (metres.TAft - kAmplitude), forward = perDraft * (metres.TForward - kAmplitude);
  EXPECT_NEAR(metres.AftBuoyancy, aft, 1e-3 * aft);
  EXPECT_NEAR(metres.ForwardBuoyancy, forward, 1e-3 * forward);

  const TFigures feet = solve(fuImperial_FT);
  const auto same = [](double Feet, double Metres) {
    EXPECT_NEAR(Feet, Metres, 2e-3 * std::max(1.0, std::fabs(Metres)));
  };
  same(feet.MaxMoment, metres.MaxMoment);
  same(feet.MinMoment, metres.MinMoment);
  same(feet.MaxShear, metres.MaxShear);
  same(feet.MinShear, metres.MinShear);
  same(feet.AftBuoyancy, metres.AftBuoyancy);
  same(feet.ForwardBuoyancy, metres.ForwardBuoyancy);
}

// Cases the solver leaves without a stability entry, or whose hull has nothing under
// water: the strength ends with a clear message, its results untouched and finite.
struct TNoStrengthCase {
  const char* Name;
  std::function<void(TRealBarge&)> Build;
};

TEST(RealStrengthBadInput, NoUsableSolutionEndsClearly) {
  const TNoStrengthCase cases[] = {
      {"nothing aboard", [](TRealBarge&) {}},
      {"hull out of the hydrostatics",
       [](TRealBarge& b) {
         b.AddWeight(2000, 5);
         b.Ship.Surface().GetLayer(0)->SetUseInHydrostatics(false);
         b.Ship.Loading().HydrostaticsChanged();
       }},
  };
  for (const TNoStrengthCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRealBarge b;
    c.Build(b);
    EXPECT_EQ(b.Case->SolveBendingMoment(b.Messages), TNavoStrengthStatus::NotSolved);
    EXPECT_TRUE(b.Case->Solved());
    EXPECT_EQ(b.Solution().NGZData(), 0);
    ASSERT_FALSE(b.Messages.Shown.empty());
    EXPECT_EQ(b.Messages.Shown.back().Text, "The load case has no solution to take the floating position from.");
    EXPECT_EQ(b.Messages.Shown.back().Kind, TNavoSolverMessageKind::Error);
    const TNavoLongitudinalStrengthData& data = b.Solution().LongStrengthData;
    EXPECT_EQ(data.NData(), 0);
    EXPECT_EQ(data.NWeights(), 0);
    EXPECT_EQ(data.MaxMoment, 0.0f);
    // Silent when warnings are not wanted.
    const size_t shown = b.Messages.Shown.size();
    EXPECT_EQ(b.Case->SolveBendingMoment(b.Messages, false), TNavoStrengthStatus::NotSolved);
    EXPECT_EQ(b.Messages.Shown.size(), shown);
  }
}

// A solved case whose hull then leaves the hydrostatics (its submerged extent 0) while
// the case keeps its solution: the strength says so and computes nothing.
TEST(RealStrengthBadInput, HullWithoutSubmergedExtent) {
  TRealBarge b;
  TNavoLoadCaseItem& item = *b.Case->NewItem(ltFixed);
  item.SetWeight(2000.0f);
  item.SetData({50.0f, 0.0f, 5.0f}, 0.0f, 100.0f);
  b.Solve();
  ASSERT_TRUE(b.Solution().EquilibriumFound);
  b.Ship.Surface().GetLayer(0)->SetUseInHydrostatics(false);
  b.Ship.Loading().HydrostaticsChanged();
  ASSERT_TRUE(b.Case->Solved());
  const size_t shown = b.Messages.Shown.size();
  EXPECT_EQ(b.Case->SolveBendingMoment(b.Messages), TNavoStrengthStatus::NothingSubmerged);
  ASSERT_EQ(b.Messages.Shown.size(), shown + 1);
  EXPECT_EQ(b.Messages.Shown.back().Text, "Nothing of the hull is submerged.");
  EXPECT_EQ(b.Messages.Shown.back().Kind, TNavoSolverMessageKind::Error);
  const TNavoLongitudinalStrengthData& data = b.Solution().LongStrengthData;
  EXPECT_EQ(data.NData(), 0);
  EXPECT_EQ(data.NWeights(), 1);
  EXPECT_TRUE(data.SacData.empty());
}

}  // namespace
}  // namespace navo::test
