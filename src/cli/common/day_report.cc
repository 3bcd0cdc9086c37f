// One date's report: the locality, the Basic Data and the tables asked for, computed once.
#include "cli/common/day_report.h"

#include <cstddef>

namespace horalux::cli {

Day ComputeDay(CalendarDate date, int locality, const SolarTermTable& table,
               const MethodSet& methods, const std::vector<int>& branches) {
  return ComputeDay(date, LocalityPlace(locality), table, methods, branches);
}

Day ComputeDay(CalendarDate date, const Place& place, const SolarTermTable& table,
               const MethodSet& methods, const std::vector<int>& branches) {
  Day day;
  day.place = place;
  const double correction = place.correction;
  // The local day from UTC-5, as the table's instants are counted; the
  // window then shows δt to the place's own standard time.
  day.basic = ComputeBasicData(date, table, place.BasisCorrection());
  day.basic.correction = correction;
  day.tables = ComputeTables(date, methods);
  for (int branch : branches) {
    day.intergeneration.push_back(ComputeIntergeneration(date, branch, correction));
  }
  return day;
}

}  // namespace horalux::cli
