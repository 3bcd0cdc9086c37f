// The solar terms as the real sky gives them, through the sky's module.
#include "sky/accurate_solar_terms.h"

#include "platform/module_loader.h"
#include "sky/delta_t.h"
#include "sky/sky_module.h"

namespace horalux {
namespace {

AccurateInstant InBothScales(JulianDay tt) { return AccurateInstant{tt - DeltaTDays(tt), tt}; }

bool InSkyYears(int year) { return year >= kSkyFirstYear && year <= kSkyLastYear; }

}  // namespace

const SkyModule& Sky() {
  // Opened by the first run that asks for the real sky, kept for the others.
  static const SkyModule& module = LoadModule<SkyModule>("horalux-cielo");
  return module;
}

double ApparentSunRightAscension(JulianDay tt) { return Sky().sunRightAscension(tt); }

double ApparentSunHourAngle(JulianDay universal, JulianDay tt) {
  return Sky().sunHourAngle(universal, tt);
}

double ApparentSunLongitude(JulianDay tt) { return Sky().sunLongitude(tt); }

std::optional<AccurateInstant> AccurateSolarTerm(int year, int element) {
  if (!InSkyYears(year) || element < 0 || element > 24) return std::nullopt;
  return InBothScales(Sky().termTerrestrial(year, element));
}

AccurateSolarTerms AccurateSolarTermsFrom(int year, const SolarTermTable& terrestrial) {
  AccurateSolarTerms terms;
  terms.lessCertain = DeltaTLessCertain(year);
  terms.terrestrial = terrestrial;
  for (std::size_t e = 0; e < terrestrial.size(); ++e) {
    terms.universal[e] = InBothScales(terrestrial[e]).universal;
  }
  return terms;
}

std::optional<AccurateSolarTerms> SearchAccurateSolarTerms(int year) {
  if (!InSkyYears(year)) return std::nullopt;
  return AccurateSolarTermsFrom(year, Sky().yearTerrestrial(year));
}

}  // namespace horalux
