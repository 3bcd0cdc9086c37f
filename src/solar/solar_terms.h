// The 25 solar-term instants of a year: tabulation of the sun's longitude
// into data24, inverse interpolation into the table and sali24.
#pragma once

#include <array>

#include "calendar/julian_day.h"
#include "platform/screen_kit.h"

namespace horalux {

// Element e: the Julian day at which the sun reaches 285 + 15e degrees
// (less 360 above 360), early January of the year to early January of the next.
using SolarTermTable = std::array<double, 25>;

// Fills `table` for the year of `date`, through data24 and sali24 in the
// current directory and the two solver windows. Returns false (table left
// as it was) when the interpolation does not settle for that year.
bool ComputeSolarTerms(ScreenKit& kit, CalendarDate date, SolarTermTable& table);

}  // namespace horalux
