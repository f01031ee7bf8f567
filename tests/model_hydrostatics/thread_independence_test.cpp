// Each draft of a hydrostatic table and each angle of a GZ curve is computed on its own,
// by a calculation object of its own: spread over 8 threads they give bit for bit what
// one thread gives, and the engine shows nothing on the way.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model_hydrostatics/hull_builders.h"
#include "platform/ui.h"

namespace navo {
namespace {

void Put(std::vector<float>& Out, const T3DCoordinate& P) { Out.insert(Out.end(), {P.X, P.Y, P.Z}); }

// Every number of a hydrostatic record, in a fixed order.
std::vector<float> Numbers(const TNavoHydrostaticsData& D, TNavoHydrostaticErrors Errors) {
  std::vector<float> out;
  for (const T3DCoordinate& p : {D.ModelMin, D.ModelMax, D.WlMin, D.WlMax, D.SubMin, D.SubMax, D.CenterOfBuoyancy,
                                 D.Leak, D.MainFrameCOG, D.WaterplaneCOG, D.LateralCOG})
    Put(out, p);
  out.insert(out.end(), {D.WaterlinePlane.a, D.WaterlinePlane.b, D.WaterlinePlane.c, D.WaterlinePlane.d,
                         D.MouldedVolume, D.TotVolume, D.Displacement, D.LCBPerc, D.LengthWaterline,
                         D.BeamWaterline, D.BlockCoefficient, D.WettedSurface, D.Mainframearea, D.MainframeCoeff,
                         D.Waterplanearea, D.WaterplaneEntranceAngle, D.WaterplaneCoeff, D.WaterplaneMomInertia.X,
                         D.WaterplaneMomInertia.Y, D.TonImmersionUnit, D.BMtransverse, D.KMtransverse,
                         D.BMLongitudinal, D.KMlongitudinal, D.KNSinPhi, D.MomentToChangeTrimUnit, D.LateralArea,
                         D.PrismCoefficient, D.VertPrismCoefficient, D.WaterInflow, static_cast<float>(Errors.Bits)});
  for (const T2DCoordinate& p : D.SAC) out.insert(out.end(), {p.X, p.Y});
  return out;
}

// Every number of a point of a GZ curve, with Balance's answer and its message.
std::vector<float> Numbers(const TNavoCrosscurvesData& D, bool Balanced, const std::string& Message) {
  std::vector<float> out{D.Angle, D.Trim, D.Draft, D.WaterlinePlane.a, D.WaterlinePlane.b, D.WaterlinePlane.c,
                         D.WaterlinePlane.d, D.Volume, D.Displacement, D.KNSinPhi, D.GZ,
                         D.FreeSurfaceReduction_GM, D.FreeSurfaceReduction_Curve, D.WaterInflow,
                         D.SpillingVolume, D.SpillingWeight, D.HopperVolume, D.HopperWeight,
                         static_cast<float>(Balanced), static_cast<float>(Message.size())};
  Put(out, D.CenterOfBuoyancy);
  Put(out, D.COG);
  return out;
}

bool BitEqual(const std::vector<float>& A, const std::vector<float>& B) {
  return A.size() == B.size() && std::memcmp(A.data(), B.data(), A.size() * sizeof(float)) == 0;
}

// Entry i of Count computed by Entry, on Threads threads taking every Threads-th entry.
std::vector<std::vector<float>> Spread(int Count, int Threads, const std::function<std::vector<float>(int)>& Entry) {
  std::vector<std::vector<float>> results(Count);
  std::vector<std::thread> workers;
  for (int t = 0; t < Threads; ++t)
    workers.emplace_back([&, t] {
      for (int i = t; i < Count; i += Threads) results[i] = Entry(i);
    });
  for (std::thread& w : workers) w.join();
  return results;
}

class ThreadIndependence : public ::testing::Test {
 protected:
  const double L = 60, B = 8, T = 3, D = 6;
  const TNavoHydrostaticHull hull = hulls::Wigley(L, B, T, D, 24, 8);
  const TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  ScopedHeadlessUi ui;
};

TEST_F(ThreadIndependence, HydrostaticTableOfFiftyDrafts) {
  auto entry = [&](int i) {
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetDraft(static_cast<float>(0.1 + i * 0.1));
    calc.Calculate();
    return Numbers(calc.Data(), calc.Errors());
  };
  const auto one = Spread(50, 1, entry);
  const auto eight = Spread(50, 8, entry);
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(BitEqual(one[i], eight[i])) << "draft " << i;
  // A real table: at the design draft the hull displaces about 4/9 of its box.
  TNavoHydrostaticCalc design(hull, settings);
  design.SetDraft(static_cast<float>(T));
  design.Calculate();
  EXPECT_NEAR(design.Data().MouldedVolume, 4.0 / 9.0 * L * B * T, 0.02 * L * B * T);
  EXPECT_TRUE(BitEqual(Numbers(design.Data(), design.Errors()), one[29]));
  EXPECT_TRUE(ui->Shown.empty());
}

TEST_F(ThreadIndependence, GZCurveOfThirtyAngles) {
  const float displacement = static_cast<float>(1.025 * 0.45 * L * B * T);
  const T3DCoordinate cg{static_cast<float>(L / 2), 0.0f, 2.5f};
  auto entry = [&](int i) {
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetHeelingAngle(static_cast<float>(2 * i));
    TNavoHydrostaticsHeel heelTo = hhAuto;
    TNavoCrosscurvesData out;
    const bool balanced = calc.Balance(displacement, cg, true, true, heelTo, out);
    return Numbers(out, balanced, calc.BalanceMessage());
  };
  const auto one = Spread(30, 1, entry);
  const auto eight = Spread(30, 8, entry);
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(BitEqual(one[i], eight[i])) << "angle " << 2 * i;
  EXPECT_EQ(one[10][18], 1.0f);  // a real curve: balanced at 20 degrees
  EXPECT_TRUE(ui->Shown.empty());
}

}  // namespace
}  // namespace navo
