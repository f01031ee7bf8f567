// A case whose heel search finds no equilibrium says why, in the message of its solve, in
// its stability report and in the summary of several cases: what was searched, over which
// heels, and what the levers did there; and it prints no figure of the equilibrium.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/user_strings.h"
#include "loading/load_case_summary.h"
#include "loading_solver/real_case.h"
#include "loading_solver/scripted_summary.h"
#include "platform/text_encoding.h"
#include "report/html_entities.h"

namespace navo::test {
namespace {

struct TNoEquilibriumCase {
  const char* Name;
  std::function<void(TRealBarge&)> Build;
  std::vector<std::string> Reason;  // what the message says, in order
};

TEST(NoEquilibriumReason, MessageReportAndSummaryNameWhatTheHeelSearchMet) {
  const TNoEquilibriumCase cases[] = {
      // A slack tank across the whole breadth: its free surface (1.025 × 0.98 × 80 × 18³ / 12
      // = 39 055 t·m on 8000 t, 4.882 m) takes more than the solid GM of 1.3 m, and the
      // lever stays below zero up to 60°.
      {"slack tank takes the GM",
       [](TRealBarge& b) {
         b.AddWeight(6000, 12);
         b.AddContent(b.AddTank(10, 90, -9, 9, 0, 9), 2000);
       },
       {"No equilibrium found: upright the ship is unstable: its GM is -3.562 m after a free-surface correction of 4.882 m",
        "never rises back through zero between 0.0° and 60.0° (PS)", "No heel within this range balances the ship.",
        "free surface"}},
      {"capsizing TCG", [](TRealBarge& b) { b.AddWeight(8200, 6, 0, 9); },
       {"No equilibrium found: the righting lever stays negative at every heel searched, between 0.0° and 60.0° (PS)",
        "No heel within this range balances the ship."}},
      {"the upright heel only",
       [](TRealBarge& b) {
         b.AddWeight(8200, 6);
         b.Options().FAngles = {0};
       },
       {"No equilibrium found: the heel search needs the righting lever at two heels at least",
        "known only at 0.0°", "Add heel angles"}},
  };
  for (const TNoEquilibriumCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRealBarge b;
    b.Case->SetDescription("Slack");
    c.Build(b);
    b.Solve();
    const TNavoLoadCaseSolution& s = b.Solution();
    ASSERT_TRUE(s.Solved);
    EXPECT_FALSE(s.Error);
    EXPECT_FALSE(s.EquilibriumFound);
    ASSERT_EQ(b.Messages.Shown.size(), 1u);
    const TRecordedMessage& shown = b.Messages.Shown[0];
    EXPECT_EQ(shown.UserString, 338);
    EXPECT_EQ(shown.Kind, TNavoSolverMessageKind::Error);
    size_t at = 0;
    for (const std::string& part : c.Reason) {
      const size_t found = shown.Text.find(part, at);
      ASSERT_NE(found, std::string::npos) << part << "\n" << shown.Text;
      at = found + part.size();
    }
    EXPECT_EQ(s.NoEquilibrium, shown.Text);

    // The report says it where the figures of the equilibrium would stand, and shows none.
    for (const bool summary : {false, true}) {
      const std::string html = StabilityReportHtml(*b.Case, {}, summary);
      EXPECT_NE(html.find(EscapeHTML(shown.Text)), std::string::npos) << html;
      EXPECT_EQ(html.find(GetUserString(480)), std::string::npos) << "hydrostatic particulars\n" << html;
      EXPECT_EQ(html.find(GetUserString(550)), std::string::npos) << "Max VCG'\n" << html;
    }

    TScriptedSummary host;
    host.Ticked = {0};  // the barge's one case
    host.Answer = {false, true};  // the summary tables, without strength
    ASSERT_TRUE(b.List().Summary(host));
    const std::vector<std::string> row = ReportRowsOf(host.Html).at("Slack");
    // Description, the reason over the particulars' columns, the verdict: no figure.
    ASSERT_EQ(row.size(), 3u) << host.Html;
    // The reader takes the report's bytes as Latin-1: the degree sign comes back as two.
    EXPECT_EQ(row[1], Latin1ToUtf8(shown.Text));
    EXPECT_EQ(row[2], "NO");
  }
}

}  // namespace
}  // namespace navo::test
