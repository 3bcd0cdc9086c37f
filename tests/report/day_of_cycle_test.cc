// Tests of row 3 of the Basic Data: the day in its 60-day cycle.
#include "report/day_of_cycle.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/cp437.h"
#include "report/year_cycle.h"

namespace horalux {
namespace {

// Checks a date's place in its sixty-day cycle and the texts that row 3 shows for it. A date goes
// first to ComputeYearCycle, whose start is the origin from which ComputeDayOfCycle counts, and
// the result goes on to DayOfCycleFragments for the words. DayOf joins the first two steps, since
// a day number means nothing without the start of its own cycle year. Known dates pin the numbers
// and names, and a sweep over more than three centuries ties stem and branch to the day number.
DayOfCycle DayOf(CalendarDate date) {
  return ComputeDayOfCycle(date, ComputeYearCycle(date).start);
}

struct DayCase {
  CalendarDate date;
  // dayNumber runs from 1 to 60; cycleNumber counts the sixty-day cycles of the cycle year from 1,
  // up to 6, or 7 in a long year.
  std::int32_t dayNumber, cycleNumber;
  BranchIndex branch;
  StemIndex stem;
  // UTF-8 here, so the test converts it with Cp437 before comparing; numbers is plain ASCII and is
  // compared as it stands.
  const char* line;
  const char* numbers;
};

class DayOfCycleTest : public ::testing::TestWithParam<DayCase> {};

// A failing case names itself.
void PrintTo(const DayCase& c, std::ostream* os) {
  *os << c.date.day << "/" << c.date.month << "/" << c.date.year << ": day " << c.dayNumber
      << " of cycle " << c.cycleNumber;
}

TEST_P(DayOfCycleTest, NumberCycleAndNames) {
  const DayCase& c = GetParam();
  SCOPED_TRACE(::testing::Message() << c.date.day << "/" << c.date.month << "/" << c.date.year);
  const DayOfCycle day = DayOf(c.date);
  EXPECT_EQ(day.dayNumber, c.dayNumber);
  EXPECT_EQ(day.cycleNumber, c.cycleNumber);
  EXPECT_EQ(day.dayBranch, c.branch);
  EXPECT_EQ(day.dayStem, c.stem);
  const WindowFragments fragments = DayOfCycleFragments(day);
  // Fatal on purpose: the lines below index both fragments and would read past the end of a
  // shorter list.
  ASSERT_EQ(fragments.size(), 2u);
  EXPECT_EQ(fragments[0].text, Cp437(c.line));
  EXPECT_EQ(fragments[1].text, c.numbers);
}

// Day 60 of cycle 7 is day 7 x 60 = 420 of its cycle year. 2/11/1875 lies 55 days before that, so
// it is day 365 = 6 x 60 + 5, which gives day 5 of cycle 7.
INSTANTIATE_TEST_SUITE_P(
    Dates, DayOfCycleTest,
    ::testing::Values(DayCase{{31, 12, 1863},
                              1,
                              1,
                              1,
                              1,
                              "Es el día  Zi-Xia día  1 del ciclo  1",
                              "(Rama= 1  Tronco= 1)"},
                      // The last day of the first long year, in its seventh cycle.
                      DayCase{{27, 12, 1875},
                              60,
                              7,
                              12,
                              10,
                              "Es el día  Hai-Gui día 60 del ciclo  7",
                              "(Rama=12  Tronco=10)"},
                      DayCase{{28, 12, 1875},
                              1,
                              1,
                              1,
                              1,
                              "Es el día  Zi-Xia día  1 del ciclo  1",
                              "(Rama= 1  Tronco= 1)"},
                      DayCase{{2, 11, 1875},
                              5,
                              7,
                              5,
                              5,
                              "Es el día  Chen-Wu día  5 del ciclo  7",
                              "(Rama= 5  Tronco= 5)"},
                      DayCase{{1, 1, 2000},
                              55,
                              1,
                              7,
                              5,
                              "Es el día  Wu-Wu día 55 del ciclo  1",
                              "(Rama= 7  Tronco= 5)"},
                      // The last day of an ordinary cycle year and the first of the next.
                      DayCase{{1, 11, 1943},
                              60,
                              6,
                              12,
                              10,
                              "Es el día  Hai-Gui día 60 del ciclo  6",
                              "(Rama=12  Tronco=10)"},
                      DayCase{{2, 11, 1943},
                              1,
                              1,
                              1,
                              1,
                              "Es el día  Zi-Xia día  1 del ciclo  1",
                              "(Rama= 1  Tronco= 1)"}));

TEST(DayOfCycle, RowThreeFragments) {
  const WindowFragments fragments = DayOfCycleFragments(DayOf({1, 1, 2000}));
  ASSERT_EQ(fragments.size(), 2u);
  EXPECT_EQ(fragments[0].column, 3);
  EXPECT_EQ(fragments[0].row, 3);
  EXPECT_FALSE(fragments[0].lineEnded);
  // The literal is split because a hex escape takes in every hex digit after it, and the "a" that
  // follows would become part of it. In code page 437 the accented letter is one byte, so 12 bytes
  // are 12 columns.
  EXPECT_EQ(fragments[0].text.substr(0, 12),
            "Es el d\xA1"
            "a  W");  // í is 161
  EXPECT_EQ(fragments[1].column, 45);
  EXPECT_EQ(fragments[1].row, 3);
  EXPECT_EQ(fragments[1].text, "(Rama= 7  Tronco= 5)");
  EXPECT_TRUE(fragments[1].lineEnded);
}

// Cycle years start on stem 1 and branch 1 and last whole 60-day cycles, so
// the day number and the day count agree on the stem and branch every day.
TEST(DayOfCycle, DayNumberAgreesWithTheDayCount) {
  // Steps of five days from 1 January reach just twelve of the sixty day numbers in a cycle. Leap
  // days shift the start from year to year, so the long range of years brings in the others.
  for (std::int16_t year = 1864; year <= 2200; ++year) {
    // Day d of January is the d-th day of the year.
    for (std::int16_t dayOfYear = 1; dayOfYear <= 366; dayOfYear += 5) {
      const CalendarDate date{dayOfYear, 1, year};
      const YearCycle cycle = ComputeYearCycle(date);
      const DayOfCycle day = ComputeDayOfCycle(date, cycle.start);
      SCOPED_TRACE(::testing::Message() << "day " << dayOfYear << " of " << year);
      ASSERT_GE(day.dayNumber, 1);
      ASSERT_LE(day.dayNumber, 60);
      ASSERT_GE(day.cycleNumber, 1);
      ASSERT_LE(day.cycleNumber, cycle.longYear ? 7 : 6);
      // Both names count from 1, hence the shift down before the remainder and up after it. Day 55
      // gives 54 % 10 + 1 = stem 5 and 54 % 12 + 1 = branch 7, as on 1/1/2000.
      ASSERT_EQ(day.dayStem, (day.dayNumber - 1) % 10 + 1);
      ASSERT_EQ(day.dayBranch, (day.dayNumber - 1) % 12 + 1);
    }
  }
}

}  // namespace
}  // namespace horalux
