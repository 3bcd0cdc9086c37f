// The interactive program on the real terminal: the device, the main loop,
// and the lines it leaves on stderr once the terminal is given back.
#include "shell/interactive.h"

#include <cstdio>
#include <string>

#include "platform/curses_terminal.h"
#include "platform/exit_codes.h"
#include "platform/halt.h"
#include "platform/out_of_memory.h"
#include "platform/quoting.h"
#include "platform/screen_kit.h"
#include "shell/run_program.h"
#include "solar/solver_files.h"

namespace horalux {

int RunInteractive() {
  // Without a usable terminal, say why and leave it untouched.
  if (const std::string problem = TerminalProblem(); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return kNoTerminalCode;
  }
  // Where the solver's files can go (a folder the user cannot write is met
  // before the date is asked, not after).
  const SolverFolder folder = ChooseSolverFolder();
  if (!folder.problem.empty()) {
    std::fprintf(stderr, "%s\n", SafeText(folder.problem).c_str());
    return kSolverFolderCode;
  }
  CursesTerminal terminal;
  ScreenKit kit(terminal);
  const ProgramEnd end = RunMain(kit, folder.path);
  if (end.code == kNoMemoryCode && end.report.empty()) {
    // The screen's "Not Enought Memory" went with it: the line stays here,
    // written without allocating.
    SayNoMemory();
  } else if (!end.report.empty()) {
    std::fprintf(stderr, "%s\n", end.report.c_str());
  }
  if (!folder.path.empty()) {
    std::fprintf(stderr, "horalux: data24 y sali24 están en %s (la carpeta actual: %s)\n",
                 SafeText(folder.path).c_str(), folder.currentWhy.c_str());
  }
  EndAsSignalled(end.code);  // the terminal is back: end as the signal asked
  return end.code;
}

}  // namespace horalux
