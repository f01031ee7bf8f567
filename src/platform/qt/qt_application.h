// The Qt application object of the suite's programs and their start-up: the Qt UI host
// is installed, fonts are substituted, and exceptions escaping event handlers become
// message boxes.
#pragma once

#include <QApplication>

#include <memory>
#include <string>

#include "platform/ui.h"

class QFont;

namespace navo {

class TNavoApplication : public QApplication {
  Q_OBJECT

 public:
  // Installs the Qt UI host and the suite's default font; the previous host comes back
  // when the application object is destroyed.
  TNavoApplication(int& argc, char** argv);
  ~TNavoApplication() override;

  // Delivers the event; an exception escaping its handler is shown in a message box
  // and the event counts as not handled.
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::unique_ptr<UiHost> FPreviousHost;
};

// The title of boxes whose caller gives none: the program's name as set, else the
// application's display name (which falls back to its name); empty before the
// application exists. The display name is not used for the program's name: on X11 Qt
// would append it to every window's title.
std::string ApplicationTitle();
void SetApplicationTitle(const std::string& Title);

// The installed family standing in for a face the forms name: Liberation Sans for
// "MS Sans Serif" and "Arial", Liberation Mono for "Courier New"; other names unchanged.
std::string SubstituteFontFamily(const std::string& face);
// The font the forms mean by face and points, sized in pixels at 96 pixels per inch.
QFont NavoFont(const std::string& face, int points, bool bold = false);
// Registers the substitutions with Qt, so fonts asked for by their original names
// resolve to the stand-ins. Called by TNavoApplication; tests may call it themselves.
void InstallFontSubstitutes();

}  // namespace navo
