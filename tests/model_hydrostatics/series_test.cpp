// Tables and stability curves over threads: the same bits on one thread and on eight.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "model/hydrostatics/hydrostatic_series.h"
#include "model_hydrostatics/hull_builders.h"
#include "platform/ui.h"

namespace navo {
namespace {

// Every field of the record up to the sectional-area curve, then the curve, byte for byte.
bool SameBits(const TNavoHydrostaticsData& A, const TNavoHydrostaticsData& B) {
  return std::memcmp(&A, &B, offsetof(TNavoHydrostaticsData, SAC)) == 0 && A.SAC.size() == B.SAC.size() &&
         std::memcmp(A.SAC.data(), B.SAC.data(), A.SAC.size() * sizeof(T2DCoordinate)) == 0 &&
         std::memcmp(&A.WaterInflow, &B.WaterInflow, sizeof A.WaterInflow) == 0;
}

class HydrostaticSeries : public testing::Test {
 protected:
  const TNavoHydrostaticHull Hull = hulls::Wigley(40, 8, 3, 5, 32, 8);
  TNavoHydrostaticSettings Settings = [] {
    TNavoHydrostaticSettings s = hulls::Settings(40, 8);
    for (int i = 0; i <= 10; ++i) s.Stations.push_back(4.0f * i);
    return s;
  }();
};

TEST_F(HydrostaticSeries, TableAndCurveOnEightThreadsAreTheOneThreadResultsBitForBit) {
  // The engine reports through its results, never through the user interface, which
  // belongs to one thread.
  ScopedHeadlessUi ui;
  std::vector<float> drafts;
  for (int i = 1; i <= 50; ++i) drafts.push_back(4.5f * i / 50);
  TNavoHydrostaticPosition position;
  position.Trim = 0.2f;
  position.Calculations = TNavoHydrostaticsCalculate::Of({hcAll, hcSAC, hcLateralArea});
  const auto one = CalculateHydrostaticTable(Hull, Settings, drafts, position, 1);
  const auto eight = CalculateHydrostaticTable(Hull, Settings, drafts, position, 8);
  ASSERT_EQ(one.size(), drafts.size());
  ASSERT_EQ(eight.size(), drafts.size());
  for (size_t i = 0; i < drafts.size(); ++i) {
    SCOPED_TRACE(drafts[i]);
    EXPECT_EQ(one[i].Draft, drafts[i]);
    EXPECT_EQ(one[i].Errors.Bits, eight[i].Errors.Bits);
    EXPECT_TRUE(SameBits(one[i].Data, eight[i].Data));
  }
  // Each row is the calculation on its own: the same as a fresh object at that draft.
  TNavoHydrostaticCalc single(Hull, Settings);
  single.FCalculations = position.Calculations;
  single.SetTrim(position.Trim);
  single.SetDraft(drafts[37]);
  single.Calculate();
  EXPECT_TRUE(SameBits(single.Data(), one[37].Data));
  EXPECT_GT(one[37].Data.Displacement, 0.0f);

  std::vector<float> angles;
  for (int i = 0; i < 30; ++i) angles.push_back(3.0f * i);
  TNavoStabilityCurveShip ship;
  ship.Displacement = 300.0f;
  ship.CG = {21.0f, 0.0f, 3.0f};
  const TNavoHydrostaticPosition start;
  const auto curveOne = CalculateStabilityCurve(Hull, Settings, angles, ship, start, 1);
  const auto curveEight = CalculateStabilityCurve(Hull, Settings, angles, ship, start, 8);
  ASSERT_EQ(curveOne.size(), angles.size());
  ASSERT_EQ(curveEight.size(), angles.size());
  for (size_t i = 0; i < angles.size(); ++i) {
    SCOPED_TRACE(angles[i]);
    EXPECT_TRUE(curveOne[i].Balanced);
    EXPECT_EQ(curveOne[i].Balanced, curveEight[i].Balanced);
    EXPECT_EQ(curveOne[i].HeelTo, curveEight[i].HeelTo);
    EXPECT_EQ(curveOne[i].Errors.Bits, curveEight[i].Errors.Bits);
    EXPECT_EQ(std::memcmp(&curveOne[i].Output, &curveEight[i].Output, sizeof(TNavoCrosscurvesData)), 0);
    EXPECT_EQ(curveOne[i].Output.Angle, angles[i]);
  }
  EXPECT_GT(curveOne[10].Output.GZ, 0.0f);
  EXPECT_TRUE(ui->Shown.empty());
}

}  // namespace
}  // namespace navo
