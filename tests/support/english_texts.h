// Windows seen under a language whose every text is its number: a text a window shows that
// still holds a word was typed in the source, not read from the user-string table, so no
// language file can translate it.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/hostile_translation.h"

namespace navo::test {

// Every text of the language is its number, with room for one part ("#3813 X").
inline std::string NumberedTranslation(int32_t Number) { return "#" + std::to_string(Number) + " %1"; }

// True for a text holding a word (three letters or more): under the numbered language, a
// text left in English.
inline bool HoldsAWord(const QString& Text) {
  static const QRegularExpression word("[A-Za-z]{3,}");
  return word.match(Text).hasMatch();
}

// "where: text" for each text of Window holding a word. Reads the caption, hints, labels,
// buttons, group titles, tabs, list choices and actions.
inline std::vector<std::string> EnglishTexts(const QWidget& Window) {
  std::vector<std::string> english;
  const auto judge = [&](const QObject& Owner, const char* What, const QString& Text) {
    if (HoldsAWord(Text))
      english.push_back(Owner.objectName().toStdString() + " " + What + ": " + Text.toStdString());
  };
  judge(Window, "caption", Window.windowTitle());
  for (const QWidget* w : Window.findChildren<QWidget*>()) {
    judge(*w, "hint", w->toolTip());
    if (const auto* label = qobject_cast<const QLabel*>(w)) judge(*w, "label", label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) judge(*w, "button", button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) judge(*w, "group", group->title());
    if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i) judge(*w, "tab", tabs->tabText(i));
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) judge(*w, "choice", combo->itemText(i));
  }
  for (const QAction* action : Window.findChildren<QAction*>()) {
    judge(*action, "action", action->text());
    judge(*action, "action hint", action->toolTip());
  }
  return english;
}

// A window to judge: its name in the test's trace, how it is built, and the texts with a
// word that are no language's to translate (a method's or a symbol's name).
struct TWindowCase {
  const char* Name;
  std::function<std::unique_ptr<QWidget>()> Make;
  std::vector<std::string> Kept = {};
};

template <typename T, typename... A>
std::function<std::unique_ptr<QWidget>()> Maker(A... Arguments) {
  return [=] { return std::unique_ptr<QWidget>(new T(Arguments...)); };
}

// Builds each window under the numbered language: only its kept texts may hold a word.
inline void ExpectEveryTextTranslated(const std::vector<TWindowCase>& Cases) {
  const TScopedTranslation language(NumberedTranslation);
  for (const TWindowCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    const std::unique_ptr<QWidget> window = c.Make();
    EXPECT_EQ(EnglishTexts(*window), c.Kept);
  }
}

}  // namespace navo::test
