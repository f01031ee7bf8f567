// The texts the platform layer shows or reports (a picture refused, the printer set-up's
// captions, a handler's unknown failure) are rows of the user-string table, which lives
// in a library above this one. The table installs the reader that words them, so they
// speak the user's language like every other text; a program without the table reads a
// text as its number followed by its parts ("#6305 \"scan\""), never English typed here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace navo {

// Row Number with "%1", "%2", ... filled from Parts.
using TPlatformTextReader = std::function<std::string(int32_t Number, const std::vector<std::string>& Parts)>;
void SetPlatformTextReader(TPlatformTextReader Reader);
std::string PlatformText(int32_t Number, const std::vector<std::string>& Parts = {});

}  // namespace navo
