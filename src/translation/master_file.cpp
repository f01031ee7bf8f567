#include "translation/master_file.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

#include "controls/form_kit.h"
#include "controls/form_translation_qt.h"
#include "foundation/user_strings.h"
#include "language/language_file.h"
#include "language/language_loading.h"

namespace navo {

namespace {

QTabWidget* OwningTabs(QWidget* page) {
  if (!page || !page->parentWidget()) return nullptr;
  return qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
}

std::vector<std::string> LinesOf(QObject* object) {
  QString text;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(object)) text = plain->toPlainText();
  if (auto* rich = qobject_cast<QTextEdit*>(object)) text = rich->toPlainText();
  std::vector<std::string> lines;
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}

std::vector<std::string> ItemsOf(QComboBox* combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  return items;
}

void AddText(std::vector<TFormText>& texts, std::string identifier, const std::string& text) {
  if (!text.empty()) texts.push_back({std::move(identifier), text});
}

}  // namespace

void AddBuiltInUserStrings(TNavoLanguageFile& master) {
  for (const TUserstring& row : BuiltInUserStrings()) {
    master.WriteValue("User", UserStringIdentifier(row.ID), row.Value, row.Value, true);
  }
}

std::optional<std::string> DesignedCaption(QObject* object) {
  // The same widget kinds, in the same order, as form translation sets captions on.
  if (auto* button = qobject_cast<QAbstractButton*>(object)) return button->text().toStdString();
  if (auto* label = qobject_cast<QLabel*>(object)) return label->text().toStdString();
  if (auto* group = qobject_cast<QGroupBox*>(object)) return group->title().toStdString();
  if (auto* action = qobject_cast<QAction*>(object)) return action->text().toStdString();
  auto* page = qobject_cast<QWidget*>(object);
  if (QTabWidget* tabs = OwningTabs(page); tabs && tabs->indexOf(page) >= 0) {
    return tabs->tabText(tabs->indexOf(page)).toStdString();
  }
  return std::nullopt;
}

std::optional<std::string> DesignedHint(QObject* object) {
  if (auto* widget = qobject_cast<QWidget*>(object)) return widget->toolTip().toStdString();
  if (auto* action = qobject_cast<QAction*>(object)) {
    // An action without a hint of its own reports its text as tool tip.
    return action->toolTip() == action->iconText() ? std::string() : action->toolTip().toStdString();
  }
  return std::nullopt;
}

std::vector<TFormText> DesignedFormTexts(TNavoForm& form) {
  const std::string prefix = form.ClassName() + ".";
  std::vector<TFormText> texts;
  AddText(texts, prefix + "Caption", form.Caption());
  for (const TNavoFormComponent& component : form.Components()) {
    QObject* object = component.Object.data();
    if (!object) continue;
    const std::string name = prefix + component.Name;
    if (auto caption = DesignedCaption(object)) AddText(texts, name + ".Caption", *caption);
    if (auto hint = DesignedHint(object)) AddText(texts, name + ".Hint", *hint);
    const auto translatable = MakeTranslatableComponent(object, component.Name);
    std::vector<std::string> lines;
    std::string kind;
    if (translatable->Kind() == TTranslatableKind::tkMemo) {
      lines = LinesOf(object);
      kind = ".lines[";
    } else if (translatable->Kind() == TTranslatableKind::tkComboBox) {
      lines = ItemsOf(qobject_cast<QComboBox*>(object));
      kind = ".items[";
    }
    for (size_t i = 0; i < lines.size(); ++i) AddText(texts, name + kind + std::to_string(i) + "]", lines[i]);
  }
  return texts;
}

void AddFormTexts(TNavoLanguageFile& master, TNavoForm& form) {
  const std::string& section = form.ClassName();
  if (!master.FindSection(section)) master.NewSection(section);
  for (const TFormText& text : DesignedFormTexts(form)) {
    master.WriteValue(section, text.Identifier, text.Text, text.Text, true);
  }
}

}  // namespace navo
