// A tank whose box is typed beyond the barge's bow, under a decimal comma, as a user types
// it in the tank editor: the tree, the panel and the capacities, surface-area, geometry
// and comparison reports name the tank and say why it holds nothing, with dashes where
// its figures would stand; converting its box is refused with the reason.
#include "dialogs/tanks/tank_edit_dialog.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "commands/tanks/tank_commands.h"
#include "dialogs_tanks/shown_tank_editor.h"
#include "platform/ui.h"
#include "report/html_entities.h"
#include "support/modal_steps.h"
#include "support/report_lines.h"
#include "support/scoped_locale.h"
#include "tanks/box_compartment.h"
#include "tanks/compartment_errors.h"

namespace navo {
namespace {

using test::ReportLinesText;

class TankInErrorWindow : public test::TShownTankEditor {
 protected:
  // A new ballast tank named Name whose box, clipped by the hull, is typed from Aft to
  // Forward; its compartment stays selected.
  TNavoTankBoxCompartment* TypedBox(const char* Name, const char* Aft, const char* Forward) {
    D.SetActiveItem(B.Ballast);
    D.NewTank->trigger();
    auto* tank = dynamic_cast<TNavoTank*>(D.ActiveItem());
    EXPECT_NE(tank, nullptr);
    tank->SetDescription(Name);
    auto* box = static_cast<TNavoTankBoxCompartment*>(tank->Compartment(0));
    D.SetActiveItem(box);
    test::TypeLine(*D.Bounds[bbForward], Forward);
    test::TypeLine(*D.Bounds[bbAft], Aft);
    return box;
  }
};

TEST_F(TankInErrorWindow, TheTreeThePanelAndTheReportsSayWhyTheTankHoldsNothing) {
  NAVO_IN_COMMA_LOCALE();
  TNavoTankBoxCompartment* box = TypedBox("Peak <b>", "120,5", "130,5");
  EXPECT_TRUE(ui->Shown.empty()) << ui->ShownTexts().front();
  ASSERT_EQ(box->Bound(bbAft), "120.500");
  ASSERT_EQ(box->Bound(bbForward), "130.500");
  TNavoTank& tank = *box->Tank;
  ASSERT_TRUE(tank.GetError());
  // The box lies wholly forward of the barge (x 0 to 100): the aft or forward bound is
  // the one to move, and the reason says where to.
  const std::string reason =
      "The compartment lies outside the hull: move its aft or forward bound inside x 0.000 \u2013 100.000.";
  const std::string tankReason = "Simple compartment: " + reason;

  // The compartment: its reason in red under dashes, and as the tip of its row.
  EXPECT_TRUE(D.ErrorReasonLabel->isVisible());
  EXPECT_EQ(D.ErrorReasonLabel->text().toStdString(), "In error: " + reason);
  EXPECT_EQ(D.ErrorReasonLabel->textFormat(), Qt::PlainText);
  for (QLabel* label : D.Summary) EXPECT_EQ(label->text(), "-");
  EXPECT_EQ(D.FindNode(box)->data(0, kStatePictureRole).toInt(), tpError);
  EXPECT_EQ(D.FindNode(box)->toolTip(0).toStdString(), "<p>In error: " + reason + "</p>");

  // The tank: the reason names the tank and the compartment; its name stays text in the tip.
  D.SetActiveItem(&tank);
  EXPECT_EQ(D.ErrorReasonLabel->text().toStdString(), "In error: Tank Peak <b> \u2013 " + tankReason);
  for (QLabel* label : D.Summary) EXPECT_EQ(label->text(), "-");
  EXPECT_EQ(D.FindNode(&tank)->data(0, kStatePictureRole).toInt(), tpError);
  // Its tip, as the panel, names the tank and the bound to move.
  EXPECT_EQ(D.FindNode(&tank)->toolTip(0).toStdString(),
            "<p>In error: Tank Peak &lt;b&gt; \u2013 " + tankReason + "</p>");
  EXPECT_EQ(D.FindNode(&tank)->text(0), "Peak <b>");
  QApplication::processEvents();
  ASSERT_TRUE(D.grab().save(
      QString::fromStdString((std::filesystem::path(NAVO_BINARY_DIR) / "tank_editor_tank_in_error.png").string()), "PNG"));
  // The group's sums would leave the tank out: dashes and the tank named.
  D.SetActiveItem(B.Ballast);
  EXPECT_EQ(D.ErrorReasonLabel->text().toStdString(), "In error: Peak <b> - " + tankReason);
  for (QLabel* label : D.Summary) EXPECT_EQ(label->text(), "-");

  // A tank that builds shows its figures and no reason.
  D.SetActiveItem(B.CentreTank);
  EXPECT_FALSE(D.ErrorReasonLabel->isVisible());
  EXPECT_NE(D.Summary[0]->text(), "-");
  EXPECT_TRUE(D.FindNode(B.CentreTank)->toolTip(0).isEmpty());

  // Typed back inside the hull the tank builds: the reason goes, its figures come.
  D.SetActiveItem(box);
  test::TypeLine(*D.Bounds[bbAft], "40,5");
  test::TypeLine(*D.Bounds[bbForward], "50,5");
  ASSERT_FALSE(tank.GetError());
  EXPECT_FALSE(D.ErrorReasonLabel->isVisible());
  EXPECT_NE(D.Summary[0]->text(), "-");
  EXPECT_TRUE(D.FindNode(&tank)->toolTip(0).isEmpty());
  test::TypeLine(*D.Bounds[bbForward], "130,5");
  test::TypeLine(*D.Bounds[bbAft], "120,5");
  ASSERT_TRUE(tank.GetError());

  // The reports: the tank's line holds a dash for each figure and the reason, escaped.
  const std::string name = EscapeHTML("Peak <b>");
  const std::string because = EscapeHTML("In error: " + tankReason);
  B.Dialogs.Reports.clear();
  for (QAction* a : {D.TankOverview, D.PaintArea, D.TankgeometryReport, D.TankCompareGeometry}) a->trigger();
  ASSERT_EQ(B.Dialogs.Reports.size(), 4u);
  const std::string capacities = ReportLinesText(B.Dialogs.Reports[0].Lines);
  EXPECT_EQ(B.Dialogs.Reports[0].Title, "Tank capacities");
  const std::regex dashes(name + R"(</td>\s*<td[^>]*>&nbsp</td>\s*<td[^>]*>1\.000</td>(\s*<td[^>]*>(-|&nbsp)</td>){7})");
  EXPECT_TRUE(std::regex_search(capacities, dashes)) << capacities;
  EXPECT_NE(capacities.find(because), std::string::npos) << capacities;
  EXPECT_EQ(capacities.find("<b>Peak"), std::string::npos) << "the name stays text";
  const std::regex total(R"(Total</b></td>(\s*<td[^>]*>&nbsp</td>){2}\s*<td[^>]*>-</td>)");
  EXPECT_TRUE(std::regex_search(capacities, total)) << "no total without the tank";
  const std::string areas = ReportLinesText(B.Dialogs.Reports[1].Lines);
  EXPECT_TRUE(std::regex_search(areas, std::regex(name + R"(</td>(\s*<td[^>]*>-</td>){4})"))) << areas;
  EXPECT_NE(areas.find(because), std::string::npos) << areas;
  const std::string geometry = ReportLinesText(B.Dialogs.Reports[2].Lines);
  EXPECT_NE(geometry.find(EscapeHTML(reason)), std::string::npos) << geometry;
  const std::string compared = ReportLinesText(B.Dialogs.Reports[3].Lines);
  EXPECT_NE(compared.find("<p><b>" + name + "</b>: - " + because + "</p>"), std::string::npos) << compared;

  // A box in error has no shape to convert: refused with the reason, nothing made.
  D.SetActiveItem(box);
  ui->Shown.clear();
  D.ConvertToExternal->trigger();
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"The compartment cannot be converted: " + reason});
  EXPECT_EQ(box->ExternalTank(), nullptr);
  EXPECT_EQ(B.Ship.TankList().NumberOfExternalTanks(), 0);
}

}  // namespace
}  // namespace navo
