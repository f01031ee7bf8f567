// The message dialog's window: its parts in creation order, default and cancel
// buttons, modal results, Ctrl+C, the check box and word wrapping.
#include "platform/qt/message_form.h"
#include "support/scratch_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

#include "language/language_file.h"
#include "language/language_loading.h"
#include "language/message_dialog.h"
#include "platform/qt/qt_ui_host.h"
#include "platform/ui.h"

namespace navo {
namespace {

const std::string kDivider = std::string(27, '-') + "\r\n";

MessageDialogRequest Request(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons) {
  return CreateTranslatedMessageDialog(msg, type, buttons, false, "", false);
}

std::vector<std::string> ChildNames(const QWidget& form) {
  std::vector<std::string> names;
  for (QObject* child : form.children()) {
    if (qobject_cast<QWidget*>(child)) names.push_back(child->objectName().toStdString());
  }
  return names;
}

TEST(MessageFormTest, ReadErrorDialog) {
  TMessageForm form(Request("Error reading from file!", mtError, ButtonSet({mbOK})));
  EXPECT_EQ(form.windowTitle().toStdString(), "Error");
  EXPECT_EQ(ChildNames(form), (std::vector<std::string>{"Image", "Message", "OK"}));
  ASSERT_EQ(form.Buttons().size(), 1u);
  QPushButton* ok = form.Buttons()[0];
  EXPECT_EQ(ok->text().toStdString(), "Ok");
  EXPECT_EQ(form.DefaultButton(), ok);
  EXPECT_EQ(form.CancelButton(), ok);
  EXPECT_FALSE(form.findChild<QLabel*>("Image")->pixmap().isNull());
  EXPECT_EQ(form.Message->text().toStdString(), "Error reading from file!");

  form.show();
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(form.ModalResult(), mrOk);
}

struct ButtonCase {
  TMsgDlgButtons buttons;
  const char* defaultName;
  const char* cancelName;
  int32_t escapeResult;
};

TEST(MessageFormTest, DefaultAndCancelButtons) {
  const ButtonCase cases[] = {
      {ButtonSet({mbOK}), "OK", "OK", mrOk},
      {ButtonSet({mbYes, mbNo}), "Yes", "No", mrNo},
      {ButtonSet({mbYes, mbNo, mbCancel}), "Yes", "Cancel", mrCancel},
      {ButtonSet({mbOK, mbCancel}), "OK", "Cancel", mrCancel},
      {ButtonSet({mbAbort, mbRetry, mbIgnore}), "Retry", nullptr, mrNone},
  };
  for (const ButtonCase& c : cases) {
    TMessageForm form(Request("?", mtConfirmation, c.buttons));
    ASSERT_NE(form.DefaultButton(), nullptr);
    EXPECT_EQ(form.DefaultButton()->objectName().toStdString(), c.defaultName);
    if (c.cancelName) {
      ASSERT_NE(form.CancelButton(), nullptr);
      EXPECT_EQ(form.CancelButton()->objectName().toStdString(), c.cancelName);
    } else {
      EXPECT_EQ(form.CancelButton(), nullptr);
    }
    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.ModalResult(), c.escapeResult);
  }
}

TEST(MessageFormTest, EveryButtonGivesItsModalResult) {
  const int32_t results[] = {6, 7, 1, 2, 3, 4, 5, 8, 9, 10};
  const char* captions[] = {"Yes", "No", "Ok", "Cancel", "Abort", "Retry", "Ignore", "All", "No to all", "Yes to all"};
  for (int kind = mbYes; kind <= mbYesToAll; ++kind) {
    TMessageForm form(Request("?", mtWarning, ButtonSet({static_cast<TMsgDlgBtn>(kind), mbHelp})));
    ASSERT_EQ(form.Buttons().size(), 2u);
    EXPECT_EQ(form.Buttons()[0]->text().toStdString(), captions[kind]);
    EXPECT_EQ(form.Buttons()[1]->objectName().toStdString(), "Help");
    form.show();
    form.Buttons()[1]->click();  // help does not close
    EXPECT_FALSE(form.Finished());
    form.Buttons()[0]->click();
    EXPECT_TRUE(form.Finished());
    EXPECT_EQ(form.ModalResult(), results[kind]) << kind;
  }
}

TEST(MessageFormTest, EnterPressesTheDefaultButton) {
  TMessageForm form(Request("?", mtConfirmation, ButtonSet({mbYes, mbNo})));
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(form.ModalResult(), mrYes);
}

TEST(MessageFormTest, ButtonsInAscendingKindOrderLeftToRight) {
  TMessageForm form(Request("?", mtConfirmation, ButtonSet({mbCancel, mbNo, mbYes})));
  ASSERT_EQ(form.Buttons().size(), 3u);
  EXPECT_EQ(form.Buttons()[0]->objectName().toStdString(), "Yes");
  EXPECT_EQ(form.Buttons()[1]->objectName().toStdString(), "No");
  EXPECT_EQ(form.Buttons()[2]->objectName().toStdString(), "Cancel");
  EXPECT_LT(form.Buttons()[0]->x(), form.Buttons()[1]->x());
  EXPECT_LT(form.Buttons()[1]->x(), form.Buttons()[2]->x());
  EXPECT_EQ(form.Buttons()[0]->width(), form.Buttons()[2]->width());
}

TEST(MessageFormTest, CtrlCCopiesTheFramedText) {
  ScopedHeadlessUi ui;
  TMessageForm form(Request("Error reading from file!", mtError, ButtonSet({mbOK})));
  form.show();
  QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(ui->ClipboardText(), "");
  EXPECT_EQ(ui->Beeps, 0);
  QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ui->ClipboardText(),
            kDivider + "Error\r\n" + kDivider + "Error reading from file!\r\n" + kDivider + "Ok   \r\n" + kDivider);
  EXPECT_EQ(ui->Beeps, 1);
  EXPECT_FALSE(form.Finished());
}

TEST(MessageFormTest, CustomTypeHasNoIconAndTheApplicationTitle) {
  QGuiApplication::setApplicationDisplayName("Suite");
  TMessageForm form(Request("plain", mtCustom, ButtonSet({mbOK})));
  EXPECT_EQ(form.windowTitle().toStdString(), "Suite");
  EXPECT_EQ(form.findChild<QLabel*>("Image"), nullptr);
  EXPECT_EQ(ChildNames(form), (std::vector<std::string>{"Message", "OK"}));
}

TEST(MessageFormTest, LibraryRequestWithoutTextsIsFilledInEnglish) {
  MessageDialogRequest bare;
  bare.Msg = "m";
  bare.DlgType = mtWarning;
  bare.Buttons = ButtonSet({mbYes, mbNo});
  TMessageForm form(bare);
  EXPECT_EQ(form.Title(), "Warning");
  EXPECT_EQ(form.Buttons()[0]->text().toStdString(), "Yes");
  EXPECT_EQ(form.Buttons()[1]->text().toStdString(), "No");
}

TEST(MessageFormTest, CheckBoxComesFirstAndItsStateIsKept) {
  MessageDialogRequest request =
      CreateTranslatedMessageDialog("Save?", mtConfirmation, ButtonSet({mbYes, mbNo}), true, "Always", true);
  TMessageForm form(request);
  ASSERT_NE(form.CheckBox(), nullptr);
  EXPECT_EQ(form.children().indexOf(form.CheckBox()), 0);
  EXPECT_EQ(form.CheckBox()->text().toStdString(), "Always");
  EXPECT_TRUE(form.Checked());
  // Above the buttons, centred.
  EXPECT_LT(form.CheckBox()->geometry().bottom(), form.Buttons()[0]->y());
  EXPECT_NEAR(form.CheckBox()->geometry().center().x(), form.width() / 2, 2);
  form.show();
  form.CheckBox()->click();
  form.Buttons()[1]->click();
  EXPECT_EQ(form.ModalResult(), mrNo);
  EXPECT_FALSE(form.Checked());
}

TEST(MessageFormTest, ShowMessageFormRunsModallyAndHandsBackTheCheckBox) {
  MessageDialogRequest request =
      CreateTranslatedMessageDialog("Go on?", mtConfirmation, ButtonSet({mbYes, mbNo, mbCancel}), true, "Remember",
                                    false);
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->CheckBox()->click();
    QTest::keyClick(form, Qt::Key_Escape);
  });
  EXPECT_EQ(ShowMessageForm(request), mrCancel);
  EXPECT_TRUE(request.Checked);
}

TEST(MessageFormTest, LongMessageWrapsWithinHalfTheScreen) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "word ";
  TMessageForm form(Request(text, mtInformation, ButtonSet({mbOK})));
  const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
  EXPECT_LE(form.Message->width(), halfScreen);
  EXPECT_GT(form.Message->height(), 3 * form.Message->fontMetrics().height());
  EXPECT_TRUE(form.Message->wordWrap());
  EXPECT_GT(form.height(), form.Message->height());
}

TEST(MessageFormTest, PlacedWhereTheCallerSays) {
  MessageDialogRequest request = Request("m", mtInformation, ButtonSet({mbOK}));
  request.X = 30;
  request.Y = 40;
  TMessageForm form(request);
  EXPECT_EQ(form.pos(), QPoint(30, 40));
}

// The dialog is laid out in its font's average letter: its margin is 2.5 of them and its
// narrowest button 12.5, so both grow with the font, and the average they show is the
// font's own over "A".."Z" and "a".."z" (measured here letter by letter) within the
// pixel the layout rounds to. The message fits its label and the label the dialog.
TEST(MessageFormTest, MarginAndNarrowestButtonFollowTheFontsAverageLetter) {
  const QFont saved = QApplication::font("QMessageBox");
  const std::string text = "The tank cannot be built.";
  double averages[2] = {};
  for (const int points : {8, 16}) {
    SCOPED_TRACE(points);
    QFont font = saved;
    font.setPointSize(points);
    QApplication::setFont(font, "QMessageBox");
    TMessageForm form(Request(text, mtCustom, ButtonSet({mbOK})));
    const QFontMetrics metrics(form.font());
    double letters = 0.0;
    for (char c = 'A'; c <= 'Z'; ++c) letters += metrics.horizontalAdvance(QChar(c)) + metrics.horizontalAdvance(QChar(c + 32));
    const double average = letters / 52.0;
    averages[points == 16] = average;
    const int margin = form.Message->x();  // no icon: the message starts at the margin
    EXPECT_NEAR(margin / 2.5, average, 1.2);
    ASSERT_EQ(form.Buttons().size(), 1u);
    EXPECT_NEAR(form.Buttons()[0]->width() / 12.5, average, 1.05);
    EXPECT_GE(form.Message->width(), metrics.horizontalAdvance(QString::fromStdString(text)));
    EXPECT_GE(form.width(), form.Message->geometry().right() + 1 + margin);
  }
  QApplication::setFont(saved, "QMessageBox");
  EXPECT_GT(averages[1], 1.5 * averages[0]);
}

// Library code hands the host a bare request (no title, no captions), as the file
// buffer does for a read error; the dialog still speaks the current language.
TEST(MessageFormTest, QtHostShowsTheSuiteDialogInTheCurrentLanguage) {
  const navo::test::ScratchFolder scratch("navo_message_form");
  const std::filesystem::path folder = scratch.Path();
  std::filesystem::create_directories(folder / "Languages");
  {
    TNavoLanguageFile file;
    file.WriteValue("User", "User0514", "Error", "Fehler", true);
    file.WriteValue("User", "User0520", "Ok", "Gut", true);
    file.SaveToFile((folder / "Languages" / "German.lng").string());
  }
  std::string refusal;
  ASSERT_NE(LoadLanguageFrom(folder, "German", refusal), nullptr);
  MessageDialogRequest bare;
  bare.Msg = "Error reading from file!";
  bare.DlgType = mtError;
  bare.Buttons = ButtonSet({mbOK});
  std::string title;
  std::string caption;
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    title = form->windowTitle().toStdString();
    caption = form->Buttons().at(0)->text().toStdString();
    form->Buttons().at(0)->click();
  });
  QtUiHost host;
  const int32_t result = host.MessageDialog(bare);
  UnloadLanguage();
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(title, "Fehler");
  EXPECT_EQ(caption, "Gut");
}

}  // namespace
}  // namespace navo
