// Shows on the GUI thread what the engines, the model and the ship left for the user:
// they keep their notices (geometry/notices.h) and never show them themselves.
#pragma once

#include "geometry/notices.h"

namespace navo {

// Shows each notice in the suite's message dialog (an error or a warning, one OK
// button), in the order they arose, and leaves none behind.
void ShowNotices(TNavoNotices& Notices);

}  // namespace navo
