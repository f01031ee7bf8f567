// The probabilistic report commands on the zoned barge (four zones of 25 m): the side
// asked first where a report is about one side, Cancel showing nothing and changing
// nothing, a side other than port or starboard refused, a report shown with its title,
// what is missing said, and a report cancelled from its progress window not shown.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "commands/damage/prob_damage_commands.h"
#include "commands_fixture.h"
#include "damage_probabilistic/zoned_barge.h"

namespace navo::test {
namespace {

class ProbDamageReportsTest : public CommandsTest {
 protected:
  ProbDamageReportsTest() {
    edit.SetDialogs(&runDialogs);
    probtest::BuildZonedBarge(ship, 4, tanks);
    probtest::SetZonedBargeSettings(Prob());
    Prob().Preferences().MaxDamagedZones = 1;
  }
  TNavoProbDamageStability& Prob() { return ship.ProbabilisticDamageStability(); }
  // Cases generated and marked solved with s = 1 everywhere.
  void Generate() {
    ASSERT_TRUE(ProbDamage_Generate(edit));
    for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard})
      for (const auto& c : Prob().Cases(side))
        for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) {
          c->InitializeSolutions(d, 0);
          c->GetSolution(d, 0)->SetSolved(true);
          c->GetSolution(d, 0)->SetSFactor(1.0f);
        }
    ship.SetFileChanged(false);
    ui->Shown.clear();
  }
  bool Report(TNavoProbReportKind Kind) {
    return ProbDamage_Report(edit, Kind, [this](TNavoHydrostaticsHeel& Side) {
      ++SideAsked;
      if (SideAnswers.empty()) return false;
      const std::optional<TNavoHydrostaticsHeel> answer = SideAnswers.front();
      SideAnswers.pop_front();
      if (answer) Side = *answer;
      return answer.has_value();
    });
  }
  TProgressEditDialogs runDialogs;
  std::vector<TNavoTank*> tanks;
  std::deque<std::optional<TNavoHydrostaticsHeel>> SideAnswers;  // none queued: Cancel
  int32_t SideAsked = 0;
};

TEST_F(ProbDamageReportsTest, SideCancelShowsNothingAndChangesNothing) {
  Generate();
  const std::vector<uint8_t> before = ModelRecord();
  EXPECT_FALSE(Report(TNavoProbReportKind::Extended));
  EXPECT_TRUE(runDialogs.Reports.empty());
  EXPECT_TRUE(ui->ShownTexts().empty());
  EXPECT_EQ(ModelRecord(), before);
  EXPECT_FALSE(ship.FileChanged());
}

TEST_F(ProbDamageReportsTest, OnlyPortOrStarboardIsReported) {
  Generate();
  for (TNavoHydrostaticsHeel side : {hhAuto, static_cast<TNavoHydrostaticsHeel>(3)}) {
    ui->Shown.clear();
    SideAnswers.push_back(side);
    EXPECT_FALSE(Report(TNavoProbReportKind::Summary));
    EXPECT_TRUE(runDialogs.Reports.empty());
    ASSERT_EQ(ui->ShownTexts().size(), 1u);
    EXPECT_NE(ui->ShownTexts()[0].find("port or the starboard"), std::string::npos);
  }
}

TEST_F(ProbDamageReportsTest, ReportsShowWithTheirTitles) {
  Generate();
  struct {
    TNavoProbReportKind Kind;
    const char* Title;
    bool AsksSide;
  } const cases[]{{TNavoProbReportKind::DamageCases, "Damage cases", true},
                  {TNavoProbReportKind::Results, "Probabilistic damage stability report", false},
                  {TNavoProbReportKind::Extended, "Probabilistic damage stability report", true},
                  {TNavoProbReportKind::SubdivisionMatrix, "Subdivision matrix", false},
                  {TNavoProbReportKind::Summary, "Probabilistic damage stability report", true},
                  {TNavoProbReportKind::SummaryZones, "Probabilistic damage stability report", true},
                  {TNavoProbReportKind::Total, "Probabilistic damage stability report", false}};
  for (const auto& c : cases) {
    runDialogs.Reports.clear();
    if (c.AsksSide) SideAnswers.push_back(hhStarboard);
    EXPECT_TRUE(Report(c.Kind)) << c.Title;
    ASSERT_EQ(runDialogs.Reports.size(), 1u) << c.Title;
    EXPECT_EQ(runDialogs.Reports[0].Title, c.Title);
    EXPECT_EQ(runDialogs.Reports[0].Lines.front(), "<html>");
    EXPECT_EQ(runDialogs.Reports[0].Lines.back(), "</html>");
    EXPECT_TRUE(SideAnswers.empty());
    EXPECT_EQ(SideAsked, c.AsksSide ? 1 : 0);
    SideAsked = 0;
  }
  EXPECT_EQ(Prob().Preferences().ReportSide, hhStarboard);
  EXPECT_FALSE(Prob().Preferences().ShowUniqueCasesOnly);
  EXPECT_TRUE(ui->ShownTexts().empty());
  // The minor damages are not calculated for the barge: said, not shown.
  EXPECT_FALSE(Report(TNavoProbReportKind::MinorDamages));
  EXPECT_EQ(ui->ShownTexts().size(), 1u);
}

TEST_F(ProbDamageReportsTest, MissingCasesAreSaid) {
  SideAnswers.push_back(hhPort);
  EXPECT_FALSE(Report(TNavoProbReportKind::Extended));
  EXPECT_FALSE(Report(TNavoProbReportKind::Results));
  EXPECT_TRUE(runDialogs.Reports.empty());
  ASSERT_EQ(ui->ShownTexts().size(), 2u);
  EXPECT_NE(ui->ShownTexts()[0].find("no damage cases on the port side"), std::string::npos);
  EXPECT_NE(ui->ShownTexts()[1].find("not calculated"), std::string::npos);
}

TEST_F(ProbDamageReportsTest, CancelledFromTheProgressWindowShowsNoReport) {
  Generate();
  runDialogs.CancelAfter = 2;
  SideAnswers.push_back(hhPort);
  EXPECT_FALSE(Report(TNavoProbReportKind::Extended));
  EXPECT_TRUE(runDialogs.Reports.empty());
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_NE(ui->ShownTexts()[0].find("cancelled"), std::string::npos);
}

TEST_F(ProbDamageReportsTest, OneCaseReport) {
  Generate();
  ASSERT_TRUE(ProbDamage_CaseReport(edit, *Prob().Cases(hhPort).front()));
  ASSERT_EQ(runDialogs.Reports.size(), 1u);
  std::string text;
  for (const std::string& l : runDialogs.Reports[0].Lines) text += l;
  EXPECT_NE(text.find(Prob().Cases(hhPort).front()->GetDescription()), std::string::npos);
}

}  // namespace
}  // namespace navo::test
