// One year's solar terms: in memory (tabulate, print, read back, interpolate)
// and through the real data24 and sali24 files with the two windows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/scripted_terminal.h"
#include "solar/solar_terms.h"

namespace {

void BM_SolarTermsInMemory(benchmark::State& state) {
  const int year = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto table = horalux::SolarTermsInMemory(year);
    benchmark::DoNotOptimize(table);
  }
  state.SetLabel("per year");
}
BENCHMARK(BM_SolarTermsInMemory)->Arg(1996)->Arg(7696)->Unit(benchmark::kMicrosecond);

void BM_ComputeSolarTermsWithFiles(benchmark::State& state) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::string dir = (std::filesystem::temp_directory_path() / "horalux-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  std::filesystem::current_path(dir);
  horalux::SolarTermTable table{};
  for (auto _ : state) {
    state.PauseTiming();
    horalux::ScriptedTerminal term{"x"};
    term.SetFrameLimit(1);  // keep the frames out of the figure
    horalux::ScreenKit kit{term};
    state.ResumeTiming();
    const bool settled = horalux::ComputeSolarTerms(kit, {1, 1, 1996}, table);
    benchmark::DoNotOptimize(settled);
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
  state.SetLabel("per year, data24 + sali24 + windows");
}
BENCHMARK(BM_ComputeSolarTermsWithFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
