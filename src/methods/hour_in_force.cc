// Which row of the day's tables is in force at a moment.
#include "methods/hour_in_force.h"

#include <cmath>

#include "calendar/cuban_clock.h"

namespace horalux {

HourInForce HourInForceAt(const CivilDateTime& tabulated) {
  HourInForce h;
  // 23 h and 0 h form row 1, 1 h and 2 h row 2, ... 21 h and 22 h row 12.
  h.row = (tabulated.hour + 1) / 2 % 12 + 1;
  h.minutesIntoDoubleHour = (tabulated.hour + 1) % 2 * 60 + tabulated.minute;
  h.fifth = h.minutesIntoDoubleHour / 24 + 1;
  std::int64_t days = DaysFromCivil(tabulated.year, tabulated.month, tabulated.day);
  if (tabulated.hour == 23) ++days;  // the next date's Zi row has begun
  h.tablesDate = CalendarDateFromDays(days);
  return h;
}

}  // namespace horalux
