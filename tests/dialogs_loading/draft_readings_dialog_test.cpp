// The draft-readings window on the box barge with marks at x 10 and 90, typed as a user
// types: a trimmed waterline and its hydrostatics, a list to one side, readings on one
// side only, bad text, and OK storing the readings through the command.
#include "commands/analysis/analysis_commands.h"
#include "dialogs/loading/draft_readings_dialog.h"

#include <QAction>

#include <gtest/gtest.h>

#include <cmath>

#include "controls/string_grid.h"
#include "dialogs_loading/barge_fixture.h"
#include "model/draft_mark.h"
#include "model/ship_units.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

using test::Cell;
using test::TypeInto;

class DraftReadingsWindow : public ::testing::Test {
 protected:
  DraftReadingsWindow() {
    B.AddDraftMark(10, "Aft");
    B.AddDraftMark(90, "Forward");
  }
  // Types the four readings: aft PS, aft SB, forward PS, forward SB.
  void Type(const char* AftPS, const char* AftSB, const char* FwdPS, const char* FwdSB) {
    TypeInto(*D.DraftGrid, 2, 1, AftPS);
    TypeInto(*D.DraftGrid, 3, 1, AftSB);
    TypeInto(*D.DraftGrid, 2, 2, FwdPS);
    TypeInto(*D.DraftGrid, 3, 2, FwdSB);
  }
  std::string Hydro(int32_t Col, int32_t Row) { return Cell(*D.HydrostaticsGrid, Col, Row); }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoDraftReadingsDialog D;
};

TEST_F(DraftReadingsWindow, ATrimmedWaterlineGivesItsDraftsAndDisplacement) {
  NAVO_IN_COMMA_LOCALE();
  D.Prepare(B.Ship);
  EXPECT_EQ(Cell(*D.DraftGrid, 4, 1), "N.A.");
  EXPECT_FALSE(D.ShowReport->isEnabled());
  Type("4,0", "4", "5,0", "5");
  ASSERT_TRUE(D.DraftCalculated());
  EXPECT_EQ(Cell(*D.DraftGrid, 2, 1), "4.000") << "stored with 3 decimals";
  EXPECT_EQ(Hydro(1, 1), "3.875");
  EXPECT_EQ(Hydro(1, 3), "5.125");
  EXPECT_EQ(Hydro(1, 2), "4.500");
  EXPECT_EQ(Hydro(1, 4), "1.250");
  EXPECT_EQ(Hydro(4, 1), "9225.00");
  EXPECT_EQ(Hydro(4, 4), "1.000") << "trim between the marks";
  EXPECT_EQ(Cell(*D.DraftGrid, 4, 1), "4.000");
  EXPECT_EQ(Cell(*D.DraftGrid, 6, 1), "+0.000");
  EXPECT_TRUE(D.ShowReport->isEnabled());
  D.Finish(false);
}

TEST_F(DraftReadingsWindow, UnequalSidesGiveAListToTheLowSide) {
  D.Prepare(B.Ship);
  Type("4.2", "3.8", "4.2", "3.8");
  ASSERT_TRUE(D.DraftCalculated());
  const double list = std::atan(0.4 / 20) * 180 / M_PI;
  EXPECT_NEAR(list, 1.146, 0.001);
  // Deeper to port: the list with the port side's label.
  EXPECT_EQ(Hydro(1, 0), FormatWithSide(2, static_cast<float>(list)));
  EXPECT_NE(Hydro(1, 0).find("1.15"), std::string::npos);
  Type("4", "4", "4", "4");
  EXPECT_EQ(Hydro(1, 0), FormatWithSide(2, 0.0f)) << "level: the centre-line label";
  D.Finish(false);
}

TEST_F(DraftReadingsWindow, ReadingsOnOneSideOnlyOrBadTextFitNoPlane) {
  D.Prepare(B.Ship);
  Type("4", "-", "5", "-");
  EXPECT_FALSE(D.DraftCalculated()) << "two points";
  EXPECT_EQ(Cell(*D.DraftGrid, 5, 1), "N.A.");
  EXPECT_EQ(Hydro(1, 1), "-");
  // A reading beyond the model space is refused naming the side's reading and its range.
  const struct {
    const char* Typed;
    std::string Message;
  } refused[] = {{"nan", "Invalid value"},
                 {"x", "Invalid value"},
                 {"1e40", "The starboard draft reading 1e+40 lies outside its range, from -1000000 to 1000000."}};
  for (const auto& bad : refused) {
    TypeInto(*D.DraftGrid, 3, 1, bad.Typed);
    EXPECT_EQ(Cell(*D.DraftGrid, 3, 1), "-") << bad.Typed;
    EXPECT_EQ(ui->ShownTexts().back(), bad.Message) << bad.Typed;
  }
  // Three readings on the port side of a wall-sided hull lie in its side: no waterline.
  B.AddDraftMark(50);
  D.Prepare(B.Ship);
  TypeInto(*D.DraftGrid, 2, 1, "4");
  TypeInto(*D.DraftGrid, 2, 2, "5");
  TypeInto(*D.DraftGrid, 2, 3, "4.5");
  for (int32_t m = 0; m < 3; ++m) EXPECT_EQ(D.Readings()[static_cast<size_t>(m)][0].Error, deNone) << "three points";
  EXPECT_FALSE(D.DraftCalculated());
  EXPECT_EQ(Cell(*D.DraftGrid, 4, 1), "N.A.");
  EXPECT_EQ(Hydro(4, 1), "-") << "never a division by a vertical plane";
  // Above the hull: red; no point.
  TypeInto(*D.DraftGrid, 3, 1, "25");
  EXPECT_EQ(test::CellQuery(*D.DraftGrid, 3, 1).CellColor, clRed);
  EXPECT_FALSE(D.DraftCalculated());
  D.Finish(false);
}

TEST_F(DraftReadingsWindow, OkStoresTheReadingsAndCancelLeavesTheModel) {
  TNavoEdit& edit = TNavoEdit::OfShip(B.Ship);
  const auto drive = [this](bool Ok) {
    return [Ok](TNavoShip& Ship) {
      TNavoDraftReadingsDialog dialog;
      dialog.Prepare(Ship);
      TypeInto(*dialog.DraftGrid, 2, 1, "4.1");
      TypeInto(*dialog.DraftGrid, 3, 2, "4.3");
      dialog.Finish(Ok);
      return Ok;
    };
  };
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  B.Dialogs.ModelDialogAnswers.push_back(drive(false));
  edit.Analysis().Hydrostatics_DraftReadings();
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  B.Dialogs.ModelDialogAnswers.push_back(drive(true));
  edit.Analysis().Hydrostatics_DraftReadings();
  const TNavoProjectSettings& p = B.Ship.ProjectSettings();
  EXPECT_FLOAT_EQ(p.DraftMark(0)->DraftPS(), 4.1f);
  EXPECT_EQ(p.DraftMark(0)->DraftSB(), 0.0f);
  EXPECT_FLOAT_EQ(p.DraftMark(1)->DraftSB(), 4.3f);
  // Reopened, the stored readings show.
  D.Prepare(B.Ship);
  EXPECT_EQ(Cell(*D.DraftGrid, 2, 1), "4.100");
  EXPECT_EQ(Cell(*D.DraftGrid, 3, 1), "-");
  D.Finish(false);
}

}  // namespace
}  // namespace navo
