// Solving the barge's damage cases through its load case (Δ 8200 t at KG 6): the final
// stage as the wall-sided formulas say, the intermediate stages of both wings flooded,
// the report, and what a run leaves behind.
#include <gtest/gtest.h>

#include "foundation/value_rules.h"

#include <cmath>
#include <string>

#include <QImage>
#include <QString>

#include "damage/damage_stability.h"
#include "damage/damaged_barge.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/critical_point.h"
#include "platform/qt/qt_canvas.h"
#include "platform/ui.h"
#include "report/report_document.h"
#include "support/qt_canvas_scope.h"
#include "support/report_pdf.h"
#include "support/scratch_folder.h"
#include "ship/tank_list.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"

namespace navo::test {
namespace {

// Runs the damage stability calculation on a barge and compares draughts, levers, report text and
// run status with expected values. TRun owns the ship, a load case and the report; its Solve hands
// the report to the solver, which leaves the results in the damage cases and the text in Report.
// Heel wraps one equilibrium angle limit in a criterion section, whose ownership passes to the
// preferences. Criteria, angles, load cases and damage cases have to be in place before Solve is
// called, since a run judges what it finds then.
std::unique_ptr<TNavoCriterionSection> Heel(float Degrees) {
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  auto angle = std::make_unique<TNavoEquilibriumAngle>(nullptr);
  angle->Requiredvalue = Degrees;
  section->Add(std::move(angle));
  return section;
}

struct TRun {
  TRun() {
    Wing = &Barge.PortWing();
    Other = &Barge.StarboardWing();
    Case = Barge.Ship.LoadCases().NewLoadCase();
    Case->SetDescription("Departure");
    TNavoLoadCaseItem* weight = Case->NewItem(ltFixed);
    weight->SetWeight(8200);
    weight->SetCentreOfGravity({kL / 2, 0, 6});
    Damage().AddLoadCase(Case);
    // The port wing case comes to rest at about 4.76 degrees, so 4 and 5 bracket it closely. In
    // the results, index 3 is 10 degrees and index 4 is 20.
    Damage().Preferences().SetAngles({0, 4, 5, 10, 20});
  }
  TNavoDamageStability& Damage() { return Barge.Ship.DamageStability(); }
  TNavoDamageRunStatus Solve(TNavoDamageProgress* Progress = nullptr) {
    return Damage().SolveDamageCases(hhAuto, Progress, Report, Faulty);
  }
  // Lines are joined with a newline, so a phrase is found only when it stands within one line.
  std::string Html() const {
    std::string all;
    for (const std::string& l : Report.Lines) all += l + "\n";
    return all;
  }
  // Declared before the barge, so that it exists while the barge is built and is destroyed after
  // it.
  ScopedHeadlessUi Ui;
  TDamagedBarge Barge;
  TNavoTank* Wing = nullptr;
  TNavoTank* Other = nullptr;
  TNavoLoadCase* Case = nullptr;
  TNavoDamageReport Report;
  TNavoTanks Faulty;
};

TEST(DamageRun, ThePortWingThroughTheLoadCase) {
  TRun run;
  run.Damage().Preferences().SetCriteria(Heel(15));
  TNavoDetDamageCase& c = *run.Damage().NewDamageCase(hhPort);
  c.AddTank(run.Wing);
  ASSERT_EQ(run.Solve(), TNavoDamageRunStatus::Done);
  const TNavoDetDamageCaseSolution& s = c.Solution();
  ASSERT_TRUE(s.Solved());
  ASSERT_EQ(s.NGZData(), 5);
  EXPECT_NEAR(s.Stabilitydata()[0].Draft, 4.1580, 0.003);
  EXPECT_NEAR(s.Stabilitydata()[0].GZ, -0.316, 0.003);
  EXPECT_NEAR(s.Stabilitydata()[3].GZ, 0.3638, 0.003);
  EXPECT_NEAR(s.Stabilitydata()[4].GZ, 1.1658, 0.003);
  EXPECT_TRUE(s.EquilibriumFound());
  EXPECT_NEAR(std::fabs(s.AngleOfHeel()), 4.761, 0.05);
  // In the final stage the water is not counted as weight: the displacement stays 8200 and the
  // remaining hull sinks deeper to carry it.
  EXPECT_NEAR(s.DamagedDisplacement(), 8200, 0.1);
  const std::string html = run.Html();
  EXPECT_NE(html.find("PS.1"), std::string::npos);
  EXPECT_NE(html.find("Departure"), std::string::npos);
  EXPECT_NE(html.find("YES"), std::string::npos);
}

// Twelve double-bottom tanks, each with a down-flooding opening under water, and a section
// the heeled ship never meets: each solve floods the next tank through its opening, and
// the tenth solve is the last, so nine of the twelve openings are taken in.
TEST(DamageRun, OpeningsFloodTheirTanksWithAtMostTenSolves) {
  TRun run;
  std::vector<TNavoCriticalPoint*> openings;
  for (int32_t i = 0; i < 12; ++i) {
    const float x = 5.0f * static_cast<float>(i);
    TNavoTank& tank = run.Barge.AddTank(x, x + 5, -6, 6, 0, 1);
    TNavoCriticalPoint* p = run.Barge.Ship.AddCriticalPoint();
    p->FPointType = ctDownFlooding;
    // The opening lies 0.5 above the base in the middle of its tank, far below a draught of about
    // 4, so it is under water from the first solve.
    p->FPoint = {x + 2.5f, 0, 0.5f};
    p->FConnectstank = &tank;
    openings.push_back(p);
  }
  std::unique_ptr<TNavoCriterionSection> section = Heel(15);
  auto unmet = std::make_unique<TNavoEquilibriumAngle>(nullptr);
  // The wing alone heels the ship to about 4.76 degrees, which meets the limit of 15, so a second
  // criterion is needed to keep the case failing.
  unmet->Requiredvalue = 30;
  unmet->CompareType = ctGreaterOrEqual;
  section->Add(std::move(unmet));
  run.Damage().Preferences().SetCriteria(std::move(section));
  TNavoDetDamageCase& c = *run.Damage().NewDamageCase(hhPort);
  c.AddTank(run.Wing);

  // Each solve past the first takes one opening in; the tenth is the last.
  ASSERT_EQ(run.Solve(), TNavoDamageRunStatus::Done);
  // Openings are taken in the order they were made, here from x = 2.5 to x = 42.5.
  EXPECT_EQ(c.Solution().IncludeOpenings(), TNavoCriticalPoints(openings.begin(), openings.begin() + 9));
  EXPECT_NE(run.Html().find("Failed"), std::string::npos);
}

TEST(DamageRun, StagesOfBothWingsFloodedTakeTheWaterAsAddedWeight) {
  TRun run;
  run.Damage().Preferences().SetCriteria(Heel(15));
  run.Damage().Preferences().SetIntermediateCriteria(Heel(15));
  run.Damage().Preferences().SetCalcIntermediateStages(true);
  TNavoDetDamageCase& c = *run.Damage().NewDamageCase(hhPort);
  c.AddTanks({run.Wing, run.Other});
  ASSERT_EQ(run.Solve(), TNavoDamageRunStatus::Done);
  EXPECT_NEAR(c.Solution().Stabilitydata()[0].Draft, 4.3290, 0.003);
  ASSERT_EQ(c.NumberOfIntermediateSolutions(), 3);
  const TNavoDetDamageCaseSolution& half = *c.IntermediateSolution(1);
  // Index 1 is the middle of three stages and carries half the water. On a wall-sided hull draught
  // follows displacement: 8200 floats at 4.0, so 8537.23 floats at 4.1645. Twice the water gives
  // 8874.46 and 4.3290, the draught of the final stage above.
  EXPECT_NEAR(half.DamagedDisplacement(), 8200 + 337.23, 0.6);
  EXPECT_NEAR(half.Stabilitydata()[0].Draft, 4.1645, 0.003);
  // The water lies low in the wings and pulls the centre of gravity down from 6: (8200 * 6 +
  // 337.23 * 1.08) / 8537.23 = 5.806.
  EXPECT_NEAR(half.DamagedCOG().Z, 5.806, 0.003);
  EXPECT_NEAR(half.GM(), 4.256, 0.01);
  EXPECT_NE(run.Html().find("Pass"), std::string::npos);
}

TEST(DamageRun, ARunLeavesTheModelAsItWas) {
  TRun run;
  run.Damage().Preferences().SetCriteria(Heel(15));
  run.Damage().Preferences().SetIntermediateCriteria(Heel(15));
  run.Damage().Preferences().SetCalcIntermediateStages(true);
  run.Damage().NewDamageCase(hhPort)->AddTanks({run.Wing, run.Other});
  // A value different from the compartment's own 0.95, so that a permeability swapped during the
  // run and not put back would show.
  run.Wing->SetDamagePermeability(0.5f);
  // Building the model may have marked the file as changed; clearing the flag here means that only
  // the run could set it again.
  run.Barge.Ship.SetFileChanged(false);
  const int32_t loadCases = run.Barge.Ship.LoadCases().NumberOfLoadCases();
  ASSERT_EQ(run.Solve(), TNavoDamageRunStatus::Done);
  EXPECT_FALSE(run.Barge.Ship.FileChanged());
  EXPECT_EQ(run.Barge.Ship.LoadCases().NumberOfLoadCases(), loadCases);
  EXPECT_FLOAT_EQ(run.Wing->DamagePermeability(), 0.5f);
  EXPECT_FLOAT_EQ(run.Wing->Compartment(0)->GetPermeability(), 0.95f);
  EXPECT_FALSE(run.Case->Solved());
}

class TCancelAfter : public TNavoDamageProgress {
 public:
  explicit TCancelAfter(int32_t Cases) : FCases(Cases) {}
  void SetMaximum(int32_t Value) override { Maximum = Value; }
  void Step() override { ++Steps; }
  // The question is counted before it is compared, so with FCases = 2 the first answer is false
  // and the second true.
  bool Cancelled() override { return ++FAsked >= FCases; }
  int32_t Maximum = 0, Steps = 0;

 private:
  int32_t FCases, FAsked = 0;
};

TEST(DamageRun, BadInputAndCancelStopCleanly) {
  TRun run;
  for (int32_t i = 0; i < 3; ++i) run.Damage().NewDamageCase(hhPort)->AddTank(run.Wing);
  TCancelAfter cancel(2);
  EXPECT_EQ(run.Solve(&cancel), TNavoDamageRunStatus::Cancelled);
  EXPECT_EQ(cancel.Maximum, 3);
  // Cancelling keeps what is already solved: the case at index 1 has its solution, while the one
  // at index 2 was not reached.
  EXPECT_TRUE(run.Damage().GetPortCase(1)->Solution().Solved());
  EXPECT_FALSE(run.Damage().GetPortCase(2)->Solution().Solved());
  // Without criteria every case fails, with its reason in the row.
  EXPECT_NE(run.Html().find("Failed"), std::string::npos);

  // A heel that is no number is refused at the door; no angle at all is refused by the run.
  EXPECT_THROW(run.Damage().Preferences().SetAngles({NAN}), TNavoRefusedValueError);
  run.Damage().Preferences().SetAngles({});
  EXPECT_EQ(run.Solve(), TNavoDamageRunStatus::NoAngles);
  // The angles are put back first, so that the missing load case is the only reason left to refuse
  // the run.
  run.Damage().Preferences().SetAngles({0, 10});
  run.Damage().DeleteLoadCase(run.Case);
  EXPECT_EQ(run.Solve(), TNavoDamageRunStatus::NoLoadCase);
  // A refused run leaves no report, not even the lines of the cancelled run before it.
  EXPECT_TRUE(run.Report.Lines.empty());
}

// Counts matches that do not overlap, since the search resumes after the whole word: "aa" occurs
// once in "aaa". Word must not be empty, or the search would stay at one place for ever.
size_t Occurrences(const std::string& Text, const std::string& Word) {
  size_t n = 0;
  for (size_t at = Text.find(Word); at != std::string::npos; at = Text.find(Word, at + Word.size())) ++n;
  return n;
}

// Two load cases judged with three cases (the port wing, both wings, the starboard wing): a summary per load case and six case reports,
// laid out on the printer's paper, printed to PDF and read back.
TEST(DamageRun, TwoLoadCasesTimesThreeCasesPrintTwoSummariesAndSixCaseReports) {
  // Declared before the run, so that it outlives the run and the pictures held in its report.
  test::QtCanvasScope qt;
  TRun run;
  run.Damage().Preferences().SetCriteria(Heel(15));
  run.Damage().Preferences().SetAngles({0, 10, 20, 30});
  TNavoLoadCase* arrival = run.Barge.Ship.LoadCases().NewLoadCase();
  arrival->SetDescription("Arrival");
  TNavoLoadCaseItem* weight = arrival->NewItem(ltFixed);
  weight->SetWeight(7000);
  weight->SetCentreOfGravity({kL / 2, 0, 6});
  run.Damage().AddLoadCase(arrival);
  TNavoDetDamageCase& port = *run.Damage().NewDamageCase(hhPort);
  port.AddTank(run.Wing);
  // Numbering goes by side: both wings are listed under port and become PS.2, while the starboard
  // wing starts its own count with SB.1.
  TNavoDetDamageCase& both = *run.Damage().NewDamageCase(hhPort);
  both.AddTanks({run.Wing, run.Other});
  TNavoDetDamageCase& starboard = *run.Damage().NewDamageCase(hhStarboard);
  starboard.AddTank(run.Other);
  run.Damage().TankArrangement().SetDefaultViews({run.Wing, run.Other});
  ASSERT_EQ(run.Solve(), TNavoDamageRunStatus::Done);
  const std::string html = run.Html();
  EXPECT_EQ(Occurrences(html, "Summary for loadcase"), 2u);
  EXPECT_EQ(Occurrences(html, "Damage case : "), 6u);
  // Each case report carries its arrangement picture and its GZ curve.
  ASSERT_GE(run.Report.Images.size(), 6u);
  // Only the first two pictures are saved, as PNG files in the build folder; save returns false
  // when a picture cannot be written.
  for (size_t i = 0; i < 2; ++i) {
    const std::string png = std::string(NAVO_BINARY_DIR) + "/damage_report_" + std::to_string(i) + ".png";
    EXPECT_TRUE(ConstBitmapImage(run.Report.Images[i]).save(QString::fromStdString(png), "PNG"));
  }

  test::ScratchFolder folder("damage_report_pdf");
  TNavoHTMLViewer viewer;
  viewer.Parse("Damage stability report", "Barge", "Footer", "14-12-2026", run.Report.Lines, &run.Report.Images);
  test::PrintedPdf printed;
  // A fatal failure inside the helper ends only the helper, so this wrapper is what stops the test
  // before it examines an incomplete print.
  ASSERT_NO_FATAL_FAILURE(test::PrintToPdf(viewer, "Damage stability report",
                                           (folder.Path() / "damage.pdf").string(), printed, true));
  // Two summaries and six case reports, each on at least one page.
  EXPECT_GE(printed.Pages.size(), 8u);
  std::vector<std::string> words{"Damage extents", "Damage length"};
  for (const char* loadCase : {"Departure", "Arrival"}) {
    // The order matters: within a load case the three case reports come first and the summary
    // naming all three follows.
    words.insert(words.end(), {"Loadcase", loadCase});
    for (const char* c : {"PS.1", "PS.2", "SB.1"}) words.insert(words.end(), {"Damage case", c});
    words.insert(words.end(), {"Summary for loadcase", loadCase, "PS.1", "PS.2", "SB.1"});
  }
  ASSERT_NO_FATAL_FAILURE(test::ExpectWordsInOrder(printed.Text, words));
}

}  // namespace
}  // namespace navo::test
