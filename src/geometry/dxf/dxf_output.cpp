#include "geometry/dxf/dxf_output.h"

#include "geometry/dxf_text.h"
#include "platform/number_format.h"

namespace navo {

void TNavoDXFOutput::Group(int32_t Code, std::string_view Value) {
  FText += std::to_string(Code);
  FText += "\r\n";
  // A line break inside a value would start a group of its own.
  std::string value(Value);
  for (char& c : value)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  FText += EncodeDXFText(value);
  FText += "\r\n";
}

void TNavoDXFOutput::Group(int32_t Code, int32_t Value) { Group(Code, std::to_string(Value)); }

void TNavoDXFOutput::Number(int32_t Code, double Value) { Group(Code, FormatFixed(Value, 7, 3)); }

}  // namespace navo
