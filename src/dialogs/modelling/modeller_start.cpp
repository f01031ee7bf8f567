#include "dialogs/modelling/modeller_start.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

#include "dialogs/analysis/analysis_windows.h"
#include "dialogs/modelling/action_pictures.h"
#include "dialogs/modelling/control_point_form.h"
#include "dialogs/modelling/main_actions.h"
#include "dialogs/modelling/update_dialog.h"
#include "exchange/formats/vrml_reader.h"
#include "geometry/numeric_tables.h"
#include "language/language_loading.h"
#include "language/message_dialog.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_picture_reader.h"
#include "render/dialogs/lighting_dialog.h"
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
  // Every window without a picture of its own, the hull windows among them, shows the program's.
  QApplication::setWindowIcon(ProgramPicture());
}

std::unique_ptr<TMainForm> CreateModellerWindow(const std::string& FileName, bool Scripted) {
  auto form = std::make_unique<TMainForm>();
  // Only for this run: the preferences are not written by a scripted one.
  if (Scripted) form->NavoShip().Preferences().FAutoBackup = false;
  LoadLanguage(form->NavoShip().Preferences().LanguageFile());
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
};

bool ParseOptions(int argc, char** argv, TModellerOptions& Options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--screenshot" && i + 1 < argc) {
      Options.Screenshot = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && Options.File.empty()) {
      Options.File = arg;
    } else {
      std::fprintf(stderr, "usage: %s [MODEL.nbm] [--screenshot PNG]\n", argv[0]);
      return false;
    }
  }
  return true;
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
