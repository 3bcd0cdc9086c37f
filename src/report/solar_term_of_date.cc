// Placeholder until the solar term of the date lands.
#include "report/solar_term_of_date.h"

namespace horalux {
void ShowSolarTermOfDate(ScreenKit&, CalendarDate, const SolarTermTable&, double) {}
}  // namespace horalux
