// Numbers the user typed into a window: read as the kernel reads them (ValidFloat,
// ValidInteger), and a text that is none is refused with user string 222 "Invalid value"
// in the suite's message dialog, shown here by the window's side and never by the kernel.
#pragma once

#include <cstdint>
#include <string>

namespace navo {

// Value holds the number read from Text (0 when it is none); false after the message.
bool EnteredFloat(const std::string& Text, float& Value);
bool EnteredInteger(const std::string& Text, int32_t& Value);

}  // namespace navo
