/*
 * Checks the text labels of the units and the conversions between metric and imperial values. Two
 * tables drive most of the tests: one pairs label functions with their expected texts, the other
 * pairs conversion functions with their factors, so a new row is picked up by the loops over that
 * table. A unit type that is neither metric nor imperial is passed as well, to pin down which
 * functions raise an error, which ignore it and what happens to the caller's text. The remaining
 * tests cover single values, densities and the limits of volume calculations.
 */
#include "geometry/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "foundation/user_strings.h"

namespace navo {
namespace {

const TNavoUnitType kUnknown = static_cast<TNavoUnitType>(2);

using Label = void (*)(TNavoUnitType, std::string&);

// One row holds a label function, its HTML form and the two texts expected without markup. The
// HTML text is not stored, because the test builds it by putting the plain text between italic
// tags.
struct LabelCase {
  const char* name;
  Label plain;
  Label html;  // null where there is no HTML form
  const char* metric;
  const char* imperial;
};

const LabelCase kLabels[] = {
    {"Angle", AngleUnitLabel, AngleUnitLabelHTML, "(Degr.)", "(Degr.)"},
    {"Area", AreaUnitLabel, AreaUnitLabelHTML, "(m^2)", "(ft^2)"},
    {"LengthRadians", LengthRadiansUnitLabel, LengthRadiansUnitLabelHTML, "(mrad)", "(ftrad)"},
    {"Density", DensityUnitLabel, DensityUnitLabelHTML, "(t/m^3)", "(lbs/ft^3)"},
    {"TPC", TPCUnitLabel, TPCUnitLabelHTML, "(t/cm)", "(ton/inch)"},
    {"Inertia", InertiaUnitLabel, InertiaUnitLabelHTML, "(m^4)", "(ft^4)"},
    {"Length", LengthUnitLabel, LengthUnitLabelHTML, "(m)", "(ft)"},
    {"SmallLength", SmallLengthUnitLabel, SmallLengthUnitLabelHTML, "(mm)", "(Inch)"},
    {"MassMoment", MassMomentUnitLabel, MassMomentUnitLabelHTML, "(kg*m)", "(lbs*ft)"},
    {"Moment", MomentUnitLabel, MomentUnitLabelHTML, "(t*m)", "(t*ft)"},
    {"Pressure", PressureUnitLabel, PressureUnitLabelHTML, "(kg/m^2)", "(lbs/ft^2)"},
    {"MCT", MCTUnitLabel, MCTUnitLabelHTML, "(t*m/cm)", "(tonft/inch)"},
    {"Speed", SpeedUnitLabel, SpeedUnitLabelHTML, "(kn.)", "(kn.)"},
    {"Volume", VolumeUnitLabel, VolumeUnitLabelHTML, "(m^3)", "(ft^3)"},
    {"Weight", WeightUnitLabel, WeightUnitLabelHTML, "(tonnes)", "(tons)"},
    {"Mass", MassUnitLabel, nullptr, "(kg)", "(lbs)"},
    {"WeightPerLength", WeightPerLengthUnitLabel, WeightPerLengthUnitLabelHTML, "(tonnes/m)", "(tons/ft)"},
};

// The string is not cleared between calls, so a label function that appended instead of replacing
// would fail at the second check.
TEST(UnitLabels, PlainAndHtml) {
  for (const LabelCase& c : kLabels) {
    SCOPED_TRACE(c.name);
    std::string text;
    c.plain(fuMetric_M, text);
    EXPECT_EQ(text, c.metric);
    c.plain(fuImperial_FT, text);
    EXPECT_EQ(text, c.imperial);
    if (!c.html) continue;
    c.html(fuMetric_M, text);
    EXPECT_EQ(text, std::string("<i>") + c.metric + "</i>");
    c.html(fuImperial_FT, text);
    EXPECT_EQ(text, std::string("<i>") + c.imperial + "</i>");
  }
}

// The message is looked up first, so that a changed string table is told apart from a wrong error.
// The text must survive the exception, which means that a label function may not touch its output
// before it has accepted the unit type.
TEST(UnitLabels, UnknownUnitTypeRaisesUserString410AndLeavesTheText) {
  ASSERT_EQ(GetUserString(410), "Unknown unit type!");
  for (const LabelCase& c : kLabels) {
    for (Label label : {c.plain, c.html}) {
      if (!label) continue;
      SCOPED_TRACE(c.name);
      std::string text = "kept";
      try {
        label(kUnknown, text);
        ADD_FAILURE() << "no exception";
      } catch (const TNavoGeometryError& e) {
        EXPECT_STREQ(e.what(), "Unknown unit type!");
      }
      EXPECT_EQ(text, "kept");
    }
  }
}

TEST(UnitLabels, PowerAndStowageFactor) {
  std::string text;
  for (TNavoUnitType units : {fuMetric_M, fuImperial_FT, kUnknown}) {
    // Clearing the text makes each pass prove that the call wrote it, and did not just find the
    // label of the pass before.
    text.clear();
    PowerUnitLabel(units, text);
    EXPECT_EQ(text, "(kW)");
  }
  StowageFactorUnitLabel(gsTonnes, text);
  EXPECT_EQ(text, "Cuft/tonne");
  StowageFactorUnitLabel(gsLongTons, text);
  EXPECT_EQ(text, "Cuft/t");
  text = "as the caller had it";
  // Unlike the unit labels, an unknown stowage type raises nothing and leaves the text alone.
  StowageFactorUnitLabel(static_cast<TNavoGrainStowageType>(5), text);
  EXPECT_EQ(text, "as the caller had it");
}

using Conversion = float (*)(TNavoUnitType, TNavoUnitType, float);

struct ConversionCase {
  const char* name;
  Conversion convert;
  // An imperial value is the metric value times this factor. It is long double, so that the
  // reference is more exact than the float results measured against it.
  long double metricToImperial;  // factor
};

const ConversionCase kConversions[] = {
    {"Length", ConvertLength, 1 / 0.304801L},
    {"Area", ConvertArea, 1 / 0.092903649601L},
    {"Density", ConvertDensity, 62.428570897648199L},
    {"Weight", ConvertWeight, 1 / 1.016046976L},
    {"Pressure", ConvertPressure, 0.304801L * 0.304801L / 0.4535924L},
    {"Mass", ConvertMass, 1 / 0.4535924L},
    {"Moment", ConvertMoment, (1 / 1.016046976L) * (1 / 0.304801L)},
};

// Signs alternate and magnitudes run from 10^-6 to 10^6. Errors are taken as ratios, because one
// absolute tolerance could not suit both ends of that range; the value is never zero, so the
// division holds.
TEST(UnitConversion, EveryConversionGoesThereAndBack) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> magnitude(-6, 6);
  for (const ConversionCase& c : kConversions) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 200; ++i) {
      const float value = (i % 2 ? -1.0f : 1.0f) * std::pow(10.0f, magnitude(random));
      const float imperial = c.convert(fuMetric_M, fuImperial_FT, value);
      EXPECT_NEAR(imperial / (value * c.metricToImperial), 1.0, 1e-6);
      EXPECT_NEAR(c.convert(fuImperial_FT, fuMetric_M, imperial) / value, 1.0, 1e-6);
      const float metric = c.convert(fuImperial_FT, fuMetric_M, value);
      EXPECT_NEAR(c.convert(fuMetric_M, fuImperial_FT, metric) / value, 1.0, 1e-6);
    }
    // Equal unit types must return the value bit for bit, hence the exact comparison.
    EXPECT_EQ(c.convert(fuMetric_M, fuMetric_M, 1.25f), 1.25f);
    EXPECT_EQ(c.convert(fuImperial_FT, fuImperial_FT, 1.25f), 1.25f);
    EXPECT_EQ(c.convert(fuMetric_M, fuImperial_FT, 0), 0);
  }
}

TEST(UnitConversion, UnknownUnitTypes) {
  for (const ConversionCase& c : kConversions) {
    SCOPED_TRACE(c.name);
    // Equal types return the value even when both are unknown, so the test for equality has to
    // come before the check of the types.
    EXPECT_EQ(c.convert(kUnknown, kUnknown, 3.5f), 3.5f);
    // The exception is caught by hand because its message matters: it tells whether the input or
    // the output type was refused.
    try {
      c.convert(kUnknown, fuMetric_M, 1);
      ADD_FAILURE() << "no exception";
    } catch (const TNavoGeometryError& e) {
      EXPECT_STREQ(e.what(), "Unknown input unit type");
    }
    try {
      c.convert(fuMetric_M, kUnknown, 1);
      ADD_FAILURE() << "no exception";
    } catch (const TNavoGeometryError& e) {
      EXPECT_STREQ(e.what(), "Unknown output unit type");
    }
  }
}

TEST(UnitConversion, KnownValues) {
  EXPECT_FLOAT_EQ(ConvertLength(fuMetric_M, fuImperial_FT, 0.304801f), 1.0f);
  EXPECT_FLOAT_EQ(ConvertLength(fuImperial_FT, fuMetric_M, 1), 0.304801f);
  // The factor is 0.98421 for the weight times 3.28083 for the length, which gives 3.2290.
  EXPECT_NEAR(ConvertMoment(fuMetric_M, fuImperial_FT, 1), 3.229, 5e-4);
  // Each factor of the moment is a float.
  EXPECT_EQ(ConvertMoment(fuMetric_M, fuImperial_FT, 1),
            static_cast<float>(static_cast<long double>(ConvertWeight(fuMetric_M, fuImperial_FT, 1)) *
                               ConvertLength(fuMetric_M, fuImperial_FT, 1)));
  EXPECT_FLOAT_EQ(PoundsToNewtons(1), 0.4535924f * 9.81f);
  EXPECT_FLOAT_EQ(NewtonsToPounds(PoundsToNewtons(123.5f)), 123.5f);
}

TEST(UnitConversion, DensitiesWeightsAndVolumes) {
  EXPECT_EQ(DensityToUnits(fuMetric_M, 1.025f), 1.025f);
  // Both density factors agree to float precision.
  EXPECT_FLOAT_EQ(DensityToUnits(fuImperial_FT, 1), ConvertDensity(fuMetric_M, fuImperial_FT, 1));
  EXPECT_THROW(DensityToUnits(kUnknown, 1), TNavoGeometryError);

  // One long ton of fresh water fills about 35.9 cubic feet, so the weight in tons comes out close
  // to the density figure itself.
  EXPECT_NEAR(WeightOfVolume(fuImperial_FT, 35.9f, 1.025f), 1.025, 0.003);
  EXPECT_FLOAT_EQ(WeightOfVolume(fuMetric_M, 100, 1.025f), 102.5f);
  // The last argument is a further factor on the weight: 100 · 1.025 · 1.01 = 103.525.
  EXPECT_FLOAT_EQ(DisplacementOfVolume(fuMetric_M, 100, 1.025f, 1.01f), 103.525f);
  EXPECT_FLOAT_EQ(VolumeOfWeight(fuMetric_M, 102.5f, 1.025f), 100);
  EXPECT_FLOAT_EQ(VolumeOfDisplacement(fuMetric_M, 103.525f, 1.025f, 1.01f), 100);
  // Weight and volume go there and back in imperial units too.
  EXPECT_FLOAT_EQ(VolumeOfWeight(fuImperial_FT, WeightOfVolume(fuImperial_FT, 5000, 1.025f), 1.025f), 5000);

  // A density of zero gives a volume of zero instead of a division by zero.
  EXPECT_EQ(VolumeOfWeight(fuMetric_M, 10, 0), 0);
  EXPECT_EQ(VolumeOfWeight(fuImperial_FT, 10, 0), 0);
  // Volumes beyond the float range count as no volume, not infinity.
  EXPECT_EQ(VolumeOfWeight(fuImperial_FT, 10, 1e-45f), 0);
  EXPECT_EQ(VolumeOfDisplacement(fuMetric_M, 10, 1.025f, 0), 0);
  // Here the factors are ordinary floats, but 1e30 / (1.025 · 1e-30) is about 1e60.
  EXPECT_EQ(VolumeOfDisplacement(fuMetric_M, 1e30f, 1.025f, 1e-30f), 0);
  EXPECT_THROW(VolumeOfWeight(kUnknown, 10, 1), TNavoGeometryError);
  EXPECT_THROW(WeightOfVolume(kUnknown, 10, 1), TNavoGeometryError);
}

}  // namespace
}  // namespace navo
