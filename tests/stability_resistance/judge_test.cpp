// Every component of every method, on ships of each kind at a range of speeds, against
// an independent script written from the papers' formulas (resistance_judge.py), to
// relative 1e-6.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "stability/resistance/resistance_module.h"
#include "support/resistance_ships.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

using TJudgeValues = std::map<std::string, double>;  // "ship|method|speed|name" -> value

// Builds the text under which a value is stored and looked up, so it must match the script's key
// character for character. %.17g drops trailing zeros but keeps enough digits to tell any two
// doubles apart: speed 0 gives "0", 12.5 gives "12.5", 0.1 gives "0.10000000000000001".
std::string JudgeKey(const std::string& Ship, const std::string& Method, double Speed, const std::string& Name) {
  char speed[32];
  std::snprintf(speed, sizeof speed, "%.17g", Speed);
  return Ship + "|" + Method + "|" + speed + "|" + Name;
}

// Writes one ship as a block of lines: its name, one "name value" line per field, then all its
// speeds on a single line. The names are the script's vocabulary, so renaming one here means
// renaming it there.
void WriteJudgeInput(std::ostream& Out, const test::TResistanceShip& Ship) {
  const TNavoSharedInputData& in = Ship.Input;
  // Nine significant digits identify any float. The speeds go out with the same precision, while
  // JudgeKey uses 17 digits, so a speed in the ship list must be expressible in nine digits or its
  // key will not be found.
  Out.precision(9);
  Out << "ship " << Ship.Name << "\n";
  // Holding every value as double makes counts, enumerations and the 1 or 0 of the entrance angle
  // flag print as plain numbers.
  const std::pair<const char*, double> fields[] = {
      {"density", in.FProject.WaterDensity}, {"coefficient", in.FProject.AppendageCoefficient},
      {"Watertemperature", in.FWatertemperature}, {"Draft", in.FDraft}, {"Trim", in.FTrim},
      {"LengthOverSurface", in.FLengthOverSurface}, {"Lpp", in.FLpp}, {"Lwl", in.FLwl}, {"Beam", in.FBeam},
      {"Bwl", in.FBwl}, {"Displacement", in.FDisplacement}, {"Am", in.FAm}, {"LCF", in.FLCF}, {"Awp", in.FAwp},
      {"LongitudinalCOB", in.FLongitudinalCOB}, {"WettedSurface", in.FWettedSurface},
      {"SternType", in.FSternType}, {"EstimateEntranceAngle", in.FEstimateEntranceAngle ? 1 : 0},
      {"EntranceAngle", in.FEntranceAngle}, {"TransomArea", in.FTransomArea}, {"NSkegs", in.FNSkegs},
      {"SkegArea", in.FSkegArea}, {"NProps", in.FNProps}, {"PropDiam", in.FPropDiam}, {"AeA0", in.FAeA0},
      {"P_D", in.FP_D}, {"ShaftArea", in.FShaftArea}, {"NRudders", in.FNRudders}, {"RudderArea", in.FRudderArea},
      {"RudderType", in.FRudderType}, {"BilgeKeelArea", in.FBilgeKeelArea}, {"NBrackets", in.FNBrackets},
      {"ShaftBracketsArea", in.FShaftBracketsArea}, {"NBossings", in.FNBossings},
      {"StrutBossingsArea", in.FStrutBossingsArea}, {"HullBossingsArea", in.FHullBossingsArea},
      {"NThrusters", in.FNThrusters}, {"BowThrusterDiam", in.FBowThrusterDiam},
      {"StabilizerFinArea", in.FStabilizerFinArea}, {"DomeArea", in.FDomeArea},
      {"BulbArea", in.FTransverseBulbArea}, {"BulbAreaCenter", in.FCentreOfBulbArea}};
  for (const auto& [name, value] : fields) Out << name << " " << value << "\n";
  Out << "speeds";
  for (double speed : Ship.Speeds) Out << " " << speed;
  Out << "\n";
}

// Runs the script once for all ships: input file, shell command with its output redirected, then
// one map entry per output line.
TJudgeValues RunJudge(const std::vector<test::TResistanceShip>& Ships) {
  test::ScratchFolder folder("resistance_judge");
  const std::string input = folder.File("ships.txt"), output = folder.File("values.txt");
  {
    // The inner block closes the stream, so the whole input is on disk before the script starts.
    std::ofstream out(input);
    for (const test::TResistanceShip& ship : Ships) WriteJudgeInput(out, ship);
  }
  const std::string command = std::string("/usr/bin/python3 ") + NAVO_SOURCE_DIR +
                              "/tests/stability_resistance/resistance_judge.py " + input + " > " + output;
  // EXPECT and not ASSERT, since a fatal assertion can't return from a function that yields a
  // value. After a failed script the reading goes on with whatever was printed.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  // Kept beside the build for reading.
  std::filesystem::copy_file(output, std::string(NAVO_BINARY_DIR) + "/resistance_judge_values.txt",
                             std::filesystem::copy_options::overwrite_existing);
  TJudgeValues values;
  std::ifstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    // The key itself holds three bars, so the value is what follows the last one:
    // "ferry|HM|14|Rw|52.5" splits into the key "ferry|HM|14|Rw" and 52.5. A repeated key keeps
    // its last value, and text that is no number makes std::stod throw.
    const size_t bar = line.rfind('|');
    values[line.substr(0, bar)] = std::stod(line.substr(bar + 1));
  }
  return values;
}

using TGetter = std::function<double(const TNavoResistanceBase&)>;

// For each method, the names the script prints and the getter that yields the same quantity here.
// Validity is turned into 1 or 0 so that it passes through the same numeric comparison as the
// resistances.
const std::map<std::string, std::vector<std::pair<std::string, TGetter>>>& Components() {
  // The cast is unchecked, so it may only be used in the HM entries, where MethodOf supplies an
  // object of that class.
  static const auto hm = [](const TNavoResistanceBase& b) -> const TNavoResistanceHoltropMennen& {
    return static_cast<const TNavoResistanceHoltropMennen&>(b);
  };
  static const std::map<std::string, std::vector<std::pair<std::string, TGetter>>> components = {
      {"HM",
       {{"valid", [](auto& b) { return b.ValidSpeed() ? 1.0 : 0.0; }},
        {"Fn", [](auto& b) { return b.FroudeNumber(); }},
        {"Cf", [](auto& b) { return b.FrictionCoeff(); }},
        {"K1", [](auto& b) { return hm(b).K1(); }},
        {"Rv", [](auto& b) { return b.ViscousResistance(); }},
        {"Rapp", [](auto& b) { return b.AppendageResistance(); }},
        {"Rbt", [](auto& b) { return hm(b).BowThrusterResistance(); }},
        {"Rb", [](auto& b) { return hm(b).BulbResistance(); }},
        {"Rtr", [](auto& b) { return hm(b).TransomResistance(); }},
        {"Rw", [](auto& b) { return b.WaveResistance(); }},
        {"Rcorr", [](auto& b) { return b.CorrelationResistance(); }},
        {"Rtotal", [](auto& b) { return b.TotalResistance(); }},
        {"t", [](auto& b) { return b.ThrustDeductionFactor(); }},
        {"w", [](auto& b) { return b.WakeFactor(); }},
        {"etaR", [](auto& b) { return b.RotationalEfficiency(); }},
        {"etaH", [](auto& b) { return b.HullEfficiency(); }},
        {"Pe", [](auto& b) { return b.Pe(); }},
        {"Thrust", [](auto& b) { return b.Thrust(); }},
        {"Pd", [](auto& b) { return b.Pd(); }}}},
      {"HB",
       {{"valid", [](auto& b) { return b.ValidSpeed() ? 1.0 : 0.0; }},
        {"Fn", [](auto& b) { return b.FroudeNumber(); }},
        {"Rf", [](auto& b) { return b.FrictionalResistance(); }},
        {"Rr", [](auto& b) { return b.ResidualResistance(); }},
        {"Rtotal", [](auto& b) { return b.TotalResistance(); }},
        {"t", [](auto& b) { return b.ThrustDeductionFactor(); }},
        {"w", [](auto& b) { return b.WakeFactor(); }},
        {"etaR", [](auto& b) { return b.RotationalEfficiency(); }},
        {"Pe", [](auto& b) { return b.Pe(); }},
        {"Thrust", [](auto& b) { return b.Thrust(); }},
        {"Pd", [](auto& b) { return b.Pd(); }}}},
      {"OM",
       {{"Fn", [](auto& b) { return b.FroudeNumber(); }},
        {"Rf", [](auto& b) { return b.FrictionalResistance(); }},
        {"Rr", [](auto& b) { return b.ResidualResistance(); }},
        {"Rtotal", [](auto& b) { return b.TotalResistance(); }},
        {"Pe", [](auto& b) { return b.Pe(); }}}},
      {"DS",
       {{"valid", [](auto& b) { return b.ValidSpeed() ? 1.0 : 0.0; }},
        {"Fn", [](auto& b) { return b.FroudeNumber(); }},
        {"Rf", [](auto& b) { return b.FrictionalResistance(); }},
        {"Rr", [](auto& b) { return b.ResidualResistance(); }},
        {"Rtotal", [](auto& b) { return b.TotalResistance(); }}}},
      {"KP",
       {{"valid", [](auto& b) { return b.ValidSpeed() ? 1.0 : 0.0; }},
        {"Rf", [](auto& b) { return b.FrictionalResistance(); }},
        {"Rr", [](auto& b) { return b.ResidualResistance(); }},
        {"Rtotal", [](auto& b) { return b.TotalResistance(); }}}},
  };
  return components;
}

// Any key not listed falls through to frHM, so a method added to Components needs its own line
// here, or its getters would be run on the Holtrop and Mennen object.
TNavoResistanceMethod MethodOf(const std::string& Key) {
  if (Key == "HB") return frHB;
  if (Key == "OM") return frOM;
  if (Key == "DS") return frDS98;
  if (Key == "KP") return frKP;
  return frHM;
}

void ExpectAgrees(double Expected, double Actual, const std::string& What) {
  // Needed before the comparison: an infinite Actual would make the tolerance infinite too, and
  // EXPECT_NEAR would pass.
  ASSERT_TRUE(std::isfinite(Actual)) << What;
  // Relative to the larger magnitude: around 1000 a difference of 0.0009 passes and 0.002 fails.
  // The added 1e-12 leaves some room where both values are 0.
  EXPECT_NEAR(Actual, Expected, 1e-6 * std::max(std::fabs(Expected), std::fabs(Actual)) + 1e-12) << What;
}

TEST(ResistanceJudge, EveryComponentOfEveryShipAgreesWithTheIndependentScript) {
  const std::vector<test::TResistanceShip> ships = test::ResistanceShips();
  const TJudgeValues judged = RunJudge(ships);
  ASSERT_FALSE(judged.empty());
  int compared = 0;
  for (const test::TResistanceShip& ship : ships) {
    // A new module per ship, so no speed or input carries over from the one before.
    TNavoResistanceModule module;
    module.InputData() = ship.Input;
    // Entrance angle and length of run don't depend on speed; the script files them under the
    // method "hull" at speed 0.
    ExpectAgrees(judged.at(JudgeKey(ship.Name, "hull", 0, "iE")), module.InputData().EntranceAngle(), ship.Name + " iE");
    ExpectAgrees(judged.at(JudgeKey(ship.Name, "hull", 0, "LR")), module.InputData().LengthOfRun(), ship.Name + " LR");
    for (double speed : ship.Speeds) {
      // Must precede the getters, which work at the speed last set.
      module.SetSpeed(speed);
      for (const auto& [method, getters] : Components()) {
        for (const auto& [name, getter] : getters) {
          const std::string key = JudgeKey(ship.Name, method, speed, name);
          // Stops with the missing key's name, where at() would only throw.
          ASSERT_TRUE(judged.count(key)) << key;
          ExpectAgrees(judged.at(key), getter(module.Method(MethodOf(method))), key);
          ++compared;
        }
      }
    }
  }
  // Guards against loops that silently cover too little. Each speed of a ship gives 44 comparisons
  // (HM 19, HB 11, OM 5, DS 5, KP 4), so at least 32 ship and speed pairs are needed: 32 * 44 =
  // 1408. The two hull values are not counted.
  EXPECT_GT(compared, 1400);
}

}  // namespace
}  // namespace navo
