// The Basic Data window: opened at the top of the screen and filled by the
// six report operations, in their order.
#pragma once

#include "platform/screen_kit.h"
#include "shell/run_state.h"

namespace horalux {
inline constexpr WindowPlace kBasicDataWindow{1, 2, 80, 17, " Basic Data "};

// Opens state.basicDataWindow and leaves it open.
void ShowBasicData(ScreenKit& kit, RunState& state);
}  // namespace horalux
