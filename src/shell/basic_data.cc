// The Basic Data window, filled by the six report operations in order.
#include "shell/basic_data.h"

#include "platform/window_text.h"
#include "report/basic_data_record.h"

namespace horalux {

void ShowBasicData(ScreenKit& kit, RunState& state) {
  kit.OpenWindow(state.basicDataWindow, kBasicDataWindow, kWhiteOnBlue);
  PlaceFragments(kit, BasicDataFragments(ComputeBasicData(state.currentDate, state.solarTermTable,
                                                          state.localTimeCorrection)));
}

}  // namespace horalux
