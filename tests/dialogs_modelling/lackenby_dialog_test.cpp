// The hull-form transformation dialog on the parabolic barge, driven as a user drives it
// under a comma locale: a prismatic coefficient and LCB typed and reached, the coupled
// desired values, the refusals, locked points, two runs kept as one step on OK and none
// on Cancel, the buttons held while a run iterates, and Print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "commands/edit/modelling_commands.h"
#include "commands/hullform_fixture.h"
#include "commands/shared_commands.h"
#include "dialogs/modelling/lackenby_dialog.h"
#include "platform/number_format.h"
#include "support/english_texts.h"
#include "support/scoped_locale.h"
#include "support/viewport_texts.h"

namespace navo::test {
namespace {

class LackenbyDialogTest : public HullformTest {
 protected:
  void SetUp() override {
    BuildBarge();
    ship.Stations().Clear();
    for (int32_t i = 1; i < 10; ++i) Intersection_Add(edit, fiStation, 10.0f * i);
    ship.ClearUndo();
  }

  // Opens the dialog through the command and runs Steps on it once it shows; Steps ends
  // with OK or Cancel.
  bool Run(const std::function<void(TNavoLackenbyDialog&)>& Steps) {
    dialogs.TransformationAnswers.push_back([&](TNavoShip& Ship, bool& Modified) {
      TNavoLackenbyDialog dialog;
      dialog.resize(900, 640);
      QTimer::singleShot(0, [&] {
        auto* shown = dynamic_cast<TNavoLackenbyDialog*>(QApplication::activeModalWidget());
        ASSERT_EQ(shown, &dialog);
        Steps(dialog);
      });
      return dialog.Execute(Ship, Modified);
    });
    return edit.Modelling().Model_LackenbyTransformation();
  }
  static void Type(TNavoNumInput* Input, const char* Text) {
    Input->setFocus();
    Input->selectAll();
    QTest::keyClicks(Input, Text);
    QTest::keyClick(Input, Qt::Key_Return);
  }
  static std::string Text(QLineEdit* Edit) { return Edit->text().toStdString(); }
  // The dialog's numbers use "." whatever the locale.
  static double Number(QLineEdit* Edit) { return Number(Text(Edit)); }
  static double Number(const std::string& text) {
    double value = std::nan("");
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }
  std::string LastMessage() {
    for (auto it = ui->Shown.rbegin(); it != ui->Shown.rend(); ++it)
      if (it->kind == ShownMessage::Kind::MessageDialog) return it->dialog.Msg;
    return {};
  }
  std::vector<char> Saved(const std::string& Name) {
    EXPECT_TRUE(edit.File_Save(folder.File(Name)));
    return FileBytes(folder.File(Name));
  }
  // The first showing stores the dialog's placement with the model: after it the file
  // only changes with the hull.
  void PlaceOnce() {
    Run([](TNavoLackenbyDialog& D) { QTest::mouseClick(D.BitBtn2, Qt::LeftButton); });
  }
};

TEST_F(LackenbyDialogTest, TypedPrismaticAndLcbAreReachedInTwoRunsKeptAsOneStep) {
  NAVO_IN_COMMA_LOCALE();
  PlaceOnce();
  const std::vector<char> before = Saved("before.nbm");
  std::string shownCp;
  bool drawn = false;
  EXPECT_TRUE(Run([&](TNavoLackenbyDialog& D) {
    Type(D.Input[2], "0,70");
    Type(D.Input[3], "51");
    QTest::mouseClick(D.Button1, Qt::LeftButton);
    EXPECT_EQ(LastMessage().rfind("Transformation succeeded after ", 0), 0u) << LastMessage();
    shownCp = Text(D.Edit[2]);
    EXPECT_NEAR(Number(D.Diff[3]), 0.0, 0.005);
    QApplication::processEvents();
    const QImage picture = D.grab().toImage();
    drawn = !picture.isNull();
    if (const char* dir = std::getenv("NAVO_SCREENSHOT_DIR"))
      picture.save(QString::fromStdString(std::string(dir) + "/lackenby_dialog.png"));
    Type(D.Input[3], "50,5");
    QTest::mouseClick(D.Button1, Qt::LeftButton);
    EXPECT_NEAR(Number(D.Edit[3]), 50.5, 0.005);
    QTest::mouseClick(D.BitBtn1, Qt::LeftButton);
  }));
  EXPECT_TRUE(drawn);
  // The volume asked is met to 1e-5; the mainframe section of the mesh follows the rows
  // moved beside it, so the prismatic coefficient on it may show one in the last decimal.
  EXPECT_NEAR(Number(shownCp), 0.70, 1.5e-4) << shownCp;
  RecordProperty("ShownCp", shownCp);
  ASSERT_EQ(ship.UndoCount(), 1);
  EXPECT_EQ(ship.GetUndoObject(0)->UndoText(), "Hullform tranformation");
  edit.Undo();
  EXPECT_TRUE(Saved("undone.nbm") == before);
}

TEST_F(LackenbyDialogTest, TwoRunsCancelledLeaveTheFileAndTheUndoListAsTheyWere) {
  PlaceOnce();
  edit.CreateUndoObject("earlier step");  // a step of the model's history before
  const auto undoTexts = [&] {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < ship.UndoCount(); ++i) texts.push_back(ship.GetUndoObject(i)->UndoText());
    return texts;
  };
  const std::vector<std::string> steps = undoTexts();
  ASSERT_FALSE(steps.empty());
  const std::vector<char> before = Saved("before.nbm");
  EXPECT_FALSE(Run([&](TNavoLackenbyDialog& D) {
    Type(D.Input[2], "0.69");
    QTest::mouseClick(D.Button1, Qt::LeftButton);
    Type(D.Input[3], "50.8");
    QTest::mouseClick(D.Button1, Qt::LeftButton);
    EXPECT_NEAR(Number(D.Edit[3]), 50.8, 0.005);
    QTest::mouseClick(D.BitBtn2, Qt::LeftButton);
  }));
  EXPECT_EQ(undoTexts(), steps);
  EXPECT_TRUE(Saved("cancelled.nbm") == before);
}

TEST_F(LackenbyDialogTest, CurrentDisplacementTypedInFullShowsNoDifferences) {
  NAVO_IN_COMMA_LOCALE();
  Run([&](TNavoLackenbyDialog& D) {
    const float current = DisplacementOfVolume(fuMetric_M, D.Current().Volume, 1.025f, 1.0f);
    const auto typeComma = [&](std::string Text) {
      std::replace(Text.begin(), Text.end(), '.', ',');
      Type(D.Input[0], Text.c_str());
    };
    // As shown, to one decimal: the displacement differs by that rounding, the
    // coefficients by nothing they show.
    const std::string shown = Text(D.Edit[0]);
    ASSERT_EQ(shown.size() - shown.find('.'), 2u) << shown;
    typeComma(shown);
    EXPECT_NEAR(Number(D.Diff[0]), Number(D.Edit[0]) - current, 1e-3);
    EXPECT_LE(std::fabs(Number(D.Diff[0])), 0.05);
    EXPECT_EQ(Text(D.Diff[1]), "0.0000");
    EXPECT_EQ(Text(D.Diff[2]), "0.0000");
    // In full: no difference at all.
    typeComma(FormatFixed(current, 18, 3));
    const char* zeros[TNavoLackenbyDialog::kRows] = {"0.000", "0.0000", "0.0000", "0.000", "0.0000"};
    for (int32_t r = 0; r < TNavoLackenbyDialog::kRows; ++r) EXPECT_EQ(Text(D.Diff[r]), zeros[r]) << r;
    QTest::mouseClick(D.BitBtn2, Qt::LeftButton);
  });
}

TEST_F(LackenbyDialogTest, RefusalsAndLockedPointsAnsweredNoChangeNothing) {
  PlaceOnce();
  Point(Rows[5][1])->SetLocked(true);
  const std::vector<uint8_t> before = ModelRecord();
  EXPECT_TRUE(Run([&](TNavoLackenbyDialog& D) {
    Type(D.Input[2], "0.70");
    for (int32_t i = 0; i < D.LayerBox->Count(); ++i) D.LayerBox->SetChecked(i, false);
    QTest::mouseClick(D.Button1, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "No points to transfom in the current selection!");
    D.LayerBox->SetChecked(0, true);
    ui->Answers = {mrNo};
    QTest::mouseClick(D.Button1, Qt::LeftButton);
    EXPECT_EQ(LastMessage(),
              "This model contains locked points that will be modified by this operation.\r\nAre you sure you want "
              "to continue?");
    Type(D.Input[0], "0");
    EXPECT_EQ(Text(D.Diff[2]).substr(0, 1), "-");  // the coupled coefficients follow to 0
    D.ComboBox->setCurrentIndex(1);
    EXPECT_FALSE(D.Input[0]->isEnabled());
    EXPECT_TRUE(D.Input[4]->isEnabled());
    QTest::mouseClick(D.Button1, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "Invalid displacement!");
    QTest::mouseClick(D.BitBtn1, Qt::LeftButton);
  }));
  EXPECT_TRUE(Point(Rows[5][1])->Locked());
  EXPECT_EQ(ModelRecord(), before);
  EXPECT_EQ(ship.UndoCount(), 0);
}

// A host that looks at the dialog whenever the run lets messages through.
class WatchingUi : public HeadlessUi {
 public:
  std::function<void()> OnProcess;
  void ProcessMessages() override {
    HeadlessUi::ProcessMessages();
    if (OnProcess) OnProcess();
  }
};

TEST_F(LackenbyDialogTest, ButtonsAndClosingWaitForTheRunAndPrintMakesAReport) {
  auto watching = std::make_unique<WatchingUi>();
  WatchingUi& host = *watching;
  std::unique_ptr<UiHost> previous = InstallUiHost(std::move(watching));
  int32_t looks = 0;
  EXPECT_TRUE(Run([&](TNavoLackenbyDialog& D) {
    host.OnProcess = [&] {
      ++looks;
      EXPECT_TRUE(D.Running());
      EXPECT_FALSE(D.Button1->isEnabled() || D.BitBtn1->isEnabled() || D.BitBtn2->isEnabled());
      D.close();
      D.reject();
      EXPECT_TRUE(D.isVisible());
      EXPECT_EQ(D.Progress->text().toStdString().rfind("Iteration ", 0), 0u);
    };
    Type(D.Input[2], "0.70");
    QTest::mouseClick(D.Button1, Qt::LeftButton);
    host.OnProcess = nullptr;
    EXPECT_FALSE(D.Running());
    EXPECT_TRUE(D.Button1->isEnabled() && D.BitBtn1->isEnabled() && D.BitBtn2->isEnabled());
    QTest::mouseClick(D.SpeedButton2, Qt::LeftButton);
    QTest::mouseClick(D.BitBtn1, Qt::LeftButton);
  }));
  InstallUiHost(std::move(previous));
  EXPECT_GT(looks, 0);
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  EXPECT_EQ(dialogs.Reports[0].Title, "Hullform transformation.");
  EXPECT_EQ(dialogs.Reports[0].Images.size(), 1u);
}

// The plan view names its curves, the sectional areas and the design waterline, in the
// user's language.
TEST_F(LackenbyDialogTest, ThePlanViewNamesItsCurvesInTheLanguage) {
  const TScopedTranslation language(NumberedTranslation);
  std::vector<std::string> marks;
  Run([&](TNavoLackenbyDialog& D) {
    QApplication::processEvents();
    const TRecordedViewport recorded(D.TopView());
    TRecordingCanvas& canvas = TRecordedDrawing::Canvas(D.TopView());
    canvas.ClearRecords();
    D.TopView().Paint();
    for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::TextOut))
      marks.push_back(r.Text);
    QTest::mouseClick(D.BitBtn2, Qt::LeftButton);
  });
  std::sort(marks.begin(), marks.end());
  EXPECT_EQ(marks, (std::vector<std::string>{NumberedTranslation(185), NumberedTranslation(6806)}));
}

}  // namespace
}  // namespace navo::test
