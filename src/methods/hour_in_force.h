// Which row of the day's tables is in force at a moment: the tabulated time
// (the zone's standard time minus the locality's correction δt), the date
// whose tables apply, the double hour's row and the 24-minute fifth of it
// that the intergeneration table divides it into.
//
// The tables' first row, 23- 1 (Zi), is the first double hour of its date:
// it begins at 23:00 tabulated time on the evening before. So from 23:00 on
// the next date's tables apply, and 00:30 still lies in the Zi row of its own
// date.
//
//   CivilDateTime tab = TabulatedTime(instant, 35);   // calendar/tabulated_time.h
//   HourInForce h = HourInForceAt(tab);
//   // h.tablesDate, h.row (1..12, = branch), h.minutesIntoDoubleHour, h.fifth
#pragma once

#include <cstdint>

#include "calendar/julian_day.h"
#include "calendar/tabulated_time.h"
#include "calendar/time_zone.h"

namespace horalux {

struct HourInForce {
  CalendarDate tablesDate;        // the date whose tables apply
  int row = 0;                    // 1..12, as the tables print them; also the branch
  int minutesIntoDoubleHour = 0;  // 0..119, whole minutes since the double hour began
  int fifth = 0;                  // 1..5: minutes 0-24, 24-48, 48-72, 72-96, 96-120
};

// For a tabulated time whose year (after the step to the next date at
// 23:00) lies from 1 to 32767.
HourInForce HourInForceAt(const CivilDateTime& tabulated);

}  // namespace horalux
