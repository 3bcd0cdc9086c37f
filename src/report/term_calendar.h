// The year's energies at a glance: the 24 solar terms that begin in a year,
// each with its instant and the local date that is therefore a change day,
// found by the very rule of the Basic Data (a term begins after the local
// day's start and not after its end), so the two can never disagree.
#pragma once

#include <vector>

#include "calendar/julian_day.h"
#include "solar/solar_term_table.h"

namespace horalux {

// The first year whose terms and change days the reports show: the first
// date (31 December 1863) is the last day of the year before.
inline constexpr int kFirstCalendarYear = kFirstDate.year + 1;

struct TermChange {
  int element = 0;         // 0..23 of the year's table
  int term = 0;            // 1..24
  JulianDay instant = 0;   // the table's instant (the Basic Data's scale)
  CalendarDate changeDay;  // the local day it begins in
};

// Elements 0 to 23 of a year's table (early January to December), in
// their order: term 23 first.
std::vector<TermChange> ComputeTermCalendar(const SolarTermTable& table,
                                            double localTimeCorrection);

}  // namespace horalux
