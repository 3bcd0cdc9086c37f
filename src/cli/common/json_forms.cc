// The JSON shapes of a date and a wall-clock moment, one for every subcommand.
#include "cli/common/json_forms.h"

#include "calendar/stem_branch.h"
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

nlohmann::ordered_json BranchJson(int branch) {
  return {{"number", branch},
          {"name", std::string(BranchName(branch))},
          {"hanzi", std::string(BranchHanzi(branch))}};
}

}  // namespace horalux::cli
