// The small rules of the criteria, table-driven: signed powers, comparisons with their
// tolerances, vanishing angles of short and odd tables, integration bounds, planes at an
// angle and the equilibrium from the table.
#include <limits>

#include "stability/stability_error.h"
#include "stability_fixture.h"

namespace navo::test {
namespace {

TEST(SignedPower, SignRules) {
  struct Case { double Base, Exponent, Expected; };
  const Case cases[] = {
      {0, 0, 1},       {-8, 1.0 / 3.0, -2}, {-2, 2, 4},    {-2, 3, -8},       {-2, 0.5, -1.41421356},
      {-0.5, 2, 0.25}, {-0.5, 1, -0.5},     {1e-16, 2, 0}, {2, -1, 0.5},      {-2, -1, -0.5},
      {0.5, 1e-16, 1}, {0, 3, 0},           {4, 0.5, 2},   {-2, -2, 0.25},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(SignedPower(c.Base, c.Exponent), c.Expected, 1e-7) << c.Base << "^" << c.Exponent;
}

TEST(CompareValues, TolerancesPerKind) {
  struct Case { TNavoCompareType Type; float Calculated, Required, Tolerance; bool Expected; };
  const Case cases[] = {
      {ctGreaterOrEqual, 0.05496f, 0.055f, kAreaTolerance, true},  // within the area tolerance
      {ctGreater, 0.05496f, 0.055f, kAreaTolerance, false},        // strict: no tolerance
      {ctGreaterOrEqual, 0.05490f, 0.055f, kAreaTolerance, false},
      {ctGreaterOrEqual, 0.1497f, 0.15f, kValueTolerance, true},
      {ctGreaterOrEqual, 0.1495f, 0.15f, kValueTolerance, false},
      {ctLessOrEqual, 15.0003f, 15.0f, kValueTolerance, true},
      {ctLessOrEqual, 15.001f, 15.0f, kValueTolerance, false},
      {ctLessThan, 15.0f, 15.0f, kValueTolerance, false},
      {ctEqual, 1.0003f, 1.0f, 0.0f, true},  // equality always within 0.0004
      {ctEqual, 1.0005f, 1.0f, 1.0f, false},
      {static_cast<TNavoCompareType>(9), 1.0f, 1.0f, 1.0f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareValues(c.Type, c.Calculated, c.Required, c.Tolerance), c.Expected)
        << int(c.Type) << " " << c.Calculated << " vs " << c.Required;
}

TEST(VanishingAngle, ShortAndOddTables) {
  struct Case { const char* Name; TNavoCriteriaInput In; float Expected; };
  const Case cases[] = {
      {"empty", TableOfPoints({}), 0.0f},
      {"single entry", TableOfPoints({{10, 0.3f}}), 0.0f},
      {"two entries falling through zero", TableOfPoints({{0, 0.2f}, {10, -0.2f}}), 5.0f},
      {"between two table points", TableOfPoints({{50, 0.4f}, {60, 0.2f}, {70, -0.2f}, {80, -0.5f}}), 65.0f},
      {"stays positive: the last angle", TableOfPoints({{0, 0.0f}, {30, 0.3f}, {60, 0.5f}}), 60.0f},
      {"never positive: no range at all", TableOfPoints({{0, 0.0f}, {30, -0.1f}, {60, -0.5f}}), 0.0f},
      {"first fall counts", TableOfPoints({{0, 0.1f}, {10, -0.1f}, {20, 0.1f}, {30, -0.1f}}), 5.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CalculateVanishingAngle(c.In), c.Expected) << c.Name;
}

TEST(AngleType, BoundsFromTheirCandidates) {
  TNavoCriteriaInput in = TableOf([](double p) { return 0.5 * std::sin(2 * p); }, 0, 80, 5);
  in.DownfloodingAngle = 35.0f;
  in.GZCurve = BuildGZCurve(in);
  // Upper bound: the smaller of 40 and a downflooding angle of 35.
  TNavoAngleType upper(acLesser, nullptr);
  upper.UseUserDefinedAngle = true;
  upper.UserDefinedValue = 40.0f;
  upper.UseDownFloodingAngle = true;
  upper.Calculate(in, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(upper.CalculatedAngle(), 35.0f);
  // An upper bound never exceeds the last tabulated angle.
  upper.UseDownFloodingAngle = false;
  upper.UserDefinedValue = 95.0f;
  upper.Calculate(in, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(upper.CalculatedAngle(), 80.0f);
  // Lower bound: the larger of 0 and the first crossing with an arm of GZ(12°).
  TNavoAngleType lower(acGreater, nullptr);
  lower.UseUserDefinedAngle = true;
  lower.UserDefinedValue = 0.0f;
  lower.UseFirstHeelingArmIntersection = true;
  lower.Calculate(in, static_cast<float>(0.5 * std::sin(24 * kRad)), 0.0f);
  EXPECT_NEAR(lower.CalculatedAngle(), 12.0, 0.05);
  EXPECT_FALSE(lower.Error());
  // No crossing: an error, and the other candidates stand.
  lower.Calculate(in, 0.9f, 0.0f);
  EXPECT_TRUE(lower.Error());
  EXPECT_FLOAT_EQ(lower.CalculatedAngle(), 0.0f);
  // Empty table: an upper bound starts at 180.
  TNavoCriteriaInput empty;
  TNavoAngleType none(acLesser, nullptr);
  none.Calculate(empty, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(none.CalculatedAngle(), 180.0f);
}

TEST(AngleType, SettingsRoundTripThroughTheFileBuffer) {
  TNavoAngleType a(acLesser, nullptr);
  a.UseUserDefinedAngle = true;
  a.UserDefinedValue = 30.0f;
  a.UseMaxGZAngle = true;
  a.AddConstantAngleToResult = true;
  a.AddAngle = -2.5f;
  a.UseMaxResidualGZAngle = true;
  TNavoFileBuffer buffer;
  TNavoFieldTransfer save(buffer, trSave, CurrentFileVersion);
  a.Transfer(save);
  buffer.Reset();
  TNavoAngleType b(acLesser, nullptr);
  TNavoFieldTransfer load(buffer, trLoad, CurrentFileVersion);
  b.Transfer(load);
  EXPECT_TRUE(b.UseUserDefinedAngle && b.UseMaxGZAngle && b.AddConstantAngleToResult && b.UseMaxResidualGZAngle);
  EXPECT_FLOAT_EQ(b.UserDefinedValue, 30.0f);
  EXPECT_FLOAT_EQ(b.AddAngle, -2.5f);
}

TEST(GZCurveRange, EmptyRangesGiveNoArea) {
  // A table that ends at 25° has no 30-40° range: area 0, not its 0-25° area.
  TNavoCriteriaInput shortTable = TableOf([](double p) { return WallSidedGZ(p, 1, 4); }, 0, 25, 5);
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  auto* area = static_cast<AreaCriterion*>(section->Add(AreaBetween(30, 40, 0.03f)));
  section->EvaluateStability(shortTable, nullptr);
  EXPECT_FLOAT_EQ(area->FArea, 0.0f);
  EXPECT_FALSE(area->Complies());
  auto spline = BuildGZCurve(shortTable);
  float t0 = 0.0f, t1 = 0.0f;
  struct Case { float From, To; bool Expected; };
  for (const Case c : {Case{30, 40, false}, Case{10, 10, false}, Case{20, 10, false}, Case{-5, 10, true},
                       Case{10, 40, true}, Case{-10, -5, false}}) {
    EXPECT_EQ(GZCurveRange(*spline, c.From, c.To, t0, t1), c.Expected) << c.From << "-" << c.To;
    if (c.Expected) {
      EXPECT_LT(t0, t1);
    }
  }
}

TEST(WaterlinePlanes, AtAnAngleAndAtEquilibrium) {
  TNavoCriteriaInput in;
  for (int a = 0; a <= 90; a += 10) {
    TNavoCriteriaRecord r;
    r.Angle = static_cast<float>(a);
    r.GZ = static_cast<float>(std::sin(2 * a * kRad));
    r.Plane = BoxPlane(a, 2.0);
    in.Data.push_back(r);
  }
  in.NoAngles = static_cast<int32_t>(in.Data.size());
  T3DPlane plane{};
  ASSERT_TRUE(WaterlinePlaneAtAngle(in, plane, -10.0f));
  EXPECT_EQ(plane.b, -BoxPlane(10, 2.0).b);
  EXPECT_EQ(plane.c, BoxPlane(10, 2.0).c);
  EXPECT_FALSE(WaterlinePlaneAtAngle(in, plane, 95.0f));

  // Two rises through zero: the one at the larger angle counts.
  PlaneHydrostatics hydrostatics(nullptr, 20.0f, 10.0f);
  in.Hydrostatics = &hydrostatics;
  in.Data[0].GZ = -0.1f;
  in.Data[1].GZ = 0.1f;   // rise between 0 and 10
  in.Data[2].GZ = -0.1f;
  in.Data[3].GZ = 0.3f;   // rise between 20 and 30, at 22.5
  float heel = 0, draft = 0, trim = 0;
  ASSERT_TRUE(FindEquilibriumWaterline(in, heel, draft, plane, trim));
  EXPECT_NEAR(heel, 22.5, 0.1);
  EXPECT_NEAR(draft, 2.0, 1e-4);
  EXPECT_NEAR(trim, 0.0, 1e-5);
  in.Hydrostatics = nullptr;
  EXPECT_FALSE(FindEquilibriumWaterline(in, heel, draft, plane, trim));
}

TEST(BadInput, RefusedOrStated) {
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->Add(AreaBetween(0, 30, 0.055f));
  section->Add(GMCriterion(0.15f));
  // 0, 1 and 2 entries: no crash, finite results.
  for (TNavoCriteriaInput in :
       {TableOfPoints({}), TableOfPoints({{0, 0.0f}}), TableOfPoints({{0, 0.0f}, {30, 0.2f}})}) {
    THTMLStringArray html;
    section->EvaluateStability(in, &html);
    EXPECT_TRUE(std::isfinite(in.VanishingStabAngle) && std::isfinite(in.Range) && std::isfinite(in.DownfloodingAngle));
    EXPECT_FALSE(section->Complies());
    EXPECT_FALSE(html.empty());
    EXPECT_EQ(in.GZCurve, nullptr);
  }
  // Duplicate, descending, NaN and miscounted tables are refused with a message.
  struct Case { TNavoCriteriaInput In; const char* Message; };
  TNavoCriteriaInput nan = TableOfPoints({{0, 0.0f}, {10, std::numeric_limits<float>::quiet_NaN()}});
  TNavoCriteriaInput miscount = TableOfPoints({{0, 0.0f}});
  miscount.NoAngles = 5;
  const Case cases[] = {
      {TableOfPoints({{0, 0.0f}, {10, 0.1f}, {10, 0.2f}}),
       "The heel angles of the stability table must ascend (entry 3)."},
      {TableOfPoints({{0, 0.0f}, {20, 0.1f}, {10, 0.2f}}),
       "The heel angles of the stability table must ascend (entry 3)."},
      {nan, "Entry 2 of the stability table is not a number."},
      {miscount, "The stability table holds 1 entries, not 5."},
  };
  for (Case c : cases) {
    try {
      section->EvaluateStability(c.In, nullptr);
      ADD_FAILURE() << c.Message;
    } catch (const TNavoStabilityError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
  // GZ never positive: no range of stability.
  TNavoCriteriaInput negative = TableOfPoints({{0, 0.0f}, {30, -0.1f}, {60, -0.3f}});
  section->EvaluateStability(negative, nullptr);
  EXPECT_EQ(negative.VanishingStabAngle, 0.0f);
  EXPECT_EQ(negative.Range, 0.0f);
}

}  // namespace
}  // namespace navo::test

namespace navo::test {
namespace {

TEST(MirrorGZCurve, ExtendsToNegativeHeelUntilTheCurveCrossesZero) {
  TNavoCriteriaInput in = TableOfPoints({{0.0f, 0.1f}, {10.0f, 0.3f}, {20.0f, 0.4f}});
  in.GZCurve = BuildGZCurve(in);
  MirrorGZCurve(in, 0.0f);
  ASSERT_EQ(in.GZCurve->NumberOfPoints(), 4);
  EXPECT_EQ(in.GZCurve->Points(0).X, -10.0f);
  EXPECT_NEAR(in.GZCurve->Points(0).Y, -0.1f, 1e-6);
  // A negative angle pulls the curve down to that angle.
  in.GZCurve = BuildGZCurve(in);
  MirrorGZCurve(in, -20.0f);
  ASSERT_EQ(in.GZCurve->NumberOfPoints(), 5);
  EXPECT_EQ(in.GZCurve->Points(0).X, -20.0f);
}

TEST(BadInput, PicturesOfShortTables) {
  TNavoCriterionSection section(nullptr);
  section.Add(AreaBetween(0, 30, 0.055f));
  for (TNavoCriteriaInput in : {TableOf([](double) { return 0.0; }, 0, -1, 5),
                                TableOf([](double) { return 0.1; }, 0, 0, 5),
                                TableOf([](double p) { return p; }, 0, 5, 5)}) {
    in.DownfloodingAngle = 3.0f;
    const TBitmap picture = section.DrawGZCurve(in, 200, 150, nullptr, false);
    EXPECT_EQ(picture.Width(), 200);
  }
}

}  // namespace
}  // namespace navo::test
