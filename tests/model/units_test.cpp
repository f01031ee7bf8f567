#include <gtest/gtest.h>

#include <cmath>

#include "model/ship_units.h"
#include "model_fixture.h"

namespace navo {
namespace {

TEST(UnitSwitch, MetricToImperialAndBack) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoProjectSettings& p = ship.ProjectSettings();
  p.SetProjectLength(100.0f);
  p.FDraftStep = 0.1f;
  p.FMaxVCGTrimStep = 2.0f;
  p.FVCG = 7.0f;
  ship.Surface().GetLayer(0)->Thickness = 10.0f;
  ship.Surface().GetLayer(0)->MaterialDensity = 7.8f;
  ship.Surface().AddControlPoint(MakePoint(10.0f, 2.0f, 3.0f));

  p.SetProjectUnits(fuImperial_FT);
  EXPECT_FLOAT_EQ(p.FDraftStep, static_cast<float>(0.1L / 0.304801L));
  EXPECT_FLOAT_EQ(p.FMaxVCGTrimStep, static_cast<float>(2.0L / 0.304801L));
  EXPECT_FLOAT_EQ(ship.Surface().GetLayer(0)->Thickness, 0.3937008f);
  EXPECT_FLOAT_EQ(ship.Surface().GetLayer(0)->MaterialDensity, ConvertDensity(fuMetric_M, fuImperial_FT, 7.8f));
  EXPECT_FLOAT_EQ(p.ProjectLength(), static_cast<float>(100.0L / 0.304801L));
  EXPECT_FLOAT_EQ(ship.Surface().GetControlPoint(0)->Coordinate().X, static_cast<float>(10.0L / 0.304801L));
  EXPECT_FLOAT_EQ(p.FwindsilhouettePressure, static_cast<float>(51.4L * 0.304801L * 0.304801L / 0.4535924L));
  EXPECT_FLOAT_EQ(p.FVCG, 7.0f);  // keeps its number
  EXPECT_FLOAT_EQ(ConvertWeight(fuMetric_M, fuImperial_FT, 100.0f), static_cast<float>(100.0L / 1.016046976L));
  EXPECT_TRUE(ship.FileChanged());

  p.SetProjectUnits(fuMetric_M);
  EXPECT_NEAR(p.FDraftStep, 0.1f, 1e-7f);
  EXPECT_NEAR(ship.Surface().GetLayer(0)->Thickness, 10.0f, 1e-5f);
  EXPECT_NEAR(ship.Surface().GetLayer(0)->MaterialDensity, 7.8f, 1e-5f);
  EXPECT_NEAR(p.ProjectLength(), 100.0f, 1e-4f);
  EXPECT_NEAR(p.FwindsilhouettePressure, 51.4f, 1e-4f);
}

TEST(ShipUnits, KinematicViscosity) {
  EXPECT_FLOAT_EQ(KinematicViscosity(fuMetric_M, 0.999f), 1.13902f);
  EXPECT_NEAR(KinematicViscosity(fuMetric_M, 1.025f), 1.18666f, 1e-5f);
  const float imperialDensity = DensityToUnits(fuImperial_FT, 1.025f);
  EXPECT_NEAR(KinematicViscosity(fuImperial_FT, imperialDensity), 1.18666f / 0.092903649601f, 1e-3f);
}

TEST(ShipUnits, SidesAndThirds) {
  // One sign rule: the side word alone carries the sign, and what rounds to zero at the
  // decimals shown lies on the centre line.
  const struct {
    int32_t decimals;
    double value;
    const char* shown;
  } sides[] = {{2, -1.5, "1.50 (SB)"},     {1, 0.0, "0.0 (CL)"},         {3, -4.006, "4.006 (SB)"},
               {3, 4.006, "4.006 (PS)"},   {3, -0.0002, "0.000 (CL)"},   {3, 0.0004, "0.000 (CL)"},
               {3, -0.0005, "0.001 (SB)"}, {1, 0.04, "0.0 (CL)"},        {1, -0.05, "0.1 (SB)"},
               {3, -1e-9, "0.000 (CL)"},   {2, -12345.678, "12345.68 (SB)"}};
  for (const auto& s : sides) EXPECT_EQ(FormatWithSide(s.decimals, s.value), s.shown) << s.value;
  EXPECT_EQ(GetSideLabel(3, -0.0002), "(CL)");
  EXPECT_EQ(GetSideLabel(4, -0.0002), "(SB)");
  EXPECT_EQ(GetSideLabel(0.0002f), "(PS)");
  EXPECT_EQ(GetSideLabel(0.00005f), "(CL)");
  EXPECT_EQ(GetSideLabel(-0.0002f), "(SB)");
  const struct {
    float aft, value, forward;
    bool inside;
  } rows[] = {{0, 5, 0, false}, {0, 33, 100, false}, {0, 67, 100, false}, {0, 50, 100, true}, {0, 34, 100, true}};
  for (const auto& r : rows) EXPECT_EQ(IsInMiddleThird(r.aft, r.value, r.forward), r.inside) << r.value;
}

TEST(ShipUnits, InsertSortedTrim) {
  TTrimArray trims;
  int32_t count = 0, capacity = 0;
  for (float t : {1.0f, -1.0f, 3.0f, 2.0f}) InsertSortedTrim({t, t * 10, 0}, trims, count, capacity);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(capacity, 10);
  const float expected[] = {-1.0f, 1.0f, 2.0f, 3.0f};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(trims[static_cast<size_t>(i)].Trim, expected[i]);
  InsertSortedTrim({2.0000005f, 99, 1}, trims, count, capacity);  // within 1e-6: replaces
  EXPECT_EQ(count, 4);
  EXPECT_FLOAT_EQ(trims[2].LCBdiff, 99.0f);
}

TEST(ShipUnits, FillingDirection) {
  const T3DCoordinate light = FillingDirection(10.0f, 4.0f, 1.0f);
  const double h = 10.0 * M_PI / 180, t = 4.0 * M_PI / 180;
  EXPECT_NEAR(light.X, std::sin(t), 1e-6);
  EXPECT_NEAR(light.Y, -std::cos(t) * std::sin(h), 1e-6);
  EXPECT_NEAR(light.Z, std::cos(t) * std::cos(h), 1e-6);
  const T3DCoordinate heavy = FillingDirection(20.0f, 8.0f, 1.7f);  // angles halved
  EXPECT_NEAR(heavy.X, light.X, 1e-6);
  EXPECT_NEAR(heavy.Y, light.Y, 1e-6);
  EXPECT_EQ(FillingDirection(20.0f, 8.0f, 2.0f), MakePoint(0, 0, 1));
}

TEST(ShipUnits, EnumerationNamesAndColumns) {
  EXPECT_EQ(GetWeightGroupTypeName(pdWaterBallast), "Water ballast");
  EXPECT_EQ(GetLoadCaseItemTypeName(ltAFrame), "");
  EXPECT_EQ(GetCriticalPointTypeName(ctTankConnection), "Connection");
  EXPECT_EQ(GetHopperCalcName(fhDR28), "Richtlijn  28");
  EXPECT_EQ(GetCoordinateColumnCaption(0, coZXY), "VCG");
  EXPECT_EQ(GetCoordinateColumnCaption(3, coZXY), "");
  const T3DCoordinate c = MakePoint(1.0f, -2.0f, 3.0f);
  EXPECT_EQ(GetCoordinateColumnText(2, c, coZXY, true), "2.000 (SB)");
  EXPECT_EQ(GetCoordinateColumnText(1, c, coXYZ, false), "-2.000");
  T3DCoordinate d = c;
  SetCoordinateColumnValue(0, d, coZXY, 9.0f);
  EXPECT_EQ(d, MakePoint(1.0f, -2.0f, 9.0f));
  EXPECT_TRUE(AllowDensityModification(pdDryCargo));
  EXPECT_FALSE(AllowDensityModification(pdLiquids));
}

}  // namespace
}  // namespace navo
