// Rows 5 to 7 of the Basic Data: the meridians on duty and the locality's correction.
#include "report/meridians_on_duty.h"

#include <array>
#include <string>

#include "calendar/reals.h"
#include "platform/cp437.h"

namespace horalux {
namespace {

// The second meridian of a day stays on duty into the next day as its first.
// Stem 10 leaves 01 to 21 without a meridian; the line names only the two.
constexpr std::array<MeridianDuty, 10> kMeridianDutyTable = {{
    {"K", "00-19", "Gall", "19-24"},
    {"Gall", "00-17", "Liv", "17-24"},
    {"Liv", "00-15", "SI", "15-24"},
    {"SI", "00-13", "H", "13-24"},
    {"H", "00-11", "St", "11-24"},
    {"St", "00-09", "Sp", "09-24"},
    {"Sp", "00-07", "LI", "07-24"},
    {"LI", "00-05", "Lu", "05-24"},
    {"Lu", "00-03", "B", "03-24"},
    {"B", "00-01", "K", "21-24"},
}};

}  // namespace

const MeridianDuty& MeridianDutyOfStem(StemIndex dayStem) {
  return kMeridianDutyTable.at(static_cast<std::size_t>(dayStem - 1));
}

std::optional<std::string> HoursWithoutMeridian(const MeridianDuty& duty) {
  // "00-01" and "21-24": the first's end, the second's start.
  const std::string_view firstEnd = duty.firstHours.substr(3);
  const std::string_view secondStart = duty.secondHours.substr(0, 2);
  if (firstEnd == secondStart) return std::nullopt;
  return std::string(firstEnd) + "-" + std::string(secondStart);
}

MeridiansOnDuty ComputeMeridiansOnDuty(CalendarDate date) {
  // The whole days since 30 December 1863 reduced by 10 (subtracting 10 while
  // greater, done at once).
  return MeridiansOfDayStem(static_cast<StemIndex>(ReduceToStem(DayCount(date))));
}

MeridiansOnDuty MeridiansOfDayStem(StemIndex dayStem) {
  MeridiansOnDuty result;
  result.dayStem = dayStem;
  result.duty = MeridianDutyOfStem(result.dayStem);
  return result;
}

WindowFragments MeridiansOnDutyFragments(const MeridiansOnDuty& meridians,
                                         double localTimeCorrection, int correctionColumn) {
  WindowFragments out;
  out.reserve(4);
  AppendMeridiansOnDutyFragments(out, meridians, localTimeCorrection, correctionColumn);
  return out;
}

void AppendMeridiansOnDutyFragments(WindowFragments& out, const MeridiansOnDuty& meridians,
                                    double localTimeCorrection, int correctionColumn) {
  const MeridianDuty& duty = meridians.duty;
  out.push_back({3, 7,
                 FragmentText()
                     .Raw("Meridianos de guardia: ")
                     .Raw(duty.firstMeridian)
                     .Raw(" ")
                     .Raw(duty.firstHours)
                     .Raw(" ")
                     .Raw(duty.secondMeridian)
                     .Raw(" ")
                     .Raw(duty.secondHours)
                     .Take(),
                 false});
  out.push_back(
      {correctionColumn, 5, FragmentText().Utf8("Corrección al tiempo tabulado").Take(), false});
  out.push_back({correctionColumn + 4, 6, FragmentText().Utf8("según la localidad").Take(), false});
  out.push_back(
      {correctionColumn + 4, 7,
       FragmentText().Utf8("δt = ").Raw(FormatFixed(localTimeCorrection, 2, 0)).Raw(" min.").Take(),
       false});
}

}  // namespace horalux
