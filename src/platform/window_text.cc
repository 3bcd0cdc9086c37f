// Text computed away from the screen, written into the current window.
#include "platform/window_text.h"

namespace horalux {

void PlaceFragments(ScreenKit& kit, const WindowFragments& fragments) {
  for (const WindowFragment& fragment : fragments) {
    kit.MoveCursor(fragment.column, fragment.row);
    if (fragment.lineEnded) {
      kit.WriteLine(fragment.text);
    } else {
      kit.Write(fragment.text);
    }
  }
}

void WriteLines(ScreenKit& kit, const std::vector<std::string>& lines, bool endLast) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i + 1 < lines.size() || endLast) {
      kit.WriteLine(lines[i]);
    } else {
      kit.Write(lines[i]);
    }
  }
}

}  // namespace horalux
