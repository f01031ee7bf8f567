// The translation editor: creates the main window and the help window and runs the
// message loop until the main window closes.
//
// Options for scripted runs (screenshots, checks); the editor itself opens no file:
//   --open <file>         loads a language file after start-up
//   --screenshot <png>    saves an image of the main window once it is shown, then quits
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>

#include "language/message_dialog.h"
#include "platform/qt/event_guard.h"
#include "platform/qt/qt_application.h"
#include "translation/editor_windows.h"

namespace {

struct Options {
  std::string open;
  std::string screenshot;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--open" || arg == "--screenshot") && i + 1 < argc) {
      (arg == "--open" ? options.open : options.screenshot) = argv[++i];
      continue;
    }
    std::fprintf(stderr, "usage: %s [--open FILE] [--screenshot PNG]\n", argv[0]);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  navo::TNavoApplication application(argc, argv);
  application.setApplicationName("Translation editor");
  navo::InstallMessageDialogTexts();
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;

  std::unique_ptr<navo::TForm1> form = navo::CreateEditorWindows();
  form->show();
  if (!options.open.empty()) navo::RunGuarded([&] { form->LoadFile(options.open); });
  int status = 0;
  if (!options.screenshot.empty()) {
    QTimer::singleShot(300, form.get(), [&] {
      if (!form->grab().save(QString::fromStdString(options.screenshot), "PNG")) status = 1;
      application.quit();
    });
  }
  QObject::connect(form.get(), &QDialog::finished, &application, &QApplication::quit);
  const int result = application.exec();
  return status != 0 ? status : result;
}
