// The true Sun beside the mean one: the equation of time and true solar time.
#include "cli/common/solar_time.h"

#include <cmath>
#include <cstdint>

#include "calendar/julian_day.h"
#include "calendar/reals.h"
#include "platform/quoting.h"
#include "sky/accurate_solar_terms.h"
#include "sky/equation_of_time.h"

namespace horalux::cli {
namespace {

// Rounds to the nearest second, halves away from zero: -0.41 minutes is -24.6 s and gives -25.
std::int64_t EquationSeconds(double minutes) { return std::llround(minutes * 60); }

}  // namespace

std::variant<bool, std::string> ReadSolarTime(std::string_view value) {
  if (value == "verdadera") return true;
  if (value == "media") return false;
  return "--hora-solar " + Quoted(value) + " no válida: ha de ser media o verdadera";
}

// The year is taken in UTC, so near New Year it can differ from the one on a local clock; both
// limits are included.
std::optional<double> EquationOfTimeAt(UtcSeconds instant) {
  const std::int64_t year = CivilFromSeconds(instant).year;
  if (year < kSkyFirstYear || year > kSkyLastYear) return std::nullopt;
  // The cast comes before the division so that the part of the day survives: 43200 s adds 0.5.
  return EquationOfTimeMinutes(kUnixEpoch + static_cast<double>(instant) / 86400);
}

std::optional<double> EquationOfTimeAt(UtcSeconds instant, std::int64_t clockYear) {
  if (clockYear < kSkyFirstYear || clockYear > kSkyLastYear) return std::nullopt;
  return EquationOfTimeMinutes(kUnixEpoch + static_cast<double>(instant) / 86400);
}

// Adding in seconds carries over midnight and into the next date: 23:55:00 with +12.3 minutes (738
// s) gives 00:07:18 the day after.
CivilDateTime TrueSolarTime(const CivilDateTime& tabulated, double equationOfTimeMinutes) {
  return CivilFromSeconds(SecondsFromCivil(tabulated) + EquationSeconds(equationOfTimeMinutes));
}

// The sign is chosen after rounding, so -0.04 prints as "+0.0" and -0.06 as "-0.1".
std::string SignedTenths(double minutes) {
  const double tenths = std::round(minutes * 10) / 10;
  return (tenths < 0 ? "-" : "+") + FormatFixed(std::fabs(tenths), 0, 1);
}

}  // namespace horalux::cli
