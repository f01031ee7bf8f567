/*
 * Turns the bytes of an STL file into facets of three points and reports refusals in the result
 * instead of throwing them to the caller. LoadSTLFile checks the file, reads it into memory and
 * hands it to ReadSTL, which picks the binary or the ASCII reader by size alone. The ASCII side
 * pulls words one at a time from TSTLWords; its helpers throw TAsciiRefusal, which ReadAscii
 * catches and turns into Error. Whichever reader runs, a refusal leaves Facets empty.
 */
#include "exchange/formats/stl_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/number_text.h"

namespace navo {

namespace {

// Four bytes from At on must exist; the callers see to that. Going from the highest byte down, 02
// 01 00 00 gives 0x0102 = 258 on a machine of either byte order.
uint32_t LittleEndian32(std::string_view Bytes, size_t At) {
  uint32_t value = 0;
  for (int32_t i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(Bytes[At + static_cast<size_t>(i)]);
  return value;
}

float LittleEndianFloat(std::string_view Bytes, size_t At) {
  const uint32_t bits = LittleEndian32(Bytes, At);
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool IsBinarySTL(std::string_view Bytes) {
  if (Bytes.size() < 84) return false;
  // 64-bit arithmetic: a count of 4,294,967,295 cannot wrap to match a small file.
  return Bytes.size() == 84u + 50u * static_cast<uint64_t>(LittleEndian32(Bytes, 80));
}

TNavoSTLReadResult ReadBinary(std::string_view Bytes) {
  TNavoSTLReadResult result;
  result.Form = TNavoSTLForm::Binary;
  const size_t count = LittleEndian32(Bytes, 80);
  // The size was matched to the count, so this allocation is bounded by the file.
  result.Facets.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // A record is 12 bytes of normal, 36 of points and 2 of attribute. With the normal skipped,
    // the points of record 0 start at 96 and those of record 1 at 146.
    const size_t at = 84 + 50 * i + 12;
    TNavoSTLFacet facet;
    for (size_t k = 0; k < 3; ++k) {
      facet[k] = {LittleEndianFloat(Bytes, at + 12 * k), LittleEndianFloat(Bytes, at + 12 * k + 4),
                  LittleEndianFloat(Bytes, at + 12 * k + 8)};
      // The four bytes may spell an infinity or a NaN; one such point refuses the whole file,
      // named by its facet counted from 1.
      if (!IsFinite(facet[k])) {
        result.Facets.clear();
        result.Error = FormatUserString(1264, {std::to_string(i + 1)});
        return result;
      }
    }
    result.Facets.push_back(facet);
  }
  result.Ok = true;
  return result;
}

// The words of an ASCII file with their line numbers, read one at a time.
class TSTLWords {
 public:
  explicit TSTLWords(std::string_view Text) : FText(Text) {}
  // The next word; empty at the end of the text.
  std::string_view Next() {
    SkipBlanks();
    const size_t start = FAt;
    while (FAt < FText.size() && !IsBlank(FText[FAt])) ++FAt;
    // A word holds no line end, so the line reached by the blanks before it is its own. The copy
    // keeps Line() on the word last returned.
    FLine = FWordLine;
    return FText.substr(start, FAt - start);
  }
  // The rest of the current line (a solid's name).
  void SkipLine() {
    while (FAt < FText.size() && FText[FAt] != '\n' && FText[FAt] != '\r') ++FAt;
  }
  int64_t Line() const { return FLine; }

 private:
  static bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\f' || C == '\v'; }
  void SkipBlanks() {
    // SkipLine stops in front of the line end, so lines are counted in this loop alone.
    while (FAt < FText.size() && IsBlank(FText[FAt])) {
      // "\r\n", "\n" and a lone "\r" each end one line.
      if (FText[FAt] == '\n' || (FText[FAt] == '\r' && (FAt + 1 >= FText.size() || FText[FAt + 1] != '\n'))) ++FWordLine;
      ++FAt;
    }
  }
  std::string_view FText;
  size_t FAt = 0;
  int64_t FWordLine = 1;
  int64_t FLine = 1;
};

// Keyword must be in capitals, since only the file's word is converted. The empty word at the end
// of the text matches none.
bool IsKeyword(std::string_view Word, const char* Keyword) { return UpperCase(std::string(Word)) == Keyword; }

// A reason the ASCII file is refused, thrown inside the parser only.
struct TAsciiRefusal {
  std::string Text;
};

[[noreturn]] void RefuseAscii(const TSTLWords& Words, const std::string& What) {
  throw TAsciiRefusal{FormatUserString(5161, {std::to_string(Words.Line()), What})};
}

void ExpectKeyword(TSTLWords& Words, const char* Keyword) {
  const std::string_view word = Words.Next();
  if (!IsKeyword(word, Keyword))
    RefuseAscii(Words, FormatUserString(word.empty() ? 5162 : 5163, {LowerCase(Keyword)}));
}

float ReadCoordinate(TSTLWords& Words) {
  const std::string_view word = Words.Next();
  const std::optional<long double> value = TextToFloat(word);
  // Finiteness is tested after narrowing: 1e300 fits a long double but is too large for a float.
  const auto single = value ? static_cast<float>(*value) : 0.0f;
  if (!value || !IsFinite(single)) RefuseAscii(Words, FormatUserString(5164, {std::string(word.substr(0, 40))}));
  return single;
}

void ReadFacet(TSTLWords& Words, std::vector<TNavoSTLFacet>& Facets) {
  ExpectKeyword(Words, "NORMAL");
  // The stored normal is not used: the winding gives it.
  for (int32_t i = 0; i < 3; ++i)
    if (Words.Next().empty()) RefuseAscii(Words, GetUserString(5165));
  ExpectKeyword(Words, "OUTER");
  ExpectKeyword(Words, "LOOP");
  TNavoSTLFacet facet;
  int32_t vertices = 0;
  for (;;) {
    const std::string_view word = Words.Next();
    if (IsKeyword(word, "ENDLOOP")) break;
    // Tested before anything is stored, so a fourth VERTEX cannot index past the three points. The
    // end of the text fails here too, which keeps the loop from running on.
    if (!IsKeyword(word, "VERTEX") || vertices == 3) RefuseAscii(Words, GetUserString(5166));
    // Declarators are initialized from left to right, so the words are taken in file order.
    const float x = ReadCoordinate(Words), y = ReadCoordinate(Words), z = ReadCoordinate(Words);
    facet[static_cast<size_t>(vertices++)] = {x, y, z};
  }
  if (vertices != 3) RefuseAscii(Words, GetUserString(5166));
  ExpectKeyword(Words, "ENDFACET");
  Facets.push_back(facet);
}

TNavoSTLReadResult ReadAscii(std::string_view Bytes) {
  TNavoSTLReadResult result;
  TSTLWords words(Bytes);
  try {
    std::string_view word = words.Next();
    if (word.empty()) throw TAsciiRefusal{GetUserString(5167)};
    if (!IsKeyword(word, "SOLID"))
      throw TAsciiRefusal{GetUserString(5168)};
    // One file may hold several solids, one after the other.
    for (;;) {
      words.SkipLine();
      for (word = words.Next(); !IsKeyword(word, "ENDSOLID"); word = words.Next()) {
        if (word.empty()) RefuseAscii(words, FormatUserString(5162, {"endsolid"}));
        if (!IsKeyword(word, "FACET")) RefuseAscii(words, GetUserString(5170));
        ReadFacet(words, result.Facets);
      }
      words.SkipLine();
      word = words.Next();
      // After ENDSOLID the end of the text is the normal finish; inside a solid it is a refusal.
      if (word.empty()) break;
      if (!IsKeyword(word, "SOLID")) RefuseAscii(words, GetUserString(5171));
    }
  } catch (const TAsciiRefusal& refusal) {
    // Facets of earlier, complete solids are dropped as well.
    result.Facets.clear();
    result.Error = refusal.Text;
    return result;
  }
  result.Ok = true;
  return result;
}

}  // namespace

TNavoSTLReadResult ReadSTL(std::string_view Bytes) {
  if (Bytes.empty()) {
    TNavoSTLReadResult result;
    result.Error = GetUserString(1265);
    return result;
  }
  return IsBinarySTL(Bytes) ? ReadBinary(Bytes) : ReadAscii(Bytes);
}

TNavoSTLReadResult LoadSTLFile(const std::filesystem::path& FileName) {
  TNavoSTLReadResult result;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(FileName, error);
  // The size's error is looked at first, before is_regular_file overwrites the same variable.
  if (error || !std::filesystem::is_regular_file(FileName, error)) {
    result.Error = GetUserString(1266);
    return result;
  }
  if (size > kMaxSTLFileBytes) {
    result.Error = GetUserString(1267);
    return result;
  }
  std::ifstream in(FileName, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open is caught here, so it is not reported as an empty file.
  if (!in && !in.eof()) {
    result.Error = GetUserString(1266);
    return result;
  }
  return ReadSTL(bytes);
}

}  // namespace navo
