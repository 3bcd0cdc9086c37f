// The JSON shapes of a date and a wall-clock moment, one for every subcommand.
#include "cli/json_forms.h"

#include "calendar/text_forms.h"

namespace horalux::cli {

nlohmann::ordered_json DateJson(CalendarDate date) {
  return {{"day", date.day}, {"month", date.month}, {"year", date.year}};
}

nlohmann::ordered_json WallClockJson(const CubanWallTime& wall) {
  return {{"iso", IsoMoment(wall.wall, wall.offset.utcOffsetSeconds)},
          {"utcOffset", IsoOffset(wall.offset.utcOffsetSeconds)},
          {"daylightSaving", wall.offset.daylightSaving}};
}

}  // namespace horalux::cli
