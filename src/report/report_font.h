// The font reports are written in. It belongs to the user's preferences; until they
// exist, reports use the suite's default.
#pragma once

#include <cstdint>
#include <string>

namespace navo {

inline std::string ReportFontName() { return "Times New Roman"; }
inline int32_t ReportFontSize() { return 8; }

}  // namespace navo
