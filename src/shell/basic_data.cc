#include "shell/basic_data.h"

#include "report/day_of_cycle.h"
#include "report/meridians_on_duty.h"
#include "report/solar_term_of_date.h"
#include "report/year_cycle.h"
#include "report/year_energies.h"

namespace horalux {

void ShowBasicData(ScreenKit& kit, RunState& state) {
  kit.OpenWindow(state.basicDataWindow, kBasicDataWindow, 31);
  double cycleYearStart = 0;
  ShowTwelveYearPhase(kit, state.currentDate, cycleYearStart);
  std::int32_t yearBranch = 0;
  std::int32_t yearStem = 0;
  ShowSixtyYearPhase(kit, state.currentDate, yearBranch, yearStem);
  ShowYearEnergies(kit, yearBranch, yearStem);
  ShowDayOfCycle(kit, state.currentDate, cycleYearStart);
  ShowSolarTermOfDate(kit, state.currentDate, state.solarTermTable, state.localTimeCorrection);
  ShowMeridiansOnDuty(kit, state.currentDate, state.localTimeCorrection);
}

}  // namespace horalux
