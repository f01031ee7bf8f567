// The cross curves window on the creased box L 100 x B 10 x D 10 in water of 1.025, where
// the wall-sided formula KN sin(ø) = sin(ø) (KB + BM + BM tan²(ø) / 2) holds: the report's
// numbers read back by Qt's HTML reader; the checked lists as typed; refusals; the abort;
// the downflooding table over the equilibria found; the same bits on any thread count;
// OK and Cancel; a picture of the window.
#include "dialogs/analysis/crosscurves_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ship/hydrostatics/cross_curves.h"
#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "foundation/user_strings.h"
#include "controls/num_input.h"
#include "model/critical_point.h"
#include "ship/ship.h"
#include "dialogs_analysis/analysis_report_support.h"
#include "support/model_bytes.h"
#include "support/scripted_edit_dialogs.h"
#include "support/readable_window.h"

namespace navo {
namespace {

using TTable = test::TReportTable;
using test::ReportTables;

// KN sin(ø) of the wall-sided box at draught T (B 10).
double WallSided(double T, double Degrees) {
  const double phi = Degrees * M_PI / 180, bm = 100.0 / (12 * T);
  return std::sin(phi) * (T / 2 + bm + 0.5 * bm * std::tan(phi) * std::tan(phi));
}

class CrossCurvesWindow : public ::testing::Test {
 protected:
  CrossCurvesWindow() {
    test::BuildAnalysisBarge(ship, 10);
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
    ship.SetFileChanged(false);
    settings.Displacements = {5125, 4100};
    settings.Angles = {15, 30, 45};
    settings.Trims = {0};
    settings.HeelSide = 0;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const ShownMessage& m : ui->Shown) texts.push_back(m.kind == ShownMessage::Kind::MessageDialog ? m.dialog.Msg : m.text);
    return texts;
  }
  // The KN table of the last report: the row of each displacement.
  TTable KNRows() {
    EXPECT_FALSE(dialogs.Reports.empty());
    if (dialogs.Reports.empty()) return {};
    for (const TTable& t : ReportTables(dialogs.Reports.back().Lines))
      if (!t.empty() && !t[0].empty() && t[0].size() > 1 && t[0][1] == "0.0º") return t;
    ADD_FAILURE() << "no KN table";
    return {};
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  TNavoAnalysisSettings settings;
};

TEST_F(CrossCurvesWindow, TheReportGivesTheWallSidedLevers) {
  TNavoCrosscurvesDialog dialog;
  dialog.Prepare(ship, settings);
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  dialog.Calculate->trigger();
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  EXPECT_EQ(dialogs.Reports[0].Images.size(), 1u);
  const TTable t = KNRows();
  ASSERT_EQ(t.size(), 4u);  // head, units, 4100, 5125
  EXPECT_EQ(t[0], (std::vector<std::string>{"Displ.", "0.0º", "15.0º", "30.0º", "45.0º"}));
  EXPECT_EQ(t[1], (std::vector<std::string>{"(tonnes)", "(m)", "(m)", "(m)", "(m)"}));
  struct Case {
    size_t row;
    double draught, expected[3];
  };
  // The wall-sided levers: 1.0939, 2.2222, 3.5355 at 5125 t; 1.0762, 2.2153 at 4100 t.
  // At 4 m the bilge comes out of the water before 45°: the formula holds to 30° only.
  for (const Case& c : {Case{2, 4.0, {1.0762, 2.2153, 0}}, Case{3, 5.0, {1.0939, 2.2222, 3.5355}}}) {
    EXPECT_EQ(t[c.row][1], "0.000");
    for (size_t a = 0; a < (c.draught < 5 ? 2u : 3u); ++a) {
      EXPECT_NEAR(std::stod(t[c.row][a + 2]), c.expected[a], 0.002) << c.draught << " " << a;
      EXPECT_NEAR(c.expected[a], WallSided(c.draught, 15.0 * static_cast<double>(a + 1)), 1e-4);
    }
  }
  EXPECT_EQ(test::ModelBytes(ship), before);
}

TEST_F(CrossCurvesWindow, TheExtendedReportHasADetailTablePerAngleOrForTheOneDisplacement) {
  settings.ExtendedReport = true;
  settings.Displacements = {5125, 4100, 20000};  // 20000 t sinks the box: left out
  TNavoCrosscurvesDialog dialog;
  dialog.Prepare(ship, settings);
  dialog.Calculate->trigger();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  std::vector<TTable> perAngle;
  for (const TTable& t : ReportTables(dialogs.Reports[0].Lines))
    if (!t.empty() && !t[0].empty() && t[0][0].rfind("Heeling angle ", 0) == 0) perAngle.push_back(t);
  ASSERT_EQ(perAngle.size(), 4u);  // 0, 15, 30 and 45
  const TTable& t30 = perAngle[2];
  EXPECT_EQ(t30[0][0], "Heeling angle 30.00");
  EXPECT_EQ(t30[1], (std::vector<std::string>{"Displ.", "Draught", "Trim", "LCB", "TCB", "VCB", "KN sin(ø)"}));
  EXPECT_EQ(t30[2], (std::vector<std::string>{"(tonnes)", "(m)", "(m)", "(m)", "(m)", "(m)", "(m)"}));
  ASSERT_EQ(t30.size(), 5u);  // the two equilibria found
  const std::vector<std::string>& row = t30[4];  // 5125 t
  EXPECT_EQ(row[0].substr(0, 4), "5125");
  EXPECT_EQ(row[2], "0.000");
  EXPECT_NEAR(std::stod(row[3]), 50.0, 1e-3);
  EXPECT_EQ(row[4].back(), ')');  // with its side
  EXPECT_NEAR(std::stod(row[6]), WallSided(5.0, 30), 0.002);
  // The upright row: the draught of the displacement, KB half of it.
  EXPECT_NEAR(std::stod(perAngle[0][4][1]), 5.0, 1e-3);
  EXPECT_NEAR(std::stod(perAngle[0][4][5]), 2.5, 1e-3);

  // One displacement: one table, a row per angle.
  settings.Displacements = {5125};
  dialog.Prepare(ship, settings);
  dialog.Calculate->trigger();
  ASSERT_EQ(dialogs.Reports.size(), 2u);
  std::vector<TTable> perDisplacement;
  for (const TTable& t : ReportTables(dialogs.Reports[1].Lines))
    if (!t.empty() && !t[0].empty() && t[0][0].rfind("Displacement ", 0) == 0) perDisplacement.push_back(t);
  ASSERT_EQ(perDisplacement.size(), 1u);
  const TTable& t = perDisplacement[0];
  EXPECT_EQ(t[1][0], "Heeling angle");
  EXPECT_EQ(t[2], (std::vector<std::string>{"(Degr.)", "(m)", "(m)", "(m)", "(m)", "(m)", "(m)"}));
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(t[3][0], "0.0");
  EXPECT_EQ(t[6][0], "45.0");
  EXPECT_NEAR(std::stod(t[5][6]), WallSided(5.0, 30), 0.002);
}

TEST_F(CrossCurvesWindow, ListsAreCheckedAsTyped) {
  TNavoCrosscurvesDialog dialog;
  settings.Angles = {};
  settings.Trims = {};
  dialog.Prepare(ship, settings);
  EXPECT_EQ(dialog.GetHeelingAngles(), std::vector<float>{0.0f});
  EXPECT_EQ(dialog.GetTrims(), std::vector<float>{0.0f});
  for (const double a : {30.0, -10.0, 10.0, 30.0}) {
    dialog.NavoNumInput5->SetValue(a);
    dialog.AddButtons[1]->click();
  }
  ASSERT_EQ(dialog.HeelBox->count(), 3);
  EXPECT_EQ(dialog.HeelBox->item(0)->text(), "0.00");
  EXPECT_EQ(dialog.HeelBox->item(1)->text(), "10.00");
  EXPECT_EQ(dialog.HeelBox->item(2)->text(), "30.00");
  EXPECT_FALSE(dialog.DeleteButtons[1]->isEnabled());
  dialog.HeelBox->setCurrentRow(2);
  EXPECT_TRUE(dialog.DeleteButtons[1]->isEnabled());
  dialog.DeleteButtons[1]->click();
  EXPECT_EQ(dialog.HeelBox->currentRow(), 1);
  // A displacement of 0 or less is refused as typed.
  for (const double d : {0.0, -5.0}) {
    dialog.NavoNumInput1->SetValue(d);
    dialog.AddButtons[0]->click();
  }
  EXPECT_EQ(Messages().size(), 2u);
  EXPECT_EQ(dialog.GetDisplacements(), (std::vector<float>{4100, 5125}));
  // Emptied, the list stands for 0, which is refused when calculating.
  while (dialog.DisplBox->count() > 0) {
    dialog.DisplBox->setCurrentRow(0);
    dialog.DeleteButtons[0]->click();
  }
  EXPECT_EQ(dialog.GetDisplacements(), std::vector<float>{0.0f});
  ui->Shown.clear();
  dialog.Calculate->trigger();
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(dialogs.Reports.empty());
  // The range replaces the list and greys it.
  dialog.CheckBox1->setChecked(true);
  EXPECT_FALSE(dialog.DisplBox->isEnabled());
  EXPECT_TRUE(dialog.NavoNumInput2->isEnabled());
  dialog.NavoNumInput2->SetValue(1000);
  dialog.NavoNumInput3->SetValue(2000);
  dialog.NavoNumInput4->SetValue(1e-6);
  ui->Shown.clear();
  dialog.Calculate->trigger();  // a step that gives one value: 1000 t only
  EXPECT_TRUE(Messages().empty());
  dialog.NavoNumInput4->SetValue(0.5);  // 2001 displacements
  dialog.Calculate->trigger();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("1000"), std::string::npos);
}

TEST_F(CrossCurvesWindow, AHullThatCannotFloatLeavesGapsAndAbortShowsNoReport) {
  TNavoCrosscurvesDialog dialog;
  settings.Displacements = {5125, 20000};  // 20000 t sinks the 10250 t box
  // A vent high above the box, which no waterline found reaches.
  TNavoCriticalPoint* vent = ship.AddCriticalPoint();
  vent->SetPointType(ctDownFlooding);
  vent->SetDescription("Vent");
  vent->SetPoint({50, 4, 30});
  dialog.Prepare(ship, settings);
  dialog.Calculate->trigger();
  const TTable t = KNRows();
  ASSERT_EQ(t.size(), 5u);  // head, units, 5125, 20000, what the gap means
  for (size_t a = 1; a < t[3].size(); ++a) EXPECT_EQ(t[3][a], "<->") << a;
  EXPECT_EQ(t[4][0], "<-> " + GetUserString(7660));
  const TTable* critical = nullptr;
  const std::vector<TTable> tables = ReportTables(dialogs.Reports.back().Lines);
  for (const TTable& c : tables)
    if (!c.empty() && c[0][0] == "Critical points") critical = &c;
  ASSERT_NE(critical, nullptr);
  EXPECT_EQ((*critical)[2][1], "<->");
  EXPECT_EQ(critical->back()[0], "<-> " + GetUserString(7661));
  dialogs.Reports.clear();
  dialog.show();
  QTimer::singleShot(0, [&] { dialog.Abort->trigger(); });
  dialog.Calculate->trigger();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Calculation aborted!"});
  EXPECT_TRUE(dialogs.Reports.empty());
  EXPECT_TRUE(dialog.OKButton->isEnabled());
}

TEST_F(CrossCurvesWindow, DownfloodingTableAndThreads) {
  TNavoCriticalPoint* p = ship.AddCriticalPoint();
  p->SetPointType(ctDownFlooding);
  p->SetDescription("Vent");
  p->SetPoint({50, 4, 7});
  p->SetSymmetric(true);
  TNavoCrossCurvesRequest request;
  request.Displacements = {1025, 2050, 4100, 8200, 9225, 30000};
  request.Angles = CheckedHeelingAngles({10, 20});
  request.Trims = {0};
  std::vector<TNavoCrossCurvesTrim> one, many;
  request.Threads = 1;
  ASSERT_TRUE(CalculateCrossCurves(ship, request, one));
  request.Threads = 4;
  ASSERT_TRUE(CalculateCrossCurves(ship, request, many));
  ASSERT_EQ(one[0].Records.size(), 18u);
  for (size_t i = 0; i < 18; ++i) {
    EXPECT_EQ(one[0].Records[i].BalanceFound, many[0].Records[i].BalanceFound) << i;
    EXPECT_EQ(std::memcmp(&one[0].Records[i].KNSinPhi, &many[0].Records[i].KNSinPhi, sizeof(float)), 0) << i;
    EXPECT_EQ(std::memcmp(&one[0].Records[i].Plane, &many[0].Records[i].Plane, sizeof(T3DPlane)), 0) << i;
  }
  EXPECT_FALSE(one[0].Records[5].BalanceFound);  // 30000 t upright: more than the box carries
  std::vector<std::string> lines;
  std::vector<TBitmap> images;
  WriteCrossCurvesReport(ship, request, one, lines, images);
  const std::vector<TTable> tables = ReportTables(lines);
  const TTable* critical = nullptr;
  for (const TTable& t : tables)
    if (!t.empty() && t[0][0] == "Critical points") critical = &t;
  ASSERT_NE(critical, nullptr);
  ASSERT_EQ(critical->size(), 5u);  // two head rows, three angles
  // The vent 7 m up, 4 m out: upright it goes under at T 7 (7175 t), heeled sooner; the
  // failed 30000 t adds no plane of zeros to interpolate towards.
  double last = 1e9;
  for (size_t r = 2; r < 5; ++r) {
    ASSERT_EQ((*critical)[r][2], "Vent") << r;
    const double d = std::stod((*critical)[r][1]);
    if (r == 2) {
      EXPECT_NEAR(d, 7175, 2) << r;
    }
    EXPECT_LT(d, last) << r;
    EXPECT_GT(d, 4100) << r;
    last = d;
  }
}

TEST_F(CrossCurvesWindow, OKHandsTheListsBackAndCancelNothing) {
  {
    TNavoCrosscurvesDialog dialog;
    TNavoAnalysisSettings s = settings;
    QTimer::singleShot(0, [&] {
      dialog.NavoNumInput6->SetValue(0.5);
      dialog.AddButtons[2]->click();
      dialog.CancelButton->click();
    });
    EXPECT_FALSE(dialog.Execute(ship, s));
    EXPECT_EQ(s.Trims, std::vector<float>{0.0f});
  }
  TNavoCrosscurvesDialog dialog;
  TNavoAnalysisSettings s = settings;
  QTimer::singleShot(0, [&] {
    dialog.NavoNumInput6->SetValue(0.5);
    dialog.AddButtons[2]->click();
    dialog.HeelSide->setCurrentIndex(1);
    dialog.CheckBox2->setChecked(true);
    dialog.OKButton->click();
  });
  EXPECT_TRUE(dialog.Execute(ship, s));
  EXPECT_EQ(s.Trims, (std::vector<float>{0.0f, 0.5f}));
  EXPECT_EQ(s.Angles, (std::vector<float>{0, 15, 30, 45}));
  EXPECT_EQ(s.HeelSide, 1);
  EXPECT_TRUE(s.ExtendedReport);
}

// As it opens: every label, input, button and grid text whole, none over another. A
// picture is saved for looking at.
TEST_F(CrossCurvesWindow, ItsTextsAreWholeAndApartAsItOpens) {
  TNavoCrosscurvesDialog dialog;
  dialog.Prepare(ship, settings);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(test::UnreadableTexts(dialog), std::vector<std::string>{});
  test::SavePicture(dialog, "crosscurves_dialog");
}

}  // namespace
}  // namespace navo
