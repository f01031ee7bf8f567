// The text of a DXF file being written: each group is its code and its value on two
// lines ending in CR LF; texts in Windows-1252, numbers with "." and three decimals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace navo {

class TNavoDXFOutput {
 public:
  // Save2D: points are written with X and Y only.
  explicit TNavoDXFOutput(bool Save2D) : FSave2D(Save2D) {}
  bool Save2D() const { return FSave2D; }
  void Group(int32_t Code, std::string_view Value);
  void Group(int32_t Code, int32_t Value);
  // Rounded to 7 significant digits, fixed with 3 decimals.
  void Number(int32_t Code, double Value);
  const std::string& Text() const { return FText; }

 private:
  std::string FText;
  bool FSave2D;
};

}  // namespace navo
