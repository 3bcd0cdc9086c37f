// Rows 1 and 2 of the Basic Data window: the date's cycle year.
#pragma once

#include <cstdint>

#include "calendar/julian_day.h"
#include "platform/screen_kit.h"

namespace horalux {
void ShowTwelveYearPhase(ScreenKit& kit, CalendarDate date, double& cycleYearStart);
void ShowSixtyYearPhase(ScreenKit& kit, CalendarDate date, std::int32_t& yearBranch,
                        std::int32_t& yearStem);
}  // namespace horalux
