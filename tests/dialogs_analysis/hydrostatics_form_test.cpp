// The upright hydrostatics window driven as a user drives it, on the creased box barge
// L 100 x B 20 x D 10 in water of 1.025: the report, read back by Qt's HTML reader, gives
// the box's closed-form values; the draught ranges; a decimal comma under de_DE; bad
// text keeps the old value; refused ranges; the same bits on any thread count; Close
// hands the values back and nothing in the model changes; unset main particulars are
// warned of; a picture of the window.
#include "dialogs/analysis/hydrostatics_form.h"

#include <QAction>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "commands/analysis/upright_hydrostatics_report.h"
#include "ship/ship.h"
#include "dialogs_analysis/analysis_report_support.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"
#include "support/scripted_edit_dialogs.h"
#include "support/readable_window.h"
#include "support/report_layout_judge.h"

namespace navo {
namespace {

using TTable = test::TReportTable;
using test::ReportTables;

class HydrostaticsWindow : public ::testing::Test {
 protected:
  HydrostaticsWindow() {
    test::BuildAnalysisBarge(ship, 20);
    // Every column, It and Il too, in the order of the items.
    for (TNavoHydrostaticsReportRecord& r : ship.Preferences().FHydrostaticsReport) r.Visible = true;
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
    ship.SetFileChanged(false);
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const ShownMessage& m : ui->Shown) texts.push_back(m.kind == ShownMessage::Kind::MessageDialog ? m.dialog.Msg : m.text);
    return texts;
  }
  // The draught table of the last report: its rows below the three head rows, the
  // tables it is split into joined.
  TTable DraftRows() {
    EXPECT_FALSE(dialogs.Reports.empty());
    if (dialogs.Reports.empty()) return {};
    const TTable rows = test::DraftRows(dialogs.Reports.back().Lines);
    if (rows.empty()) ADD_FAILURE() << "no draught table";
    return rows;
  }
  void Range(TNavoHydrostaticsForm& F, float Start, float End, float Step, float Trim = 0) {
    F.SetStartDraft(Start);
    F.SetEndDraft(End);
    F.SetDraftStep(Step);
    F.SetTrim(Trim);
  }
  TNavoAnalysisSettings Settings() {
    TNavoAnalysisSettings s;
    s.StartDraft = 2;
    s.EndDraft = 6;
    s.DraftStep = 2;
    return s;
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
};

TEST_F(HydrostaticsWindow, TheReportGivesTheBoxValues) {
  TNavoHydrostaticsForm form;
  form.Prepare(ship, Settings());
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  form.Calculate->trigger();
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  EXPECT_EQ(dialogs.Reports[0].Title, "Hydrostatics report");
  const TTable rows = DraftRows();
  ASSERT_EQ(rows.size(), 3u);
  const auto v = [&](size_t Row, TNavoHydrostaticsReportItems Item) { return std::stod(rows[Row][Item]); };
  for (size_t i = 0; i < 3; ++i) {
    const double t = 2.0 * static_cast<double>(i + 1);
    SCOPED_TRACE(t);
    EXPECT_NEAR(v(i, hrDraft), t, 1e-9);
    EXPECT_NEAR(v(i, hrLwl), 100, 1e-3);
    EXPECT_NEAR(v(i, hrBwl), 20, 1e-3);
    EXPECT_NEAR(v(i, hrTotVol), 2000 * t, 0.1);
    EXPECT_NEAR(v(i, hrDisplSW), 2050 * t, 0.1);
    EXPECT_NEAR(v(i, hrDisplFW), 2000 * t, 0.1);
    EXPECT_NEAR(v(i, hrLcb), 50, 1e-3);
    EXPECT_NEAR(v(i, hrVcb), t / 2, 1e-3);
    EXPECT_NEAR(v(i, hrTCB), 0, 1e-3);
    EXPECT_NEAR(v(i, hrKmt), t / 2 + 33.3333 / t, 1.5e-3);
    EXPECT_NEAR(v(i, hrKml), t / 2 + 833.333 / t, 0.01);
    EXPECT_NEAR(v(i, hrMCT), 170.833, 0.01);
    EXPECT_NEAR(v(i, hrTpcm), 20.50, 1e-3);
    for (auto c : {hrCb, hrCm, hrCw, hrCp}) EXPECT_EQ(rows[i][c], "1.000") << c;
    EXPECT_NEAR(v(i, hrS), 2000 + 240 * t, 0.1);
    EXPECT_NEAR(v(i, hrAw), 2000, 0.1);
    EXPECT_NEAR(v(i, hrAm), 20 * t, 0.01);
    EXPECT_NEAR(v(i, hrIt), 66666.7, 0.5);  // written with the inertia decimals
    EXPECT_NEAR(v(i, hrIl), 1666666.7, 1.0);
  }
  // KMt at 2, 4 and 6 m: KB + BM of the box.
  EXPECT_EQ(rows[0][hrKmt], "17.667");
  EXPECT_EQ(rows[1][hrKmt], "10.333");
  EXPECT_EQ(rows[2][hrKmt], "8.556");
  EXPECT_EQ(test::ModelBytes(ship), before);
}

// The report as its reader sees it at 100 % and at the zooms a window fits it to: every
// text drawn at its laid-out size times the zoom, so a row of the draught table is one
// type size (Bwl, LCB, Am, Aw, S and the five-digit volumes no smaller than their row,
// the heads Am, Cm and S no larger than theirs), every row as wide as its table, and no
// text cut by its cell or run into the next.
TEST_F(HydrostaticsWindow, EveryRowIsOneTypeSizeAtEveryZoom) {
  TNavoHydrostaticsForm form;
  form.Prepare(ship, Settings());
  form.Calculate->trigger();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  ASSERT_EQ(DraftRows().size(), 3u);
  EXPECT_EQ(DraftRows()[2][hrTotVol], "12000.00");
  const test::TLaidOutReport report(dialogs.Reports[0].Lines, dialogs.Reports[0].Pictures);
  ASSERT_FALSE(report.Pages.empty());
  EXPECT_TRUE(report.Layout->Messages().empty());
  EXPECT_EQ(test::RaggedRows(report.Document), "");
  // All 26 columns split over tables that keep within the paper's width.
  for (size_t i = 0; i < report.Pages.size(); ++i)
    EXPECT_EQ(report.Pages[i]->Width(), THTMLPageSetup{}.Width) << "page " << i + 1;
  for (const double zoom : {1.0, 0.71, 0.5, 0.75, 1.25, 1.5})
    EXPECT_EQ(test::ReportFaults(report, zoom * test::kActualSizeScale), "") << zoom * 100 << " %";
  for (const double zoom : {1.0, 0.71})
    test::SavePagePicture(report, 0, zoom * test::kActualSizeScale,
                          std::string(NAVO_BINARY_DIR) + "/hydrostatics_report_" +
                              std::to_string(static_cast<int>(zoom * 100)) + ".png");
}

// An imported hull keeps the particulars 1 × 1 × 1 and unset: the coefficients then
// measure against them (Cm of the box at the main frame 0.5 is its area over 1 × t), so
// every Calculate says so before its report.
TEST_F(HydrostaticsWindow, UnsetParticularsAreWarnedOfAndTheReportStillComes) {
  ship.ProjectSettings().FMainparticularsHasBeenset = false;
  TNavoHydrostaticsForm form;
  form.Prepare(ship, Settings());
  for (int run = 0; run < 2; ++run) {
    ui->Shown.clear();
    form.Calculate->trigger();
    ASSERT_EQ(Messages(), std::vector<std::string>{"You have to set the mainparticulars first!"});
    EXPECT_EQ(ui->Shown[0].dialog.DlgType, mtWarning);
  }
  EXPECT_EQ(dialogs.Reports.size(), 2u);
  ship.ProjectSettings().FMainparticularsHasBeenset = true;
  ui->Shown.clear();
  form.Calculate->trigger();
  EXPECT_TRUE(Messages().empty());
}

// Against particulars left at 1 × 1 every coefficient is meaningless: Cw is dashed as
// Cb and Cp are, not shown as the waterplane area over 1.
TEST_F(HydrostaticsWindow, CoefficientsAgainstUnsetParticularsAreDashed) {
  TNavoProjectSettings& p = ship.ProjectSettings();
  p.SetProjectCoefficients(fcProjectSettings);
  p.SetProjectLength(1);
  p.SetProjectBeam(1);
  p.FMainparticularsHasBeenset = false;
  TNavoHydrostaticsForm form;
  form.Prepare(ship, Settings());
  form.Calculate->trigger();
  const TTable rows = DraftRows();
  ASSERT_EQ(rows.size(), 3u);
  for (size_t i = 0; i < rows.size(); ++i)
    for (auto c : {hrCb, hrCw, hrCp}) EXPECT_EQ(rows[i][c], "-") << c;
}

TEST_F(HydrostaticsWindow, RangesSpacersAndEmptyRows) {
  struct Case {
    float start, end, step;
    std::vector<std::string> drafts;
    size_t bodyRows;
  };
  const Case cases[] = {
      {2.0f, 0.5f, 0.5f, {"0.500", "1.000", "1.500", "2.000"}, 4},
      {0.5f, 1.0f, 0.3f, {"0.500", "0.800"}, 2},
      {3.0f, 1.0f, 0.0f, {"1.000"}, 1},
      {1.0f, 6.0f, 0.5f, {"1.000", "1.500", "2.000", "2.500", "3.000", "&nbsp", "3.500", "4.000", "4.500", "5.000",
                          "5.500", "&nbsp", "6.000"}, 13},
      // Above the hull's bottom only in name: nothing under water gives "-", never NaN.
      {-1.0f, -1.0f, 1.0f, {"-1.000"}, 1},
  };
  ship.Preferences().FHydrostaticsReport.resize(3);  // draught, Lwl, Bwl
  TNavoHydrostaticsForm form;
  form.Prepare(ship, Settings());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Range(form, c.start, c.end, c.step);
    form.Calculate->trigger();
    const TTable rows = DraftRows();
    ASSERT_EQ(rows.size(), c.bodyRows);
    for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[r][0], c.drafts[r]) << r;
  }
  const TTable last = DraftRows();
  EXPECT_EQ(last[0][1], "-");
  EXPECT_EQ(last[0][2], "-");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(HydrostaticsWindow, GermanCommaBadTextAndRefusedRanges) {
  NAVO_IN_COMMA_LOCALE();
  TNavoHydrostaticsForm form;
  form.Prepare(ship, Settings());
  form.show();
  form.Edit1->clear();
  form.Edit1->setFocus();
  QTest::keyClicks(form.Edit1, "0,5x");  // the x is dropped as it is typed
  EXPECT_EQ(form.Edit1->text(), "0,5");
  QTest::keyClick(form.Edit1, Qt::Key_Return);  // taking the text reads and writes it back
  EXPECT_EQ(form.Edit1->text(), "0.500");
  EXPECT_EQ(form.StartDraft(), 0.5f);
  for (const char* bad : {"abc", "nan", "2,5,1"}) {
    form.Edit3->setText(bad);  // pasted
    EXPECT_EQ(form.DraftStep(), 2.0f) << bad;
    EXPECT_EQ(form.Edit3->text(), "2.000") << bad;
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "Invalid value") << bad;
  }
  // A number beyond any ship is refused by name, as the model file would refuse it.
  for (const char* beyond : {"1e40", "2000000"}) {
    form.Edit3->setText(beyond);
    EXPECT_EQ(form.DraftStep(), 2.0f) << beyond;
    EXPECT_EQ(form.Edit3->text(), "2.000") << beyond;
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().rfind("The hydrostatics draught step ", 0), 0u) << Messages().back();
    EXPECT_NE(Messages().back().find("from -1000000 to 1000000"), std::string::npos) << Messages().back();
  }
  ui->Shown.clear();
  // Pasted bad text makes Calculate compute nothing.
  form.Edit4->setText("1..2");
  form.Calculate->trigger();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid value"});
  ui->Shown.clear();
  dialogs.Reports.clear();
  Range(form, 0, 10, 0);
  form.Edit3->setText("0,00001");  // a million draughts, typed
  form.Calculate->trigger();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("1000"), std::string::npos) << Messages()[0];
  EXPECT_TRUE(dialogs.Reports.empty());
  ui->Shown.clear();
  Range(form, 0, 10, 0.01f);  // 1001 draughts
  form.Calculate->trigger();
  EXPECT_EQ(Messages().size(), 1u);
  ui->Shown.clear();
  Range(form, 1, 10, 0.01f);  // 901 draughts run
  form.Calculate->trigger();
  EXPECT_TRUE(Messages().empty());
  // Every fifth draught is followed by a spacer row.
  const TTable rows = DraftRows();
  size_t drafts = 0;
  for (const auto& row : rows) drafts += row[0] != "&nbsp";
  EXPECT_GE(drafts, 900u);
  EXPECT_EQ(rows.size(), drafts + drafts / 5);
  EXPECT_EQ(rows.front()[0], "1.000");
}

TEST_F(HydrostaticsWindow, SameBitsOnAnyThreadCount) {
  std::vector<float> drafts;
  for (int i = 1; i <= 37; ++i) drafts.push_back(0.25f * static_cast<float>(i));
  TNavoUprightHydrostatics one, many;
  ASSERT_TRUE(CalculateUprightHydrostatics(ship, drafts, 0.3f, one, nullptr, 1));
  ASSERT_TRUE(CalculateUprightHydrostatics(ship, drafts, 0.3f, many, nullptr, 4));
  ASSERT_EQ(one.Rows.size(), drafts.size());
  ASSERT_EQ(many.Rows.size(), drafts.size());
  for (size_t i = 0; i < drafts.size(); ++i) {
    const TNavoHydrostaticsData &a = one.Rows[i].Data, &b = many.Rows[i].Data;
    EXPECT_EQ(std::memcmp(&a.TotVolume, &b.TotVolume, sizeof(float)), 0) << i;
    EXPECT_EQ(std::memcmp(&a.CenterOfBuoyancy, &b.CenterOfBuoyancy, sizeof(a.CenterOfBuoyancy)), 0) << i;
    EXPECT_EQ(std::memcmp(&a.KMlongitudinal, &b.KMlongitudinal, sizeof(float)), 0) << i;
    EXPECT_EQ(std::memcmp(&a.WettedSurface, &b.WettedSurface, sizeof(float)), 0) << i;
  }
}

TEST_F(HydrostaticsWindow, CloseHandsTheValuesBackAndTheCommandStoresThem) {
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  {
    // Closed otherwise: nothing handed back, the model byte-identical.
    TNavoHydrostaticsForm form;
    TNavoAnalysisSettings s = Settings();
    QTimer::singleShot(0, [&] {
      form.SetStartDraft(3);
      form.close();
    });
    EXPECT_FALSE(form.Execute(ship, s));
    EXPECT_EQ(s.StartDraft, 2.0f);
    EXPECT_EQ(test::ModelBytes(ship), before);
  }
  TNavoHydrostaticsForm form;
  TNavoAnalysisSettings s = Settings();
  QTimer::singleShot(0, [&] {
    form.Edit1->setText("1,25");
    form.Edit4->setText("0,5");
    form.Calculate->trigger();
    form.CloseButton->click();
  });
  EXPECT_TRUE(form.Execute(ship, s));
  EXPECT_EQ(s.StartDraft, 1.25f);
  EXPECT_EQ(s.Trim, 0.5f);
  EXPECT_EQ(s.EndDraft, 6.0f);
  EXPECT_EQ(dialogs.Reports.size(), 1u);
}

// As it opens: every label, input, button and grid text whole, none over another. A
// picture is saved for looking at.
TEST_F(HydrostaticsWindow, ItsTextsAreWholeAndApartAsItOpens) {
  TNavoHydrostaticsForm form;
  form.Prepare(ship, Settings());
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(test::UnreadableTexts(form), std::vector<std::string>{});
  test::SavePicture(form, "hydrostatics_form");
}

}  // namespace
}  // namespace navo
