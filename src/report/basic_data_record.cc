// Everything the Basic Data window shows for one date, computed once.
#include "report/basic_data_record.h"

#include <algorithm>

namespace horalux {

BasicDataRecord ComputeBasicData(CalendarDate date, const SolarTermTable& table,
                                 double correction) {
  BasicDataRecord record;
  record.date = date;
  record.correction = correction;
  record.julianDay = JulianDayOfDate(date, 0.0);
  record.cycle = YearCycleOfJulianDay(record.julianDay);
  record.energies = ComputeYearEnergies(record.cycle.yearBranch, record.cycle.yearStem);
  record.dayOfCycle = DayOfCycleOfJulianDay(record.julianDay, record.cycle.start);
  record.dayStem = record.dayOfCycle.dayStem;
  record.term = SolarTermOfJulianDay(record.julianDay, table, correction);
  record.meridians = MeridiansOfDayStem(record.dayStem);
  return record;
}

WindowFragments BasicDataFragments(const BasicDataRecord& record) {
  // Each part added in place: no list of its own, no copy of its texts.
  WindowFragments all;
  all.reserve(17);  // the most there are: a day of change
  AppendTwelveYearPhaseFragments(all, record.cycle);
  AppendSixtyYearPhaseFragments(all, record.cycle);
  AppendYearEnergiesFragments(all, record.energies);
  AppendDayOfCycleFragments(all, record.dayOfCycle);
  AppendSolarTermOfDateFragments(all, record.date, record.term);
  // The correction shares row 5 with the first term's name: a long name
  // (terms 1 and 6) moves it right, so that a blank always parts them.
  const int correctionColumn = std::max(kCorrectionColumn, TermLineEnd(record.term.firstTerm) + 2);
  AppendMeridiansOnDutyFragments(all, record.meridians, record.correction, correctionColumn);
  return all;
}

}  // namespace horalux
