// The solar terms of a year as the real sky gives them: the instants at which
// the Sun's apparent geocentric longitude (true equinox and ecliptic of date,
// light time, aberration and nutation included) reaches each multiple of 15
// degrees, from the IAU's standard routines. A second opinion beside the
// program's own sun model, which the screens and files keep.
#pragma once

#include <optional>

#include "calendar/julian_day.h"
#include "solar/solar_term_table.h"

namespace horalux {

// The years the second opinion is offered for: the span of the ΔT expressions.
inline constexpr int kSkyFirstYear = 1000;
inline constexpr int kSkyLastYear = 3000;

struct AccurateSolarTerms {
  // Laid out as the model's table: element e at 285 + 15e degrees, early
  // January of the year to early January of the next. Universal Time, on the
  // scale the program compares its own table with the local day.
  SolarTermTable universal{};
  SolarTermTable terrestrial{};  // the same instants in Terrestrial Time
  bool lessCertain = false;      // ΔT extrapolated (year outside 1864-2150)
};

// Empty outside kSkyFirstYear..kSkyLastYear. A pure function of the year:
// the years the program asks for come from a table the build makes with
// SearchAccurateSolarTerms (sky/sky_year_table.h), the others from the
// search itself, to the same bits.
std::optional<AccurateSolarTerms> ComputeAccurateSolarTerms(int year);

// The year's search itself (the cheaper nutation, one Newton step per term),
// whatever the table holds. Empty outside kSkyFirstYear..kSkyLastYear.
std::optional<AccurateSolarTerms> SearchAccurateSolarTerms(int year);

// A year's terms from their instants in Terrestrial Time: Universal Time
// (less ΔT) and lessCertain are computed from them, as the search does.
AccurateSolarTerms AccurateSolarTermsFrom(int year, const SolarTermTable& terrestrial);

// One element of that table alone (e from 0 to 24), for what needs only the
// terms near one date.
struct AccurateInstant {
  JulianDay universal = 0;
  JulianDay terrestrial = 0;
};
std::optional<AccurateInstant> AccurateSolarTerm(int year, int element);

// The Sun's apparent geocentric ecliptic longitude, degrees in [0, 360), at
// the instant `tt` (Julian day, Terrestrial Time).
double ApparentSunLongitude(JulianDay tt);

// Its apparent geocentric right ascension on the true equator and equinox of
// date, radians in (-pi, pi], at `tt`.
double ApparentSunRightAscension(JulianDay tt);

// The apparent Sun's Greenwich hour angle, radians (not reduced): the
// Greenwich apparent sidereal time at `universal` (taken as UT1) less the
// right ascension above, `tt` being the same instant in Terrestrial Time.
// The same value as the sidereal time of eraGst06a less
// ApparentSunRightAscension(tt), at half their cost. Contract: those two, to
// the last bit; guarded by EquationOfTime.TheSharedNutationChangesNoBit
// (tests/sky/equation_of_time_test.cc).
double ApparentSunHourAngle(JulianDay universal, JulianDay tt);

}  // namespace horalux
