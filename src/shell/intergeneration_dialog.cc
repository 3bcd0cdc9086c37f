// The intergeneration dialog: the question, the branch entry and each branch's window.
#include "shell/intergeneration_dialog.h"

#include <optional>
#include <string>
#include <vector>

#include "methods/intergeneration.h"
#include "platform/cp437.h"

namespace horalux {
namespace {

constexpr std::uint8_t kQuestionAttr = kWhiteOnRed;
constexpr std::uint8_t kDataAttr = kWhiteOnBlue;
constexpr std::uint8_t kEnter = 13;

// ExplodingWindows stays off for the whole question and is switched on
// again however the operation ends.
class ExplodingWindowsOff {
 public:
  explicit ExplodingWindowsOff(ScreenKit& kit) : kit_(kit) { kit_.SetExplodingWindows(false); }
  ~ExplodingWindowsOff() { kit_.SetExplodingWindows(true); }
  ExplodingWindowsOff(const ExplodingWindowsOff&) = delete;
  ExplodingWindowsOff& operator=(const ExplodingWindowsOff&) = delete;

 private:
  ScreenKit& kit_;
};

bool IsYesOrNo(std::uint8_t key) { return key == 's' || key == 'S' || key == 'n' || key == 'N'; }

// Reads branch numbers at column 23 of row 2 until one of 0..12 is typed.
// The entry's cells are blanked before each read, as the date's fields are,
// so that a refused entry does not stay beside the one read after it.
std::int32_t ReadBranch(ScreenKit& kit) {
  const WindowArea area = kit.CurrentArea();
  for (;;) {
    kit.MoveCursor(23, 2);
    kit.ClearToLineEnd();
    // (Rows below, where a line end typed first had put the entry.)
    for (int row = 3; row <= area.bottom - area.top + 1; ++row) {
      kit.MoveCursor(1, row);
      kit.ClearToLineEnd();
    }
    kit.MoveCursor(23, 2);
    const std::optional<int> number = kit.ReadNumberKeepRest();
    if (number && *number >= 0 && *number <= 12) return *number;
  }
}

}  // namespace

void ShowIntergeneration(ScreenKit& kit, CalendarDate date, std::int16_t branch,
                         double localTimeCorrection) {
  const std::vector<std::string> lines = IntergenerationLines(date, branch, localTimeCorrection);
  kit.HideCursor();
  WindowHandle window;
  kit.OpenWindow(window, kIntergenerationWindow, kDataAttr);
  kit.Write(lines[0]);
  kit.MoveCursor(1, 2);
  kit.WriteLine(lines[1]);
  kit.Write(lines[2]);
  while (kit.ReadKeyChar() != kEnter) {
  }
  kit.CloseWindow(window);
  kit.ShowCursor();
}

void AskIntergeneration(ScreenKit& kit, CalendarDate date, double localTimeCorrection) {
  const ExplodingWindowsOff notExploding(kit);
  kit.HideCursor();
  WindowHandle question;
  kit.OpenWindow(question, 14, 31, 52, 35, kQuestionAttr, kQuestionAttr, kQuestionAttr, " Asking ");
  kit.WriteCentered("Desea ver los meridianos segun", 1, kQuestionAttr);
  kit.WriteCentered(Cp437(" el metodo de Intergeneración (s/n) "), 2, kQuestionAttr);
  // The first key may be the one that ended the stems table.
  std::uint8_t answer = 0;
  do {
    answer = kit.ReadKeyChar();
  } while (!IsYesOrNo(answer));
  kit.CloseWindow(question);
  kit.ShowCursor();
  if (answer == 'n' || answer == 'N') return;

  for (;;) {
    WindowHandle data;
    kit.OpenWindow(data, 13, 31, 53, 36, kDataAttr, kDataAttr, kDataAttr, " Data ");
    kit.WriteCentered("De la Rama escogida [0 para terminar]", 1, kDataAttr);
    kit.WriteCentered("Rama= ", 2, kDataAttr);
    const std::int32_t branch = ReadBranch(kit);
    if (branch == 0) {
      kit.CloseWindow(data);
      return;
    }
    ShowIntergeneration(kit, date, static_cast<std::int16_t>(branch), localTimeCorrection);
    kit.CloseWindow(data);
  }
}

}  // namespace horalux
