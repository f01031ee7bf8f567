// The load-case editor's solution grids called without a window: the equilibrium summary
// and the table of the stability curve of a case given its solution, the criteria of a
// case solved on the barge (complying, then not), and the look of the weight suggestion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/loading/load_case_solution_rows.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/row_model_columns.h"
#include "loading/solver/load_case_solution.h"
#include "platform/ui.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "support/quiet_solver_messages.h"

namespace navo {
namespace {

class LoadCaseSolutionRows : public ::testing::Test {
 protected:
  LoadCaseSolutionRows() { Case = B.Ship.LoadCases().NewLoadCase(); }
  // A solution as the solver leaves it: upright figures and a curve of two angles.
  void GiveSolution() {
    TNavoLoadCaseSolution& s = Case->Solution();
    s.Solved = s.EquilibriumFound = true;
    s.TAft = 2.5f;
    s.Draft = 2.25f;
    s.TForward = 2.0f;
    s.Trim = -0.5f;
    s.AngleOfHeel = -1.5f;
    s.KM_0 = 14.125f;
    s.GMSolid_Te = 8.5f;
    s.GG_Acc_Te = 0.25f;
    s.GM_Te = 8.25f;
    s.MaxVCG = 9.75f;
    TNavoLoadCaseData upright;
    upright.Draft = 2.25f;
    upright.Trim = -0.5f;
    upright.Displacement = 4600.5f;
    TNavoLoadCaseData heeled = upright;
    heeled.Angle = 10;
    heeled.GZ = 1.375f;
    heeled.HopperWeight = 12;
    heeled.WaterWeight = 3;
    s.Stabilitydata = {upright, heeled};
  }
  std::vector<std::string> EquilibriumRow(int32_t Row) {
    return test::ColumnTexts<TEquilibriumCol>([&](TEquilibriumCol C) { return EquilibriumText(Case, C, Row); });
  }
  std::vector<std::string> TableRow(int32_t Row, TNavoUnitType Units = fuMetric_M) {
    return test::ColumnTexts<TStabilityTableCol>(
        [&](TStabilityTableCol C) { return StabilityTableText(*Case, C, Row, Units, 1); });
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCase* Case = nullptr;
};

TEST_F(LoadCaseSolutionRows, TheEquilibriumShowsThePositionBesideTheStabilityDashesUntilSolved) {
  using V = std::vector<std::string>;
  EXPECT_EQ(EquilibriumRow(0), (V{"Draught aft pp", "-", "", "KM", "-"}));
  GiveSolution();
  const V rows[kEquilibriumRows] = {
      {"Draught aft pp", "2.500", "", "KM", "14.125"},
      {"Mean draught", "2.250", "", "GM solid", "8.500"},
      {"Draught forward pp", "2.000", "", "GG'", "0.250"},
      {"Trim", "-0.500", "", "G'M liquid", "8.250"},
      {"List", "1.50 (SB)", "", "Max VCG'", "9.750"},
  };
  for (int32_t r = 0; r < kEquilibriumRows; ++r) EXPECT_EQ(EquilibriumRow(r), rows[r]) << r;
  EXPECT_EQ(EquilibriumRow(kEquilibriumRows), V(5, ""));
  Case->Solution().EquilibriumFound = false;
  EXPECT_EQ(EquilibriumRow(1), (V{"Mean draught", "-", "", "GM solid", "-"})) << "solved without an equilibrium";
  EXPECT_EQ(EquilibriumText(nullptr, TEquilibriumCol::Position, 1), "-");
}

TEST_F(LoadCaseSolutionRows, TheCurvesTableHeadsItsColumnsGivesUnitsThenARowPerAngle) {
  using V = std::vector<std::string>;
  GiveSolution();
  EXPECT_EQ(TableRow(0), (V{"Heeling angle", "Draught", "Trim", "Displacement", "GZ", "Cargo", "Water on cargo"}));
  EXPECT_EQ(TableRow(1), (V{"(Degr.)", "(m)", "(m)", "(tonnes)", "(m)", "(tonnes)", "(tonnes)"}));
  EXPECT_EQ(TableRow(1, fuImperial_FT), (V{"(Degr.)", "(ft)", "(ft)", "(tons)", "(ft)", "(tons)", "(tons)"}));
  EXPECT_EQ(TableRow(2), (V{"0.00 (CL)", "2.250", "-0.500", "4600.5", "0.000", "0.0", "0.0"}));
  EXPECT_EQ(TableRow(3), (V{"10.00 (PS)", "2.250", "-0.500", "4600.5", "1.375", "12.0", "3.0"}));
  EXPECT_EQ(TableRow(4), V(7, "")) << "past the curve";
  EXPECT_EQ(StabilityTableColumnCount(*Case), ColumnIndex(TStabilityTableCol::GZ) + 1)
      << "no cargo columns without open tanks";
  const auto look = [](TStabilityTableCol Col, int32_t Row) {
    TNavoGridCell l;
    StabilityTableLook(Col, Row, l);
    return l;
  };
  EXPECT_EQ(look(TStabilityTableCol::GZ, 0).Kind, ctHeader);
  EXPECT_EQ(look(TStabilityTableCol::GZ, 0).Style, TFontStyles{fsBold});
  EXPECT_EQ(look(TStabilityTableCol::GZ, 1).Style, TFontStyles{fsItalic});
  EXPECT_EQ(look(TStabilityTableCol::Angle, 2).Kind, ctHeader) << "the angles head their rows";
  EXPECT_NE(look(TStabilityTableCol::Angle, 2).Color, look(TStabilityTableCol::Angle, 0).Color);
  EXPECT_EQ(look(TStabilityTableCol::GZ, 2).Kind, ctRegular);
  EXPECT_EQ(look(TStabilityTableCol::GZ, 2).Align, taRightJustify);
  EXPECT_EQ(look(TStabilityTableCol::Angle, 2).Align, taLeftJustify);
}

TEST_F(LoadCaseSolutionRows, TheCriteriaAreASectionRowThenNumberedCriteriaWithTheirVerdictInColour) {
  B.AddCriteria(0.15f);
  Case->SetDefaultCriteria(0);
  B.Fixed(*Case, 6200, {50, 0, 6});
  const std::vector<TCriteriaRow> rows = CriteriaRowsOf(Case);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Criterion, -1);
  EXPECT_EQ(rows[1].Criterion, 0);
  EXPECT_TRUE(CriteriaRowsOf(nullptr).empty());
  const auto texts = [&](const TCriteriaRow& Row) {
    return std::vector<std::string>{CriteriaText(*Case, Row, TCriteriaCol::Criterion),
                                    CriteriaText(*Case, Row, TCriteriaCol::Verdict)};
  };
  const auto look = [&](const TCriteriaRow& Row, TCriteriaCol Col) {
    TNavoGridCell l;
    CriteriaLook(*Case, Row, Col, l);
    return l;
  };
  EXPECT_EQ(texts(rows[0]), (std::vector<std::string>{"Box set", ""}));
  EXPECT_EQ(texts(rows[1]), (std::vector<std::string>{"   1. GM", ""})) << "no verdict before the solution";
  EXPECT_EQ(look(rows[1], TCriteriaCol::Verdict).Color, -1);
  EXPECT_EQ(look(rows[0], TCriteriaCol::Criterion).Kind, ctHeader);
  EXPECT_EQ(look(rows[0], TCriteriaCol::Criterion).Style, TFontStyles{fsBold});

  test::TQuietSolverMessages messages;
  Case->SolveLoadCase(messages, false);
  ASSERT_TRUE(Case->Solved() && Case->EquilibriumFound());
  EXPECT_EQ(texts(rows[1])[1], "YES") << "GM 4.333 against 0.15";
  const TNavoGridCell yes = look(rows[1], TCriteriaCol::Verdict);
  EXPECT_EQ(yes.Color, RGBColor(0, 255, 0));
  EXPECT_EQ(yes.Align, taCenter);
  EXPECT_EQ(yes.Style, TFontStyles{fsBold});
  EXPECT_EQ(look(rows[1], TCriteriaCol::Criterion).Kind, ctRegular);
  auto* gm = dynamic_cast<TNavoValueOfGMtAt*>(rows[1].Section->Items(0));
  ASSERT_NE(gm, nullptr);
  gm->SetRequiredGM(100);
  EXPECT_FALSE(Case->EvaluateCriteria());
  EXPECT_EQ(texts(rows[1])[1], "NO");
  EXPECT_EQ(look(rows[1], TCriteriaCol::Verdict).Color, clRed);
}

TEST_F(LoadCaseSolutionRows, ASuggestedValueIsColouredAndItsLabelBoldTheUnitItalic) {
  const auto look = [](TSuggestionCol Col, TSuggestionRow Row, const std::string& Value) {
    TNavoGridCell l;
    SuggestionLook(Col, ColumnIndex(Row), Value, l);
    return l;
  };
  const TNavoGridCell head = look(TSuggestionCol::Value, TSuggestionRow::Header, "");
  EXPECT_EQ(head.Kind, ctHeader);
  EXPECT_EQ(head.Style, TFontStyles{fsBold});
  const TNavoGridCell value = look(TSuggestionCol::Value, TSuggestionRow::Weight, "12.500");
  EXPECT_NE(value.Color, -1);
  EXPECT_EQ(value.Style, TFontStyles{fsBold});
  EXPECT_EQ(value.Align, taRightJustify);
  EXPECT_EQ(look(TSuggestionCol::Value, TSuggestionRow::Weight, "-").Color, -1) << "no suggestion, no colour";
  EXPECT_EQ(look(TSuggestionCol::Label, TSuggestionRow::Filling, "-").Style, TFontStyles{fsBold});
  EXPECT_EQ(look(TSuggestionCol::Label, TSuggestionRow::Filling, "-").Align, taLeftJustify);
  EXPECT_EQ(look(TSuggestionCol::Unit, TSuggestionRow::Filling, "-").Style, TFontStyles{fsItalic});
  EXPECT_FALSE(look(TSuggestionCol::Difference, TSuggestionRow::Filling, "-").Style);
  EXPECT_EQ(test::ColumnTexts<TSuggestionCol>(
                [](TSuggestionCol C) { return ColumnHeaderText(kSuggestionColumns, ColumnIndex(C)); }),
            (std::vector<std::string>{"Suggestion", "Value", "Difference", ""}));
}

}  // namespace
}  // namespace navo
