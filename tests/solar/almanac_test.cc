// The solar-term instants against the almanac: the equinoxes and solstices
// of a few years as published (UT, to the minute). The sun model leaves out
// aberration and nutation, and no time-scale correction is applied, which
// keeps its instants within about twenty minutes of these.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "solar/solar_terms.h"

namespace horalux {
namespace {

// Julian day of a civil date and time, counted independently of the
// program's formulas: days since 1 January 1970 (Julian day 2440587.5).
double AlmanacJulianDay(int year, unsigned month, unsigned day, int hour, int minute) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  return 2440587.5 + date.time_since_epoch().count() + (hour + minute / 60.0) / 24.0;
}

TEST(SolarTermsAgainstTheAlmanac, EquinoxesAndSolsticesWithinTwentyMinutes) {
  struct Case {
    int year;
    int element;  // 5 March equinox, 11 June solstice, 17 September equinox, 23 December solstice
    unsigned month, day;
    int hour, minute;
  };
  const Case cases[] = {
      {1996, 5, 3, 20, 8, 3},    {1996, 11, 6, 21, 2, 24},   {1996, 17, 9, 22, 18, 0},
      {1996, 23, 12, 21, 14, 6}, {2000, 5, 3, 20, 7, 35},    {2000, 11, 6, 21, 1, 48},
      {2000, 17, 9, 22, 17, 27}, {2000, 23, 12, 21, 13, 37}, {2024, 5, 3, 20, 3, 6},
      {2024, 11, 6, 20, 20, 51}, {2024, 17, 9, 22, 12, 44},  {2024, 23, 12, 21, 9, 20},
  };
  constexpr double kTwentyMinutes = 20.0 / (24 * 60);
  for (const Case& c : cases) {
    const std::optional<SolarTermTable> table = SolarTermsInMemory(c.year);
    ASSERT_TRUE(table) << c.year;
    const double almanac = AlmanacJulianDay(c.year, c.month, c.day, c.hour, c.minute);
    EXPECT_NEAR((*table)[c.element], almanac, kTwentyMinutes)
        << c.year << " element " << c.element << ": " << ((*table)[c.element] - almanac) * 24 * 60
        << " minutes from the almanac";
  }
}

}  // namespace
}  // namespace horalux
