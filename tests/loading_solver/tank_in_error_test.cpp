// A load case that fills a tank that cannot be built (its compartment does not close
// into a space: here a shell-clipped box that misses the hull) counts nothing in it; the
// solver says so by the tank's name and its reason, and the stability report writes it
// under its title.
#include <gtest/gtest.h>

#include <string>

#include "loading_solver/real_case.h"
#include "report/html_entities.h"
#include "tanks/box_compartment.h"
#include "tanks/compartment_errors.h"

namespace navo::test {
namespace {

TEST(TankInError, TheSolverAndTheReportNameTheTank) {
  TRealBarge barge;
  barge.AddWeight(8000, 6);
  TNavoTank& built = barge.AddTank(40, 60, -5, 5, 0, 4);
  barge.AddContent(built, 50);
  TNavoTank& peak = barge.AddTank(110, 120, -5, 5, 0, 4);
  peak.SetDescription("Aft peak");
  auto* box = static_cast<TNavoTankBoxCompartment*>(peak.Compartment(0));
  box->SetClipShell(true);
  ASSERT_TRUE(peak.GetError());
  ASSERT_FALSE(built.GetError());
  barge.AddContent(peak, 50);
  barge.Solve();
  ASSERT_TRUE(barge.Solution().Solved);
  // The box lies wholly forward of the hull (x 0 to 100): the reason says which bounds to
  // move, and where to.
  const std::string reason = std::string("Simple compartment: ") +
                             "The compartment lies outside the hull: move its aft or forward bound inside x 0.000 "
                             "\u2013 100.000.";
  ASSERT_EQ(barge.Solution().TanksInError, (std::vector<TNavoTankInError>{{"Aft peak", reason}}));
  bool named = false;
  for (const TRecordedMessage& m : barge.Messages.Shown)
    named = named || (m.Kind == TNavoSolverMessageKind::Error && m.Text.find("\"Aft peak\"") != std::string::npos &&
                      m.Text.find("in error") != std::string::npos && m.Text.find(reason) != std::string::npos);
  EXPECT_TRUE(named);
  const std::string html = StabilityReportHtml(*barge.Case);
  EXPECT_NE(html.find("The tank &quot;Aft peak&quot; is in error"), std::string::npos) << html.substr(0, 400);
  EXPECT_NE(html.find(EscapeHTML(reason)), std::string::npos);
  EXPECT_EQ(html.find("Tank 1&quot;"), std::string::npos);

  // Once the tank builds, nothing is said.
  box->SetClipShell(false);
  ASSERT_FALSE(peak.GetError());
  barge.Messages.Shown.clear();
  barge.Solve();
  EXPECT_TRUE(barge.Solution().TanksInError.empty());
  for (const TRecordedMessage& m : barge.Messages.Shown) EXPECT_EQ(m.Text.find("Aft peak"), std::string::npos);
  EXPECT_EQ(StabilityReportHtml(*barge.Case).find("in error"), std::string::npos);
}

}  // namespace
}  // namespace navo::test
