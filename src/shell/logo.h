// The start-up logo: the yin-yang emblem on the 16-colour graphics surface.
#pragma once

#include "platform/screen_kit.h"

namespace horalux {
// Draws the logo on a hidden page, shows it at once, waits for Enter and
// gives the terminal back for the text screen.
void ShowLogo(ScreenKit& kit);
}  // namespace horalux
