// Tests of rows 1 and 2 of the Basic Data: the cycle year.
#include "report/year_cycle.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "platform/cp437.h"

namespace horalux {
namespace {

JulianDay Jd(std::int16_t day, std::int16_t month, std::int16_t year) {
  return JulianDayOfDate({day, month, year}, 0.0);
}

struct CycleCase {
  CalendarDate date;
  std::int32_t number;
  CalendarDate start;
  bool longYear;
  std::int32_t twelve, sixty, branch, stem;
};

class YearCycleTest : public ::testing::TestWithParam<CycleCase> {};

// A failing case names itself.
void PrintTo(const CycleCase& c, std::ostream* os) {
  *os << c.date.day << "/" << c.date.month << "/" << c.date.year << ": cycle year " << c.number
      << (c.longYear ? " (long)" : "") << ", phases " << c.twelve << " and " << c.sixty
      << ", branch " << c.branch << ", stem " << c.stem;
}

TEST_P(YearCycleTest, PlacesTheDateInItsCycleYear) {
  const CycleCase& c = GetParam();
  const YearCycle cycle = ComputeYearCycle(c.date);
  SCOPED_TRACE(::testing::Message() << c.date.day << "/" << c.date.month << "/" << c.date.year);
  EXPECT_EQ(cycle.number, c.number);
  EXPECT_EQ(cycle.start, Jd(c.start.day, c.start.month, c.start.year));
  EXPECT_EQ(cycle.longYear, c.longYear);
  EXPECT_EQ(cycle.end - cycle.start, c.longYear ? 420 : 360);
  EXPECT_EQ(cycle.twelveYearPhase, c.twelve);
  EXPECT_EQ(cycle.sixtyYearPhase, c.sixty);
  EXPECT_EQ(cycle.yearBranch, c.branch);
  EXPECT_EQ(cycle.yearStem, c.stem);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, YearCycleTest,
    ::testing::Values(
        // The first day accepted is the first day of cycle year 1.
        CycleCase{{31, 12, 1863}, 1, {31, 12, 1863}, false, 1, 1, 1, 1},
        CycleCase{{24, 12, 1864}, 1, {31, 12, 1863}, false, 1, 1, 1, 1},
        CycleCase{{25, 12, 1864}, 2, {25, 12, 1864}, false, 2, 2, 2, 2},
        // The first long year, its last day and the day after it.
        CycleCase{{2, 11, 1874}, 11, {8, 11, 1873}, false, 11, 11, 11, 1},
        CycleCase{{3, 11, 1874}, 12, {3, 11, 1874}, true, 12, 12, 12, 2},
        CycleCase{{27, 12, 1875}, 12, {3, 11, 1874}, true, 12, 12, 12, 2},
        CycleCase{{28, 12, 1875}, 13, {28, 12, 1875}, false, 1, 13, 1, 3},
        // Sixty-year phase 60, the Boar with stem 10.
        CycleCase{{1, 1, 1923}, 60, {22, 12, 1922}, false, 2, 60, 12, 10},
        // The sixty-year phase starts again while the twelve-year one does not.
        CycleCase{{17, 12, 1923}, 61, {17, 12, 1923}, false, 3, 1, 1, 1},
        // Cycle year 80's provisional end is exactly 2 November 1943: not long.
        CycleCase{{7, 11, 1942}, 80, {7, 11, 1942}, false, 11, 20, 8, 10},
        CycleCase{{1, 11, 1943}, 80, {7, 11, 1942}, false, 11, 20, 8, 10},
        CycleCase{{2, 11, 1943}, 81, {2, 11, 1943}, true, 12, 21, 9, 1},
        CycleCase{{1, 1, 2000}, 137, {8, 11, 1999}, false, 11, 17, 5, 7}));

// Walks cycle year after cycle year from `first` and checks each against the
// rule: 360 days, or 420 when 360 would end before 2 November of the year it
// ends in; the phases follow from the run of cycle years.
void ExpectCycleYearsFollowTheRule(JulianDay first, int count) {
  YearCycle previous = YearCycleOfJulianDay(first - 1);
  for (int i = 0; i < count; ++i) {
    const YearCycle cycle = YearCycleOfJulianDay(previous.end);
    SCOPED_TRACE(::testing::Message() << "cycle year " << cycle.number);
    ASSERT_EQ(cycle.number, previous.number + 1);
    ASSERT_EQ(cycle.start, previous.end);
    // Every day of the cycle year belongs to it; the day before it does not.
    ASSERT_EQ(YearCycleOfJulianDay(cycle.end - 1).number, cycle.number);
    ASSERT_EQ(YearCycleOfJulianDay(cycle.start - 1).number, previous.number);
    const JulianDay limit = SecondOfNovember(1863 + cycle.number);
    ASSERT_EQ(cycle.longYear, cycle.start + 360 < limit);
    ASSERT_EQ(cycle.end - cycle.start, cycle.longYear ? 420 : 360);
    // So every cycle year ends between 2 November and 31 December.
    ASSERT_GE(cycle.end, limit);
    ASSERT_LE(cycle.end, limit + 59);
    ASSERT_EQ(cycle.sixtyYearPhase, (cycle.number - 1) % 60 + 1);
    ASSERT_EQ(cycle.twelveYearPhase, previous.longYear ? 1 : previous.twelveYearPhase + 1);
    ASSERT_LE(cycle.twelveYearPhase, 12);
    ASSERT_EQ(cycle.yearBranch, (cycle.sixtyYearPhase - 1) % 12 + 1);
    ASSERT_EQ(cycle.yearStem, (cycle.sixtyYearPhase - 1) % 10 + 1);
    previous = cycle;
  }
}

TEST(YearCycleWalk, FollowsTheRuleFrom1863) {
  ExpectCycleYearsFollowTheRule(kFirstCycleYearStart + 360, 600);
}

TEST(YearCycleWalk, LongYearsOfTheFirstCentury) {
  std::vector<std::int32_t> longYears;
  for (YearCycle cycle = YearCycleOfJulianDay(kFirstCycleYearStart); cycle.number <= 81;
       cycle = YearCycleOfJulianDay(cycle.end)) {
    if (cycle.longYear) longYears.push_back(cycle.number);
  }
  EXPECT_EQ(longYears, (std::vector<std::int32_t>{12, 23, 35, 46, 58, 69, 81}));
}

// The year of 2 November is 16-bit in CalendarDate; the walk for the last
// accepted dates passes year 32767 and must keep the same calendar there.
TEST(YearCycleWalk, SecondOfNovemberRunsOnPastYear32767) {
  for (std::int32_t year = 32700; year < 32900; ++year) {
    const double length = SecondOfNovember(year + 1) - SecondOfNovember(year);
    const std::int32_t next = year + 1;  // its February is in the year's length
    const bool leap = next % 4 == 0 && (next % 100 != 0 || next % 400 == 0);
    ASSERT_EQ(length, leap ? 366 : 365) << year;
  }
  EXPECT_EQ(SecondOfNovember(32767), Jd(2, 11, 32767));
  EXPECT_EQ(SecondOfNovember(2000), Jd(2, 11, 2000));
}

TEST(YearCycleWalk, FollowsTheRuleAroundAndPastYear32767) {
  ExpectCycleYearsFollowTheRule(Jd(1, 1, 32740), 100);
}

TEST(YearCycleWalk, LastDatesTheEntryAccepts) {
  // 31 December 32767 lies in the cycle year that began in November or
  // December 32767, and ends in 32768.
  const YearCycle lastDay = ComputeYearCycle({31, 12, 32767});
  EXPECT_EQ(lastDay.number, 32767 - 1863 + 1);
  EXPECT_GE(lastDay.start, Jd(2, 11, 32767));
  EXPECT_GE(lastDay.end, SecondOfNovember(32768));
  EXPECT_LE(lastDay.end, SecondOfNovember(32768) + 59);
}

TEST(YearCycleFragments, RowsOneAndTwo) {
  const YearCycle cycle = ComputeYearCycle({1, 1, 2000});
  const WindowFragments twelve = TwelveYearPhaseFragments(cycle);
  ASSERT_EQ(twelve.size(), 1u);
  EXPECT_EQ(twelve[0].column, 3);
  EXPECT_EQ(twelve[0].row, 1);
  EXPECT_EQ(twelve[0].text, Cp437("Fase del ciclo de 12 años = 11"));
  EXPECT_EQ(twelve[0].text[22], '\xA4');  // ñ is 164 in CP437
  EXPECT_FALSE(twelve[0].lineEnded);

  const WindowFragments sixty = SixtyYearPhaseFragments(cycle);
  ASSERT_EQ(sixty.size(), 3u);
  EXPECT_EQ(sixty[0].column, 46);
  EXPECT_EQ(sixty[0].row, 1);
  EXPECT_EQ(sixty[0].text, Cp437("Fase del ciclo de 60 años = 17"));
  EXPECT_TRUE(sixty[0].lineEnded);
  EXPECT_EQ(sixty[1].column, 3);
  EXPECT_EQ(sixty[1].row, 2);
  EXPECT_EQ(sixty[1].text, Cp437("Es el año del Dragon   "));
  EXPECT_FALSE(sixty[1].lineEnded);
  EXPECT_EQ(sixty[2].column, 45);
  EXPECT_EQ(sixty[2].row, 2);
  EXPECT_EQ(sixty[2].text, "(Rama= 5  Tronco= 7)");
  EXPECT_TRUE(sixty[2].lineEnded);
}

TEST(YearCycleFragments, AnimalCompletesTheArticle) {
  YearCycle cycle;
  cycle.sixtyYearPhase = 8;
  cycle.yearBranch = 8;
  cycle.yearStem = 8;
  EXPECT_EQ(SixtyYearPhaseFragments(cycle)[1].text, Cp437("Es el año de la Cabra   "));
  cycle.yearBranch = 2;
  EXPECT_EQ(SixtyYearPhaseFragments(cycle)[1].text, Cp437("Es el año del Buey   "));
  cycle.sixtyYearPhase = 60;
  cycle.yearBranch = 12;
  cycle.yearStem = 10;
  EXPECT_EQ(SixtyYearPhaseFragments(cycle)[2].text, "(Rama=12  Tronco=10)");
  EXPECT_EQ(AnimalText(12), "l Jabali");
  EXPECT_EQ(AnimalText(6), " la Serpiente");
  EXPECT_EQ(AnimalText(0), "");
  EXPECT_EQ(AnimalText(13), "");
}

}  // namespace
}  // namespace horalux
