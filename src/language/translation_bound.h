// How far a translation of a user string may outgrow its English text. The suite fills
// texts into texts (a range into a refusal, a refusal into a report), so a translation
// that repeats a placeholder multiplies at every level: a file could make one message
// take all memory. A translation beyond the bound is not used; the English text is.
#pragma once

#include <cstdint>
#include <string>

namespace navo {

class TNavoLanguageFile;

// No translator comes near these: four times the English text's length and 256
// characters more (UTF-16 units, as the suite counts characters), and each placeholder
// used at most twice as often as the English uses it, and once more.
inline constexpr int32_t kTranslationLengthFactor = 4;
inline constexpr int32_t kTranslationLengthAllowance = 256;

// Empty when Translation may stand for English, the English text of user string Number;
// else why not, naming the text, what it holds and the bound.
std::string TranslationBeyondBound(int32_t Number, const std::string& English, const std::string& Translation);

// Why File's translations beyond the bound are not used: the first such text named, and
// how many more there are; empty when every translation keeps the bound.
std::string HeldBackTranslations(const TNavoLanguageFile& File);

}  // namespace navo
