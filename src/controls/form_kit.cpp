/*
 * Runs the life of a form: its registered components, its modal result and its show, resize and
 * close events. In each event Qt's own handling comes first, then the descendant's virtual method
 * where there is one, then the bound handler. Handlers run through RunGuarded, each in a call of
 * its own. Showing always ends with a resize pass, because resizes that arrive while the form is
 * hidden are not passed on.
 */
#include "controls/form_kit.h"

#include <QCloseEvent>
#include <QFont>
#include <QResizeEvent>
#include <QShowEvent>

#include "platform/qt/qt_application.h"

namespace navo {

namespace {

bool SameNameAsciiFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Bytes outside A to Z are compared as they are, so accented UTF-8 letters must match exactly.
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

TNavoForm::TNavoForm(std::string className, QWidget* parent)
    : QDialog(parent), FClassName(std::move(className)) {
  setObjectName(QString::fromStdString(FClassName));
  setFont(FormFont("MS Sans Serif", 8));
}

TNavoForm::~TNavoForm() = default;

std::string TNavoForm::Caption() const { return windowTitle().toStdString(); }

void TNavoForm::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void TNavoForm::RegisterComponent(QObject* component, const std::string& name) {
  if (!component) return;
  component->setObjectName(QString::fromStdString(name));
  for (TNavoFormComponent& entry : FComponents) {
    // Renaming in place keeps the component's position in the list and avoids a second entry for
    // it.
    if (entry.Object == component) {
      entry.Name = name;
      return;
    }
  }
  FComponents.push_back(TNavoFormComponent{name, component});
}

QObject* TNavoForm::FindComponent(const std::string& name) const {
  for (const TNavoFormComponent& entry : FComponents) {
    // Entries of destroyed objects are passed over, so a later component of the same name can
    // still be found.
    if (entry.Object && SameNameAsciiFolded(entry.Name, name)) return entry.Object.data();
  }
  return nullptr;
}

void TNavoForm::SetModalResult(int32_t result) {
  FModalResult = result;
  // On a form that is hidden or not modal the result is only stored, and nothing closes.
  if (result != mrNone && isModal() && isVisible()) done(result);
}

int32_t TNavoForm::ShowModal() {
  // Clears the result of an earlier run, which would otherwise be returned again when the window
  // is just closed.
  FModalResult = mrNone;
  const int code = exec();
  // A result set while the form was open wins; otherwise Qt's accept becomes mrOk and any other
  // ending mrCancel.
  if (FModalResult == mrNone) FModalResult = code == QDialog::Accepted ? mrOk : mrCancel;
  return FModalResult;
}

void TNavoForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, such as restoring a minimised window, and
  // must not run the show handlers again.
  if (event->spontaneous()) return;
  RunGuarded([this] { FormShow(); });
  if (OnShow) RunGuarded(OnShow, this);
  // The show handlers see the designed layout; the resize handlers place things after them.
  RunResizeHandlers();
}

void TNavoForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A hidden form has no window yet: its resize handlers run once it is shown.
  if (isVisible()) RunResizeHandlers();
}

void TNavoForm::RunResizeHandlers() {
  RunGuarded([this] { FormResize(); });
  if (OnResize) RunGuarded(OnResize, this);
}

void TNavoForm::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  if (OnClose) RunGuarded(OnClose, this);
}

QFont FormFont(const std::string& face, int32_t points, bool bold) { return NavoFont(face, points, bold); }

}  // namespace navo
