// The rows of the envelope window's grid, without widgets: the quantity and unit rows
// of each kind of envelope in metric and imperial projects, a point's value in kN and
// in weight units with the decimals following the project's, and typed values stored
// back in kN, a number beyond float refused.
#include "dialogs/analysis/envelope_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace navo {
namespace {

// Spelled out: the criterion tests of this program name columns "Value" and "Count" too.
using EnvelopeColumn = TNavoEnvelopeColumn;

std::vector<std::string> Header(const TNavoEnvelopeRows& Rows, int32_t Row) {
  return {Rows.HeaderCell(EnvelopeColumn::Distance, Row).Text, Rows.HeaderCell(EnvelopeColumn::Value, Row).Text,
          Rows.HeaderCell(EnvelopeColumn::WeightValue, Row).Text};
}

TEST(EnvelopeRows, HeaderRowsNameTheQuantityAndItsUnits) {
  using V = std::vector<std::string>;
  const TNavoEnvelopeRows shear{etShearSea, fuMetric_M, 2};
  EXPECT_EQ(Header(shear, 0), (V{"Distance", "Maximum shearforce", "Maximum shearforce"}));
  EXPECT_EQ(Header(shear, 1), (V{"(m)", "(kN)", "(tonnes)"}));
  const TNavoEnvelopeRows hogging{etHoggingHarbour, fuImperial_FT, 2};
  EXPECT_EQ(Header(hogging, 1)[1], "(kN*m)");
  EXPECT_EQ(Header(hogging, 0)[2], "Maximum hogging moment");
  EXPECT_EQ(Header(TNavoEnvelopeRows{etSaggingSea, fuMetric_M, 2}, 0)[1], "Maximum sagging moment");
  const TNavoEnvelopeRows dredging{etSaggingDredging, fuMetric_M, 2};
  EXPECT_EQ(Header(dredging, 0), (V{"Distance", "", ""}));
  EXPECT_EQ(Header(dredging, 1), (V{"(m)", "", ""}));
  for (int32_t row : {0, 1}) {
    const TNavoGridCell head = shear.HeaderCell(EnvelopeColumn::Value, row);
    EXPECT_EQ(head.Kind, ctHeader);
    EXPECT_EQ(head.Color, 0x808080);
    EXPECT_EQ(head.Align, taRightJustify);
    EXPECT_FALSE(head.Editable);
  }
}

TEST(EnvelopeRows, PointShowsItsValueInKilonewtonsAndInWeightUnits) {
  const TNavoEnvelopeRows shear{etShearSea, fuMetric_M, 3};
  const T2DCoordinate point{12.0f, 981.0f};
  EXPECT_EQ(shear.PointCell(EnvelopeColumn::Distance, &point).Text, "12.000");
  EXPECT_EQ(shear.PointCell(EnvelopeColumn::Value, &point).Text, "981.00");
  EXPECT_EQ(shear.PointCell(EnvelopeColumn::WeightValue, &point).Text, "100.000");
  EXPECT_EQ(shear.PointCell(EnvelopeColumn::WeightValue, nullptr).Text, "");
  for (auto column : {EnvelopeColumn::Distance, EnvelopeColumn::Value, EnvelopeColumn::WeightValue}) {
    EXPECT_TRUE(shear.PointCell(column, &point).Editable);
    EXPECT_EQ(shear.PointCell(column, &point).Align, taRightJustify);
    EXPECT_EQ(shear.PointCell(column, &point).Kind, ctRegular);
  }
  const TNavoEnvelopeRows moment{etSaggingSea, fuImperial_FT, 3};
  EXPECT_EQ(moment.ValueDecimals(), 1);
  EXPECT_NEAR(moment.DisplayFactor(), 1.0 / (9.81 * 1.016046976 * 0.304801), 1e-12);
  EXPECT_EQ((TNavoEnvelopeRows{etShearSea, fuMetric_M, 0}.ValueDecimals()), 0);
}

TEST(EnvelopeRows, TypedValuesAreStoredInKilonewtons) {
  const TNavoEnvelopeRows shear{etShearSea, fuMetric_M, 3};
  T2DCoordinate point{12.0f, 981.0f};
  EXPECT_TRUE(shear.SetPointValue(EnvelopeColumn::WeightValue, point, 50.0));
  EXPECT_FLOAT_EQ(point.Y, 490.5f);
  EXPECT_TRUE(shear.SetPointValue(EnvelopeColumn::Distance, point, -3.5));
  EXPECT_FLOAT_EQ(point.X, -3.5f);
  EXPECT_FALSE(shear.SetPointValue(EnvelopeColumn::Value, point, 1e300));
  EXPECT_FALSE(shear.SetPointValue(EnvelopeColumn::Value, point, NAN));
  EXPECT_FLOAT_EQ(point.Y, 490.5f);
}

}  // namespace
}  // namespace navo
