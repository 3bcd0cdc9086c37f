// Rows 5 to 7 of the Basic Data window: meridians on duty and the correction.
#pragma once

#include "calendar/julian_day.h"
#include "platform/screen_kit.h"

namespace horalux {
void ShowMeridiansOnDuty(ScreenKit& kit, CalendarDate date, double localTimeCorrection);
}  // namespace horalux
