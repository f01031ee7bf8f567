// The tank reports on the barge's box tanks: capacities (ρV, centre, ρlb³/12, the
// weighted centre, the coordinate order), surface areas, each one table named for all its
// groups, openings and grain particulars; groups of the light ship and models without
// tanks give no rows.
#include <memory>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "commands/tanks/tank_commands.h"
#include "model/preferences.h"
#include "platform/recording_canvas.h"
#include "report/report_document.h"
#include "report_rows.h"
#include "support/scripted_edit_dialogs.h"
#include "tanks/box_compartment.h"
#include "tanks/tank.h"

namespace navo::test {
namespace {

class TankReportTest : public BargeCommandsTest {
 protected:
  TankReportTest() {
    // The model's own default groups come first; the ballast joins the light ship.
    fuel = AddGroup("Fuel", false);
    TNavoWeightGroup* lightShip = AddGroup("Light ship", true);
    // 10 × 4 × 5 at x 10..20, y 2..6, z 1..6, density 0.85; 20 × 8 × 4 at x 30..50, y 0..8, z 0..4.
    a = AddBox("FO 1", 10, 20, 2, 6, 1, 6, fuel, 0.85f);
    b = AddBox("FO 2", 30, 50, 0, 8, 0, 4, fuel, 1.0f);
    AddBox("Ballast", 60, 70, 0, 5, 0, 5, lightShip);
  }
  TReportTable Capacities() {
    dialogs.Reports.clear();
    edit.Tanks().Tank_TankOverview();
    EXPECT_EQ(dialogs.Reports.size(), 1u);
    return dialogs.Reports.empty() ? TReportTable{} : ReportTables(dialogs.Reports[0].Lines).at(0);
  }
  TNavoWeightGroup* fuel;
  TNavoTank *a, *b;
};

TEST_F(TankReportTest, CapacitiesGiveWeightCentreAndFreeSurfaceByGroup) {
  ship.Preferences().FCoordinateOrder = coXYZ;
  const TReportTable t = Capacities();
  // Title, header, units, two tanks, total: the light-ship group's tank is absent.
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[0][0], "Fuel");
  EXPECT_EQ(t[1][5], "LCG");
  EXPECT_EQ(t[1][8], "VCG");
  EXPECT_EQ(t[3][0], "FO 1");
  const double wa = 0.85 * 200, wb = 640;
  EXPECT_NEAR(std::stod(t[3][3]), 200, 0.05);
  EXPECT_NEAR(std::stod(t[3][4]), wa, 0.05);
  EXPECT_EQ(t[3][5], "15.000");
  EXPECT_EQ(t[3][6], "4.000");
  EXPECT_EQ(t[3][7], "(PS)");
  EXPECT_EQ(t[3][8], "3.500");
  // ρ·l·b³/12 across the tank: 0.85 · 10 · 4³ / 12 and 1 · 20 · 8³ / 12.
  EXPECT_NEAR(std::stod(t[3][9]), 0.85 * 10 * 64 / 12.0, 0.05);
  EXPECT_NEAR(std::stod(t[4][9]), 20 * 512 / 12.0, 0.05);
  EXPECT_EQ(t[5][0], "Total");
  EXPECT_NEAR(std::stod(t[5][4]), wa + wb, 0.05);
  EXPECT_NEAR(std::stod(t[5][5]), (wa * 15 + wb * 40) / (wa + wb), 1e-3);
  EXPECT_NEAR(std::stod(t[5][8]), (wa * 3.5 + wb * 2) / (wa + wb), 1e-3);

  ship.Preferences().FCoordinateOrder = coZXY;
  const TReportTable z = Capacities();
  EXPECT_EQ(z[1][5], "VCG");
  EXPECT_EQ(z[1][6], "LCG");
  EXPECT_EQ(z[3][5], "3.500");
  EXPECT_EQ(z[3][8], "(PS)");
}

TEST_F(TankReportTest, AGroupWeighingNothingShowsTheZeroPoint) {
  // Tanks that hold nothing: no space for a liquid, so the group weighs nothing.
  a->SetPermeability(0);
  b->SetPermeability(0);
  ship.Preferences().FCoordinateOrder = coXYZ;
  const TReportTable t = Capacities();
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[5][5], "0.000");
  EXPECT_EQ(t[5][6], "0.000");
  EXPECT_EQ(t[5][7], "(CL)");
  EXPECT_EQ(t[5][8], "0.000");
}

// The table bookmarks of Lines as the preview lists them.
std::vector<std::string> TableBookmarks(const std::vector<std::string>& Lines) {
  TNavoHTMLViewer viewer;
  viewer.Parse("", "", "", "", Lines, nullptr);
  TRecordingCanvas measure;
  std::vector<std::unique_ptr<TReportPage>> pages;
  std::vector<TNavoHTMLBookmark> bookmarks;
  viewer.CreatePreview(measure, {}, pages, &bookmarks);
  std::vector<std::string> tableMarks;
  for (const TNavoHTMLBookmark& b : bookmarks)
    if (b.BookmarkType() == btTable) tableMarks.push_back(b.Title());
  return tableMarks;
}

// The groups share one table, so their columns stand in line; its bookmark, as the
// preview lists it, names the table for all it holds rather than after its first group.
TEST_F(TankReportTest, TablesOfGroupsAreBookmarkedForEveryGroupTheyHold) {
  TNavoWeightGroup* holds = AddGroup("Holds", false);
  AddBox("Hold 1", 70, 90, 0, 8, 0, 6, holds, 0.8f);
  struct TCase {
    const char* Bookmark;
    void (TNavoTankCommands::*Report)();
  };
  for (const TCase& c : {TCase{"Tank capacities", &TNavoTankCommands::Tank_TankOverview},
                         TCase{"Tank surface areas", &TNavoTankCommands::Tank_PaintArea}}) {
    SCOPED_TRACE(c.Bookmark);
    dialogs.Reports.clear();
    (edit.Tanks().*c.Report)();
    ASSERT_EQ(dialogs.Reports.size(), 1u);
    const std::vector<TReportTable> tables = ReportTables(dialogs.Reports[0].Lines);
    ASSERT_EQ(tables.size(), 1u);
    std::vector<std::string> groups;
    for (const TReportRow& row : tables[0])
      if (row.size() == 1) groups.push_back(row[0]);
    EXPECT_EQ(groups, (std::vector<std::string>{"Fuel", "Holds"}));
    EXPECT_EQ(TableBookmarks(dialogs.Reports[0].Lines), (std::vector<std::string>{c.Bookmark}));
  }
}

TEST_F(TankReportTest, SurfaceAreasAtTheTanksCentres) {
  edit.Tanks().Tank_PaintArea();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const TReportTable t = ReportTables(dialogs.Reports[0].Lines).at(0);
  ASSERT_EQ(t.size(), 6u);
  // 2(lb + lh + bh): 2(40 + 50 + 20) = 220 and 2(160 + 80 + 32) = 544.
  EXPECT_NEAR(std::stod(t[3][1]), 220, 0.05);
  EXPECT_EQ(t[3][2], "3.500");  // VCG, LCG, TCG whatever the preference
  EXPECT_EQ(t[3][3], "15.000");
  EXPECT_EQ(t[3][4], "4.000");
  EXPECT_NEAR(std::stod(t[4][1]), 544, 0.05);
  EXPECT_NEAR(std::stod(t[5][1]), 764, 0.05);
  EXPECT_NEAR(std::stod(t[5][3]), (220 * 15 + 544 * 40) / 764.0, 1e-3);
}

TEST_F(TankReportTest, ModelsWithoutTanksOrGroupsGiveEmptyReports) {
  TNavoShip bare;
  TNavoEdit& bareEdit = TNavoEdit::OfShip(bare);
  TNavoScriptedEditDialogs bareDialogs;
  bareEdit.SetDialogs(&bareDialogs);
  bareEdit.Tanks().Tank_TankOverview();
  bareEdit.Tanks().Tank_PaintArea();
  bareEdit.Tanks().Tank_GrainStability();
  bareEdit.Tanks().Tank_ReportGeometryInput();
  EXPECT_FALSE(bareEdit.Tanks().Tank_OverviewOpenings()) << "no open tank: no report";
  ASSERT_EQ(bareDialogs.Reports.size(), 4u);
  for (const TNavoReportRequest& r : bareDialogs.Reports) EXPECT_TRUE(ReportTables(r.Lines).empty()) << r.Title;
}

TEST_F(TankReportTest, OpeningsLeaveOverflowHeightsAndTheChangedFlag) {
  auto* box = static_cast<TNavoTankBoxCompartment*>(a->Compartment(0));
  box->SetOpenTop(true);
  TNavoTankOverflow* overflow = a->AddNewOverflow();
  overflow->SetDescription("Vent");
  overflow->SetCoordinates({{12, 3}, {13, 3}, {13, 4}});
  overflow->SetMinHeight(6);
  overflow->SetMaxHeight(8);
  overflow->SetCurrentHeight(6.5f);
  ship.SetFileChanged(false);
  ASSERT_TRUE(edit.Tanks().Tank_OverviewOpenings());
  EXPECT_FLOAT_EQ(overflow->CurrentHeight(), 6.5f);
  EXPECT_FALSE(ship.FileChanged());
  const std::vector<TReportTable> tables = ReportTables(dialogs.Reports.at(0).Lines);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0][0][0], "FO 1 - Spill out points");
  const TReportTable& vent = tables[1];
  EXPECT_EQ(vent[0][0], "FO 1 - Vent");
  // Three outline points at the top height: two rows, the second with an empty right half.
  ASSERT_EQ(vent.size(), 5u);
  EXPECT_EQ(vent[3], (TReportRow{"1", "12.000", "3.000", "8.000", "2", "13.000", "3.000", "8.000"}));
  EXPECT_EQ(vent[4], (TReportRow{"3", "13.000", "4.000", "8.000", "", "", "", ""}));
}

TEST_F(TankReportTest, GrainReportNamesATankThatGivesNoParticulars) {
  fuel->SetWeightGroupType(pdDryCargo);
  // A hold without compartments has no particulars to give.
  TNavoTank* empty = ship.TankList().AddNewTank();
  empty->SetDescription("FO 3");
  empty->SetWeightGroupIndex(ship.WeightGroups().IndexOf(fuel));
  edit.Tanks().Tank_GrainStability();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  std::string all;
  for (const std::string& line : dialogs.Reports[0].Lines) all += line + "\n";
  EXPECT_NE(all.find("<b>FO 3</b>: Error"), std::string::npos);
  EXPECT_NE(all.find("FO 2"), std::string::npos);
  EXPECT_NE(all.find("FO 1"), std::string::npos);
}

}  // namespace
}  // namespace navo::test
