// Windows laid out off the screen: the command-line reports lay their
// windows out with the very console rules of the screens, on the kit's cells
// with no device behind them, and read the text back.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_kit.h"
#include "platform/terminal.h"

namespace horalux::cli {

// A device that shows nothing and has no keys.
class OffScreenTerminal final : public Terminal {
 public:
  void Present(const TextScreen&, int, int, bool) override {}
  std::uint8_t ReadKey() override;
  bool KeyAvailable() override;
  void WaitForKey() override;
  void Bell() override {}
  void Sleep(int) override {}
  void SetFullScreen(bool) override {}
  void WriteConsoleLine(std::string_view) override {}
  bool ShowImage(const graphics::Image&) override { return false; }
  void HideImage() override {}
  void Finish(const TextScreen&, int, int) override {}
};

// One window as printed: its title without the surrounding blanks and its
// interior rows in UTF-8, trailing blanks and trailing empty rows removed.
struct Block {
  std::string title;
  std::vector<std::string> lines;
};

std::string TrimRight(std::string text);
std::string Trim(std::string_view text);

// Opens a window at `place`, lets `write` fill it, reads it back and closes it.
Block LaidOut(ScreenKit& kit, const WindowPlace& place, const std::function<void()>& write);

}  // namespace horalux::cli
