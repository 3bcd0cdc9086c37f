// Rows 4 to 6 of the Basic Data window: the solar term of the local day.
#pragma once

#include "calendar/julian_day.h"
#include "platform/screen_kit.h"
#include "solar/solar_terms.h"

namespace horalux {
void ShowSolarTermOfDate(ScreenKit& kit, CalendarDate date, const SolarTermTable& table,
                         double localTimeCorrection);
}  // namespace horalux
