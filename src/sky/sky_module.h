// What the program asks of the real-sky module (horalux-cielo.so, ERFA): the
// routines that need the IAU's library, on Terrestrial Time alone. The module
// alone links liberfa, so that only a run that asks for the real sky loads
// it; ΔT and the step to Universal Time stay in the program
// (sky/accurate_solar_terms.h wraps these under their usual names).
#pragma once

#include "calendar/julian_day.h"
#include "solar/solar_term_table.h"

namespace horalux {

struct SkyModule {
  // The year's search (kSkyFirstYear..kSkyLastYear): each term's instant, TT.
  SolarTermTable (*yearTerrestrial)(int year);
  // One term alone (element 0 to 24 of that year), TT.
  JulianDay (*termTerrestrial)(int year, int element);
  // As ApparentSunLongitude, ApparentSunRightAscension and
  // ApparentSunHourAngle of sky/accurate_solar_terms.h.
  double (*sunLongitude)(JulianDay tt);
  double (*sunRightAscension)(JulianDay tt);
  double (*sunHourAngle)(JulianDay universal, JulianDay tt);
  // The equation of time in minutes at `universal`, `tt` the same instant.
  double (*equationOfTime)(JulianDay universal, JulianDay tt);
};

// The module's table, for what links its code in (the build's table writer).
extern const SkyModule kSkyModule;

// The module, opened on first use (throws ModuleMissing, std::bad_alloc).
const SkyModule& Sky();

}  // namespace horalux
