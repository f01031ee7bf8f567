// Opens the modeller on a model, opens one of its windows through the main window's menu
// action, steps through the windows that one opens and saves a picture of the last, as a
// user sees it on the screen the program runs on: for looking at the windows, not a test.
//   window_pictures PICTURE.png ACTION[>STEP...] [MODEL.nbm | first-design | coaster | tank-in-error]
// A step names a button (clicked) or an action (triggered) of the window open at that
// step, which opens the next window; "@NAME" acts inside the window and opens none, and
// "@PAGES=N" shows page N (from 0) of the window's page control PAGES; "@LIST+N" ticks item N
// (from 0) of the window's tick list LIST; "@COMBO:N" chooses item N of its combo box COMBO;
// "^" goes back to the main window once the windows opened have closed; "~N" waits N seconds
// and "!" answers a message shown over the window with its default button ("!TEXT": the button reading TEXT);
// "^MODEL.nbm" closes the windows over the main window and opens that model there, as File > Open does
// once the name is chosen. Without a model the loading windows' barge is written beside the picture and
// opened: tanks, a load case, a damage case, draft marks, a marker and a wind silhouette;
// "first-design" writes and opens a new user's first design instead (a new hull, a tank,
// two load cases), "coaster" a coaster of 60 m with the IS Code's criteria (a new hull,
// three tanks, two load cases, a damage case, container bays), "tank-in-error" the barge
// with its hold and centre tank warped into errors.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/modelling/main_actions.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/modeller_start.h"
#include "dialogs_modelling/coaster_model_file.h"
#include "dialogs_modelling/first_design_file.h"
#include "dialogs_modelling/loaded_barge_file.h"
#include "platform/qt/qt_application.h"

namespace navo {
namespace {

std::vector<std::string> SplitSteps(const std::string& Text) {
  std::vector<std::string> steps;
  size_t start = 0;
  for (size_t end = Text.find('>'); end != std::string::npos; end = Text.find('>', start)) {
    steps.push_back(Text.substr(start, end - start));
    start = end + 1;
  }
  steps.push_back(Text.substr(start));
  return steps;
}

[[noreturn]] void Finish(int Status, const std::string& Message) {
  std::fprintf(Status == 0 ? stdout : stderr, "window_pictures: %s\n", Message.c_str());
  std::fflush(nullptr);
  // The windows behind are left as they stand: nothing of the model or the preferences
  // is saved by a run that only looks.
  std::_Exit(Status);
}

QSet<QWidget*> ShownWindows() {
  QSet<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isWindow() && (w->windowType() == Qt::Dialog || w->windowType() == Qt::Window))
      shown.insert(w);
  return shown;
}

class TPictureRun {
 public:
  TPictureRun(TMainForm& MainWindow, std::vector<std::string> Steps, std::string Picture)
      : FMain(&MainWindow), FWindow(&MainWindow), FSteps(std::move(Steps)), FPicture(std::move(Picture)) {}

  void Next() {
    if (FStep == FSteps.size()) return Grab();
    std::string name = FSteps[FStep++];
    // "~N" waits N seconds: a window's calculation may run on after its action returns.
    if (name.starts_with('~')) {
      QTimer::singleShot(1000 * std::atoi(name.c_str() + 1), [this] { Next(); });
      return;
    }
    // "^" takes the main window again, once the window of the steps before has closed.
    if (name == "^") {
      FWindow = FMain;
      QTimer::singleShot(1500, [this] { Next(); });
      return;
    }
    if (name.starts_with('^')) {
      // Modal windows close from the top; their loops end once control returns to them.
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        --FStep;
        modal->reject();
        QTimer::singleShot(500, [this] { Next(); });
        return;
      }
      FWindow = FMain;
      if (!FMain->OpenModel(name.substr(1))) Finish(1, "cannot open " + name.substr(1));
      QTimer::singleShot(1500, [this] { Next(); });
      return;
    }
    // "!" answers the message shown with its default button, "!TEXT" with the button
    // reading TEXT. A message that shows before its window (a question asked on opening)
    // is the step's window until answered: the window it opens then is waited for.
    if (name.starts_with('!')) {
      auto* message = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (message == nullptr) Finish(1, "no message to answer at step " + name);
      const bool opening = message == FWindow;
      Answer(*message, name.substr(1));
      if (opening) {
        FWaits = 0;
        QTimer::singleShot(300, [this] { WaitForWindow(); });
      } else {
        QTimer::singleShot(1500, [this] { Next(); });
      }
      return;
    }
    const bool inside = name.starts_with('@');
    if (inside) name.erase(0, 1);
    FBefore = ShownWindows();
    FWaits = 0;
    // A step may open a modal window, whose message loop runs the wait for it.
    if (inside)
      QTimer::singleShot(1500, [this] { Next(); });
    else
      QTimer::singleShot(300, [this] { WaitForWindow(); });
    if (const size_t at = name.find(':'); inside && at != std::string::npos) {
      auto* combo = FWindow->findChild<QComboBox*>(QString::fromStdString(name.substr(0, at)));
      if (combo == nullptr) Finish(1, "no combo box " + name);
      combo->setCurrentIndex(std::atoi(name.c_str() + at + 1));
    } else if (const size_t at = name.find('+'); inside && at != std::string::npos) {
      auto* list = FWindow->findChild<QListWidget*>(QString::fromStdString(name.substr(0, at)));
      QListWidgetItem* item = list != nullptr ? list->item(std::atoi(name.c_str() + at + 1)) : nullptr;
      if (item == nullptr) Finish(1, "no tick list item " + name);
      item->setCheckState(Qt::Checked);
    } else if (const size_t at = name.find('='); inside && at != std::string::npos) {
      auto* pages = FWindow->findChild<QTabWidget*>(QString::fromStdString(name.substr(0, at)));
      if (pages == nullptr) Finish(1, "no page control " + name);
      pages->setCurrentIndex(std::atoi(name.c_str() + at + 1));
    } else if (auto* action = FWindow->findChild<QAction*>(QString::fromStdString(name))) {
      action->trigger();
    } else if (auto* button = FWindow->findChild<QAbstractButton*>(QString::fromStdString(name))) {
      button->click();
    } else {
      Finish(1, "no action or button " + name + " in " + FWindow->metaObject()->className());
    }
  }

 private:
  // Clicks the button of Message that reads Button (without its "&"), or its default one.
  static void Answer(QDialog& Message, const std::string& Button) {
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* b : Message.findChildren<QAbstractButton*>()) {
      if (!b->isVisible()) continue;
      if (!Button.empty() && b->text().remove('&').toStdString() == Button) chosen = b;
      if (auto* push = qobject_cast<QPushButton*>(b); Button.empty() && push != nullptr && push->isDefault()) chosen = b;
    }
    if (auto* box = qobject_cast<QMessageBox*>(&Message); chosen == nullptr && Button.empty() && box != nullptr)
      chosen = box->defaultButton();
    if (chosen == nullptr && !Button.empty()) Finish(1, "no button " + Button + " in the message");
    if (chosen != nullptr) chosen->click();
    else Message.accept();
  }

  void WaitForWindow() {
    for (QWidget* w : ShownWindows())
      if (!FBefore.contains(w)) {
        FWindow = w;
        // Painted and laid out before the next step looks at it.
        QTimer::singleShot(1500, [this] { Next(); });
        return;
      }
    // A window may take its time to compute what it shows (sanitised builds are slow: a
    // damage solve takes minutes).
    if (++FWaits < 1000) {
      QTimer::singleShot(300, [this] { WaitForWindow(); });
      return;
    }
    Finish(1, "step " + FSteps[FStep - 1] + " opened no window");
  }

  void Grab() {
    // A message the window waits on shows over it: the screen is taken then.
    QWidget* modal = QApplication::activeModalWidget();
    const QPixmap picture = modal != nullptr && modal != FWindow ? QGuiApplication::primaryScreen()->grabWindow(0)
                                                                 : FWindow->grab();
    if (!picture.save(QString::fromStdString(FPicture), "PNG")) Finish(1, "cannot write " + FPicture);
    Finish(0, FPicture + " (" + FWindow->metaObject()->className() + ", " + std::to_string(FWindow->width()) + " x " +
                  std::to_string(FWindow->height()) + ")");
  }

  TMainForm* FMain;
  QWidget* FWindow;
  std::vector<std::string> FSteps;
  std::string FPicture;
  size_t FStep = 0;
  QSet<QWidget*> FBefore;
  int FWaits = 0;
};

int Run(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s PICTURE.png ACTION[>STEP...] [MODEL.nbm]\n", argv[0]);
    return 2;
  }
  const std::string picture = std::filesystem::absolute(argv[1]).string();
  std::string model = argc == 4 ? argv[3] : "";
  if (model == "coaster") {
    model = (std::filesystem::path(picture).parent_path() / "coaster.nbm").string();
    if (!test::SaveCoaster(model)) Finish(1, "cannot write " + model);
  } else if (model == "first-design") {
    model = (std::filesystem::path(picture).parent_path() / "first_design.nbm").string();
    if (!test::SaveFirstDesign(model)) Finish(1, "cannot write " + model);
  } else if (model == "tank-in-error") {
    model = (std::filesystem::path(picture).parent_path() / "barge_tank_in_error.nbm").string();
    if (!test::SaveLoadedBarge(model, {.TankInError = true})) Finish(1, "cannot write " + model);
  } else if (model.empty()) {
    model = (std::filesystem::path(picture).parent_path() / "loaded_barge.nbm").string();
    if (!test::SaveLoadedBarge(model)) Finish(1, "cannot write " + model);
  }
  TNavoApplication application(argc, argv);
  application.setApplicationName("modeller");
  SetApplicationTitle(kProgramName);
  InitializeModeller();
  std::unique_ptr<TMainForm> form = CreateModellerWindow(model, true);
  TPictureRun run(*form, SplitSteps(argv[2]), picture);
  QTimer::singleShot(1500, [&run] { run.Next(); });
  return application.exec();
}

}  // namespace
}  // namespace navo

int main(int argc, char** argv) { return navo::Run(argc, argv); }
