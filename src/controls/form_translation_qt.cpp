/*
 * Lets form translation read and replace the texts of a Qt form through an interface that knows
 * nothing of widgets. A form is wrapped for the length of one translation: the wrapper makes an
 * adapter for each registered object, chosen by the object's class, and the translation reaches
 * them by index. The base adapter handles captions and hints by testing what the object is; two
 * subclasses add the lines of a text editor and the items of a combo box. No adapter keeps a copy
 * of a text: reads and writes go straight to the live widget, which the adapter watches but does
 * not own.
 */
#include "controls/form_translation_qt.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>

#include <optional>

#include "controls/form_kit.h"
#include "controls/radio_group.h"
#include "language/language_loading.h"
#include "platform/qt/qt_convert.h"

namespace navo {

namespace {

// Caption and hint, the properties every translated component may have. Widgets take
// their hint as tool tip; actions (menu items) as status tip as well.
class TQtComponent : public TTranslatableComponent {
 public:
  TQtComponent(QObject* object, std::string name) : FObject(object), FName(std::move(name)) {}

  std::string Name() const override { return FName; }

  // False means that nothing was written: the object is gone, the property name is another one
  // (the match is case-sensitive), or this kind of object has no such property.
  bool SetStringProperty(const std::string& propName, const std::string& value) override {
    if (!FObject) return false;
    if (propName == "Caption") return SetCaption(ToQt(value));
    if (propName == "Hint") return SetHint(ToQt(value));
    return false;
  }

  // An empty optional means that the object has no such property, which differs from a property
  // whose text is empty. A destroyed object needs no test here, since qobject_cast turns null into
  // null and every branch then falls through.
  std::optional<std::string> GetStringProperty(const std::string& propName) const override {
    std::optional<QString> value;
    if (propName == "Caption") value = Caption();
    if (propName == "Hint") value = Hint();
    if (!value) return std::nullopt;
    return value->toStdString();
  }

 protected:
  QObject* Object() const { return FObject.data(); }

 private:
  // The first matching class decides. QAbstractButton covers push buttons, check boxes and radio
  // buttons alike. The tab test comes last because a page has no class of its own to go by, only
  // its place in a tab control; a label used directly as a page therefore changes its own text,
  // not the tab's. Caption() tests in the same order, so that both work on the same text, and a
  // class added here belongs there too.
  bool SetCaption(const QString& caption) {
    QObject* object = FObject.data();
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
      button->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(object)) {
      label->setText(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
      group->setTitle(caption);
    } else if (auto* action = qobject_cast<QAction*>(object)) {
      action->setText(caption);
    } else if (auto* menu = qobject_cast<QMenu*>(object)) {
      menu->setTitle(caption);  // a menu-bar entry that opens a submenu
    } else if (!SetTabCaption(caption)) {
      return false;  // edit fields, lists and the like have no caption
    }
    return true;
  }

  std::optional<QString> Caption() const {
    QObject* object = FObject.data();
    if (auto* button = qobject_cast<QAbstractButton*>(object)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(object)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(object)) return group->title();
    if (auto* action = qobject_cast<QAction*>(object)) return action->text();
    if (auto* menu = qobject_cast<QMenu*>(object)) return menu->title();
    int index = -1;
    if (QTabWidget* tabs = OwningTabs(index)) return tabs->tabText(index);
    return std::nullopt;
  }

  std::optional<QString> Hint() const {
    QObject* object = FObject.data();
    if (auto* widget = qobject_cast<QWidget*>(object)) return widget->toolTip();
    // An action reports its text as tool tip when it has none; its status tip is its own.
    if (auto* action = qobject_cast<QAction*>(object)) return action->statusTip();
    return std::nullopt;
  }

  // The tab control a page sits on, with the page's index; null when it is no page.
  QTabWidget* OwningTabs(int& index) const {
    // QTabWidget keeps its pages in an inner stacked widget, so the tab control is the page's
    // grandparent, not its parent. indexOf then turns down any other grandchild of the tab control
    // by giving -1.
    auto* page = qobject_cast<QWidget*>(FObject.data());
    if (!page || !page->parentWidget()) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    index = tabs ? tabs->indexOf(page) : -1;
    return index >= 0 ? tabs : nullptr;
  }

  // A page of a tab control has its caption on the tab.
  bool SetTabCaption(const QString& caption) {
    int index = -1;
    QTabWidget* tabs = OwningTabs(index);
    if (!tabs) return false;
    tabs->setTabText(index, caption);
    return true;
  }

  bool SetHint(const QString& hint) {
    QObject* object = FObject.data();
    if (auto* widget = qobject_cast<QWidget*>(object)) {
      widget->setToolTip(hint);
      return true;
    }
    if (auto* action = qobject_cast<QAction*>(object)) {
      action->setToolTip(hint);
      action->setStatusTip(hint);
      return true;
    }
    return false;
  }

  // A QPointer becomes null when its object is destroyed, so an adapter that outlives its widget
  // reports failure instead of reaching into freed memory.
  QPointer<QObject> FObject;
  std::string FName;
};

// Shows the text of either Qt editor class as numbered lines. The lines are cut afresh from the
// whole text on every call, so a loop over them costs a full split per line.
class TQtMemo : public TQtComponent {
 public:
  using TQtComponent::TQtComponent;
  TTranslatableKind Kind() const override { return TTranslatableKind::tkMemo; }
  int32_t LineCount() const override { return static_cast<int32_t>(Lines().size()); }
  std::string Line(int32_t index) const override {
    const QStringList lines = Lines();
    return index >= 0 && index < lines.size() ? lines[index].toStdString() : std::string();
  }
  // Replaces one line by rewriting the whole text: with "a", "b", "c" in the editor, SetLine(1,
  // "x") leaves "a", "x", "c". An index outside the lines is ignored, so the text can't be
  // lengthened by index. A value that holds a line break does raise LineCount for the calls that
  // follow.
  void SetLine(int32_t index, const std::string& value) override {
    QStringList lines = Lines();
    if (index < 0 || index >= lines.size()) return;
    lines[index] = ToQt(value);
    SetLines(lines);
  }

 private:
  QStringList Lines() const {
    QString text;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(Object())) text = plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(Object())) text = rich->toPlainText();
    // Splitting an empty string would give one empty line; an empty editor has to count as none.
    if (text.isEmpty()) return {};
    return text.split('\n');
  }
  void SetLines(const QStringList& lines) {
    const QString text = lines.join('\n');
    // setPlainText also drops the editor's undo history and moves its cursor to the start.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(Object())) plain->setPlainText(text);
    if (auto* rich = qobject_cast<QTextEdit*>(Object())) rich->setPlainText(text);
  }
};

// Shows a combo box's items as lines. Once the box is destroyed it reads as an empty list with
// nothing selected (count 0, index -1), and writes do nothing.
class TQtComboBox : public TQtComponent {
 public:
  using TQtComponent::TQtComponent;
  TTranslatableKind Kind() const override { return TTranslatableKind::tkComboBox; }
  int32_t LineCount() const override { return Combo() ? Combo()->count() : 0; }
  std::string Line(int32_t index) const override { return Combo() ? Combo()->itemText(index).toStdString() : ""; }
  void SetLine(int32_t index, const std::string& value) override {
    if (Combo()) Combo()->setItemText(index, ToQt(value));
  }
  int32_t ItemIndex() const override { return Combo() ? Combo()->currentIndex() : -1; }
  void SetItemIndex(int32_t index) override {
    if (Combo()) Combo()->setCurrentIndex(index);
  }
  // The list is neither repainted nor heard from while its items change.
  void BeginUpdate() override {
    if (!Combo()) return;
    FBlocker.emplace(Combo());
    Combo()->setUpdatesEnabled(false);
  }
  void EndUpdate() override {
    if (!Combo()) return;
    Combo()->setUpdatesEnabled(true);
    FBlocker.reset();
  }

 private:
  QComboBox* Combo() const { return qobject_cast<QComboBox*>(Object()); }
  // Held in an optional because the blocking has to last from BeginUpdate to EndUpdate, beyond the
  // scope of either call.
  std::optional<QSignalBlocker> FBlocker;
};

}  // namespace

// Anything that is neither a text editor nor a combo box gets the plain adapter, even an object
// without a caption; its SetStringProperty then answers false. The caller owns the adapter, not
// the object.
std::unique_ptr<TTranslatableComponent> MakeTranslatableComponent(QObject* object, const std::string& name) {
  // The suite's own radio group keeps its items in English: it is only captioned.
  if (qobject_cast<TNavoRadioGroup*>(object)) return std::make_unique<TQtComponent>(object, name);
  if (qobject_cast<QPlainTextEdit*>(object) || qobject_cast<QTextEdit*>(object)) {
    return std::make_unique<TQtMemo>(object, name);
  }
  if (qobject_cast<QComboBox*>(object)) return std::make_unique<TQtComboBox>(object, name);
  return std::make_unique<TQtComponent>(object, name);
}

// Takes the components as they are now; one registered later is not seen. The form is held by
// reference and must outlive this wrapper.
TQtTranslatableForm::TQtTranslatableForm(TNavoForm& form) : FForm(form) {
  for (const TNavoFormComponent& component : form.Components()) {
    // A component without an object still takes a place, as null, so that indexes here stay those
    // of form.Components().
    FComponents.push_back(component.Object ? MakeTranslatableComponent(component.Object, component.Name) : nullptr);
  }
}

TQtTranslatableForm::~TQtTranslatableForm() = default;

std::string TQtTranslatableForm::ClassName() const { return FForm.ClassName(); }
std::string TQtTranslatableForm::Caption() const { return FForm.Caption(); }
void TQtTranslatableForm::SetCaption(const std::string& caption) { FForm.SetCaption(caption); }
int32_t TQtTranslatableForm::ComponentCount() const { return static_cast<int32_t>(FComponents.size()); }
// Null for an index out of range and for a component without an object, so callers must test the
// result. The adapter stays owned by this form.
TTranslatableComponent* TQtTranslatableForm::Component(int32_t index) {
  if (index < 0 || index >= ComponentCount()) return nullptr;
  return FComponents[static_cast<size_t>(index)].get();
}

void TranslateComponent(TNavoForm* form) { TranslateComponent(form, CurrentLanguageFile()); }

void TranslateComponent(TNavoForm* form, const TNavoLanguageFile* languageFile) {
  if (!form || !languageFile) return;
  TQtTranslatableForm translatable(*form);
  // Not a recursion: the argument is a TQtTranslatableForm pointer, which selects the overload for
  // the general form interface.
  TranslateComponent(&translatable, languageFile);
}

}  // namespace navo
