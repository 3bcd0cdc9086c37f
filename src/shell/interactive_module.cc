// The interactive program's module: the real terminal, the main loop, and
// the way it ends.
#include "shell/interactive_module.h"

#include <unistd.h>

#include <cstdio>
#include <new>
#include <string>

#include "platform/curses_terminal.h"
#include "platform/fd_io.h"
#include "platform/halt.h"
#include "platform/module_loader.h"
#include "platform/quoting.h"
#include "platform/screen_kit.h"
#include "shell/run_program.h"
#include "solar/solver_files.h"

namespace horalux {
namespace {

constexpr char kNoMemoryLine[] = "horalux: Not Enought Memory\n";

int RunInteractive() {
  // Without a usable terminal, say why and leave it untouched.
  if (const std::string problem = TerminalProblem(); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  // Where the solver's files can go (a folder the user cannot write is met
  // before the date is asked, not after).
  const SolverFolder folder = ChooseSolverFolder();
  if (!folder.problem.empty()) {
    std::fprintf(stderr, "%s\n", SafeText(folder.problem).c_str());
    return 5;
  }
  CursesTerminal terminal;
  ScreenKit kit(terminal);
  const ProgramEnd end = RunMain(kit, folder.path);
  if (end.code == 2 && end.report.empty()) {
    // The screen's "Not Enought Memory" went with it: the line stays here,
    // written without allocating.
    WriteAll(STDERR_FILENO, kNoMemoryLine);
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

int RunAnswering(std::string& missing) noexcept {
  try {
    return RunInteractive();
  } catch (const ModuleMissing& absent) {
    try {
      missing = absent.what();
      return kModuleMissingCode;
    } catch (const std::bad_alloc&) {
    }
  } catch (const std::bad_alloc&) {
    // Before the screens or after them (the terminal's own destructor has
    // given it back): the one line, nothing allocated for it.
  }
  WriteAll(STDERR_FILENO, kNoMemoryLine);
  return 2;
}

constexpr InteractiveModule kInteractiveModule{&RunAnswering};

}  // namespace
}  // namespace horalux

HORALUX_MODULE(horalux_pantallas_module, "horalux-pantallas", horalux::kInteractiveModule);
