#include "dialogs/modelling/modeller_start.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "dialogs/analysis/analysis_windows.h"
#include "dialogs/modelling/action_pictures.h"
#include "dialogs/modelling/control_point_form.h"
#include "dialogs/modelling/loaded_language.h"
#include "dialogs/modelling/main_actions.h"
#include "dialogs/modelling/report_logo.h"
#include "dialogs/modelling/update_dialog.h"
#include "exchange/formats/vrml_reader.h"
#include "geometry/numeric_tables.h"
#include "language/language_loading.h"
#include "language/message_dialog.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_picture_reader.h"
#include "dialogs/render/lighting_dialog.h"
#include "ship/ship.h"
#include "stability/criteria_start.h"

namespace navo {

void InitializeModeller() {
  // The kernel's tables and generator are ready once touched; touching them here keeps
  // the first drawing from paying for them.
  FactorialTable();
  KernelRandomGenerator();
  InstallMessageDialogTexts();
  InstallQtBitmapCanvas();
  InstallQtPictureCodecs();
  InstallLightingDialog();
  InstallAnalysisWindows();
  InstallVRMLReader();
  StartStabilityCriteria();
  // Before the main window makes its model: new preferences take the logo.
  RegisterReportLogo();
  // Every window without a picture of its own, the hull windows among them, shows the program's.
  QApplication::setWindowIcon(ProgramPicture());
}

std::unique_ptr<TMainForm> CreateModellerWindow(const std::string& FileName, bool Scripted) {
  auto form = std::make_unique<TMainForm>();
  // Only for this run: the preferences are not written by a scripted one.
  if (Scripted) form->NavoShip().Preferences().FAutoBackup = false;
  std::string refusal;
  LoadLanguage(form->NavoShip().Preferences().LanguageFile(), refusal);
  if (!refusal.empty()) MessageDialog(refusal, mtError, ButtonSet({mbOK}), 0);
  // The window and the criteria library were made before the language was known.
  UseLoadedLanguage();
  form->NavoShip().LoadStabilityCriteria();
  form->RestorePlacement();
  form->show();
  if (FileName.empty() || !form->OpenModel(FileName)) form->StartNewModel();
  return form;
}

namespace {

struct TModellerOptions {
  std::string File;
  std::string Screenshot;
  std::string Action;
};

bool ParseOptions(int argc, char** argv, TModellerOptions& Options) {
  const auto usage = [argv] {
    std::fprintf(stderr, "usage: %s [MODEL.nbm] [--screenshot PNG [--action NAME]]\n", argv[0]);
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--screenshot" && i + 1 < argc) {
      Options.Screenshot = argv[++i];
    } else if (arg == "--action" && i + 1 < argc) {
      Options.Action = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && Options.File.empty()) {
      Options.File = arg;
    } else {
      return usage();
    }
  }
  // An action is only for a picture of the window it opens.
  if (!Options.Action.empty() && Options.Screenshot.empty()) return usage();
  return true;
}

// Triggers the main window's action Name and saves a picture of the window it opens, once
// that has painted; questions asked on the way are answered Yes. Then the window is
// cancelled and the run ends. Status is 1 when no window opened or no picture was saved.
void PictureOfActionWindow(TMainForm& Form, const std::string& Name, const std::string& Picture, int& Status) {
  Form.UpdateMenu();
  QAction* action = Form.Action(Name);
  if (action == nullptr || !action->isEnabled()) {
    std::fprintf(stderr, "modeller: no enabled action %s\n", Name.c_str());
    Status = 1;
    QApplication::exit(0);
    return;
  }
  auto* poll = new QTimer(&Form);
  auto shownFor = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, &Form, [poll, shownFor, Picture, &Status] {
    QWidget* window = QApplication::activeModalWidget();
    // A question (the platform's box or the suite's message dialog): its Yes button.
    if (window != nullptr)
      for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->text().remove('&') == "Yes") {
          button->click();
          return;
        }
    if (window == nullptr || ++*shownFor < 5) return;  // painted and laid out by then
    poll->stop();
    if (!window->grab().save(QString::fromStdString(Picture), "PNG")) Status = 1;
    window->close();
  });
  poll->start(200);
  action->trigger();
  poll->stop();
  if (*shownFor == 0) {
    std::fprintf(stderr, "modeller: %s opened no window\n", Name.c_str());
    Status = 1;
  }
  QApplication::exit(0);
}

}  // namespace

int RunModeller(int argc, char** argv) {
  TNavoApplication application(argc, argv);
  application.setApplicationName("modeller");
  // Boxes whose caller gives no caption are titled with the program's name.
  SetApplicationTitle(kProgramName);
  TModellerOptions options;
  if (!ParseOptions(argc, argv, options)) return 2;
  InitializeModeller();
  std::unique_ptr<TMainForm> form = CreateModellerWindow(options.File, !options.Screenshot.empty());
  int status = 0;
  if (options.Screenshot.empty()) {
    // Once the window is up, the silent check for updates: only where a server is set and
    // when the preferences' interval says one is due; the list comes in on a worker.
    QTimer::singleShot(0, form.get(), [window = form.get()] {
      TNavoModellerUpdateWindows windows(*window);
      CheckForUpdates(window->Edit(), windows, true);
    });
  } else {
    QTimer::singleShot(1000, form.get(), [&] {
      if (!options.Action.empty()) {
        PictureOfActionWindow(*form, options.Action, options.Screenshot, status);
        return;
      }
      if (!form->grab().save(QString::fromStdString(options.Screenshot), "PNG")) status = 1;
      // exit, not quit: quit closes the windows, and the main window's close keeps this
      // run's preferences for the next one.
      application.exit(0);
    });
  }
  const int result = application.exec();
  return status != 0 ? status : result;
}

}  // namespace navo
