// The wind-moment window driven as a user drives it: the moments of a 100 × 20 contour
// at three draughts, one section per ticked silhouette in list order, nothing without a
// tick, refused steps and row counts with a message, values typed under de_DE reaching
// the caller on "Close" only, and a picture of the window.
#include "dialogs/analysis/windmoment_form.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>


#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "controls/check_list_box.h"
#include "controls/num_input.h"
#include "model/wind_silhouette.h"
#include "ship/ship.h"
#include "support/box_hull.h"
#include "support/scoped_locale.h"
#include "support/scripted_edit_dialogs.h"
#include "support/readable_window.h"

namespace navo {
namespace {

// A closed contour of knuckles through Points.
void AddContour(TNavoWindSilhouette& S, std::initializer_list<T3DCoordinate> Points) {
  TNavoWindSilhouetteItem* item = S.AddItem();
  item->FDescription = "Hull";
  for (const T3DCoordinate& p : Points) item->Curve().Add(p);
  for (int32_t i = 0; i < item->Curve().NumberOfPoints(); ++i) item->Curve().SetKnuckle(i, true);
}

class WindmomentWindow : public ::testing::Test {
 protected:
  WindmomentWindow() {
    test::BuildCreasedBoxBarge(ship, 100, 20, 10);
    ship.ProjectSettings().SetProjectDraft(4);
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
  }
  TNavoWindSilhouette* Silhouette(const std::string& Name) {
    TNavoWindSilhouette* s = ship.AddWindSilhouette();
    s->SetDescription(Name);
    AddContour(*s, {{0, 0, 0}, {100, 0, 0}, {100, 0, 20}, {0, 0, 20}});
    return s;
  }
  void Fill(TNavoWindmomentForm& F, double Pressure, double Start, double End, double Step) {
    F.Pressure->SetValue(Pressure);
    F.Edit1->SetValue(Start);
    F.Edit2->SetValue(End);
    F.Edit3->SetValue(Step);
  }
  static std::string Joined(const TNavoReportRequest& Report) {
    std::string all;
    for (const std::string& l : Report.Lines) all += l + "\n";
    return all;
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
};

TEST_F(WindmomentWindow, MomentsOfTheRectangleAtThreeDraughts) {
  Silhouette("Box");
  TNavoWindmomentForm form;
  form.Prepare(ship, {0, 0, 0, 0, {true}});
  Fill(form, 50, 2, 6, 2);
  form.CalculateButton->click();
  EXPECT_TRUE(ui->Shown.empty());
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const TNavoReportRequest& report = dialogs.Reports[0];
  EXPECT_EQ(report.Title, "Calculation of windmoments");
  EXPECT_EQ(report.Images.size(), 1u);
  const std::string all = Joined(report);
  EXPECT_EQ(all.rfind("<html>\n<body>\n<h2>Calculation of windmoments.</h2>\n", 0), 0u);
  EXPECT_NE(all.find("</font>\n</body>\n</html>\n"), std::string::npos);
  // Lateral 100d at d/2, wind 100(20 - d) at (20 + d)/2: arm 10 and moment 50(20 - d).
  // The silhouette cuts its last draught 0.0001 below the end: 599.99, 1400.01, 700.005.
  for (const char* cell : {"200.", "1800.", "900.", "400.", "1600.", "800.", "599.9", "1400.0", "700.0", "10.000"})
    EXPECT_NE(all.find(">" + std::string(cell)), std::string::npos) << cell;
}

TEST_F(WindmomentWindow, TwoTicksGiveTwoSectionsInListOrderAndNoTickNoReport) {
  Silhouette("Loaded");
  Silhouette("Unticked");
  Silhouette("Ballast");
  TNavoWindmomentForm form;
  form.Prepare(ship, {0, 0, 0, 0, {true, false, true}});
  Fill(form, 50, 2, 6, 2);
  form.CalculateButton->click();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const std::string all = Joined(dialogs.Reports[0]);
  EXPECT_EQ(dialogs.Reports[0].Images.size(), 2u);
  const size_t loaded = all.find("Loaded"), ballast = all.find("Ballast");
  ASSERT_NE(loaded, std::string::npos);
  ASSERT_NE(ballast, std::string::npos);
  EXPECT_LT(loaded, ballast);
  EXPECT_EQ(all.find("Unticked"), std::string::npos);

  for (int32_t i = 0; i < form.CheckListBox->Count(); ++i) form.CheckListBox->SetChecked(i, false);
  form.CalculateButton->click();
  EXPECT_EQ(dialogs.Reports.size(), 1u);
  EXPECT_TRUE(ui->Shown.empty());
}

TEST_F(WindmomentWindow, StepsAndRowCountsThatCannotRunAreRefused) {
  Silhouette("Box");
  struct Case {
    double start, end, step;
    std::string message;
  };
  const Case cases[] = {
      {2, 6, 0, "The draught step must be above 0."},
      {2, 6, -1, "The draught step must be above 0."},
      {0, 1000, 0.001, "Too many draughts: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + " " + std::to_string(c.step));
    ui->Shown.clear();
    TNavoWindmomentForm form;
    form.Prepare(ship, {50, 0, 0, 0, {true}});
    Fill(form, 50, c.start, c.end, c.step);
    form.CalculateButton->click();
    ASSERT_EQ(ui->Shown.size(), 1u);
    EXPECT_EQ(ui->Shown[0].dialog.Msg.rfind(c.message, 0), 0u) << ui->Shown[0].dialog.Msg;
    EXPECT_EQ(ui->Shown[0].dialog.DlgType, mtError);
    EXPECT_TRUE(dialogs.Reports.empty());
  }
}

TEST_F(WindmomentWindow, TypedValuesReachTheCallerOnCloseUnderACommaLocale) {
  NAVO_IN_COMMA_LOCALE();
  Silhouette("Loaded");
  Silhouette("Ballast");
  TNavoWindMomentInput input{51.4f, 1, 5, 0.5f, {true, true}};
  const auto type = [](TNavoNumInput* Edit, const char* Text) {
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, Text);
    QTest::keyClick(Edit, Qt::Key_Tab);
  };
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TNavoWindmomentForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    shown = true;
    EXPECT_EQ(form->Edit3->text(), "0.500");  // numbers show a point in every locale
    type(form->Pressure, "12,5");
    type(form->Edit2, "6,25");
    form->CheckListBox->SetChecked(1, false);
    form->CloseButton->click();
  });
  TNavoWindmomentForm form;
  ASSERT_TRUE(form.Execute(ship, input));
  EXPECT_TRUE(shown);
  EXPECT_EQ(input.Pressure, 12.5f);
  EXPECT_EQ(input.StartDraft, 1.0f);
  EXPECT_EQ(input.EndDraft, 6.25f);
  EXPECT_EQ(input.DraftStep, 0.5f);
  EXPECT_EQ(input.Selected, (std::vector<bool>{true, false}));

  TNavoWindMomentInput untouched{51.4f, 1, 5, 0.5f, {true, true}};
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  TNavoWindmomentForm closed;
  EXPECT_FALSE(closed.Execute(ship, untouched));
  EXPECT_EQ(untouched.Pressure, 51.4f);
}

// With two silhouettes, as it opens: every label, input, button and list text whole, none
// over another. A picture is saved for looking at.
TEST_F(WindmomentWindow, ItsTextsAreWholeAndApartAsItOpens) {
  Silhouette("Loaded");
  Silhouette("Ballast");
  TNavoWindmomentForm form;
  form.Prepare(ship, {51.4f, 1, 5, 0.5f, {true, false}});
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(test::UnreadableTexts(form), std::vector<std::string>{});
  test::SavePicture(form, "windmoment_form");
}

}  // namespace
}  // namespace navo
