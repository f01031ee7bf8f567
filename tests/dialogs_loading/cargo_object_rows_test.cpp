// The 3D arrangement window's grid of general cargo called without a window: its two
// header rows in metres and in feet, a 4 m box of 12 t standing at 50 m on the barge
// column by column, the typed cells, and the looks of the heads, the edit button and an
// object on the hook.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/loading/cargo_object_rows.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/row_model_columns.h"
#include "loading/cargo/general_cargo_object.h"
#include "platform/ui.h"

namespace navo {
namespace {

using CargoCol = TCargoObjectCol;

class CargoObjectRows : public ::testing::Test {
 protected:
  CargoObjectRows() { Box = B.AddYacht(*B.Ship.LoadCases().NewLoadCase()); }
  static std::vector<std::string> Heads(int32_t Row, TNavoUnitType Units) {
    return test::ColumnTexts<CargoCol>([&](CargoCol C) { return CargoObjectHeaderText(C, Row, Units); });
  }
  TNavoGridCell Look(CargoCol Col, int32_t Row) {
    TNavoGridCell look;
    CargoObjectLook(Row < kCargoObjectHeaderRows ? nullptr : Box, Col, Row, Palette, look);
    return look;
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoGeneralCargoObject* Box = nullptr;
  const TGridPalette Palette{};
};

TEST_F(CargoObjectRows, TheHeadsNameTheColumnsThenGiveTheirUnits) {
  EXPECT_EQ(Heads(0, fuMetric_M), (std::vector<std::string>{"", "Description", "", "Weight", "VCG", "LCG", "TCG",
                                                            "Aft", "Forward"}));
  EXPECT_EQ(Heads(1, fuMetric_M),
            (std::vector<std::string>{"", "", "", "(tonnes)", "(m)", "(m)", "(m)", "(m)", "(m)"}));
  EXPECT_EQ(Heads(1, fuImperial_FT),
            (std::vector<std::string>{"", "", "", "(tons)", "(ft)", "(ft)", "(ft)", "(ft)", "(ft)"}));
}

TEST_F(CargoObjectRows, AnObjectShowsItsWeightCentreAndExtentAndOnlyDescriptionAndWeightAreTyped) {
  const std::vector<std::string> texts =
      test::ColumnTexts<CargoCol>([&](CargoCol C) { return CargoObjectText(*Box, C, kCargoObjectHeaderRows + 1, 2); });
  // The second object; centre as VCG (z), LCG (x), TCG (y); the box 4 m long about x 50.
  EXPECT_EQ(texts, (std::vector<std::string>{"2", "Yacht", "", "12.00", "10.000", "50.000", "0.000", "48.000",
                                             "52.000"}));
  EXPECT_EQ(test::ColumnsWhere<CargoCol>(CargoObjectEditable), (std::vector<CargoCol>{CargoCol::Description, CargoCol::Weight}));
}

TEST_F(CargoObjectRows, HeadsAreFixedCellsTheEditCellAButtonAndAHoistedObjectIsColoured) {
  struct TCase {
    const char* What;
    CargoCol Col;
    int32_t Row;
    TNavoCellType Kind;
    TAlignment Align;
    std::optional<TFontStyles> Style;
  };
  const TCase cases[] = {
      {"name of the weight", CargoCol::Weight, 0, ctHeader, taCenter, TFontStyles{fsBold}},
      {"name of the description", CargoCol::Description, 0, ctHeader, taLeftJustify, TFontStyles{fsBold}},
      {"unit of the weight", CargoCol::Weight, 1, ctHeader, taCenter, TFontStyles{fsItalic}},
      {"an object's number", CargoCol::Number, 2, ctHeader, taRightJustify, TFontStyles{fsBold}},
      {"description", CargoCol::Description, 2, ctRegular, taLeftJustify, std::nullopt},
      {"edit button", CargoCol::Edit, 2, ctButtonEnabled, taCenter, std::nullopt},
      {"weight", CargoCol::Weight, 2, ctRegular, taRightJustify, std::nullopt},
      {"forward boundary", CargoCol::ForwardBoundary, 2, ctRegular, taRightJustify, std::nullopt},
  };
  for (const TCase& c : cases) {
    const TNavoGridCell look = Look(c.Col, c.Row);
    EXPECT_EQ(look.Kind, c.Kind) << c.What;
    EXPECT_EQ(look.Align, c.Align) << c.What;
    EXPECT_EQ(look.Style, c.Style) << c.What;
    EXPECT_EQ(look.Color, c.Kind == ctHeader ? Palette.FixedColor : -1) << c.What;
  }
  Box->SetCargoState(csHoisting);
  EXPECT_NE(Look(CargoCol::Weight, 2).Color, -1);
  EXPECT_EQ(Look(CargoCol::Weight, 2).Color, Look(CargoCol::Description, 2).Color) << "the whole row";
  EXPECT_EQ(Look(CargoCol::Number, 2).Color, Palette.FixedColor);
}

}  // namespace
}  // namespace navo
