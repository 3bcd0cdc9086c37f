#pragma once

#include "calendar/julian_day.h"
#include "platform/screen_kit.h"

namespace horalux {
void ShowLingGuiBaFa(ScreenKit& kit, CalendarDate date, WindowHandle& window);
}  // namespace horalux
