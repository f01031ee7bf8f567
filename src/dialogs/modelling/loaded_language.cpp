#include "dialogs/modelling/loaded_language.h"

#include <QApplication>
#include <QWidget>

#include "controls/form_kit.h"
#include "controls/form_translation_qt.h"
#include "dialogs/modelling/main_form.h"
#include "language/language_loading.h"
#include "stability/criteria_list.h"

namespace navo {

namespace {

void TranslateOpenForms(const TNavoLanguageFile* File) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* form = qobject_cast<TNavoForm*>(top)) TranslateComponent(form, File);
    for (TNavoForm* child : top->findChildren<TNavoForm*>()) TranslateComponent(child, File);
  }
}

}  // namespace

void UseLoadedLanguage(const TNavoLanguageFile* Replaced) {
  if (Replaced != nullptr) TranslateOpenForms(Replaced);
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* main = dynamic_cast<TMainForm*>(top)) main->WordTexts();
  // After the main window's own wording, so that a form's entry in the language file has
  // the last word, as it has in every other window.
  TranslateOpenForms(CurrentLanguageFile());
  if (GlobalCriteriaList().IsBuiltInAsMade()) GlobalCriteriaList().CreateAllCriteria();
}

}  // namespace navo
