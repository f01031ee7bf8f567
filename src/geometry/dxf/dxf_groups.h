// The group stream of an ASCII DXF file: code lines and value lines read in pairs from
// the file's text, with one group of look-back. Numbers that are not numbers, or not
// finite in single precision, are noted and mark the group's entity as bad; they never
// reach the drawing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/notices.h"

namespace navo {

class TNavoDXFGroups {
 public:
  TNavoDXFGroups(std::string_view Text, TNavoNotices& Notices) : FText(Text), FNotices(Notices) {}

  // The code of the next group (again after PushBack); -2 at an empty code line or the
  // end of the text. A code line that is no integer is noted and gives kUnknownCode.
  int32_t ReadCode();
  void PushBack() { FBackFlag = true; }
  // The next group: false when its code is negative; Value in upper case.
  bool ReadGroup(int32_t& Code, std::string& Value);
  // The current value as a number; 0 (noted, entity bad) when it is none.
  float ReadFloat();
  // The current value as an integer; 0 (noted, entity bad) when it is none.
  int64_t ReadInteger();
  // The current value as written (at most 255 characters).
  const std::string& CurrentLine() const { return FCurrentLine; }
  // The 1-based number of the last line read.
  int64_t CurrentLineNumber() const { return FCurrentLineNumber; }
  // Puts the position after the group pair 0 SECTION / 2 Name (any case); false when
  // the text has none.
  bool MoveToSection(std::string_view Name);

  // Set by a bad code or number; the entity readers clear it before each entity.
  bool Bad = false;
  // Upper case of ASCII letters only.
  static std::string Upper(std::string_view Text);
  // A code that no reader takes: its group is passed over.
  static constexpr int32_t kUnknownCode = 1'000'000;

 private:
  // The next line without leading and trailing blanks and control characters; false at
  // the end of the text.
  bool ReadLine(std::string_view& Line);

  std::string_view FText;
  TNavoNotices& FNotices;
  size_t FPos = 0;
  int64_t FCurrentLineNumber = 0;
  bool FBackFlag = false;
  int32_t FCurrentCode = -2;
  std::string FCurrentLine;
  bool FQuiet = false;
};

}  // namespace navo
