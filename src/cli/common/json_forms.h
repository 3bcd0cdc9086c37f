// The JSON shapes every subcommand gives a date, a wall-clock moment and a
// branch, so that a script reads them one way wherever they appear:
//   date:       {"day": 4, "month": 2, "year": 1996}
//   wall clock: {"iso": "1996-02-04T10:52:00-05:00", "utcOffset": "-05:00",
//                "daylightSaving": false}
//   branch:     {"number": 1, "name": "Zi", "hanzi": "子"}
#pragma once

#include <nlohmann/json.hpp>

#include "calendar/cuban_clock.h"
#include "calendar/julian_day.h"

namespace horalux::cli {

nlohmann::ordered_json DateJson(CalendarDate date);
nlohmann::ordered_json WallClockJson(const CubanWallTime& wall);
// Branch 1..12.
nlohmann::ordered_json BranchJson(int branch);

}  // namespace horalux::cli
