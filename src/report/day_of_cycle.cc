// Row 3 of the Basic Data: the day's place in its 60-day cycle, its branch and stem.
#include "report/day_of_cycle.h"

#include <string>

#include "calendar/reals.h"
#include "platform/cp437.h"

namespace horalux {

DayOfCycle ComputeDayOfCycle(CalendarDate date, JulianDay cycleYearStart) {
  return DayOfCycleOfJulianDay(JulianDayOfDate(date, 0.0), cycleYearStart);
}

DayOfCycle DayOfCycleOfJulianDay(JulianDay day, JulianDay cycleYearStart) {
  DayOfCycle result;
  result.dayNumber = Trunc(day - cycleYearStart) + 1;
  result.cycleNumber = 1;
  // Taking whole 60-day cycles off the day number, at once.
  if (result.dayNumber > 60) {
    result.cycleNumber += (result.dayNumber - 1) / 60;
    result.dayNumber = (result.dayNumber - 1) % 60 + 1;
  }
  result.dayCount = Trunc(day - kDateBound);
  result.dayBranch = static_cast<BranchIndex>(ReduceToBranch(result.dayCount));
  result.dayStem = static_cast<StemIndex>(ReduceToStem(result.dayCount));
  return result;
}

void AppendDayOfCycleFragments(WindowFragments& out, const DayOfCycle& day) {
  std::string stemName;
  std::string branchName;
  StemBranchNames(day.dayStem, day.dayBranch, stemName, branchName);
  out.push_back({3, 3,
                 FragmentText()
                     .Utf8("Es el día  ")
                     .Raw(branchName)
                     .Raw("-")
                     .Raw(stemName)
                     .Utf8(" día ")
                     .Int(day.dayNumber, 2)
                     .Raw(" del ciclo ")
                     .Int(day.cycleNumber, 2)
                     .Take(),
                 false});
  out.push_back({45, 3, FragmentText().BranchAndStem(day.dayBranch, day.dayStem).Take(), true});
}

WindowFragments DayOfCycleFragments(const DayOfCycle& day) {
  WindowFragments out;
  out.reserve(2);
  AppendDayOfCycleFragments(out, day);
  return out;
}

}  // namespace horalux
