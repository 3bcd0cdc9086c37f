// The cycle year found at once must be the one the walk from 1863 finds, for
// every date. The walk is kept here as the reference: it is walked once
// through all cycle years, and each date is looked up along it.
#include <gtest/gtest.h>

#include <vector>

#include "report/day_of_cycle.h"
#include "report/year_cycle.h"

namespace horalux {
namespace {

// Cycle years 1, 2, ... as the walk from 31 December 1863 gives them, until
// one ends after `lastDay`.
std::vector<YearCycle> WalkedCycleYears(JulianDay lastDay) {
  std::vector<YearCycle> years;
  JulianDay start = kFirstCycleYearStart;
  std::int32_t number = 0, twelve = 0, sixty = 0;
  bool restartTwelve = false;
  for (;;) {
    JulianDay end = start + 360;
    ++number;
    const JulianDay limit = SecondOfNovember(1863 + number);
    if (restartTwelve) {
      twelve = 0;
      restartTwelve = false;
    }
    ++twelve;
    if (sixty == 60) sixty = 0;
    ++sixty;
    const bool longYear = end < limit;
    if (longYear) {
      end += 60;
      restartTwelve = true;
    }
    YearCycle cycle;
    cycle.number = number;
    cycle.start = start;
    cycle.end = end;
    cycle.longYear = longYear;
    cycle.twelveYearPhase = twelve;
    cycle.sixtyYearPhase = sixty;
    cycle.yearBranch = (sixty - 1) % 12 + 1;
    cycle.yearStem = (sixty - 1) % 10 + 1;
    years.push_back(cycle);
    if (lastDay < end) return years;
    start = end;
  }
}

int DaysInMonth(int month, int year) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Checks the dates from `firstYear` (1863: from 31 December) to 31 December
// `lastYear`, one in `stride`, against the walk.
void ExpectDatesMatchTheWalk(const std::vector<YearCycle>& walked, int lastYear, int stride,
                             int firstYear = 1863) {
  std::size_t i = 0;
  int skip = 0;
  for (int year = firstYear; year <= lastYear; ++year) {
    for (int month = year == 1863 ? 12 : 1; month <= 12; ++month) {
      for (int day = year == 1863 ? 31 : 1; day <= DaysInMonth(month, year); ++day) {
        if (skip-- > 0) continue;
        skip = stride - 1;
        const CalendarDate date{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                                static_cast<std::int16_t>(year)};
        const JulianDay jd = JulianDayOfDate(date, 0.0);
        while (i + 1 < walked.size() && !(jd < walked[i].end)) ++i;
        const YearCycle& want = walked[i];
        ASSERT_TRUE(want.start <= jd && jd < want.end) << "the walk falls short";
        const YearCycle got = ComputeYearCycle(date);
        const DayOfCycle gotDay = ComputeDayOfCycle(date, got.start);
        const DayOfCycle wantDay = ComputeDayOfCycle(date, want.start);
        const bool same =
            got.number == want.number && got.start == want.start && got.end == want.end &&
            got.longYear == want.longYear && got.twelveYearPhase == want.twelveYearPhase &&
            got.sixtyYearPhase == want.sixtyYearPhase && got.yearBranch == want.yearBranch &&
            got.yearStem == want.yearStem && gotDay.dayNumber == wantDay.dayNumber &&
            gotDay.cycleNumber == wantDay.cycleNumber;
        if (!same) {
          FAIL() << day << "/" << month << "/" << year << ": cycle year " << got.number << " (walk "
                 << want.number << "), start " << got.start << " (" << want.start << "), end "
                 << got.end << " (" << want.end << "), long " << got.longYear << " ("
                 << want.longYear << "), phases " << got.twelveYearPhase << "/"
                 << got.sixtyYearPhase << " (" << want.twelveYearPhase << "/" << want.sixtyYearPhase
                 << "), branch/stem " << got.yearBranch << "/" << got.yearStem << " ("
                 << want.yearBranch << "/" << want.yearStem << "), day " << gotDay.dayNumber
                 << " of cycle " << gotDay.cycleNumber << " (" << wantDay.dayNumber << " of "
                 << wantDay.cycleNumber << ")";
        }
      }
    }
  }
}

TEST(YearCycleDirect, EveryFourthDayTo7696IsTheWalksCycleYear) {
  ExpectDatesMatchTheWalk(WalkedCycleYears(JulianDayOfDate({1, 1, 7698}, 0.0)), 7696, 4);
}

TEST(YearCycleDirect, ASampleTo32767IsTheWalksCycleYear) {
  ExpectDatesMatchTheWalk(WalkedCycleYears(JulianDayOfDate({1, 1, 32767}, 0.0) + 400), 32767, 97,
                          7697);
}

TEST(YearCycleDirect, EachCycleYearsFirstAndLastDay) {
  // The ends of every cycle year, where an estimate one year off shows.
  const std::vector<YearCycle> walked = WalkedCycleYears(JulianDayOfDate({1, 1, 32767}, 0.0));
  for (const YearCycle& want : walked) {
    for (const JulianDay jd : {want.start, want.end - 1}) {
      const YearCycle got = YearCycleOfJulianDay(jd);
      ASSERT_EQ(got.number, want.number) << jd;
      ASSERT_EQ(got.twelveYearPhase, want.twelveYearPhase) << jd;
      ASSERT_EQ(got.longYear, want.longYear) << jd;
    }
  }
}

TEST(YearCycleDirect, DatesCarriedPastTheLastYear) {
  // Days and months beyond their range carry a date past 31 December 32767.
  for (const CalendarDate date : {CalendarDate{32767, 12, 32767}, CalendarDate{31, 99, 32767},
                                  CalendarDate{400, 12, 32767}}) {
    const JulianDay jd = JulianDayOfDate(date, 0.0);
    const YearCycle want = WalkedCycleYears(jd).back();
    const YearCycle got = ComputeYearCycle(date);
    EXPECT_EQ(got.number, want.number) << date.day << "/" << date.month;
    EXPECT_EQ(got.start, want.start);
    EXPECT_EQ(got.twelveYearPhase, want.twelveYearPhase);
  }
  // Before the first cycle year: the first.
  EXPECT_EQ(YearCycleOfJulianDay(kFirstCycleYearStart - 1000).number, 1);
  EXPECT_EQ(YearCycleOfJulianDay(kFirstCycleYearStart - 1000).start, kFirstCycleYearStart);
}

}  // namespace
}  // namespace horalux
