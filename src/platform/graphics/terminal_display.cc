// Placeholder until the display lands.
#include "platform/graphics/terminal_display.h"

namespace horalux::graphics {
bool PresentOnTerminal(const Image&, int, int) { return false; }
void RemoveFromTerminal(int) {}
}  // namespace horalux::graphics
