// The closed-form model of the sun's true longitude that the solar-term
// tabulation samples, and the reduction of angles into [0, 360].
#pragma once

#include <span>

#include "calendar/julian_day.h"

namespace horalux {

// Brings a into [0, 360): 360 is subtracted while a exceeds it, added while
// a is negative. Exactly 360 is left as it is.
double ReduceAngle(double a);

// The sun's true longitude in degrees at Julian day x, not reduced (it may
// lie slightly below 0 or above 360): mean longitude and anomaly, equation of
// the centre and five periodic corrections; no aberration, no nutation.
double SunLongitude(JulianDay x);

// SunLongitude of each day into `longitudes` (as many as `days`): many
// days at once cost less than one at a time (each value is the same).
void SunLongitudes(std::span<const JulianDay> days, std::span<double> longitudes);

}  // namespace horalux
