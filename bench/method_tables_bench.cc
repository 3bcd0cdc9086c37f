// The four method tables and the intergeneration of one date: each record
// with its lines of text, and each shown in its window on a screen (the
// window's animation steps run on the scripted terminal's virtual clock).
#include <benchmark/benchmark.h>

#include "methods/branch_method.h"
#include "methods/fei_teng_ba_fa.h"
#include "methods/intergeneration.h"
#include "methods/ling_gui_ba_fa.h"
#include "methods/stem_method.h"
#include "platform/scripted_terminal.h"
#include "shell/intergeneration_dialog.h"
#include "shell/method_windows.h"

namespace horalux {
namespace {

constexpr CalendarDate kDate{1, 1, 2000};

void BM_BranchMethodLines(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BranchMethodLines());
}
BENCHMARK(BM_BranchMethodLines)->Unit(benchmark::kMicrosecond);

void BM_StemMethodLines(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(StemMethodLines(kDate));
}
BENCHMARK(BM_StemMethodLines)->Unit(benchmark::kMicrosecond);

void BM_FeiTengBaFaLines(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FeiTengBaFaLines(kDate));
}
BENCHMARK(BM_FeiTengBaFaLines)->Unit(benchmark::kMicrosecond);

void BM_LingGuiBaFaLines(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LingGuiBaFaLines(kDate));
}
BENCHMARK(BM_LingGuiBaFaLines)->Unit(benchmark::kMicrosecond);

void BM_IntergenerationLines(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(IntergenerationLines(kDate, 1, 29));
}
BENCHMARK(BM_IntergenerationLines)->Unit(benchmark::kMicrosecond);

// A table's window opened, filled and closed again; a key stays waiting, so
// the table does not wait for one.
template <void (*Show)(ScreenKit&, CalendarDate, WindowHandle&)>
void BM_ShowTable(benchmark::State& state) {
  ScriptedTerminal term{"x"};
  term.SetFrameLimit(1);
  ScreenKit kit{term};
  for (auto _ : state) {
    WindowHandle window;
    Show(kit, kDate, window);
    kit.CloseWindow(window);
  }
  benchmark::DoNotOptimize(kit.Screen());
}
BENCHMARK(BM_ShowTable<ShowBranchMethod>)
    ->Name("BM_ShowBranchMethod")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowTable<ShowStemMethod>)->Name("BM_ShowStemMethod")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowTable<ShowFeiTengBaFa>)->Name("BM_ShowFeiTengBaFa")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowTable<ShowLingGuiBaFa>)->Name("BM_ShowLingGuiBaFa")->Unit(benchmark::kMicrosecond);

void BM_ShowIntergeneration(benchmark::State& state) {
  ScriptedTerminal term;
  term.SetFrameLimit(1);
  ScreenKit kit{term};
  for (auto _ : state) {
    term.AddKeys("\n");  // the Enter that closes its window
    ShowIntergeneration(kit, kDate, 1, 29);
  }
  benchmark::DoNotOptimize(kit.Screen());
}
BENCHMARK(BM_ShowIntergeneration)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace horalux
