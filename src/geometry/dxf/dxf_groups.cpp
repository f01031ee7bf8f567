/*
 * Reads the text of an ASCII DXF file as groups, each a code line followed by a value line.
 * ReadCode moves on by one group and leaves the value in FCurrentLine; ReadFloat and ReadInteger
 * convert that stored value, so they belong after the ReadCode or ReadGroup that fetched it.
 * PushBack moves nothing back: it sets a flag that makes the next ReadCode return the stored code
 * again. MoveToSection starts over from the top of the text, so sections can be sought in any
 * order.
 */
#include "geometry/dxf/dxf_groups.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "geometry/number_text.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

bool IsBlankOrControl(char C) { return static_cast<unsigned char>(C) <= ' ' || C == '\x7F'; }

// The longest prefix of at most 255 bytes that does not cut a UTF-8 sequence; single-
// byte text is cut at 255 exactly.
std::string_view Cut255(std::string_view Text) {
  if (Text.size() <= 255) return Text;
  size_t end = 255;
  // Back off only over continuation bytes of a sequence that began before the cut.
  size_t k = end;
  while (k > 0 && k > end - 4 && (static_cast<unsigned char>(Text[k]) & 0xC0) == 0x80) --k;
  // With a two-byte character at offsets 254 and 255, k stops on its lead byte and the cut moves
  // to 254. If the character ends at 254 instead, k stays at 255 and so does the cut.
  if (k < end && static_cast<unsigned char>(Text[k]) >= 0xC0) end = k;
  return Text.substr(0, end);
}

}  // namespace

std::string TNavoDXFGroups::Upper(std::string_view Text) {
  std::string upper(Text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

bool TNavoDXFGroups::ReadLine(std::string_view& Line) {
  if (FPos >= FText.size()) return false;
  const size_t end = FText.find('\n', FPos);
  const size_t stop = end == std::string_view::npos ? FText.size() : end;
  Line = FText.substr(FPos, stop - FPos);
  FPos = end == std::string_view::npos ? FText.size() : end + 1;
  ++FCurrentLineNumber;
  while (!Line.empty() && IsBlankOrControl(Line.front())) Line.remove_prefix(1);
  while (!Line.empty() && IsBlankOrControl(Line.back())) Line.remove_suffix(1);
  return true;
}

int32_t TNavoDXFGroups::ReadCode() {
  if (FBackFlag) {
    FBackFlag = false;
    return FCurrentCode;
  }
  std::string_view line;
  // An empty code line uses up one line, not two: the next call takes the line after it as a code.
  if (!ReadLine(line) || line.empty()) {
    FCurrentLine.clear();
    return FCurrentCode = -2;
  }
  const std::optional<int32_t> code = TextToInteger(line);
  if (code) {
    FCurrentCode = *code;
  } else {
    if (!FQuiet) FNotices.Add(FormatUserString(1113, {std::to_string(FCurrentLineNumber)}));
    Bad = true;
    FCurrentCode = kUnknownCode;
  }
  std::string_view value;
  if (!ReadLine(value)) value = {};
  FCurrentLine.assign(Cut255(value));
  return FCurrentCode;
}

bool TNavoDXFGroups::ReadGroup(int32_t& Code, std::string& Value) {
  Code = ReadCode();
  if (Code < 0) return false;
  Value = Upper(FCurrentLine);
  return true;
}

float TNavoDXFGroups::ReadFloat() {
  const std::optional<long double> value = TextToFloat(FCurrentLine);
  // The comparison is false for NaN and infinity, and a finite 1e39 fails it too, being above the
  // float limit of about 3.4e38.
  if (value && std::fabs(*value) <= std::numeric_limits<float>::max()) return static_cast<float>(*value);
  FNotices.Add(FormatUserString(1114, {FCurrentLine, std::to_string(FCurrentLineNumber)}));
  Bad = true;
  return 0.0f;
}

int64_t TNavoDXFGroups::ReadInteger() {
  std::string_view text = FCurrentLine;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what rejects "12.5"
  // instead of returning 12.
  if (!text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size()) return value;
  FNotices.Add(FormatUserString(1115, {std::to_string(FCurrentLineNumber)}));
  Bad = true;
  return 0;
}

bool TNavoDXFGroups::MoveToSection(std::string_view Name) {
  FPos = 0;
  FCurrentLineNumber = 0;
  FBackFlag = false;
  FQuiet = true;
  const std::string wanted = Upper(Name);
  bool found = false;
  while (FPos < FText.size()) {
    // Empty lines and bad codes are passed over here; the reading proper reports them.
    const int32_t code = ReadCode();
    if (code != 0 || Upper(FCurrentLine) != "SECTION") continue;
    const int32_t next = ReadCode();
    if (next == 2 && Upper(FCurrentLine) == wanted) {
      found = true;
      break;
    }
    // This group may itself be a 0 SECTION, so the loop has to look at it again.
    if (next >= 0) PushBack();
  }
  FQuiet = false;
  Bad = false;
  return found;
}

}  // namespace navo
