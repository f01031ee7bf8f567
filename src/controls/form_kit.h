// The small kit every window and dialog of the suite is built with. A form keeps its
// class name (the language-file section of its texts) and the components it owns in
// creation order, each under its component name (also its objectName), so that form
// translation can walk them as it walks any form.
#pragma once

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/event_guard.h"  // GuardedHandler, RunGuarded for handlers of forms
#include "platform/ui.h"              // TModalResult

class QFont;

namespace navo {

// The plain event of forms and controls: only the sender.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// One component a form owns, in creation order.
struct TNavoFormComponent {
  std::string Name;          // component name, equal to the object's objectName
  QPointer<QObject> Object;  // a widget, an action (menu item) or another object; null once destroyed
  QWidget* Widget() const { return qobject_cast<QWidget*>(Object.data()); }
};

class TNavoForm : public QDialog {
  Q_OBJECT

 public:
  // className is the form's class name as the language files know it, e.g. "TForm1".
  explicit TNavoForm(std::string className, QWidget* parent = nullptr);
  ~TNavoForm() override;

  const std::string& ClassName() const { return FClassName; }
  std::string Caption() const;  // the window title, UTF-8
  void SetCaption(const std::string& caption);

  // Registers a component the form owns: sets its objectName to name and appends it
  // to the component list. Registering an object again only renames it. Returns the
  // component, so creation reads as one line.
  template <class T>
  T* Register(T* component, const std::string& name) {
    RegisterComponent(component, name);
    return component;
  }
  // Creates a T whose parent is `parent` (the form when null) and registers it.
  template <class T>
  T* Add(const std::string& name, QWidget* parent = nullptr) {
    return Register(new T(parent ? parent : this), name);
  }
  void RegisterComponent(QObject* component, const std::string& name);

  // The registered components in creation order (destroyed ones keep their entry with
  // a null Object, so indices stay stable).
  const std::vector<TNavoFormComponent>& Components() const { return FComponents; }
  int32_t ComponentCount() const { return static_cast<int32_t>(FComponents.size()); }
  // The first live component whose name matches, ASCII letters folded; null when none.
  QObject* FindComponent(const std::string& name) const;
  template <class T>
  T* Find(const std::string& name) const {
    return qobject_cast<T*>(FindComponent(name));
  }

  // Modal result: setting a value other than mrNone closes a modally shown form, and
  // ShowModal returns it (mrCancel when the window is closed otherwise).
  int32_t ModalResult() const { return FModalResult; }
  void SetModalResult(int32_t result);
  int32_t ShowModal();

  // The form's events; handlers run guarded (an escaping exception becomes a message box).
  // OnResize runs while the form is visible, and once right after OnShow.
  TNotifyEvent OnShow;
  TNotifyEvent OnResize;
  TNotifyEvent OnClose;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Descendants' own show and resize handling; run before the bound events.
  virtual void FormShow() {}
  virtual void FormResize() {}

 private:
  void RunResizeHandlers();
  std::string FClassName;
  std::vector<TNavoFormComponent> FComponents;
  int32_t FModalResult = mrNone;
};

// The font a form names, with the Liberation faces standing in for "MS Sans Serif",
// "Arial" and "Courier New"; sized in pixels as the forms were designed (96 pixels per
// inch), so layouts come out the same on every screen.
QFont FormFont(const std::string& face, int32_t points, bool bold = false);

}  // namespace navo
