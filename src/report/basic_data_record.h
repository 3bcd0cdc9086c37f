// Everything the Basic Data window shows for one date, locality and year's
// solar terms, computed once into one record: the screen places its
// fragments (PlaceFragments), and the printed reports read the same values.
#pragma once

#include "calendar/julian_day.h"
#include "calendar/stem_branch.h"
#include "report/day_of_cycle.h"
#include "report/meridians_on_duty.h"
#include "report/report_fragment.h"
#include "report/solar_term_of_date.h"
#include "report/year_cycle.h"
#include "report/year_energies.h"
#include "solar/solar_term_table.h"

namespace horalux {

struct BasicDataRecord {
  CalendarDate date;        // as typed ("Fecha:")
  double correction = 0;    // δt as the window shows it: the locality's, in minutes
  JulianDay julianDay = 0;  // the date at 0 h
  StemIndex dayStem = 0;
  YearCycle cycle;            // rows 1 and 2
  YearEnergies energies;      // rows 9 to 11
  DayOfCycle dayOfCycle;      // row 3
  SolarTermOfDate term;       // rows 4 to 6
  MeridiansOnDuty meridians;  // row 7 and the correction
};

BasicDataRecord ComputeBasicData(CalendarDate date, const SolarTermTable& table, double correction);

// The six operations' fragments in the window's order; later ones overwrite
// earlier ones where they meet, as on the screen.
WindowFragments BasicDataFragments(const BasicDataRecord& record);

}  // namespace horalux
