// Inputs no hull should have: every method gives finite values (zeros where a component
// has no meaning), never a NaN, an infinity or a read outside a table, and the imperial
// twin of each case gives the same kilonewtons.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/model_reading.h"
#include "stability/resistance/resistance_module.h"
#include "support/resistance_ships.h"

namespace navo {
namespace {

// Spoil edits a ship's metric input in place. The imperial twin is converted from the result, so
// both modules carry the same fault. Twin false drops only the comparison of their totals; both
// must still give finite values.
struct TBadCase {
  const char* Name;
  std::function<void(TNavoSharedInputData&)> Spoil;
  // Cp exactly 0.25 or 1 sits on a pole or a step of the formulas, where the rounding of
  // the unit conversion decides the side: the twins are not compared there.
  bool Twin = true;
};

// Am for a prismatic coefficient on Lwl.
void SetCp(TNavoSharedInputData& In, double Cp) { In.FAm = static_cast<float>(In.Volume() / (In.FLwl * Cp)); }

// Each entry changes just the fields it names and leaves the rest as the ship has them. Several
// values are scaled from the ship's own figures, so that one entry is equally extreme on a small
// hull and a large one.
const TBadCase kBadCases[] = {
    {"all zero",
     [](TNavoSharedInputData& in) {
       // Assigning a fresh input would reset the project too. Held over, it keeps the ship's water
       // density and appendage coefficient, which have cases of their own below.
       const TNavoResistanceProject project = in.FProject;
       in = TNavoSharedInputData();
       // The fields from here on are set by hand after the reset, so that the case does not depend
       // on what a new input starts with.
       in.FProject = project;
       in.FWatertemperature = 0;
       in.FAeA0 = in.FP_D = in.FEntranceAngle = 0;
       in.FNBlades = in.FNRudders = 0;
     }},
    {"no water", [](TNavoSharedInputData& in) { in.FProject.WaterDensity = 0; }},
    {"no appendage coefficient", [](TNavoSharedInputData& in) { in.FProject.AppendageCoefficient = 0; }},
    {"Lwl 0", [](TNavoSharedInputData& in) { in.FLwl = 0; }},
    {"draft 0", [](TNavoSharedInputData& in) { in.FDraft = 0; }},
    {"Am 0", [](TNavoSharedInputData& in) { in.FAm = 0; }},
    {"Cp 0.25", [](TNavoSharedInputData& in) { SetCp(in, 0.25); }, false},
    {"Cp 1", [](TNavoSharedInputData& in) { SetCp(in, 1.0); }, false},
    {"Cp 1.0001", [](TNavoSharedInputData& in) { SetCp(in, 1.0001); }},
    {"Cp 1.3", [](TNavoSharedInputData& in) { SetCp(in, 1.3); }},
    {"no wetted surface", [](TNavoSharedInputData& in) { in.FWettedSurface = 0; }},
    {"no waterplane", [](TNavoSharedInputData& in) { in.FAwp = 0; }},
    {"waterplane larger than its box", [](TNavoSharedInputData& in) { in.FAwp = 1.5f * in.FLwl * in.FBwl; }},
    {"no propeller, no diameter", [](TNavoSharedInputData& in) { in.FNProps = 0, in.FPropDiam = 0; }},
    {"one propeller, no diameter", [](TNavoSharedInputData& in) { in.FNProps = 1, in.FPropDiam = 0; }},
    {"two propellers, no diameter", [](TNavoSharedInputData& in) { in.FNProps = 2, in.FPropDiam = 0; }},
    {"bulb with TF = 1.5 hB",
     [](TNavoSharedInputData& in) { in.FTransverseBulbArea = 20, in.FCentreOfBulbArea = in.FDraft / 1.5f; }},
    {"bulb centre above the waterline",
     [](TNavoSharedInputData& in) { in.FTransverseBulbArea = 20, in.FCentreOfBulbArea = 2 * in.FDraft; }},
    {"transom larger than Am", [](TNavoSharedInputData& in) { in.FTransomArea = 3 * in.FAm; }},
    {"trim of twice the draft", [](TNavoSharedInputData& in) { in.FTrim = 2 * in.FDraft; }},
    {"negative lengths", [](TNavoSharedInputData& in) { in.FLwl = -in.FLwl, in.FBwl = -in.FBwl; }},
    {"centre of buoyancy ahead of the hull", [](TNavoSharedInputData& in) { in.FLongitudinalCOB = 3 * in.FLpp; }},
    {"entrance angle of 120", [](TNavoSharedInputData& in) { in.FEstimateEntranceAngle = false, in.FEntranceAngle = 120; }},
};

// In knots: rest, where the Froude number is 0, then a crawl of 0.01, and up to 60 whatever the
// hull's length.
constexpr double kSpeeds[] = {0, 0.01, 3, 12, 30, 60};

// Reads the results for the speed last set, so SetSpeed must come before it.
void ExpectFinite(const TNavoResistanceBase& M, const std::string& What) {
  const double values[] = {M.FrictionCoeff(),        M.FrictionalResistance(), M.ResidualResistance(),
                           M.WaveResistance(),       M.ViscousResistance(),    M.AppendageResistance(),
                           M.CorrelationResistance(), M.TotalResistance(),      M.ThrustDeductionFactor(),
                           M.WakeFactor(),           M.HullEfficiency(),       M.RotationalEfficiency(),
                           M.FroudeNumber(),         M.Pe(),                   M.Pd(),
                           M.Thrust(),               M.OpenWaterEfficiency()};
  // A failed ASSERT leaves this helper only: the two sign checks are skipped, and the calling test
  // goes on with its next method.
  for (double value : values) ASSERT_TRUE(std::isfinite(value)) << What;
  EXPECT_GE(M.TotalResistance(), 0.0) << What;
  EXPECT_GE(M.ResidualResistance(), 0.0) << What;
}

// Each case is tried on each ship, at each speed and with each of the five methods. The name built
// on the way tells which combination failed.
TEST(ResistanceBadInput, EveryMethodStaysFiniteAndTheImperialTwinAgrees) {
  for (const TBadCase& bad : kBadCases) {
    for (const test::TResistanceShip& ship : test::ResistanceShips()) {
      TNavoResistanceModule metric, imperial;
      metric.InputData() = ship.Input;
      bad.Spoil(metric.InputData());
      // Converted after Spoil; a twin made from the sound ship would not have the fault.
      imperial.InputData() = test::ImperialTwin(metric.InputData());
      // Density and appendage coefficient are copied as they stand, so that a 0 set by Spoil
      // reaches the twin too.
      imperial.InputData().FProject.WaterDensity = metric.InputData().FProject.WaterDensity;
      imperial.InputData().FProject.AppendageCoefficient = metric.InputData().FProject.AppendageCoefficient;
      const std::string name = std::string(bad.Name) + ", " + ship.Name;
      // These two are derived from the input alone, so they are checked once per ship, before a
      // speed is set.
      EXPECT_TRUE(std::isfinite(metric.InputData().EntranceAngle())) << name;
      EXPECT_TRUE(std::isfinite(metric.InputData().LengthOfRun())) << name;
      for (double speed : kSpeeds) {
        metric.SetSpeed(speed);
        imperial.SetSpeed(speed);
        for (TNavoResistanceMethod which : {frHM, frHB, frOM, frDS98, frKP}) {
          const std::string what = name + ", " + metric.Method(which).Description() + " at " + std::to_string(speed);
          ExpectFinite(metric.Method(which), what);
          ExpectFinite(imperial.Method(which), what + " (imperial)");
          const double a = metric.Method(which).TotalResistance(), b = imperial.Method(which).TotalResistance();
          if (bad.Twin) {
            // The relative part allows for rounding in the unit conversion: 0.02 for a total of
            // 200. The 1e-9 takes over where the total is 0, as the relative part is then 0 too.
            EXPECT_NEAR(b, a, 1e-4 * std::fabs(a) + 1e-9) << what;
          }
        }
      }
    }
  }
}

TEST(ResistanceBadInput, ARangeFromRestInTinyStepsIsEvaluatedAtEveryHundredthOfAKnot) {
  TNavoResistanceModule module;
  module.InputData() = test::ResistanceShips().front().Input;
  module.SetSpeedStart(0);
  module.SetSpeedStep(0.001f);
  // The step of 0.001 is raised to 0.01, which bounds the number of speeds.
  EXPECT_FLOAT_EQ(module.SpeedStep(), 0.01f);
  const std::vector<double> speeds = module.Speeds();
  // The end is left at its default of 20 knots: 20 / 0.01 = 2000 steps, and the start makes 2001.
  ASSERT_EQ(speeds.size(), 2001u);
  EXPECT_EQ(speeds.front(), 0.0);
  EXPECT_NEAR(speeds.back(), 20.0, 1e-4);
  for (double speed : speeds) {
    module.SetSpeed(speed);
    for (TNavoResistanceMethod which : {frHM, frHB, frOM, frDS98, frKP})
      ASSERT_TRUE(std::isfinite(module.Method(which).Pd())) << speed;
  }
}

// A stored speed range is read only when it gives a bounded number of speeds: the end
// 1e6 or 1e30 knots in steps of 0.01 once allocated speeds until memory ran out. Typed
// into the module, such a range is ignored, so no model can be saved with it.
TEST(ResistanceBadInput, ASpeedRangeBeyondTheBoundIsRefusedWhenReadAndWhenTyped) {
  struct TRange {
    const char* Name;
    float Start, End, Step;
    int64_t Speeds;  // 0: refused
  };
  // Both ends count: 0 to 20 by 1 gives 21 speeds. In hundredths, 0 to 100 gives 10,001, the most
  // allowed, and 0 to 101 would give 10,101.
  const TRange ranges[] = {
      {"the default", 0, 20, 1, 21},
      {"0 to 100 knots in hundredths", 0, 100, 0.01f, kMaxResistanceSpeeds},
      {"an end of 1e6 knots", 0, 1e6f, 0.01f, 0},
      {"an end of 1e30 knots", 0, 1e30f, 0.01f, 0},
      {"a start of -1e30 knots", -1e30f, 20, 1, 0},
      {"0 to 101 knots in hundredths", 0, 101, 0.01f, 0},
      {"an end that is no number", 0, std::nanf(""), 1, 0},
      {"an infinite step", 0, 20, INFINITY, 0},
  };
  // A default module's record, saved once, supplies what follows the speeds in each record built
  // below.
  TNavoResistanceModule written;
  TNavoFileBuffer rest;
  rest.SetVersion(CurrentFileVersion);
  written.SaveBinary(rest);
  for (const TRange& r : ranges) {
    SCOPED_TRACE(r.Name);
    TNavoFileBuffer record;
    record.SetVersion(CurrentFileVersion);
    record.Add(r.Start);
    record.Add(r.End);
    record.Add(r.Step);
    // Three floats of 4 bytes make the 12. This relies on SaveBinary writing start, end and step
    // first, in that order; a field put before them would shift the whole record.
    record.Add(rest.ValidBytes().subspan(12));  // the record after the three speeds
    record.Reset();
    TNavoResistanceModule read;
    // An end unlike the default 20 shows whether the load touched the range: 0 to 30 by 1 is 31
    // speeds.
    read.SetSpeedEnd(30);
    if (r.Speeds == 0) {
      EXPECT_THROW(read.LoadBinary(record), TNavoModelReadError);
    } else {
      read.LoadBinary(record);
      EXPECT_FALSE(record.Error());
    }
    // A refused record must leave the 31 speeds from before, while an accepted one replaces them,
    // the default range giving 21.
    EXPECT_EQ(static_cast<int64_t>(read.Speeds().size()), r.Speeds == 0 ? 31 : r.Speeds);

    // The setters take one value at a time, each judged against the range as it then stands. With
    // 0 to 101 in hundredths, the step is taken while the end is still 20, and only the end is
    // ignored.
    TNavoResistanceModule typed;
    typed.SetSpeedStart(r.Start);
    typed.SetSpeedStep(r.Step);
    typed.SetSpeedEnd(r.End);
    const auto speeds = static_cast<int64_t>(typed.Speeds().size());
    // A refused range may be taken in part, so its count is not fixed; just the bound below
    // applies to it.
    if (r.Speeds != 0) {
      EXPECT_EQ(speeds, r.Speeds);
    }
    EXPECT_LE(speeds, kMaxResistanceSpeeds);
  }
}

}  // namespace
}  // namespace navo
