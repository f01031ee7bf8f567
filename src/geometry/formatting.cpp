#include "geometry/formatting.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>

#include "foundation/text_encoding.h"
#include "foundation/user_string_format.h"
#include "geometry/number_text.h"
#include "platform/number_format.h"
#include "platform/typed_number.h"
#include "platform/ui.h"

namespace navo {

namespace {

// Slightly below ln 10, so the decimal limits fall a hair below the powers of ten.
constexpr long double kLn10Approximation = 2.30258L;

int32_t ResolveDecimals(int32_t Decimals, long double X) { return Decimals == -1 ? DecimalsForValue(X) : Decimals; }

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The current local time as days since 30 December 1899.
long double NowAsDays() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const long double unixSeconds = duration_cast<microseconds>(now.time_since_epoch()).count() / 1e6L;
  return (unixSeconds + local.tm_gmtoff) / 86400.0L + 25569.0L;
}

}  // namespace

std::string Trim(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

int32_t DecimalsForValue(long double X) {
  if (std::isnan(X)) return 3;
  const long double a = std::max(std::fabs(X), 1e-6L);
  const long double b = std::trunc(std::log(a) / kLn10Approximation);
  if (b <= 1) return 3;
  if (b == 2) return 2;
  if (b == 3) return 1;
  return 0;
}

void FormatValue(int32_t Decimals, std::string& Text, long double X) {
  Text = FormatFixed(X, 15, ResolveDecimals(Decimals, X));
}

void FormatValuePadded(int32_t Decimals, int32_t Width, std::string& Text, long double X) {
  Text = PadLeft(FormatFixed(X, 10, ResolveDecimals(Decimals, X)), Width, ' ');
}

void FormatValueCompact(int32_t Decimals, std::string& Text, long double X) {
  Text = FormatFixed(X, 10, Decimals);
  if (Decimals <= 0) return;
  // Zeros of an exponent ("1E20") or of a whole number are digits, not padding.
  if (Text.find('.') == std::string::npos || Text.find('E') != std::string::npos) return;
  while (!Text.empty() && Text.back() == '0') Text.pop_back();
  if (static_cast<int32_t>(Text.size()) < Decimals || Text.back() == '.' || Text.back() == ',') Text += '0';
}

std::string PadRight(const std::string& Text, int32_t Width) {
  const int32_t length = Utf16Length(Text);
  return length >= Width ? Text : Text + std::string(Width - length, ' ');
}

std::string PadLeft(const std::string& Text, int32_t Width, char Ch) {
  const int32_t length = Utf16Length(Text);
  return length >= Width ? Text : std::string(Width - length, Ch) + Text;
}

std::string LowerCase(std::string Text) {
  for (char& c : Text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return Text;
}

std::string UpperCase(std::string Text) {
  for (char& c : Text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return Text;
}

std::string CapitalizeFirst(const std::string& Text) {
  std::string result = LowerCase(Text);
  if (!result.empty() && result[0] >= 'a' && result[0] <= 'z') result[0] = static_cast<char>(result[0] - 'a' + 'A');
  return result;
}

void FormatDimension(TNavoUnitType Units, std::string& Text, float Value) {
  if (Units != fuImperial_FT) {
    Text = FormatFixed(std::nearbyint(static_cast<long double>(Value) * 1000), 18, 0);
    return;
  }
  if (!std::isfinite(Value)) {
    Text = FormatFixed(Value, 7, 1);
    return;
  }
  long double feet = std::trunc(static_cast<long double>(Value));
  std::string inches = FormatFixed(std::fabs(Value - feet) * 12, 7, 1);
  // Inches that round up to a whole foot carry into the feet: 6' 0.0'', not 5' 12.0''.
  if (inches == "12.0") {
    feet += Value < 0 ? -1 : 1;
    inches = "0.0";
  }
  Text = FormatFixed(feet, 18, 0);
  if (feet == 0 && Value < 0) Text = "-" + Text;
  Text += "' " + inches + "''";
}

void SplitText(char Separator, const std::string& Text, TNavoStringArray& Parts, int32_t& Count) {
  Count = 0;
  // The capacity counts from 0 whatever length Parts arrives with, so the array always
  // ends a multiple of 4 long once anything was stored.
  int32_t capacity = 0;
  const bool spaces = Separator == ' ';
  std::string part;
  auto endPart = [&] {
    if (spaces) part = Trim(part);
    if (part.empty()) return;
    if (Count >= capacity) {
      capacity += 4;
      Parts.resize(capacity);
    }
    Parts[Count++] = part;
    part.clear();
  };
  for (char c : Text) {
    if (spaces && (c == '\r' || c == '\n')) c = ' ';
    if (c == Separator)
      endPart();
    else
      part += c;
  }
  endPart();
}

long double ReadFloatFromLine(int32_t LineNr, std::string& Line) {
  Line.erase(0, Line.find_first_not_of(' ') == std::string::npos ? Line.size() : Line.find_first_not_of(' '));
  const size_t comma = Line.find(',');
  if (comma != std::string::npos && Line.find('.') > comma) Line[comma] = '.';
  const size_t space = Line.find(' ');
  std::string number;
  if (space == std::string::npos) {
    number = std::move(Line);
    Line.clear();
  } else {
    number = Line.substr(0, space);
    Line.erase(0, space + 1);
  }
  const std::optional<long double> value = TextToFloat(number);
  if (!value) throw TNavoGeometryError(FormatUserString(5972, {std::to_string(LineNr + 1)}));
  return *value;
}

bool ValidFloat(const std::string& Text, float& Value) {
  const std::optional<long double> value = ReadTypedNumber(Text);
  // A number beyond the float range is as unusable as no number.
  const bool valid = value && std::fabs(*value) <= std::numeric_limits<float>::max();
  Value = valid ? static_cast<float>(*value) : 0.0f;
  return valid;
}

bool ValidInteger(const std::string& Text, int32_t& Value) {
  const std::optional<int32_t> value = TextToInteger(Text);
  Value = value.value_or(0);
  return value.has_value();
}

void NormalizeDecimalText(std::string& Text) {
  Text = Trim(Text);
  std::replace(Text.begin(), Text.end(), ',', '.');
}

// A pasted table is bounded, so that a clipboard of millions of lines is refused before
// it is split; cells that are no finite number (nan, inf, beyond the float range) refuse it.
constexpr int32_t kMaxPastedRows = 100000;

bool PasteGridFromClipboard(TFloatGrid& Grid, int32_t& ColCount, int32_t& RowCount) {
  ColCount = 0;
  RowCount = 0;
  std::string text = Ui().ClipboardText();
  if (text.empty()) return false;
  // Spreadsheets here end rows with a line feed alone; carriage returns and line feeds
  // alike end a row.
  std::replace(text.begin(), text.end(), '\n', '\r');
  // A line end of two characters counts twice: past twice the bound the table is too long
  // for any count of blank lines.
  if (std::count(text.begin(), text.end(), '\r') > 2 * static_cast<int64_t>(kMaxPastedRows)) return false;
  TNavoStringArray lines;
  int32_t lineCount = 0;
  SplitText('\r', text, lines, lineCount);
  if (lineCount == 0) {
    lines.assign(1, text);
    lineCount = 1;
  }
  Grid.assign(lineCount, TFloatArray());
  bool result = true;
  for (int32_t l = 0; l < lineCount; ++l) {
    const std::string line = Trim(lines[l]);
    if (line.empty()) continue;
    TNavoStringArray cells;
    int32_t cellCount = 0;
    SplitText('\t', line, cells, cellCount);
    if (cellCount == 0) continue;
    TFloatArray& row = Grid[RowCount++];
    row.assign(cellCount, 0.0f);
    for (int32_t c = 0; c < cellCount; ++c) {
      NormalizeDecimalText(cells[c]);
      if (!ValidFloat(cells[c], row[c]) || !std::isfinite(row[c])) result = false;
    }
  }
  if (RowCount == 0) return false;
  if (RowCount > kMaxPastedRows) {
    Grid.clear();
    RowCount = 0;
    return false;
  }
  ColCount = static_cast<int32_t>(Grid[0].size());
  for (int32_t r = 0; r < RowCount; ++r)
    if (static_cast<int32_t>(Grid[r].size()) != ColCount) result = false;
  return result;
}

std::string UniqueIDString() {
  // The eighth decimal of the day count is a step of 0.864 ms. A call within the step of
  // the last text given, on any thread, takes the next step instead: texts differ without
  // waiting, and run ahead of the clock only while calls come that fast.
  constexpr int64_t kStepsPerDay = 100000000;
  static std::atomic<int64_t> last{0};
  const int64_t now = std::llrint(NowAsDays() * kStepsPerDay);
  int64_t previous = last.load();
  int64_t steps = 0;
  do {
    steps = std::max(now, previous + 1);
  } while (!last.compare_exchange_weak(previous, steps));
  std::string fraction = std::to_string(steps % kStepsPerDay);
  fraction.insert(0, 8 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return std::to_string(steps / kStepsPerDay) + fraction;
}

}  // namespace navo
