// The 24 solar terms that begin in a year and their change days.
#include "report/term_calendar.h"

#include <cmath>
#include <cstdint>

#include "calendar/julian_day.h"
#include "calendar/time_zone.h"
#include "report/solar_term_of_date.h"

namespace horalux {

std::vector<TermChange> ComputeTermCalendar(const SolarTermTable& table,
                                            double localTimeCorrection) {
  std::vector<TermChange> changes;
  for (int e = 0; e < 24; ++e) {
    TermChange change;
    change.element = e;
    change.term = TermOfElement(e);
    change.instant = table[static_cast<std::size_t>(e)];
    // The local day whose limits hold the instant: start from the calendar
    // day of the instant moved to local time, and ask the Basic Data's own
    // limits of it and its neighbours.
    const double local = change.instant - LocalDayShift(localTimeCorrection);
    const auto guess = static_cast<std::int64_t>(std::floor(local - kUnixEpoch));
    change.changeDay = CalendarDateFromDays(guess);
    for (const std::int64_t offset : {0, -1, 1, -2, 2}) {
      const CalendarDate date = CalendarDateFromDays(guess + offset);
      const SolarTermOfDate day = ComputeSolarTermOfDate(date, table, localTimeCorrection);
      if (day.dayStart < change.instant && change.instant <= day.dayEnd) {
        change.changeDay = date;
        break;
      }
    }
    changes.push_back(change);
  }
  return changes;
}

}  // namespace horalux
