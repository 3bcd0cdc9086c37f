// Rows 5 to 7 of the Basic Data window: the two meridians on duty during the
// day, which follow from the day's stem, and the locality's correction to the
// tabulated hours, shown beside them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/julian_day.h"
#include "calendar/stem_branch.h"
#include "report/report_fragment.h"

namespace horalux {

// One row of MeridianDutyTable: each meridian with its hours of the day.
struct MeridianDuty {
  std::string_view firstMeridian;
  std::string_view firstHours;
  std::string_view secondMeridian;
  std::string_view secondHours;
};

struct MeridiansOnDuty {
  StemIndex dayStem = 0;  // 1..10
  MeridianDuty duty;
};

// The hours of the day between the two meridians' hours, when they leave a
// gap ("01-21" on a Gui day: the tradition gives no meridian then).
std::optional<std::string> HoursWithoutMeridian(const MeridianDuty& duty);

// The row of day stem 1..10.
const MeridianDuty& MeridianDutyOfStem(StemIndex dayStem);

// Dates from 31 December 1863 on.
MeridiansOnDuty ComputeMeridiansOnDuty(CalendarDate date);
MeridiansOnDuty MeridiansOfDayStem(StemIndex dayStem);

// The column the correction's first line starts at; the next two start four
// columns further on.
inline constexpr int kCorrectionColumn = 46;

// Row 7 from column 3, then the correction on rows 5 to 7 from column 46/50
// (from `correctionColumn` and four further on, where row 5 needs more room).
WindowFragments MeridiansOnDutyFragments(const MeridiansOnDuty& meridians,
                                         double localTimeCorrection,
                                         int correctionColumn = kCorrectionColumn);
// The same fragments added to the end of `out`.
void AppendMeridiansOnDutyFragments(WindowFragments& out, const MeridiansOnDuty& meridians,
                                    double localTimeCorrection,
                                    int correctionColumn = kCorrectionColumn);

}  // namespace horalux
