// ΔT = TT − UT, the clock the sky keeps against the one the Earth's turning
// keeps: what turns an instant of the ephemerides into a clock instant.
#pragma once

#include "calendar/julian_day.h"

namespace horalux {

// ΔT in seconds at a decimal year (2000.0 = 1 January 2000, 0 h).
double DeltaTSeconds(double decimalYear);

// The decimal year of a Julian day, continuous through the year.
double DecimalYear(JulianDay jd);

// ΔT at a Julian day, in days: what a Julian day of one scale is moved by to
// the other (TT = UT + ΔT).
inline double DeltaTDays(JulianDay jd) { return DeltaTSeconds(DecimalYear(jd)) / 86400.0; }

// Years whose ΔT rests on observation or a near extrapolation; outside them
// the clock instants are less certain (minutes and more, far out).
inline constexpr int kDeltaTFirstSureYear = 1864;
inline constexpr int kDeltaTLastSureYear = 2150;
bool DeltaTLessCertain(int year);

}  // namespace horalux
