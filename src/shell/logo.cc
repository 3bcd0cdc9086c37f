// Placeholder until the logo lands.
#include "shell/logo.h"

namespace horalux {
void ShowLogo(ScreenKit&) {}
}  // namespace horalux
