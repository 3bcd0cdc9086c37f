// horalux: the chrono-acupuncture calculator on a real terminal.
#include <unistd.h>

#include <cstdio>

#include "platform/curses_terminal.h"
#include "platform/screen_kit.h"
#include "shell/run_program.h"

int main() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs("horalux: la entrada y la salida deben ser un terminal\n", stderr);
    return 1;
  }
  horalux::CursesTerminal terminal;
  horalux::ScreenKit kit(terminal);
  const horalux::ProgramEnd end = horalux::RunMain(kit);
  if (!end.report.empty()) std::fprintf(stderr, "%s\n", end.report.c_str());
  return end.code;
}
