// Rows 1 and 2 of the Basic Data window: the date's cycle year (six or seven
// 60-day cycles counted from 31 December 1863), its twelve- and sixty-year
// phases, animal, branch and stem.
#pragma once

#include <cstdint>
#include <string_view>

#include "calendar/julian_day.h"
#include "report/report_fragment.h"

namespace horalux {

// 31 December 1863 at 0 h, the first day of cycle year 1.
inline constexpr JulianDay kFirstCycleYearStart = 2401870.5;

struct YearCycle {
  std::int32_t number = 0;           // cycle year 1 begins on 31 December 1863
  JulianDay start = 0;               // CycleYearStart: 0 h of its first day
  JulianDay end = 0;                 // 0 h of the first day of the next cycle year
  bool longYear = false;             // seven 60-day cycles instead of six
  std::int32_t twelveYearPhase = 0;  // 1..12, restarting after a long year
  std::int32_t sixtyYearPhase = 0;   // 1..60
  std::int32_t yearBranch = 0;       // 1..12
  std::int32_t yearStem = 0;         // 1..10
};

// Julian day at 0 h of 2 November of `year`, on JulianDayOfDate's count
// (also for years past the 16-bit range of CalendarDate).
JulianDay SecondOfNovember(std::int32_t year);

// The cycle year containing the day `day` (0 h), found at once from its
// year, in the same time for any day (the rule is the walk from cycle year 1).
// Days before 31 December 1863 give cycle year 1.
YearCycle YearCycleOfJulianDay(JulianDay day);
YearCycle ComputeYearCycle(CalendarDate date);

// The text that completes "Es el año de" for branch 1..12 (" la Rata",
// "l Buey", ...); empty outside.
std::string_view AnimalText(std::int32_t branch);

// Row 1 from column 3.
WindowFragments TwelveYearPhaseFragments(const YearCycle& cycle);
// Row 1 from column 46 and both halves of row 2.
WindowFragments SixtyYearPhaseFragments(const YearCycle& cycle);
// The same fragments added to the end of `out`.
void AppendTwelveYearPhaseFragments(WindowFragments& out, const YearCycle& cycle);
void AppendSixtyYearPhaseFragments(WindowFragments& out, const YearCycle& cycle);

}  // namespace horalux
