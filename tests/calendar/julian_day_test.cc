// Tests of calendar dates and the two Julian-day formulas.
#include "calendar/julian_day.h"

#include <gtest/gtest.h>

#include <erfa.h>

#include <optional>
#include <ostream>
#include <string>

#include "calendar/time_zone.h"

namespace horalux {
namespace {

TEST(SignOf, GivesTheSignOrZero) {
  EXPECT_EQ(SignOf(0.0), 0.0);
  EXPECT_EQ(SignOf(-0.0001), -1.0);
  EXPECT_EQ(SignOf(3.5), 1.0);
}

struct DateCase {
  std::int16_t day, month, year;
  double hour;
  double expected;
};

class JulianDayOfDateTest : public ::testing::TestWithParam<DateCase> {};

// A failing case names itself.
void PrintTo(const DateCase& c, std::ostream* os) {
  *os << c.day << "/" << c.month << "/" << c.year << " at " << c.hour << " h";
}

TEST_P(JulianDayOfDateTest, MatchesTheKnownDays) {
  const DateCase& c = GetParam();
  EXPECT_DOUBLE_EQ(JulianDayOfDate({c.day, c.month, c.year}, c.hour), c.expected)
      << c.day << "/" << c.month << "/" << c.year << " at " << c.hour << " h";
}

INSTANTIATE_TEST_SUITE_P(
    KnownDays, JulianDayOfDateTest,
    ::testing::Values(DateCase{30, 12, 1863, 0, 2401869.5}, DateCase{31, 12, 1863, 0, 2401870.5},
                      DateCase{1, 1, 1864, 0, 2401871.5}, DateCase{28, 2, 1900, 0, 2415078.5},
                      DateCase{1, 3, 1900, 0, 2415079.5}, DateCase{1, 1, 2000, 0, 2451544.5},
                      DateCase{6, 1, 1996, 0, 2450088.5}, DateCase{1, 1, 2000, 12, 2451545.0},
                      DateCase{1, 1, 2000, 24, 2451545.5}, DateCase{2, 1, 2000, 0, 2451545.5},
                      DateCase{28, 2, 2100, 0, 2488127.5},
                      // 2100 has no 29 February: 1 March follows 28 February.
                      DateCase{1, 3, 2100, 0, 2488128.5}, DateCase{1, 3, 2100, 6, 2488128.75},
                      DateCase{31, 12, 32767, 0, 13689324.5}));

TEST(JulianDayOfRealDate, GivesTheGregorianDay) {
  EXPECT_DOUBLE_EQ(JulianDayOfRealDate(1863, 1, 2), 2401507.5);
  EXPECT_DOUBLE_EQ(JulianDayOfRealDate(1900, 1, 2), 2415021.5);
  EXPECT_DOUBLE_EQ(JulianDayOfRealDate(1996, 1, 2), 2450084.5);
  EXPECT_DOUBLE_EQ(JulianDayOfRealDate(2000, 1, 2), 2451545.5);
  EXPECT_DOUBLE_EQ(JulianDayOfRealDate(2100, 1, 2), 2488070.5);
  EXPECT_DOUBLE_EQ(JulianDayOfRealDate(1996, 1, 2.25), 2450084.75);
  // April: 30.6001 * 5 truncates to 153.
  EXPECT_DOUBLE_EQ(JulianDayOfRealDate(2000, 4, 1), 2451635.5);
}

TEST(DayCount, CountsFromThirtiethOfDecember1863) {
  EXPECT_EQ(DayCount({31, 12, 1863}), 1);
  EXPECT_EQ(DayCount({1, 1, 1864}), 2);
  EXPECT_EQ(DayCount({1, 1, 2000}), 49675);
}

TEST(DateExists, TakesOnlyTheDaysOfTheGregorianCalendar) {
  struct Case {
    CalendarDate date;
    const char* refusal;  // nullptr: taken
  };
  const Case cases[] = {
      {{0, 1, 2026}, "no existe el 00/01/2026: enero de 2026 tiene 31 días"},
      {{32, 1, 2026}, "no existe el 32/01/2026: enero de 2026 tiene 31 días"},
      {{29, 2, 1900}, "no existe el 29/02/1900: febrero de 1900 tiene 28 días"},
      {{29, 2, 2023}, "no existe el 29/02/2023: febrero de 2023 tiene 28 días"},
      {{29, 2, 2100}, "no existe el 29/02/2100: febrero de 2100 tiene 28 días"},
      {{31, 2, 2026}, "no existe el 31/02/2026: febrero de 2026 tiene 28 días"},
      {{31, 4, 2026}, "no existe el 31/04/2026: abril de 2026 tiene 30 días"},
      {{1, 13, 2026}, "no existe el 01/13/2026: el mes ha de ser de 1 a 12"},
      {{1, 0, 2026}, "no existe el 01/00/2026: el mes ha de ser de 1 a 12"},
      {{1, 120, 2026}, "no existe el 01/120/2026: el mes ha de ser de 1 a 12"},
      {{-5, 1, 2000}, "no existe el -5/01/2000: enero de 2000 tiene 31 días"},
      {{30, 12, 1863}, "el 30/12/1863 es anterior al 31/12/1863, el primer día"},
      {{1, 1, -4}, "el 01/01/-4 es anterior al 31/12/1863, el primer día"},
      {{29, 2, 2000}, nullptr},
      {{29, 2, 2024}, nullptr},
      {{31, 12, 1863}, nullptr},
      {{31, 12, 32767}, nullptr},
      {{30, 4, 2026}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.date.day << "/" << c.date.month << "/" << c.date.year);
    const std::optional<std::string> refusal = DateRefusal(c.date);
    if (c.refusal == nullptr) {
      EXPECT_EQ(refusal, std::nullopt);
      EXPECT_TRUE(DateExists(c.date));
    } else {
      EXPECT_EQ(refusal.value_or("(taken)"), c.refusal);
    }
  }
}

// The day count as it was first written, for the dates it got right.
double FirstFormula(int d, int m, int y) {
  const int k = static_cast<int>((m + 9) / 12.0);
  const int b = static_cast<int>(7 * (y + k) / 4.0);
  const int c = static_cast<int>(static_cast<std::int16_t>(275 * m) / 9.0);
  const double j = d + (c - b) + 1721013.5 + 367.0 * y + 0.0 / 24 + 0.5;
  const double s = 100.0 * y + m - 190002.5 > 0 ? 1.0 : -1.0;
  return j - s / 2;
}

TEST(JulianDayOfDate, IsTheGregorianCountOfEveryDayAndTheFirstFormulaBefore2100) {
  // Every day the program takes, against ERFA's calendar routine; up to
  // 28 February 2100 also bit for bit the formula every earlier output used.
  int failures = 0;
  for (int year = 1863; year <= 32767; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        if (year == 1863 && (month < 12 || day < 31)) continue;
        const CalendarDate date{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                                static_cast<std::int16_t>(year)};
        double djm0 = 0, djm = 0;
        ASSERT_EQ(eraCal2jd(year, month, day, &djm0, &djm), 0);
        const JulianDay jd = JulianDayOfDate(date, 0.0);
        bool right = jd == djm0 + djm;
        if (year < 2100 || (year == 2100 && month < 3)) {
          right = right && jd == FirstFormula(day, month, year);
        }
        if (!right && ++failures <= 5) {
          ADD_FAILURE() << day << "/" << month << "/" << year << ": " << jd << ", ERFA "
                        << djm0 + djm << ", first formula " << FirstFormula(day, month, year);
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(JulianDayOfDay, ContinuesTheCountPastTheYearsOfACalendarDate) {
  double djm0 = 0, djm = 0;
  ASSERT_EQ(eraCal2jd(32768, 11, 2, &djm0, &djm), 0);
  EXPECT_EQ(JulianDayOfDay(32768, 11, 2), djm0 + djm);
  EXPECT_EQ(JulianDayOfDay(2026, 12, 25), JulianDayOfDate({25, 12, 2026}, 0.0));
}

}  // namespace
}  // namespace horalux
