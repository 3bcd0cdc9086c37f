// The real sky's opinion of one local day: which terms the accurate instants
// put in force at its two limits, by the very rule the Basic Data uses for
// the model's table, and whether that is the model's answer.
#pragma once

#include <optional>
#include <string>

#include "calendar/julian_day.h"
#include "calendar/tabulated_time.h"
#include "calendar/time_zone.h"
#include "report/solar_term_of_date.h"
#include "solar/solar_term_table.h"

namespace horalux {

struct SkyOpinion {
  int firstTerm = 0;
  int lastTerm = 0;
  bool changeDay = false;
  bool agrees = true;  // the model's first and last term
  bool lessCertain = false;
  // When they disagree: the element (0 to 24) whose beginning the two put on
  // different local days, and its two instants in Universal Time.
  int element = -1;
  JulianDay modelInstant = 0;
  JulianDay accurateInstant = 0;
};

// How far the accurate instants may lie from the model's (they stay within
// 80 minutes from 1863 to 3000): terms farther than this from the day's
// limits cannot change its answer, and are not computed.
inline constexpr double kSkyWithinDays = 0.25;

// `model` is the Basic Data's answer for the day from `modelTable`, the
// model's table of `tableYear`. Empty where no second opinion is offered
// (years outside kSkyFirstYear..kSkyLastYear). Only the terms near the day
// are computed.
std::optional<SkyOpinion> SkyOpinionOfDay(const SolarTermOfDate& model, int tableYear,
                                          const SolarTermTable& modelTable);

// The same from the whole accurate table (Universal Time); `lessCertain`
// is left to the caller.
SkyOpinion CompareDay(const SolarTermOfDate& model, const SolarTermTable& modelTable,
                      const SolarTermTable& accurate);

// One term of the model's table beside the real sky's instant of it, at a
// locality: what a calendar of the terms shows.
struct TermBesideSky {
  JulianDay accurate = 0;        // Universal Time
  double differenceMinutes = 0;  // accurate less the model's
  bool dayDiffers = false;       // the two begin it on different local days
};
TermBesideSky CompareTerm(JulianDay model, JulianDay accurate, double localTimeCorrection);

// A Julian day read as a clock, the minute cut down, so that the date its
// texts show (DateClockText, IsoMinute) is the day the instant is in.
CivilDateTime ClockOf(JulianDay clock);

}  // namespace horalux
