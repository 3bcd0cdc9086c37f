// The accurate instants of every year the program asks for, found when the
// program is built (sky_year_table_writer runs SearchAccurateSolarTerms for
// each year and writes them as exact literals): a year of `calendario` is
// then read, not searched. The search stays the one model; this is its cache.
#pragma once

#include <algorithm>

#include "report/term_calendar.h"
#include "sky/accurate_solar_terms.h"
#include "solar/solar_term_table.h"

namespace horalux {

// The years `calendario` shows with the real sky; no other caller asks for
// a whole year.
inline constexpr int kTabulatedSkyFirstYear = std::max(kSkyFirstYear, kFirstCalendarYear);
inline constexpr int kTabulatedSkyLastYear = kSkyLastYear;
inline constexpr int kTabulatedSkyYears = kTabulatedSkyLastYear - kTabulatedSkyFirstYear + 1;

// Element [y][e]: SearchAccurateSolarTerms(kTabulatedSkyFirstYear + y)
// ->terrestrial[e], to the bit (the generated sky_year_table_data.cc).
extern const SolarTermTable kTabulatedSkyTerrestrial[kTabulatedSkyYears];

// The table's instants in Terrestrial Time for a year, or null outside it.
const SolarTermTable* TabulatedSkyYear(int year);

}  // namespace horalux
