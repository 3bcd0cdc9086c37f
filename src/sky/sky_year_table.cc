// The accurate instants of the program's years, tabulated when it is built.
#include "sky/sky_year_table.h"

namespace horalux {

const SolarTermTable* TabulatedSkyYear(int year) {
  if (year < kTabulatedSkyFirstYear || year > kTabulatedSkyLastYear) return nullptr;
  return &kTabulatedSkyTerrestrial[year - kTabulatedSkyFirstYear];
}

std::optional<AccurateSolarTerms> ComputeAccurateSolarTerms(int year) {
  if (const SolarTermTable* terrestrial = TabulatedSkyYear(year)) {
    return AccurateSolarTermsFrom(year, *terrestrial);
  }
  return SearchAccurateSolarTerms(year);
}

}  // namespace horalux
