// The English master file, written from the program itself: the section "User" from the
// built-in English user strings, and one section per form with the texts form
// translation looks up on it. Every item's translated value equals its original and is
// marked translated.
#pragma once

#include <vector>

#include "language/form_translation.h"  // TFormText

namespace navo {

class TNavoForm;
class TNavoLanguageFile;

// Adds the section "User": one item per built-in user string, identified as
// UserStringIdentifier gives.
void AddBuiltInUserStrings(TNavoLanguageFile& master);

// The form's non-empty designed texts, read through form translation's own view of the
// form, so they carry exactly the identifiers it looks up: the form's caption, then per
// registered component its caption, its hint, and the lines of a memo or the items of a
// combo box.
std::vector<TFormText> DesignedFormTexts(TNavoForm& form);

// Adds the section titled with the form's class name holding its designed texts.
void AddFormTexts(TNavoLanguageFile& master, TNavoForm& form);

}  // namespace navo
