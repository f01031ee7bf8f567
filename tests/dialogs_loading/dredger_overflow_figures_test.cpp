// A dredger's hopper loaded above its overflow, as the load cases window shows it: the box of
// totals under the items, the Numerical data and the report all count the spoil the hopper
// keeps below its overflow, never the spoil typed. The barge's centre tank (x 10..30, 10 m
// wide, 10 m deep, permeability 1) is the hopper, open at its top, with an overflow ring at
// z 7 in its middle; 2500 t of spoil of 1.5 are typed, of which 1.5 × 20 × 10 × 7 = 2100 t
// stay below the ring while the spoil lies level in the ship.
#include <QAction>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "controls/string_grid.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs_analysis/analysis_report_support.h"
#include "dialogs_loading/barge_fixture.h"
#include "foundation/user_strings.h"
#include "loading/load_case_list.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "tanks/tank_compartment.h"

namespace navo {
namespace {

using test::Cell;
using test::TReportTable;

constexpr float kTyped = 2500, kDensity = 1.5f, kCargo = 3000, kLightShip = 2000;
constexpr double kNoHandFigure = std::numeric_limits<double>::quiet_NaN();

struct TShown {
  double BoxDeadweight = 0, BoxTotal = 0;
  std::vector<double> Numbers;  // the Numerical data's displacements, heel by heel
  std::vector<std::string> ReportTotals;  // the summary's deadweight and displacement
  std::vector<double> ReportLevers;  // the displacements of the report's lever table
};

class DredgerOverflowFigures : public ::testing::Test {
 protected:
  DredgerOverflowFigures() { D.Prepare(B.Ship); }
  ~DredgerOverflowFigures() override { D.Finish(); }

  // A new case: the cargo at z 5 and the typed spoil in the hopper as an item of Kind.
  TNavoLoadCaseItem* NewCase(TNavoLoadCaseItemType Kind) {
    D.Action("NewLoadcase")->trigger();
    TNavoLoadCase* lc = D.ActiveLoadcase();
    D.Action("AddUnusedTanks")->trigger();
    Cargo = B.Fixed(*lc, kCargo, {50, 0, 5});
    if (B.CentreTank->NumberOfOverflows() == 0) {
      B.CentreTank->Compartment(0)->SetOpenTop(true);
      TNavoTankOverflow& ring = *B.CentreTank->AddNewOverflow();
      ring.SetCoordinates({{19, -1}, {21, -1}, {21, 1}, {19, 1}});
      ring.SetMinHeight(7);
      ring.SetMaxHeight(7);
      ring.SetCurrentHeight(7);
    }
    lc->SetOverflowMethod(foMaxLevel);
    lc->SetAllowSpoilAboveOverflow(false);
    TNavoLoadCaseItem* spoil = nullptr;
    for (int32_t i = 0; i < lc->Count(); ++i)
      if (lc->GetItem(i)->NumberOfTanks() > 0 && lc->GetItem(i)->GetTank(0) == B.CentreTank) spoil = lc->GetItem(i);
    EXPECT_NE(spoil, nullptr);
    if (spoil == nullptr) return nullptr;
    spoil->SetLoadItemType(Kind);
    spoil->SetTankDensity(kDensity);
    spoil->SetWeight(kTyped);
    D.UpdateActiveLoadcase();
    return spoil;
  }

  // Solves as the window does and reads what it shows of that one solve.
  TShown SolveAndRead() {
    D.Action("SolveLoadCase")->trigger();
    EXPECT_TRUE(D.ActiveLoadcase()->Solved());
    TShown shown;
    shown.BoxDeadweight = std::stod(Cell(*D.Totals, 1, 2));
    shown.BoxTotal = std::stod(Cell(*D.Totals, 1, 3));
    for (int32_t r = 2; r < D.SolveGrid->RowCount(); ++r)
      if (!Cell(*D.SolveGrid, 3, r).empty()) shown.Numbers.push_back(std::stod(Cell(*D.SolveGrid, 3, r)));
    D.Action("ShowReport")->trigger();
    EXPECT_FALSE(B.Dialogs.Reports.empty());
    if (B.Dialogs.Reports.empty()) return shown;
    // The plain table of righting levers, or the liquid spoil's under Richtlijn 28, on
    // which that method's figures stand.
    const std::string levers = GetUserString(D.ActiveLoadcase()->DR28Calculation() ? 997 : 481);
    for (const TReportTable& t : test::ReportTables(B.Dialogs.Reports.back().Lines)) {
      if (t.empty() || t[0].empty()) continue;
      if (t[0][0] == GetUserString(360))
        for (const auto& row : t)
          if (row.size() > 1 && (row[0] == GetUserString(454) || row[0] == GetUserString(4)))
            shown.ReportTotals.push_back(row[1]);
      if (t[0][0] == levers)
        for (size_t r = 3; r < t.size(); ++r) shown.ReportLevers.push_back(std::stod(t[r].at(3)));
    }
    return shown;
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCasesDialog D;
  TNavoLoadCaseItem* Cargo = nullptr;
};

// The displacement the window and its report show of one solve is the light ship, the
// cargo and the spoil kept (upright, to the balance's 0.05 t; heeled, to its 0.3 t, the
// spoil may spill more but never more stays), the deadweight the cargo and the spoil kept,
// and what was typed stays typed. The fixed spoil lies level in the ship, so
// its 2100 t are a hand figure; spoil and solid spoil lie level with the water at the
// trim, a little less. Where the case finds no equilibrium (the cargo raised to z 40 after
// a solve that floated), the figures are those its levers were found with, none from the
// solve before. Before the mend the fixed spoil's upright row read 7500.00 against a box
// of 7100.00, and a case without equilibrium boxed 5500.00 (the typed spoil) against
// Numerical data of 7088.05.
TEST_F(DredgerOverflowFigures, TheBoxTheNumericalDataAndTheReportCountTheSpoilKeptBelowTheOverflow) {
  struct TRow {
    const char* Name;
    TNavoLoadCaseItemType Kind;
    TNavoLoadCaseHopperCalc Method;
    bool Capsizes;
    double Kept;
  };
  const TRow rows[] = {
      {"fixed spoil, DR67", ltFixedTank, fhDR67, false, 2100},
      {"fixed spoil, DR67, no equilibrium", ltFixedTank, fhDR67, true, 2100},
      {"spoil, DR67", ltTank, fhDR67, false, kNoHandFigure},
      {"spoil, DR67, no equilibrium", ltTank, fhDR67, true, kNoHandFigure},
      {"solid spoil, DR67, no equilibrium", ltSolidSpoil, fhDR67, true, kNoHandFigure},
      {"fixed spoil, Richtlijn 28", ltFixedTank, fhDR28, false, kNoHandFigure},
      {"spoil, Richtlijn 28, no equilibrium", ltTank, fhDR28, true, kNoHandFigure},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    B.Ship.LoadCases().CalculationOptions().SetHopperCalculations(row.Method);
    B.Ship.LoadCases().CalculationOptions().FAngles = {0, 10, 30};
    TNavoLoadCaseItem* spoil = NewCase(row.Kind);
    ASSERT_NE(spoil, nullptr);
    TShown shown = SolveAndRead();
    if (row.Capsizes) {
      ASSERT_TRUE(D.ActiveLoadcase()->EquilibriumFound()) << "floats first";
      Cargo->SetCentreOfGravity({50, 0, 40});
      D.UpdateActiveLoadcase();
      shown = SolveAndRead();
    }
    EXPECT_EQ(D.ActiveLoadcase()->EquilibriumFound(), !row.Capsizes);
    EXPECT_FLOAT_EQ(spoil->OwnWeight(), kTyped);
    const double kept = shown.BoxDeadweight - kCargo;
    EXPECT_LT(kept, 2100.005);
    EXPECT_GT(kept, 2000);
    if (!std::isnan(row.Kept)) {
      EXPECT_NEAR(kept, row.Kept, 0.005);
    }
    EXPECT_NEAR(shown.BoxTotal, kLightShip + kCargo + kept, 0.005);
    EXPECT_EQ(shown.ReportTotals, (std::vector<std::string>{Cell(*D.Totals, 1, 2), Cell(*D.Totals, 1, 3)}));
    // Upright the case's displacement; heeled the spoil may spill more, never come back.
    for (const std::vector<double>* table : {&shown.Numbers, &shown.ReportLevers}) {
      ASSERT_EQ(table->size(), 3u);
      EXPECT_NEAR(table->front(), shown.BoxTotal, 0.05);
      for (const double displacement : *table) EXPECT_LT(displacement, shown.BoxTotal + 0.3);
    }
  }
}

}  // namespace
}  // namespace navo
