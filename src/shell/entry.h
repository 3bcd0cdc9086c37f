// The two entry screens of every pass: the date and the locality, and the
// wrong-data message on the status line (screen row 43).
#pragma once

#include <array>

#include "calendar/julian_day.h"
#include "platform/screen_kit.h"

namespace horalux {

// Corrections in minutes between zone time and local solar time, by the
// locality numbers 1 to 15 shown on the screen.
inline constexpr std::array<double, 15> kLocalityTable = {35, 29, 29, 29, 25, 20, 15, 12,
                                                          10, 8,  7,  5,  5,  3,  0};

void EnterDate(ScreenKit& kit, CalendarDate& date);
void EnterLocality(ScreenKit& kit, double& localTimeCorrection);
void ShowWrongData(ScreenKit& kit);
void ClearStatusLine(ScreenKit& kit);

}  // namespace horalux
