// The closed-form model of the sun's true longitude that the solar-term
// tabulation samples, and the reduction of angles into [0, 360].
#pragma once

#include <span>

#include "calendar/julian_day.h"

namespace horalux {

// Brings a into [0, 360): 360 is subtracted while a exceeds it, added while
// a is negative. Exactly 360 is left as it is.
double ReduceAngle(double a);

// The sun model: its true geometric longitude referred to the mean equinox
// of the date, from Newcomb's theory in the closed form Meeus gives it
// ("Solar coordinates", Astronomical Formulae for Calculators): mean
// longitude and anomaly, the equation of the centre, and five periodic terms
// (Venus twice, Jupiter, the Moon, a long-period one). No aberration, no
// nutation.
//
// Accuracy, against ERFA's IAU 2006/2000A position of the sun with its
// aberration and nutation taken out: at most 0.004 degrees (mean 0.001) from
// 1864 to 2100, at most 0.0065 to 3000. Against the apparent longitude, which
// the sky's own solar terms follow, up to 0.014 degrees (some 20 minutes of
// the sun's motion).
//
// Time argument: Julian centuries of 36525 days from the epoch
// 1900 January 0.5 (JD 2415020.0), in Ephemeris Time.
inline constexpr JulianDay kSunModelEpoch = 2415020.0;  // JD, 1900 January 0.5 ET
inline constexpr double kDaysPerJulianCentury = 36525;  // days

// The model's longitude in degrees at Julian day x, not reduced (it may lie
// slightly below 0 or above 360).
double SunLongitude(JulianDay x);

// SunLongitude of each day into `longitudes` (as many as `days`): many
// days at once cost less than one at a time (each value is the same).
void SunLongitudes(std::span<const JulianDay> days, std::span<double> longitudes);

}  // namespace horalux
