// Placeholder until the solver lands.
#include "solar/solar_terms.h"

namespace horalux {
bool ComputeSolarTerms(ScreenKit&, CalendarDate, SolarTermTable& table) {
  table.fill(0);
  return true;
}
}  // namespace horalux
