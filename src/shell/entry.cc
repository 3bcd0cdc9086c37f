// The two entry screens, date and locality, and the wrong-data message.
#include "shell/entry.h"

#include <string>
#include <vector>

#include "platform/cp437.h"

namespace horalux {
namespace {

// Asks one field until it reads a whole number in [low, high].
int AskField(ScreenKit& kit, int column, int row, const std::string& blanking, int inputCells,
             int low, int high) {
  const std::string text = blanking + std::string(inputCells, '\b');
  for (;;) {
    kit.MoveCursor(column, row);
    kit.Write(text);
    const std::optional<int> value = kit.ReadNumber();
    if (!value || *value < low || *value > high) {
      ShowWrongData(kit);
      continue;
    }
    ClearStatusLine(kit);
    return *value;
  }
}

constexpr int kAnyLow = -32768, kAnyHigh = 32767;

}  // namespace

void ShowWrongData(ScreenKit& kit) {
  kit.SetTextAttribute(kRedOnLightGrey);
  kit.MoveCursorOnScreen(3, TextScreen::kRows);
  kit.Write("Error: Wrong data please retry\a");
  kit.SetTextAttribute(kWhiteOnBlue);
}

void ClearStatusLine(ScreenKit& kit) {
  kit.SetTextAttribute(kLightGreyOnLightGrey);
  kit.MoveCursorOnScreen(3, TextScreen::kRows);
  kit.ClearToLineEnd();
  kit.SetTextAttribute(kWhiteOnBlue);
}

void EnterDate(ScreenKit& kit, CalendarDate& date) {
  WindowHandle window;
  kit.OpenWindow(window, 5, 5, 70, 20, kWhiteOnBlue, kWhiteOnBlue, kWhiteOnBlue, " Basic Data ");
  kit.WriteCentered(" La fecha ha calcular ha de ser posterior al ", 2, kWhiteOnBlue);
  kit.WriteCentered(" 31 de diciembre de 1863 ", 4, kWhiteOnBlue);
  kit.MoveCursor(28, 7);
  kit.Write("dia:= ");
  kit.MoveCursor(28, 9);
  kit.Write("mes:= ");
  kit.MoveCursor(28, 11);
  kit.Write(Cp437("año:= "));
  for (;;) {
    date.day =
        static_cast<std::int16_t>(AskField(kit, 28, 7, "dia:=       ", 6, kAnyLow, kAnyHigh));
    date.month =
        static_cast<std::int16_t>(AskField(kit, 28, 9, "mes:=       ", 6, kAnyLow, kAnyHigh));
    date.year = static_cast<std::int16_t>(
        AskField(kit, 28, 11, Cp437("año:=       "), 6, kAnyLow, kAnyHigh));
    // A day the calendar has not is wrong data; a date before the first one
    // is asked again without a word, as it always was.
    if (!DateExists(date)) {
      ShowWrongData(kit);
      continue;
    }
    if (JulianDayOfDate(date, 0.0) > kDateBound) break;
  }
  kit.CloseWindow(window);
}

void EnterLocality(ScreenKit& kit, double& localTimeCorrection) {
  WindowHandle window;
  kit.OpenWindow(window, 15, 10, 75, 25, kWhiteOnBlue, kWhiteOnBlue, kWhiteOnBlue,
                 " Approximate Location ");
  kit.WriteCentered(" Lugar donde se ejecuta el tratamiento ", 2, kWhiteOnBlue);
  const std::vector<std::string> list = LocalityListLines();
  for (std::size_t row = 0; row < list.size(); ++row) {
    kit.WriteCentered(list[row], 4 + static_cast<int>(row), kWhiteOnBlue);
  }
  const int locality =
      AskField(kit, 2, 10, "Localidad No.=         ", 8, kFirstLocality, kLastLocality);
  kit.CloseWindow(window);
  localTimeCorrection = LocalityNumbered(locality).minutes;
}

}  // namespace horalux
