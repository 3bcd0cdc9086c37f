// Placeholder until the report operations land.
#include "report/day_of_cycle.h"
#include "report/meridians_on_duty.h"
#include "report/year_cycle.h"
#include "report/year_energies.h"

namespace horalux {
void ShowTwelveYearPhase(ScreenKit&, CalendarDate, double& s) { s = 0; }
void ShowSixtyYearPhase(ScreenKit&, CalendarDate, std::int32_t& b, std::int32_t& s) { b = s = 1; }
void ShowYearEnergies(ScreenKit&, std::int32_t, std::int32_t) {}
void ShowDayOfCycle(ScreenKit&, CalendarDate, double) {}
void ShowMeridiansOnDuty(ScreenKit&, CalendarDate, double) {}
}  // namespace horalux
