// When a silent check for updates is due: by calendar day, by ISO week of its year, or
// by month of its year, so that a check a year later is due even in the same week or
// month number.
#pragma once

#include "model/preferences.h"
#include "platform/value_types.h"

namespace navo {

// True when Today is after Previous and, for uiDay, another day; for uiWeek, another
// (ISO year, ISO week); for uiMonth, another (year, month); never for uiNever.
bool IsUpdateCheckDue(TNavoUpdateInterval Interval, TDateTime Previous, TDateTime Today);

}  // namespace navo
