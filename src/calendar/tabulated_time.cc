// Tabulated time: the zone's standard time less the place's correction.
#include "calendar/tabulated_time.h"

#include <cmath>
#include <cstdint>

#include "calendar/cuban_clock.h"

namespace horalux {

CivilDateTime TabulatedTime(UtcSeconds instant, double correctionMinutes) {
  const auto correction = static_cast<std::int64_t>(std::llround(correctionMinutes * 60));
  return ZoneStandardTime(instant - correction);
}

double LocalDayShift(double localTimeCorrection) {
  return (localTimeCorrection / 60 + kZoneHoursBehindUniversal) / 24;
}

JulianDay ZoneStandardTimeOf(JulianDay universal) {
  return universal - kZoneHoursBehindUniversal / 24;
}

JulianDay TabulatedTimeOf(JulianDay universal, double localTimeCorrection) {
  return universal - LocalDayShift(localTimeCorrection);
}

}  // namespace horalux
