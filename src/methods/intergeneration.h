#pragma once

#include "calendar/julian_day.h"
#include "platform/screen_kit.h"

namespace horalux {
void AskIntergeneration(ScreenKit& kit, CalendarDate date, double localTimeCorrection);
}  // namespace horalux
