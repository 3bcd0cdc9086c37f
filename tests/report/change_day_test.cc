// The local day on which a term's beginning is shown as the change, for an
// instant alone: the day ComputeSolarTermOfDate calls a change day for it.
#include <gtest/gtest.h>

#include <cstdint>

#include "report/solar_term_of_date.h"

namespace horalux {
namespace {

TEST(ChangeDayOf, TheDayWhoseLimitsHoldTheInstant) {
  const JulianDay midnight = JulianDayOfDate({18, 2, 2016}, 0.0);
  struct Case {
    double correction;
    double hoursAfterMidnightUt;  // the instant, from 0 h UT of 18 February
    JulianDay changeDay;
  };
  const Case kCases[] = {
      {0, 5.01, midnight},      // just after A: this day
      {0, 4.99, midnight - 1},  // just before A: the day before
      {0, 29.0, midnight},      // exactly B: still this day
      {35, 5.5, midnight - 1},  // a larger correction moves the day later
      {35, 5 + 35.0 / 60 + 0.01, midnight},
  };
  for (const Case& c : kCases) {
    const JulianDay instant = midnight + c.hoursAfterMidnightUt / 24;
    SCOPED_TRACE(::testing::Message()
                 << c.hoursAfterMidnightUt << " h, correction " << c.correction);
    EXPECT_EQ(ChangeDayOf(instant, c.correction), c.changeDay);
    // The Basic Data agrees: with the instant the only element near, that
    // day and no neighbour is a change day.
    SolarTermTable table{};
    for (int e = 0; e < 25; ++e) table[e] = instant + 15.0 * (e - 3);
    for (std::int16_t day = 16; day <= 20; ++day) {
      const CalendarDate date{day, 2, 2016};
      EXPECT_EQ(ComputeSolarTermOfDate(date, table, c.correction).changeDay,
                JulianDayOfDate(date, 0.0) == c.changeDay)
          << day << "/2/2016";
    }
  }
}

}  // namespace
}  // namespace horalux
