// One whole scripted session, as a user types it, without pauses (sleeps run
// on the scripted terminal's virtual clock): past the logo, the date
// 1 1 2000 and locality 4 (the year's solar terms through data24 and sali24
// in a temporary directory), the verification key, the Basic Data and the
// menu, the four method tables, the intergeneration of branch 1, leaving.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/scripted_terminal.h"
#include "scratch_directory.h"
#include "shell/run_program.h"

namespace horalux {
namespace {

constexpr const char* kSession =
    "\n"            // past the logo
    "1\n1\n2000\n"  // the date
    "4\n"           // the locality
    " "             // the verification window
    "RFLT"          // the four tables, each ended by the next one's key
    "s1\n\n0\n"     // yes to the intergeneration, branch 1, Enter, no more
    "Ss";           // leave, and yes

void BM_WholeSession(benchmark::State& state) {
  const ScratchDirectory scratch;
  if (!scratch.Made()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  long long frames = 0;
  for (auto _ : state) {
    ScriptedTerminal term{kSession};
    term.SetFrameLimit(1);
    long long presented = 0;
    term.OnPresent([&presented](const TextScreen&, bool) { ++presented; });
    ScreenKit kit{term};
    RunState run;
    const ProgramEnd end = RunMain(kit, run);
    if (end.code != 0 || term.KeysLeft() != 0) {
      state.SkipWithError("the session did not end as scripted");
      break;
    }
    frames = presented;
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.SetLabel("date, locality, 4 tables, intergeneration, leave");
}
BENCHMARK(BM_WholeSession)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace horalux
