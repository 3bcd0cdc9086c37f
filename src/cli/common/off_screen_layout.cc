// Windows laid out off the screen, by the screens' own console rules.
#include "cli/common/off_screen_layout.h"

#include <stdexcept>

namespace horalux::cli {

// With no keys behind the device, the three key calls throw std::logic_error rather than hand back
// an invented answer.
std::uint8_t OffScreenTerminal::ReadKey() { throw std::logic_error("the report reads no key"); }
bool OffScreenTerminal::KeyAvailable() { throw std::logic_error("the report reads no key"); }
void OffScreenTerminal::WaitForKey() { throw std::logic_error("the report waits for no key"); }

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

Block LaidOut(ScreenKit& kit, const WindowPlace& place, const std::function<void()>& write) {
  WindowHandle window;
  kit.OpenWindow(window, place, kWhiteOnBlue);
  write();
  // Read after `write` has run, so `write` must leave this window as the kit's current one.
  const WindowArea area = kit.CurrentArea();
  Block block{Trim(place.title), {}};
  // Both bounds are included: top 3 and bottom 5 give three rows.
  for (int row = area.top; row <= area.bottom; ++row) {
    // A row of blanks becomes an empty string, which lets the loop below drop it at the end; empty
    // rows between written ones stay.
    block.lines.push_back(TrimRight(kit.Screen().Text(row, area.left, area.right)));
  }
  while (!block.lines.empty() && block.lines.back().empty()) block.lines.pop_back();
  kit.CloseWindow(window);
  return block;
}

}  // namespace horalux::cli
