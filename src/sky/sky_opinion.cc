#include "sky/sky_opinion.h"

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sky/accurate_solar_terms.h"
#include "sky/delta_t.h"

namespace horalux {
namespace {

struct Clock {
  int year, month, day, hour, minute;
};

Clock ClockOf(JulianDay clock) {
  Clock c{};
  double fraction = 0;
  eraJd2cal(clock, 0, &c.year, &c.month, &c.day, &fraction);
  // A fraction a hair below 1 may still round up to 1440 minutes.
  const int minutes = std::min(static_cast<int>(std::floor(fraction * 1440)), 1439);
  c.hour = minutes / 60;
  c.minute = minutes % 60;
  return c;
}

}  // namespace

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

JulianDay ZoneStandardTimeOf(JulianDay universal) {
  return universal - kZoneHoursBehindUniversal / 24;
}

JulianDay TabulatedTimeOf(JulianDay universal, double localTimeCorrection) {
  return universal - LocalDayShift(localTimeCorrection);
}

std::string ClockText(JulianDay clock) {
  const Clock c = ClockOf(clock);
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", c.day, c.month, c.year, c.hour,
                c.minute);
  return text;
}

std::string ClockIso(JulianDay clock) {
  const Clock c = ClockOf(clock);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute);
  return text;
}

}  // namespace horalux
