// Numbered run-time texts of the suite ("user strings").
// The built-in English table sits here at the bottom so that the foundation's own
// messages (a read past the end of a file, an unknown file version) have their texts.
// The language library installs a translator for the current language file.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace navo {

struct TUserstring {
  int32_t ID;
  const char* Value;
};

// The built-in English table, in ascending order of ID.
std::span<const TUserstring> BuiltInUserStrings();

// The English text of user string number, or "" when the table has no such record.
std::string EnglishUserString(int32_t number);

// Gives the current language's translation of a user string, or "" when there is none.
using TUserStringTranslator = std::function<std::string(int32_t number)>;
void SetUserStringTranslator(TUserStringTranslator translator);
// Whether a translator is set.
bool HasUserStringTranslator();

// The translation when the translator gives one, else the English text.
std::string GetUserString(int32_t number);

}  // namespace navo
