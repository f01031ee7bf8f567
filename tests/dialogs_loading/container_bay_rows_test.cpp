// The container arrangement window's grids called without a window, on the barge with two
// bays at 20 m and 30 m, each with two hold rows of two tiers from the tank top at 1 m and
// two deck rows of three tiers from the deck at 10 m: a bay's row of figures, the row
// grid across the chosen bay, which cells are typed and how they look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/loading/container_bay_rows.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/container_bays_fixture.h"
#include "dialogs_loading/row_model_columns.h"
#include "platform/ui.h"

namespace navo {
namespace {

using BayCol = TContainerBayCol;

class ContainerBayRows : public ::testing::Test {
 protected:
  ContainerBayRows() : Bays(test::AddTwoContainerBays(B.Ship)) { Bays[1]->FAftLocationDeck = 31.5f; }
  static std::vector<std::string> Texts(const TNavo2DContainerArrangementBay& Bay) {
    return test::ColumnTexts<BayCol>([&](BayCol C) { return ContainerBayText(Bay, C); });
  }
  // The row grid's column Col, top to bottom.
  std::vector<std::string> RowColumn(const TNavo2DContainerArrangementBay* Bay, int32_t Col) {
    std::vector<std::string> column;
    for (int32_t r = 0; r < kContainerRowFields; ++r) {
      if (Col == ColumnIndex(TContainerRowsCol::Labels)) {
        column.push_back(ContainerRowLabel(r));
        continue;
      }
      const TNavo2DContainerArrangementRow* row = ContainerRowAt(Bay, Col, r);
      column.push_back(row != nullptr ? ContainerRowText(*row, r) : "none");
    }
    return column;
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  std::vector<TNavo2DContainerArrangementBay*> Bays;
};

TEST_F(ContainerBayRows, ABayShowsItsNumberPositionsLengthRowsAndHeights) {
  EXPECT_EQ(Texts(*Bays[0]), (std::vector<std::string>{"1", "20.000", "20.000", "6.058", "2", "1.000", "2", "10.000",
                                                        ""}));
  EXPECT_EQ(Texts(*Bays[1]), (std::vector<std::string>{"3", "30.000", "31.500", "6.058", "2", "1.000", "2", "10.000",
                                                        ""}))
      << "bays are numbered odd, as 20 ft bays are";
  EXPECT_EQ(test::ColumnTexts<BayCol>([](BayCol C) { return ColumnHeaderText(kContainerBayColumns, ColumnIndex(C)); }),
            (std::vector<std::string>{"Bay", "Aft hold", "Aft deck", "Length", "Hold", "Height", "Deck", "Height",
                                      "Color"}));
}

TEST_F(ContainerBayRows, AllButTheNumberAndTheColourAreTypedTheRowCountsAsWholeNumbers) {
  EXPECT_EQ(test::ColumnsWhere<BayCol>(ContainerBayEditable), (std::vector<BayCol>{BayCol::AftHold, BayCol::AftDeck, BayCol::Length, BayCol::RowsHold,
                                        BayCol::TankTop, BayCol::RowsDeck, BayCol::DeckHeight}));
  EXPECT_EQ(test::ColumnsWhere<BayCol>(IsRowCountColumn), (std::vector<BayCol>{BayCol::RowsHold, BayCol::RowsDeck}));
  Bays[0]->FColor = RGBColor(10, 20, 30);
  TNavoGridCell colour, length, head;
  ContainerBayLook(Bays[0], BayCol::Colour, colour);
  ContainerBayLook(Bays[0], BayCol::Length, length);
  ContainerBayLook(nullptr, BayCol::Colour, head);
  EXPECT_EQ(colour.Kind, ctButtonEnabled);
  EXPECT_EQ(colour.Color, RGBColor(10, 20, 30));
  EXPECT_EQ(colour.Align, taCenter);
  EXPECT_EQ(length.Kind, ctRegular);
  EXPECT_EQ(length.Align, taRightJustify);
  EXPECT_EQ(head.Kind, ctRegular) << "no button in the header row";
}

TEST_F(ContainerBayRows, TheRowGridShowsTheDeckRowsAboveTheHoldRowsWithTheirHeightsAndTiers) {
  EXPECT_EQ(RowColumn(Bays[0], 0),
            (std::vector<std::string>{"Row", "Height", "Max tiers", "Row", "Height", "Max tiers"}));
  // Two rows each side: numbered 1 and 2 from the centre line out.
  EXPECT_EQ(RowColumn(Bays[0], 1), (std::vector<std::string>{"1", "10.000", "3", "1", "1.000", "2"}));
  EXPECT_EQ(RowColumn(Bays[0], 2), (std::vector<std::string>{"2", "10.000", "3", "2", "1.000", "2"}));
  EXPECT_EQ(RowColumn(Bays[0], 3), (std::vector<std::string>(6, "none"))) << "past the bay's rows";
  EXPECT_EQ(ContainerRowAt(nullptr, 1, 0), nullptr);
  EXPECT_EQ(ContainerRowAt(Bays[0], 1, 0), Bays[0]->GetRowDeck(0));
  EXPECT_EQ(ContainerRowAt(Bays[0], 2, 4), Bays[0]->GetRowHold(1));
  EXPECT_EQ(ContainerRowLabel(kContainerRowFields), "");
}

TEST_F(ContainerBayRows, HeightsAndTiersAreTypedAndTheRowNumbersAreHeads) {
  for (int32_t r = 0; r < kContainerRowFields; ++r) {
    const bool number = r % 3 == 0;
    EXPECT_EQ(ContainerRowEditable(r), !number) << r;
    EXPECT_EQ(IsTiersRow(r), r % 3 == 2) << r;
    TNavoGridCell label, figure;
    ContainerRowLook(0, r, label);
    ContainerRowLook(1, r, figure);
    EXPECT_EQ(label.Align, taLeftJustify) << r;
    EXPECT_EQ(figure.Align, taRightJustify) << r;
    EXPECT_EQ(figure.Style.has_value(), number) << r;
    EXPECT_EQ(figure.Color != -1, number) << r;
    EXPECT_EQ(label.Color, figure.Color) << r;
  }
}

}  // namespace
}  // namespace navo
