// The published Holtrop and Mennen example (1982, 25 kn) as an open judge: every printed
// intermediate value within 0.1 %. The method uses the later form factor and wave decay
// term, so its 1 + k1, RW and RT differ from the print by design; with the 1982 forms put
// in, the print's figures come out.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "stability/resistance/holtrop_mennen.h"
#include "support/resistance_ships.h"

namespace navo {
namespace {

// The 1982 paper's form factor and wave decay term.
class THoltropMennen1982 : public TNavoResistanceHoltropMennen {
 public:
  using TNavoResistanceHoltropMennen::TNavoResistanceHoltropMennen;
  double K1() const override {
    const TNavoSharedInputData& in = Input();
    const double l = in.FLwl, b = in.FBwl, t = in.FDraft, cp = in.Cplwl(), lcb = in.LCB_app();
    const double tl = t / l;
    const double c12 = tl > 0.05 ? std::pow(tl, 0.2228446) : 48.2 * std::pow(tl - 0.02, 2.078) + 0.479948;
    const double c13 = 1 + 0.003 * SternShapeParameter();
    return c13 * (0.93 + c12 * std::pow(b / in.LengthOfRun(), 0.92497) * std::pow(0.95 - cp, -0.521448) *
                             std::pow(1 - cp + 0.0225 * lcb, 0.6906));
  }

 protected:
  double M4(double Fn) const override {
    const double cp = Input().Cplwl();
    return C15() * cp * cp * std::exp(-0.1 / (Fn * Fn));
  }
};

void ExpectWithin(double Published, double Value, double Relative, const char* What) {
  EXPECT_NEAR(Value, Published, std::fabs(Published) * Relative) << What;
}

class HoltropExample : public ::testing::Test {
 protected:
  TNavoSharedInputData input = test::HoltropMennenExample();
};

TEST_F(HoltropExample, PrintedIntermediateValuesWithinATenthOfAPerCent) {
  TNavoResistanceHoltropMennen method(input);
  method.SetSpeed(25);
  struct Row {
    const char* What;
    double Published, Value;
  };
  const Row rows[] = {
      {"Fn", 0.2868, method.FroudeNumber()},
      {"CF", 0.001390, method.FrictionCoeff()},
      {"LR", 81.385, input.LengthOfRun()},
      {"iE", 12.08, input.EntranceAngle()},
      {"c1", 1.398, method.C1()},
      {"c2", 0.7595, method.C2()},
      {"c3", 0.02119, method.C3()},
      {"c5", 0.9592, method.C5()},
      {"m1", -2.1274, method.M1()},
      {"lambda", 0.6513, method.Lambda()},
      {"RF", 869.63, method.FrictionalResistance()},
      {"RAPP", 8.83, method.AppendageResistance()},
      {"1+k2", 1.5, method.AppendageK2()},
  };
  for (const Row& row : rows) ExpectWithin(row.Published, row.Value, 1e-3, row.What);
  // Printed to fewer digits: CA 0.000352 and RB 0.049 kN to their last digit.
  EXPECT_NEAR(method.CorrelationAllowance(), 0.000352, 0.0000015);
  EXPECT_NEAR(method.BulbResistance(), 0.049, 0.0005);
  // The transom runs dry at this speed.
  EXPECT_EQ(method.TransomResistance(), 0.0);
}

TEST_F(HoltropExample, EachFormGivesItsOwnFormFactorWaveAndTotalResistance) {
  TNavoResistanceHoltropMennen later(input);
  THoltropMennen1982 print(input);
  struct Row {
    const char* Form;
    TNavoResistanceHoltropMennen& Method;
    double K1, RW, RT;
  };
  const Row rows[] = {
      {"later forms", later, 1.1851, 553.75, 1813.80},
      {"1982 forms (the print)", print, 1.156, 557.11, 1793.26},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Form);
    row.Method.SetSpeed(25);
    ExpectWithin(row.K1, row.Method.K1(), 1e-3, "1+k1");
    ExpectWithin(row.RW, row.Method.WaveResistance(), 1e-3, "RW");
    ExpectWithin(row.RT, row.Method.TotalResistance(), 1e-3, "RT");
  }
}

}  // namespace
}  // namespace navo
