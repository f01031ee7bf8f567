// How a control lines up its text; Qt-free, so that cell rules kept apart from the widgets
// can say it.
#pragma once

#include <cstdint>

namespace navo {

enum TAlignment : int32_t { taLeftJustify, taRightJustify, taCenter };

}  // namespace navo
