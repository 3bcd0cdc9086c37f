#include "sky/sky_opinion.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "calendar/text_forms.h"
#include "sky/accurate_solar_terms.h"
#include "sky/delta_t.h"

namespace horalux {
namespace {

struct DayAndFraction {
  int year = 0, month = 0, day = 0;
  double fraction = 0;  // of the civil day, from midnight
};

// The civil date and day fraction of a Julian day, computed as the IAU's
// routine (eraJd2cal) computes them, to the bit: the day rounded to the
// nearest, the fraction from midnight by compensated summation, then the
// Gregorian date of the day number. Kept here so that a date needs no
// ephemeris library.
DayAndFraction CivilOf(double jd) {
  const double day = jd >= 0 ? std::floor(jd + 0.5) : std::ceil(jd - 0.5);
  long number = static_cast<long>(std::fabs(jd) < 0.5 ? 0.0 : day);
  const double whole = std::fabs(jd) < 0.5 ? 0.0 : day;
  double s = 0.5;
  double cs = 0.0;
  for (const double x : {jd - whole, 0.0}) {
    const double t = s + x;
    cs += std::fabs(s) >= std::fabs(x) ? (s - t) + x : (x - t) + s;
    s = t;
    if (s >= 1.0) {
      ++number;
      s -= 1.0;
    }
  }
  double f = s + cs;
  cs = f - s;
  if (f < 0.0) {
    f = s + 1.0;
    cs += (1.0 - f) + s;
    s = f;
    f = s + cs;
    cs = f - s;
    --number;
  }
  if ((f - 1.0) >= -DBL_EPSILON / 4.0) {
    const double t = s - 1.0;
    cs += (s - t) - 1.0;
    s = t;
    f = s + cs;
    if (-DBL_EPSILON / 2.0 < f) {
      ++number;
      f = std::max(f, 0.0);
    }
  }
  long l = number + 68569L;
  const long n = (4L * l) / 146097L;
  l -= (146097L * n + 3L) / 4L;
  const long i = (4000L * (l + 1L)) / 1461001L;
  l -= (1461L * i) / 4L - 31L;
  const long k = (80L * l) / 2447L;
  DayAndFraction civil;
  civil.day = static_cast<int>(l - (2447L * k) / 80L);
  l = k / 11L;
  civil.month = static_cast<int>(k + 2L - 12L * l);
  civil.year = static_cast<int>(100L * (n - 49L) + i + l);
  civil.fraction = f;
  return civil;
}

}  // namespace

CivilDateTime ClockOf(JulianDay clock) {
  const DayAndFraction civil = CivilOf(clock);
  // A fraction a hair below 1 may still round up to 1440 minutes.
  const int minutes = std::min(static_cast<int>(std::floor(civil.fraction * 1440)), 1439);
  return {civil.year, civil.month, civil.day, minutes / 60, minutes % 60, 0};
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
