// The real sky's opinion of one local day's terms.
#include "sky/sky_opinion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calendar/julian_day.h"
#include "calendar/text_forms.h"
#include "calendar/time_zone.h"
#include "sky/accurate_solar_terms.h"
#include "sky/delta_t.h"

namespace horalux {

// Julian days begin at noon. For any day after the first every step below is
// exact (the fraction of a day holds no more bits than the day itself), so
// the minute is that of the instant's exact place in its civil day.
CivilDateTime ClockOf(JulianDay clock) {
  const double whole = std::floor(clock);
  const double sinceNoon = clock - whole;
  const bool afternoon = sinceNoon < 0.5;
  const double fraction = afternoon ? sinceNoon + 0.5 : sinceNoon - 0.5;
  // The civil day: the Julian day number of its noon, less the epoch's.
  const double dayNumber = afternoon ? whole : whole + 1;
  CivilDateTime civil =
      CivilFromDays(static_cast<std::int64_t>(dayNumber - std::floor(kUnixEpoch + 0.5)));
  // A fraction a hair below 1 may still round up to 1440 minutes.
  const int minutes = std::min(static_cast<int>(std::floor(fraction * 1440)), 1439);
  civil.hour = minutes / 60;
  civil.minute = minutes % 60;
  civil.second = 0;
  return civil;
}

std::optional<SkyOpinion> SkyOpinionOfDay(const SolarTermOfDate& model, int tableYear,
                                          const SolarTermTable& modelTable) {
  if (tableYear < kSkyFirstYear || tableYear > kSkyLastYear) return std::nullopt;
  // Far from the day the model's instants stand in for the accurate ones.
  SolarTermTable sky = modelTable;
  for (std::size_t e = 0; e < sky.size(); ++e) {
    if (modelTable[e] >= model.dayStart - kSkyWithinDays &&
        modelTable[e] <= model.dayEnd + kSkyWithinDays) {
      sky[e] = AccurateSolarTerm(tableYear, static_cast<int>(e))->universal;
    }
  }
  SkyOpinion opinion = CompareDay(model, modelTable, sky);
  opinion.lessCertain = DeltaTLessCertain(tableYear);
  return opinion;
}

SkyOpinion CompareDay(const SolarTermOfDate& model, const SolarTermTable& modelTable,
                      const SolarTermTable& sky) {
  SkyOpinion opinion;
  const auto inDay = [&](JulianDay t) { return model.dayStart < t && t <= model.dayEnd; };
  for (std::size_t e = 0; e < sky.size(); ++e) {
    if (inDay(sky[e]) != inDay(modelTable[e])) {
      opinion.element = static_cast<int>(e);
      opinion.modelInstant = modelTable[e];
      opinion.accurateInstant = sky[e];
    }
  }
  opinion.firstTerm = SolarTermInForce(sky, model.dayStart);
  opinion.lastTerm = SolarTermInForce(sky, model.dayEnd);
  opinion.changeDay = opinion.firstTerm != opinion.lastTerm;
  opinion.agrees = opinion.firstTerm == model.firstTerm && opinion.lastTerm == model.lastTerm;
  return opinion;
}

TermBesideSky CompareTerm(JulianDay model, JulianDay accurate, double localTimeCorrection) {
  return {accurate, (accurate - model) * 1440,
          ChangeDayOf(model, localTimeCorrection) != ChangeDayOf(accurate, localTimeCorrection)};
}

}  // namespace horalux
