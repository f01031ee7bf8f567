/*
 * Fills a language file with the program's own English, from the built-in string table and from
 * live forms, passing each text as both original and translation so that no item it writes counts
 * as untranslated.
 */
#include "translation/master_file.h"

#include "controls/form_kit.h"
#include "controls/form_translation_qt.h"
#include "foundation/user_strings.h"
#include "language/language_file.h"
#include "language/language_loading.h"

namespace navo {

void AddBuiltInUserStrings(TNavoLanguageFile& master) {
  for (const TUserstring& row : BuiltInUserStrings()) {
    master.WriteValue("User", UserStringIdentifier(row.ID), row.Value, row.Value, true);
  }
}

std::vector<TFormText> DesignedFormTexts(TNavoForm& form) {
  TQtTranslatableForm translatable(form);
  return DesignedTexts(translatable);
}

void AddFormTexts(TNavoLanguageFile& master, TNavoForm& form) {
  const std::string& section = form.ClassName();
  // Created ahead of the loop, so a form without any texts still gets its section.
  if (!master.FindSection(section)) master.NewSection(section);
  for (const TFormText& text : DesignedFormTexts(form)) {
    master.WriteValue(section, text.Identifier, text.Text, text.Text, true);
  }
}

}  // namespace navo
