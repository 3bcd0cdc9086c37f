// Tests of the row of the day's tables in force at a moment.
#include "methods/hour_in_force.h"

#include <gtest/gtest.h>

#include "calendar/cuban_clock.h"

namespace horalux {
namespace {

struct Expected {
  int day, month, year;  // the date whose tables apply
  int row, minutes, fifth;
};

void ExpectHour(const HourInForce& h, const Expected& e, const std::string& what) {
  EXPECT_EQ(h.tablesDate.day, e.day) << what;
  EXPECT_EQ(h.tablesDate.month, e.month) << what;
  EXPECT_EQ(h.tablesDate.year, e.year) << what;
  EXPECT_EQ(h.row, e.row) << what;
  EXPECT_EQ(h.minutesIntoDoubleHour, e.minutes) << what;
  EXPECT_EQ(h.fifth, e.fifth) << what;
}

TEST(HourInForce, RowsAndFifthsAtTheEdges) {
  struct Case {
    CivilDateTime tabulated;
    Expected expected;
  };
  for (const Case& c : {
           Case{{2026, 1, 15, 22, 59, 59}, {15, 1, 2026, 12, 119, 5}},
           Case{{2026, 1, 15, 23, 0, 0}, {16, 1, 2026, 1, 0, 1}},  // the next date's Zi
           Case{{2026, 1, 15, 23, 23, 0}, {16, 1, 2026, 1, 23, 1}},
           Case{{2026, 1, 15, 23, 24, 0}, {16, 1, 2026, 1, 24, 2}},
           Case{{2026, 1, 15, 23, 59, 0}, {16, 1, 2026, 1, 59, 3}},
           Case{{2026, 1, 16, 0, 0, 0}, {16, 1, 2026, 1, 60, 3}},
           Case{{2026, 1, 16, 0, 35, 0}, {16, 1, 2026, 1, 95, 4}},
           Case{{2026, 1, 16, 0, 36, 0}, {16, 1, 2026, 1, 96, 5}},
           Case{{2026, 1, 16, 0, 59, 0}, {16, 1, 2026, 1, 119, 5}},
           Case{{2026, 1, 16, 1, 0, 0}, {16, 1, 2026, 2, 0, 1}},
           Case{{2026, 1, 16, 10, 59, 0}, {16, 1, 2026, 6, 119, 5}},
           Case{{2026, 1, 16, 11, 0, 0}, {16, 1, 2026, 7, 0, 1}},  // Wu, 11-13
           Case{{2026, 1, 16, 12, 47, 0}, {16, 1, 2026, 7, 107, 5}},
           Case{{2026, 1, 16, 21, 0, 0}, {16, 1, 2026, 12, 0, 1}},
           // Into the next month, year and leap day.
           Case{{2026, 12, 31, 23, 0, 0}, {1, 1, 2027, 1, 0, 1}},
           Case{{2028, 2, 28, 23, 30, 0}, {29, 2, 2028, 1, 30, 2}},
           Case{{2028, 2, 29, 23, 30, 0}, {1, 3, 2028, 1, 30, 2}},
       }) {
    const CivilDateTime& t = c.tabulated;
    ExpectHour(HourInForceAt(t), c.expected,
               std::to_string(t.day) + "/" + std::to_string(t.month) + " " +
                   std::to_string(t.hour) + ":" + std::to_string(t.minute));
  }
}

TEST(HourInForce, TabulatedTimeTakesTheCorrectionOffStandardTime) {
  // Instants given as standard time (UTC-5) on 15/16 January 2026.
  const auto at = [](int day, int hour, int minute) {
    return InstantOfZoneStandardTime({2026, 1, day, hour, minute, 0});
  };
  struct Case {
    UtcSeconds instant;
    double correction;
    Expected expected;
  };
  for (const Case& c : {
           Case{at(15, 22, 59), 0, {15, 1, 2026, 12, 119, 5}},
           Case{at(15, 23, 0), 0, {16, 1, 2026, 1, 0, 1}},
           // 23:00 standard with 35 minutes is 22:25 tabulated: still Hai.
           Case{at(15, 23, 0), 35, {15, 1, 2026, 12, 85, 4}},
           Case{at(15, 23, 34), 35, {15, 1, 2026, 12, 119, 5}},
           Case{at(15, 23, 35), 35, {16, 1, 2026, 1, 0, 1}},
           // Just after midnight on the clock, before midnight tabulated: the
           // Zi row of the clock's date.
           Case{at(16, 0, 10), 35, {16, 1, 2026, 1, 35, 2}},
           Case{at(16, 0, 20), 0, {16, 1, 2026, 1, 80, 4}},
           Case{at(16, 1, 34), 35, {16, 1, 2026, 1, 119, 5}},
           Case{at(16, 1, 35), 35, {16, 1, 2026, 2, 0, 1}},
           Case{at(16, 0, 59), 0, {16, 1, 2026, 1, 119, 5}},
           Case{at(16, 1, 0), 0, {16, 1, 2026, 2, 0, 1}},
       }) {
    const CivilDateTime tab = TabulatedTime(c.instant, c.correction);
    ExpectHour(HourInForceAt(tab), c.expected,
               "delta " + std::to_string(c.correction) + " tabulated " + std::to_string(tab.hour) +
                   ":" + std::to_string(tab.minute));
  }
  EXPECT_EQ(TabulatedTime(at(16, 0, 10), 35), (CivilDateTime{2026, 1, 15, 23, 35, 0}));
}

}  // namespace
}  // namespace horalux
