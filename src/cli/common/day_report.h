// What one date's report holds: the locality, the Basic Data record and one
// record per table asked for, computed once so that every view (text, JSON)
// reads the same values.
#pragma once

#include <optional>
#include <vector>

#include "calendar/julian_day.h"
#include "cli/common/place.h"
#include "cli/common/row_clock.h"
#include "methods/intergeneration.h"
#include "methods/method_registry.h"
#include "report/basic_data_record.h"
#include "sky/sky_opinion.h"
#include "solar/solar_term_table.h"

namespace horalux::cli {

struct Day {
  Place place;  // a locality (1 to 15) or a place by longitude, as of the date
  BasicDataRecord basic;
  std::vector<MethodTable> tables;                    // in the registry's order
  std::vector<IntergenerationTable> intergeneration;  // in the order asked
  // The real sky's opinion of the change day: none when turned off or
  // beyond the years it is offered for.
  std::optional<SkyOpinion> sky;
  // The wall-clock span of each row (none when no clock was read), and
  // whether the text shows it as a column (--reloj).
  std::vector<RowClockSpan> rowClocks;
  bool clockColumn = false;
  // With the rows' clock: the spans of each intergeneration table's fifths,
  // in its order.
  std::vector<std::array<RowClockSpan, 5>> intergenerationClocks;
  // Minutes, apparent less mean solar time, at the day's tabulated noon;
  // none without a clock or outside the years 1000 to 3000.
  std::optional<double> equationOfTime;
};

// `methods` says which tables, `branches` which intergeneration branches
// (1 to 12). The Basic Data and the intergeneration show the place's δt; the
// local day is counted from its zone's standard time.
Day ComputeDay(CalendarDate date, const Place& place, const SolarTermTable& table,
               const MethodSet& methods, const std::vector<int>& branches);
// The same at locality 1 to 15.
Day ComputeDay(CalendarDate date, int locality, const SolarTermTable& table,
               const MethodSet& methods, const std::vector<int>& branches);

}  // namespace horalux::cli
