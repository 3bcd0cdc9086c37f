// The true Sun beside the mean one: the equation of time at an instant, the
// true solar time it gives from the tabulated (mean) time, and the option
// that makes the true Sun the basis of an answer (--hora-solar
// media|verdadera; mean solar time, as the tables are, unless asked).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "calendar/time_zone.h"
#include "cli/common/arguments.h"

namespace horalux::cli {

inline constexpr Option kHoraSolarOption{
    .name = "hora-solar",
    .takes = Takes::kOneValue,
    .valueName = "media|verdadera",
    .help = "la base de la respuesta: el sol medio de las tablas (si no) o el verdadero"};

// true for "verdadera", false for "media"; else the message.
std::variant<bool, std::string> ReadSolarTime(std::string_view value);

// Minutes, apparent less mean solar time; empty outside the years 1000 to
// 3000, where ΔT is offered.
std::optional<double> EquationOfTimeAt(UtcSeconds instant);
// The same for a moment whose clock shows a date of `clockYear`: the years
// are the clock's (31/12/3000 at 23:30 in Cuba is in 3001 by UT).
std::optional<double> EquationOfTimeAt(UtcSeconds instant, std::int64_t clockYear);

// The true Sun's time from the mean Sun's (the tabulated time), to the second.
CivilDateTime TrueSolarTime(const CivilDateTime& tabulated, double equationOfTimeMinutes);

// "+12.3", "-0.4": minutes to a tenth, signed.
std::string SignedTenths(double minutes);

}  // namespace horalux::cli
