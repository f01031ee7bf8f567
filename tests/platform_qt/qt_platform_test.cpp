// The Qt UI host, the application object and its exception guard, driven under the
// offscreen platform: boxes are answered by clicking their buttons.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/qt/event_guard.h"
#include "platform/qt/message_form.h"
#include "platform/input_fields.h"
#include "platform/message_box.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_input_fields.h"
#include "platform/qt/qt_ui_host.h"
#include "platform/ui.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// Runs answer on the modal box that the next call opens.
void AnswerNextBox(std::function<void(QWidget*)> answer) {
  // The timer cannot fire until an event loop runs, and the first one to run is that of the modal
  // box. So this must come directly before the call that opens the box, once for each box. The
  // answer is copied into the timer, but whatever it captures by reference must live until the box
  // has closed.
  QTimer::singleShot(0, [answer] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    answer(box);
  });
}

// Clicking the real button ends the box's loop, so the blocked call in the test returns with that
// button's result. A button the box was not given is reported as a failure.
void ClickStandardButton(QWidget* widget, QMessageBox::StandardButton which) {
  auto* box = qobject_cast<QMessageBox*>(widget);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->button(which), nullptr);
  box->button(which)->click();
}

TEST(QtUiHost, MessageBoxReturnsTheButtonPressed) {
  QtUiHost host;
  std::string shownText;
  std::string shownCaption;
  AnswerNextBox([&](QWidget* box) {
    // The text and title are read before the click, while the box is still open.
    shownText = qobject_cast<QMessageBox*>(box)->text().toStdString();
    shownCaption = box->windowTitle().toStdString();
    ClickStandardButton(box, QMessageBox::No);
  });
  EXPECT_EQ(host.MessageBox("Save the file?", "Editor", TMessageBoxButtons::YesNoCancel, TMessageBoxIcon::Question),
            mrNo);
  EXPECT_EQ(shownText, "Save the file?");
  EXPECT_EQ(shownCaption, "Editor");
  AnswerNextBox([](QWidget* box) { ClickStandardButton(box, QMessageBox::Ok); });
  EXPECT_EQ(host.MessageBox("Done", "Editor", TMessageBoxButtons::OkCancel, TMessageBoxIcon::None), mrOk);
}

TEST(QtUiHost, BoxesWithoutACaptionAreTitledWithTheProgramsName) {
  // The display name is shared by the whole program, so it is kept here and put back at the end
  // for the tests that follow.
  const QString previous = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName("Suite");
  QtUiHost host;
  std::vector<std::string> titles;
  // Queues one reader that notes the title and then presses the given button. It has to be called
  // again before each box.
  const auto answer = [&titles](QMessageBox::StandardButton Which) {
    AnswerNextBox([&titles, Which](QWidget* box) {
      titles.push_back(box->windowTitle().toStdString());
      ClickStandardButton(box, Which);
    });
  };
  answer(QMessageBox::Ok);
  host.ShowMessage("Done.");
  answer(QMessageBox::Yes);
  // An empty caption gives the program's name even for a warning: at this level the host does not
  // derive a title from the icon.
  host.MessageBox("Update loadcases?", "", TMessageBoxButtons::YesNo, TMessageBoxIcon::Warning);
  answer(QMessageBox::Ok);
  host.MessageBox("The picture could not be saved.", "Save picture", TMessageBoxButtons::Ok,
                  TMessageBoxIcon::Error);
  // The program's own name, once set, in place of the display name.
  SetApplicationTitle("Suite program");
  answer(QMessageBox::Ok);
  host.ShowMessage("Done.");
  SetApplicationTitle("");
  EXPECT_EQ(titles, (std::vector<std::string>{"Suite", "Suite", "Save picture", "Suite program"}));
  // With the program's own title cleared, the title falls back to the display name, which is still
  // "Suite" at this point.
  EXPECT_EQ(ApplicationTitle(), "Suite");
  QGuiApplication::setApplicationDisplayName(previous);
}

// The one rule for titles, as the user sees the windows: the platform's box and the
// suite's message dialog alike are titled by their kind, a plain box by the program's name,
// whatever title a request came with.
TEST(QtUiHost, EveryBoxIsTitledByItsKind) {
  // ShowMessageBox and Ui() work through the installed host, so a Qt host is put in for this test
  // and the earlier one handed back at the end.
  std::unique_ptr<UiHost> previous = InstallUiHost(std::make_unique<QtUiHost>());
  SetApplicationTitle("Suite program");
  std::vector<std::string> titles;
  const auto close = [&titles] {
    AnswerNextBox([&titles](QWidget* box) {
      titles.push_back(box->windowTitle().toStdString());
      // Rejecting works whatever buttons the box has. The cast relies on both kinds of box being a
      // QDialog.
      static_cast<QDialog*>(box)->reject();
    });
  };
  // Each pair names the same kind for the two ways of asking, so the expected list holds every
  // title twice, in this order; the closing ShowMessage makes the eleventh entry.
  const std::pair<TMessageBoxIcon, TMsgDlgType> kinds[] = {{TMessageBoxIcon::Warning, mtWarning},
                                                           {TMessageBoxIcon::Error, mtError},
                                                           {TMessageBoxIcon::Information, mtInformation},
                                                           {TMessageBoxIcon::Question, mtConfirmation},
                                                           {TMessageBoxIcon::None, mtCustom}};
  for (const auto& [icon, kind] : kinds) {
    close();
    ShowMessageBox("m", TMessageBoxButtons::Ok, icon);
    MessageDialogRequest request;
    request.Msg = "m";
    request.DlgType = kind;
    // This title must not appear in the result; the kind decides.
    request.Title = "A title of its own";
    close();
    Ui().MessageDialog(request);
  }
  close();
  Ui().ShowMessage("m");
  SetApplicationTitle("");
  InstallUiHost(std::move(previous));
  EXPECT_EQ(titles, (std::vector<std::string>{"Warning", "Warning", "Error", "Error", "Information", "Information",
                                              "Confirmation", "Confirmation", "Suite program", "Suite program",
                                              "Suite program"}));
}

TEST(QtUiHost, InputQueryKeepsTheValueWhenCancelled) {
  QtUiHost host;
  std::string value = "German";
  AnswerNextBox([](QWidget* box) {
    auto* dialog = qobject_cast<QInputDialog*>(box);
    ASSERT_NE(dialog, nullptr);
    dialog->setTextValue("French");
    dialog->accept();
  });
  EXPECT_TRUE(host.InputQuery("Language", "Name:", value));
  EXPECT_EQ(value, "French");
  // The text is changed before the rejection, so the check shows that an edited but cancelled
  // value is dropped, not merely that an untouched one stays.
  AnswerNextBox([](QWidget* box) {
    qobject_cast<QInputDialog*>(box)->setTextValue("Dutch");
    qobject_cast<QInputDialog*>(box)->reject();
  });
  EXPECT_FALSE(host.InputQuery("Language", "Name:", value));
  EXPECT_EQ(value, "French");
}

TEST(QtInputFields, ShowOneFieldPerPromptAndGiveTheTextsBack) {
  // InputQueryFields reaches the Qt dialog through this registration; the empty one at the end
  // takes it out again.
  InstallQtInputFieldsDialog();
  // The fields are plain text: a comma locale neither changes the presets nor refuses them.
  const QLocale previous;
  // German writes decimals with a comma, so a field that treated its text as a number would alter
  // "4.0" or refuse it.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  std::vector<std::string> values{"4.0", "-2.5"};
  AnswerNextBox([](QWidget* box) {
    // The fields are found by object name, numbered from 1 in the order of the prompts.
    auto* first = box->findChild<QLineEdit*>("Field1");
    auto* second = box->findChild<QLineEdit*>("Field2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->text(), "4.0");
    EXPECT_EQ(second->text(), "-2.5");
    second->setText("1,5");
    qobject_cast<QDialog*>(box)->accept();
  });
  EXPECT_TRUE(InputQueryFields("scale", {"X:", "Y:"}, values));
  // "1,5" comes back exactly as typed, without conversion to a point.
  EXPECT_EQ(values, (std::vector<std::string>{"4.0", "1,5"}));
  AnswerNextBox([](QWidget* box) {
    box->findChild<QLineEdit*>("Field1")->setText("9");
    qobject_cast<QDialog*>(box)->reject();
  });
  // Field1 was set to 9 before the rejection, yet both values must stay as the accepted call left
  // them.
  EXPECT_FALSE(InputQueryFields("scale", {"X:", "Y:"}, values));
  EXPECT_EQ(values, (std::vector<std::string>{"4.0", "1,5"}));
  QLocale::setDefault(previous);
  InstallInputFieldsDialog({});
}

TEST(QtUiHost, SaveFileDialogProposesTheNameInItsFolder) {
  QtUiHost host;
  test::ScratchFolder folder("qt_save_dialog");
  const std::string start = folder.Path().string();
  // The same dialog is run once accepted and once rejected; what it proposes must not depend on
  // the outcome.
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    std::string proposed, shownFilter, name = "barge";
    AnswerNextBox([&](QWidget* box) {
      auto* dialog = qobject_cast<QFileDialog*>(box);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
      // Nothing has been picked yet, so the one selected file is the host's own proposal, the
      // start folder joined with the name.
      ASSERT_EQ(dialog->selectedFiles().size(), 1);
      proposed = dialog->selectedFiles().front().toStdString();
      shownFilter = dialog->selectedNameFilter().toStdString();
      // Through the base class: the file dialog's own accept is not public.
      QDialog* base = dialog;
      if (accept)
        base->accept();
      else
        base->reject();
    });
    EXPECT_EQ(host.SaveFileDialog(start, "Loading conditions (*.lc)|*.lc", name), accept);
    EXPECT_EQ(proposed, folder.File("barge"));
    EXPECT_EQ(shownFilter, "Loading conditions (*.lc)");
    // Accepting replaces the bare name with the full path; Cancel leaves the caller's string as it
    // was.
    EXPECT_EQ(name, accept ? folder.File("barge") : "barge");
  }
}

TEST(QtUiHost, TheHourglassIsRestoredAlsoWhenNestedOrOnFailure) {
  auto previous = InstallUiHost(std::make_unique<QtUiHost>());
  {
    THourglass outer;
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The exception destroys the inner hourglass by unwinding. If that reset the cursor to the
    // default instead of to what it found, the outer wait cursor would be lost here.
    try {
      THourglass inner;
      throw std::runtime_error("fails");
    } catch (const std::runtime_error&) {
    }
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  // A null override cursor means Qt's stack of override cursors is empty, so nothing was pushed
  // without being popped.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Ui().Cursor(), TCursor::crDefault);
  InstallUiHost(std::move(previous));
}

TEST(QtUiHost, ClipboardTextAndHtml) {
  QtUiHost host;
  // Letters outside ASCII and a tab show that the text passes through Qt's strings and back to
  // UTF-8 unchanged.
  host.SetClipboardText("Grüße\tTab");
  EXPECT_EQ(host.ClipboardText(), "Grüße\tTab");
  host.SetClipboardHtml("<table><tr><td>1</td></tr></table>", "1");
  // Read from Qt's clipboard directly, so the HTML is judged without the host's own reading. The
  // second argument above is the plain text that goes with it.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasHtml());
  EXPECT_NE(data->html().indexOf("<td>1</td>"), -1);
  EXPECT_EQ(host.ClipboardText(), "1");
}

TEST(QtUiHost, ProcessMessagesDeliversPendingEvents) {
  QtUiHost host;
  bool delivered = false;
  // A zero timer waits for an event loop, and this test runs none, so only ProcessMessages can set
  // the flag.
  QTimer::singleShot(0, [&] { delivered = true; });
  host.ProcessMessages();
  EXPECT_TRUE(delivered);
}

TEST(QtUiHost, ScreenSizeIsThePrimaryScreens) {
  QtUiHost host;
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);  // the offscreen platform has one screen
  const TScreenSize size = host.ScreenSize();
  EXPECT_EQ(size.Width, screen->size().width());
  EXPECT_EQ(size.Height, screen->size().height());
  EXPECT_GT(size.Width, 0);
  EXPECT_GT(size.Height, 0);
}

TEST(HandlerExceptionText, AddsAFullStopLikeTheApplicationHandler) {
  EXPECT_EQ(HandlerExceptionText("File not found"), "File not found.");
  EXPECT_EQ(HandlerExceptionText("Done."), "Done.");
  EXPECT_EQ(HandlerExceptionText("Stop!"), "Stop!");  // '!' sorts before '.'
  // ')' is 41 and '.' is 46 in ASCII, so a closing bracket also sorts before the full stop and
  // gets none added, while the 'd' of "found" sorts after it and does.
  EXPECT_EQ(HandlerExceptionText("(42)"), "(42)");
  // Empty text has no last character to compare and stays empty.
  EXPECT_EQ(HandlerExceptionText(""), "");
}

// An object whose event handler fails for the suite's own event.
class FailingObject : public QObject {
 public:
  static constexpr QEvent::Type kFail = QEvent::User;
  int handled = 0;

 protected:
  // The count goes up before the throw, so it tells how often the event arrived even though no
  // delivery completes. Other events keep QObject's handling.
  bool event(QEvent* event) override {
    if (event->type() != kFail) return QObject::event(event);
    ++handled;
    throw std::runtime_error("Event handler failed");
  }
};

TEST(TNavoApplication, AnExceptionEscapingAnEventHandlerBecomesAMessageBox) {
  // Boxes are recorded in Shown instead of opened, so no timer is needed to answer them.
  ScopedHeadlessUi ui;  // the application installed the Qt host; answer here instead
  FailingObject object;
  QEvent fail(FailingObject::kFail);
  // sendEvent passes through the application object's notify, where the exception is stopped; the
  // false result reports the event as not handled.
  EXPECT_FALSE(QApplication::sendEvent(&object, &fail));
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::MessageBox);
  EXPECT_EQ(ui->Shown[0].text, "Event handler failed.");
  // The program goes on: the next event is delivered as usual.
  QEvent again(FailingObject::kFail);
  QApplication::sendEvent(&object, &again);
  // Both deliveries reached the handler and each gave its own message, so the guard works more
  // than once.
  EXPECT_EQ(object.handled, 2);
  EXPECT_EQ(ui->Shown.size(), 2u);
}

TEST(TNavoApplication, InstallsTheQtHostAndTheStandInFonts) {
  // This also depends on the earlier tests having put back the host they replaced.
  EXPECT_NE(dynamic_cast<QtUiHost*>(&Ui()), nullptr);
  EXPECT_EQ(SubstituteFontFamily("MS Sans Serif"), "Liberation Sans");
  EXPECT_EQ(SubstituteFontFamily("arial"), "Liberation Sans");
  EXPECT_EQ(SubstituteFontFamily("Courier New"), "Liberation Mono");
  EXPECT_EQ(SubstituteFontFamily("DejaVu Serif"), "DejaVu Serif");
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Liberation Sans");
  EXPECT_EQ(QApplication::font().pixelSize(), 11);
  // Fonts asked for by their original names resolve to the stand-ins.
  EXPECT_EQ(QFontInfo(QFont("Courier New", 10)).family(), "Liberation Mono");
}

TEST(TMessageForm, WithoutTheLanguageLayerShowsEnglishCaptionsAndTheKindsEnglishTitle) {
  // A display name different from the kind's title shows that the title below comes from the kind.
  QGuiApplication::setApplicationDisplayName("Suite");
  MessageDialogRequest bare;
  bare.Msg = "m";
  bare.DlgType = mtWarning;
  bare.Buttons = ButtonSet({mbOK, mbNoToAll});
  // Only this button gets a caption of its own; the other one must fall back to the English "Ok".
  bare.ButtonCaptions[mbNoToAll] = "&Never";
  TMessageForm form(bare);
  EXPECT_EQ(form.Title(), "Warning");
  ASSERT_EQ(form.Buttons().size(), 2u);
  EXPECT_EQ(form.Buttons()[0]->text().toStdString(), "Ok");
  EXPECT_EQ(form.Buttons()[1]->text().toStdString(), "&Never");
}

TEST(QtFileFilter, TurnsTheSuitesFilterIntoQtsForm) {
  // The pattern already stands in the description and is not added a second time, and the closing
  // bar does not start an empty entry.
  EXPECT_EQ(QtFileFilter("Language files (*.lng)|*.lng|"), "Language files (*.lng)");
  // Descriptions and patterns alternate between the bars; each pair becomes one entry, and two
  // semicolons separate the entries as Qt expects.
  EXPECT_EQ(QtFileFilter("Language files|*.lng|All files|*.*"), "Language files (*.lng);;All files (*.*)");
  // Several patterns of one entry are parted by semicolons in the suite's form and by spaces in
  // Qt's.
  EXPECT_EQ(QtFileFilter("Pictures|*.png;*.jpg"), "Pictures (*.png *.jpg)");
  EXPECT_EQ(QtFileFilter(""), "");
}

}  // namespace
}  // namespace navo
