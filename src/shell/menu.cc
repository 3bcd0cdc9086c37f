// The method menu under the Basic Data window, and its confirmation.
#include "shell/menu.h"

#include <string>

#include "methods/method_registry.h"
#include "shell/intergeneration_dialog.h"
#include "shell/method_windows.h"

namespace horalux {

bool Confirm(ScreenKit& kit, std::string_view question) {
  WindowHandle window;
  kit.OpenWindow(window, 20, 30, 60, 32, kWhiteOnRed, kWhiteOnRed, kWhiteOnRed, " Verification ");
  kit.WriteCentered(question, 1, kWhiteOnRed);
  std::uint8_t key = 0;
  do {
    key = kit.ReadKeyChar();
  } while (key != 'S' && key != 's' && key != 'N' && key != 'n');
  kit.CloseWindow(window);
  return key == 'S' || key == 's';
}

namespace {

// "(R) Metodo de las Ramas      ": a key and what it does, in 29 columns.
std::string MenuLine(char key, std::string_view what) {
  std::string line = std::string("(") + key + ") " + std::string(what);
  if (line.size() < 29) line.append(29 - line.size(), ' ');
  return line;
}

}  // namespace

void MethodMenu(ScreenKit& kit, RunState& state) {
  kit.HideCursor();
  kit.OpenWindow(state.methodMenuWindow, 10, 19, 45, 31, kWhiteOnBlue, kWhiteOnBlue, kWhiteOnBlue,
                 " Method Menu ");
  kit.WriteCentered("Escoja el metodo a visualizar", 2, kYellowOnBlue);
  int row = 4;
  for (const MethodDescriptor* method : kMethods) {
    kit.WriteCentered(MenuLine(method->letter, MethodTitle(*method)), row++, kWhiteOnBlue);
  }
  kit.WriteCentered(MenuLine('O', "Calcular otra fecha"), row++, kWhiteOnBlue);
  kit.WriteCentered(MenuLine('S', "Salir del Programa"), row, kWhiteOnBlue);
  WindowHandle methodScreenWindow;
  do {
    state.anotherDate = false;
    state.quitProgram = false;
    std::uint8_t key = kit.ReadKeyChar();
    if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
    if (key == 'S') {
      state.quitProgram = Confirm(kit, kQuitQuestion);
    } else if (key == 'O') {
      state.anotherDate = Confirm(kit, kAnotherDateQuestion);
    } else if (const MethodDescriptor* method = MethodLettered(static_cast<char>(key))) {
      ShowMethodTable(kit, *method, state.currentDate, methodScreenWindow);
      if (method->intergenerationFollows) {
        AskIntergeneration(kit, state.currentDate, state.localTimeCorrection);
      }
      kit.CloseWindow(methodScreenWindow);
    }
  } while (!state.anotherDate && !state.quitProgram);
  kit.ShowCursor();
}

}  // namespace horalux
