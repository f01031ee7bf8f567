// The draft-readings grids called without a window: the texts of a mark's row before and
// after a waterline is fitted, which cells are typed, and the colours of bad readings;
// and beside them the floating position and hydrostatics at the fitted waterline.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/loading/draft_readings_rows.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/row_model_columns.h"
#include "model/draft_mark.h"
#include "platform/ui.h"

namespace navo {
namespace {

// Follows draft readings from the ship's marks to the grid's texts, then checks the table of
// figures that stands beside it. The constructor takes Readings from two marks, Read changes one
// side's value, and FitReadingsPlane turns the readings into the waterline kept in Plane. Row
// passes that shared Plane along, so the same row gives N.A. before the fit and draughts with
// errors after it. The figures table needs none of this and is tested from a hand-filled
// structure.
class DraftReadingRows : public ::testing::Test {
 protected:
  DraftReadingRows() {
    B.AddDraftMark(10, "Aft");
    B.AddDraftMark(90, "Forward");
    // Taken after both marks exist, because the tests index one entry for each mark, aft at 0 and
    // forward at 1.
    Readings = DraftReadingsOf(B.Ship.ProjectSettings());
  }
  // Row counts from 1, since row 0 is the header, while Readings counts from 0; passing 0 here
  // would index out of range.
  std::vector<std::string> Row(int32_t Row) {
    return test::ColumnTexts<TDraftReadingCol>(
        [&](TDraftReadingCol C) { return DraftReadingText(Readings[static_cast<size_t>(Row - 1)], C, Row, Plane); });
  }
  void Read(int32_t Row, TDraftReadingCol Col, std::optional<float> Value) {
    SetDraftReading(Readings[static_cast<size_t>(Row - 1)], Col, Value);
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoDraftMarkInputData Readings;
  std::optional<T3DPlane> Plane;
};

TEST_F(DraftReadingRows, ARowShowsReadingsThenTheFittedDraughtsAndTheirErrors) {
  EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "Aft", "-", "-", "N.A.", "N.A.", "N.A.", "N.A."}));
  Read(1, TDraftReadingCol::ReadingPortside, 4.0f);
  Read(1, TDraftReadingCol::ReadingStarboard, 4.0f);
  Read(2, TDraftReadingCol::ReadingPortside, 5.0f);
  // An absent value leaves the side without a reading. The three left still fix the plane: both
  // aft readings are 4, so it has no list, and the forward starboard draught comes out as 5.000
  // like the port one.
  Read(2, TDraftReadingCol::ReadingStarboard, std::nullopt);
  Plane = FitReadingsPlane(Readings);
  ASSERT_TRUE(Plane) << "three distinct readings define the waterline";
  // The fitted plane passes through the readings: errors of zero, signed as the rounding
  // of the fit leaves them.
  const std::vector<std::string> aft = Row(1);
  ASSERT_EQ(aft.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(aft.begin(), aft.begin() + 6),
            (std::vector<std::string>{"1", "Aft", "4.000", "4.000", "4.000", "4.000"}));
  for (size_t c = 6; c < 8; ++c) EXPECT_TRUE(aft[c] == "+0.000" || aft[c] == "0.000") << aft[c];
  // No reading on the forward mark's starboard side: a draught but no error there.
  EXPECT_EQ(Row(2), (std::vector<std::string>{"2", "Forward", "5.000", "-", "5.000", "5.000", "+0.000", ""}));
}

TEST_F(DraftReadingRows, OnlyReadingsAreTypedAndACentreLineMarkReadsOnBothSides) {
  for (int32_t c = 0; c < ColumnCount<TDraftReadingCol>(); ++c) {
    const auto col = ColumnAt<TDraftReadingCol>(c);
    EXPECT_EQ(DraftReadingEditable(Readings[0], col), IsReadingColumn(col)) << c;
  }
  // This points at the mark itself, so the flags changed below are seen by the calls that follow.
  TNavoDraftMark* mark = Readings[0][0].DraftMark;
  mark->FEnabled = false;
  EXPECT_FALSE(DraftReadingEditable(Readings[0], TDraftReadingCol::ReadingPortside)) << "a disabled mark";
  mark->FSymmetric = false;
  // The mark is still disabled here, yet the value is stored: DraftReadingEditable reports the
  // restriction and SetDraftReading does not enforce it. With FSymmetric false, one typed side
  // fills both.
  Read(1, TDraftReadingCol::ReadingStarboard, 3.5f);
  EXPECT_EQ(Readings[0][0].Value, "3.500");
  EXPECT_EQ(Readings[0][1].Value, "3.500");
}

TEST_F(DraftReadingRows, ReadingsOutsideTheMarkAreRedAndErrorsAreWrittenInRed) {
  const TGridPalette palette{clWindow, RGBColor(150, 150, 150), clHighlight, clBtnFace};
  // The errors are set by hand, a different one on each side, so each colour can be tied to its
  // cause without typing a bad reading.
  Readings[0][1].Error = deOutRange;
  Readings[0][0].Error = deNoGeometry;
  const auto look = [&](TDraftReadingCol Col, int32_t Row) {
    TNavoGridCell l;
    // The header row belongs to no mark, hence the null pointer.
    DraftReadingLook(Row == 0 ? nullptr : &Readings[0], Col, Row, palette, l);
    return l;
  };
  EXPECT_EQ(look(TDraftReadingCol::ReadingStarboard, 1).Color, clRed);
  EXPECT_EQ(look(TDraftReadingCol::ReadingPortside, 1).Color, RGBColor(255, 0, 255));
  EXPECT_EQ(look(TDraftReadingCol::ErrorPortside, 1).FontColor, clRed);
  EXPECT_FALSE(look(TDraftReadingCol::DraughtPortside, 1).FontColor);
  const TNavoGridCell number = look(TDraftReadingCol::Number, 1);
  EXPECT_EQ(number.Kind, ctHeader);
  EXPECT_EQ(number.Color, palette.FixedColor);
  EXPECT_EQ(look(TDraftReadingCol::Description, 0).Align, taCenter);
}

// Several figures are derived from the fields set here: the mean draught is (4 + 5) / 2 = 4.500,
// the trim 5 - 4 = 1.000 and the trim between marks 4.875 - 4.125 = 0.750. The volume 1950.25 is
// an exact tie at one decimal and must round up to 1950.3; rounding ties to even would give
// 1950.2.
TEST(ReadingFiguresRows, TheFittedPositionBesideTheHydrostaticsDashesWithoutAWaterline) {
  using F = TReadingFiguresCol;
  TReadingFigures figures;
  figures.Position.Heel = 0.5f;
  figures.Position.TAft = 4;
  figures.Position.TForward = 5;
  figures.MouldedVolume = 1950.25f;
  figures.Displacement = 2000.5f;
  figures.AftMarkDraught = 4.125f;
  figures.ForwardMarkDraught = 4.875f;
  const auto row = [](int32_t Row, const std::optional<TReadingFigures>& Figures) {
    return test::ColumnTexts<F>([&](F C) { return ReadingFiguresText(C, Row, fuMetric_M, 1, Figures); });
  };
  using V = std::vector<std::string>;
  const V rows[kReadingFiguresRows] = {
      {"List", "0.50 (PS)", "(Degr.)", "Total displaced volume", "1950.3", "(m^3)"},
      {"Draught aft pp", "4.000", "(m)", "Displacement", "2000.5", "(tonnes)"},
      {"Mean draught", "4.500", "(m)", "Draught aftmark", "4.125", "(m)"},
      {"Draught forward pp", "5.000", "(m)", "Draught forward mark", "4.875", "(m)"},
      {"Trim", "1.000", "(m)", "Trim marks", "0.750", "(m)"},
  };
  for (int32_t r = 0; r < kReadingFiguresRows; ++r) EXPECT_EQ(row(r, figures), rows[r]) << r;
  EXPECT_EQ(row(1, std::nullopt), (V{"Draught aft pp", "-", "(m)", "Displacement", "-", "(tonnes)"}));
  // A missing mark leaves its draught and the trim between marks blank, unlike a missing
  // waterline, which gives dashes.
  figures.ForwardMarkDraught.reset();
  EXPECT_EQ(row(3, figures)[4], "") << "no forward mark";
  EXPECT_EQ(row(4, figures)[4], "");
  EXPECT_EQ(row(kReadingFiguresRows, figures), V(6, ""));
  for (int32_t c = 0; c < ColumnCount<F>(); ++c) {
    TNavoGridCell look;
    ReadingFiguresLook(ColumnAt<F>(c), look);
    EXPECT_EQ(look.Align, IsFigureColumn(ColumnAt<F>(c)) ? taRightJustify : taLeftJustify) << c;
    // Figures keep the grid's own font colour, so only the other columns may set one.
    EXPECT_EQ(look.FontColor.has_value(), !IsFigureColumn(ColumnAt<F>(c))) << "labels and units in grey";
  }
  TNavoGridCell unit;
  ReadingFiguresLook(F::PositionUnit, unit);
  EXPECT_EQ(unit.Style, TFontStyles{fsItalic});
}

}  // namespace
}  // namespace navo
