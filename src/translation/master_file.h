// The English master file, written from the program itself: the section "User" from the
// built-in English user strings, and one section per form with the texts form
// translation looks up on it. Every item's translated value equals its original and is
// marked translated.
#pragma once

#include <optional>
#include <string>
#include <vector>

class QObject;

namespace navo {

class TNavoForm;
class TNavoLanguageFile;

// Adds the section "User": one item per built-in user string, identified as
// UserStringIdentifier gives.
void AddBuiltInUserStrings(TNavoLanguageFile& master);

// One designed text of a form under the identifier form translation looks it up by.
struct TFormText {
  std::string Identifier;
  std::string Text;
};

// The form's non-empty designed texts in the order form translation visits them: the
// form's caption, then per registered component its caption, its hint, and the lines of
// a memo or the items of a combo box.
std::vector<TFormText> DesignedFormTexts(TNavoForm& form);

// Adds the section titled with the form's class name holding its designed texts.
void AddFormTexts(TNavoLanguageFile& master, TNavoForm& form);

// The designed caption and hint of a component, for the properties form translation
// sets on it; nullopt when it has no such property.
std::optional<std::string> DesignedCaption(QObject* object);
std::optional<std::string> DesignedHint(QObject* object);

}  // namespace navo
