// horalux: the chrono-acupuncture calculator on a real terminal.
#include <cstdio>
#include <string>

#include "platform/curses_terminal.h"
#include "platform/screen_kit.h"
#include "shell/run_program.h"

int main() {
  // Without a usable terminal, say why and leave it untouched.
  if (const std::string problem = horalux::TerminalProblem(); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  horalux::CursesTerminal terminal;
  horalux::ScreenKit kit(terminal);
  const horalux::ProgramEnd end = horalux::RunMain(kit);
  if (!end.report.empty()) std::fprintf(stderr, "%s\n", end.report.c_str());
  return end.code;
}
