// Row 3 of the Basic Data window: the day in its 60-day cycle.
#pragma once

#include "calendar/julian_day.h"
#include "platform/screen_kit.h"

namespace horalux {
void ShowDayOfCycle(ScreenKit& kit, CalendarDate date, double cycleYearStart);
}  // namespace horalux
