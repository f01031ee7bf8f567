// The Wigley hull against its closed forms, and the engine's convergence with the net.
#include <gtest/gtest.h>

#include <cmath>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model_hydrostatics/hull_builders.h"

namespace navo {
namespace {

// Relative errors of one run. Worst covers the form values and sectional areas, WorstInertia the
// two waterplane moments, which get a looser bound. All keeps both kinds in checking order, so two
// nets can be compared index by index.
struct TWigleyErrors {
  double Worst = 0, WorstInertia = 0;
  std::vector<double> All;
};

TWigleyErrors WigleyErrors(int Nx, int Nz) {
  const double L = 64, B = 8, T = 4, D = 6;
  const TNavoHydrostaticHull hull = hulls::Wigley(L, B, T, D, Nx, Nz);
  TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  for (int i = 0; i <= 8; ++i) settings.Stations.push_back(static_cast<float>(L * i / 8));
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetDraft(static_cast<float>(T));
  calc.FCalculations = TNavoHydrostaticsCalculate::Of({hcAll, hcSAC});
  calc.Calculate();
  const auto& d = calc.Data();
  TWigleyErrors e;
  auto rel = [&](double v, double x, bool inertia = false) {
    // Relative to the closed form x, which must therefore be positive.
    const double r = std::fabs(v - x) / x;
    e.All.push_back(r);
    (inertia ? e.WorstInertia : e.Worst) = std::max(inertia ? e.WorstInertia : e.Worst, r);
  };
  rel(d.MouldedVolume, 4 * L * B * T / 9);
  rel(d.Waterplanearea, 2 * L * B / 3);
  rel(d.Mainframearea, 2 * B * T / 3);
  rel(d.CenterOfBuoyancy.Z, 5 * T / 8);
  rel(d.BlockCoefficient, 4.0 / 9);
  rel(d.MainframeCoeff, 2.0 / 3);
  rel(d.WaterplaneCoeff, 2.0 / 3);
  rel(d.PrismCoefficient, 2.0 / 3);
  rel(d.WaterplaneMomInertia.X, 4 * L * B * B * B / 105, true);
  rel(d.WaterplaneMomInertia.Y, B * L * L * L / 30, true);
  // The sectional-area curve at the inner stations (the end stations have zero area).
  EXPECT_EQ(d.SAC.size(), 9u);
  for (const auto& s : d.SAC) {
    const double xi = 2 * s.X / L - 1;
    // At the ends xi is -1 or 1 and the closed form is zero, which rel cannot divide by. At X =
    // 16, xi is -0.5 and the area is 16.
    if (std::fabs(xi) < 0.99) rel(s.Y, 2 * B * T / 3 * (1 - xi * xi));
  }
  return e;
}

TEST(HydrostaticsWigley, DesignDraftWithinOnePercentAndSecondOrderConvergence) {
  const TWigleyErrors coarse = WigleyErrors(32, 8);
  EXPECT_LT(coarse.Worst, 0.01);
  EXPECT_LT(coarse.WorstInertia, 0.02);
  const TWigleyErrors fine = WigleyErrors(64, 16);
  ASSERT_EQ(coarse.All.size(), fine.All.size());
  for (size_t i = 0; i < coarse.All.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "quantity " << i << " coarse " << coarse.All[i] << " fine " << fine.All[i]);
    // Halving both spacings cuts a second-order error about four times; asking for three leaves
    // margin, so 0.009 coarse allows 0.003 fine. The 1e-6 covers errors already at rounding level.
    EXPECT_LE(fine.All[i] * 3.0, coarse.All[i] + 1e-6);
  }
}

}  // namespace
}  // namespace navo
