// Rows 9 to 11 of the Basic Data window: polarity, elements, climate, energy.
#pragma once

#include <cstdint>

#include "platform/screen_kit.h"

namespace horalux {
void ShowYearEnergies(ScreenKit& kit, std::int32_t yearBranch, std::int32_t yearStem);
}  // namespace horalux
