#include "platform/qt/qt_application.h"

#include <QFont>

#include <array>
#include <cmath>

#include "platform/qt/event_guard.h"
#include "platform/input_fields.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_input_fields.h"
#include "platform/qt/qt_picture_reader.h"
#include "platform/qt/qt_ui_host.h"
#include "platform/ui.h"

namespace navo {

namespace {

struct FontStandIn {
  const char* face;
  const char* family;
};

constexpr std::array<FontStandIn, 3> kStandIns = {{
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
}};

bool SameFace(const std::string& a, const char* b) {
  return QString::fromStdString(a).compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
}

// The program's name for box titles, set once at start-up.
std::string& ProgramTitle() {
  static std::string title;
  return title;
}

}  // namespace

std::string ApplicationTitle() {
  if (!ProgramTitle().empty()) return ProgramTitle();
  if (QCoreApplication::instance() == nullptr) return std::string();
  return QGuiApplication::applicationDisplayName().toStdString();
}

void SetApplicationTitle(const std::string& Title) { ProgramTitle() = Title; }

std::string SubstituteFontFamily(const std::string& face) {
  for (const FontStandIn& standIn : kStandIns) {
    if (SameFace(face, standIn.face)) return standIn.family;
  }
  return face;
}

QFont NavoFont(const std::string& face, int points, bool bold) {
  QFont font(QString::fromStdString(SubstituteFontFamily(face)));
  // Forms were laid out at 96 pixels per inch: 8 points are 11 pixels there.
  font.setPixelSize(std::max(1, static_cast<int>(std::lrint(points * 96.0 / 72.0))));
  font.setBold(bold);
  return font;
}

void InstallFontSubstitutes() {
  for (const FontStandIn& standIn : kStandIns) {
    QFont::insertSubstitution(QString::fromLatin1(standIn.face), QString::fromLatin1(standIn.family));
  }
}

TNavoApplication::TNavoApplication(int& argc, char** argv) : QApplication(argc, argv) {
  InstallFontSubstitutes();
  setFont(NavoFont("MS Sans Serif", 8));
  FPreviousHost = InstallUiHost(std::make_unique<QtUiHost>());
  InstallQtBitmapCanvas();
  InstallQtPictureCodecs();
  InstallQtInputFieldsDialog();
}

// This body runs before QApplication's own destructor, so the hooks are taken out while Qt is
// still up.
TNavoApplication::~TNavoApplication() {
  InstallBitmapCanvasFactory({});
  RemovePictureCodecs();
  InstallInputFieldsDialog({});
  InstallUiHost(std::move(FPreviousHost));
}

// Nested deliveries pass through here too: when a handler sends another event, an exception from
// that one stops at the inner call, and the outer handler carries on with false.
bool TNavoApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowHandlerException(error);
  } catch (...) {
    ShowUnknownHandlerException();
  }
  return false;
}

}  // namespace navo
