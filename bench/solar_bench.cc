// One year's solar terms: in memory without text (each value rounded as its
// printed form reads back), the same through the printed lines and reading
// them back (as the files hold them), the sun model's 125 evaluations alone
// (the floor), and the real data24 and sali24 files with the two windows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/scripted_terminal.h"
#include "platform/terminal.h"
#include "scratch_directory.h"
#include "shell/solver_windows.h"
#include "solar/solar_terms.h"
#include "solar/sun_longitude.h"
#include "solar/tabulation.h"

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

void BM_SolarTermsThroughText(benchmark::State& state) {
  const int year = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto lines = horalux::ComputeSolarTermsInMemory(year);
    benchmark::DoNotOptimize(lines);
  }
  state.SetLabel("per year, data24 and sali24 lines in memory");
}
BENCHMARK(BM_SolarTermsThroughText)->Arg(1996)->Unit(benchmark::kMicrosecond);

void BM_SunModelOfYear(benchmark::State& state) {
  const double first = horalux::JulianDayOfRealDate(1996, 1.0, 2.0);
  for (auto _ : state) {
    double sum = 0;
    for (int block = 0; block < horalux::kTermBlocks; ++block) {
      for (int i = 1; i <= horalux::kInterpolationPoints; ++i) {
        sum += horalux::SunLongitude(first + 15 * block + i);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel("125 evaluations");
}
BENCHMARK(BM_SunModelOfYear)->Unit(benchmark::kMicrosecond);

void BM_SunModelOfYearAtOnce(benchmark::State& state) {
  const double first = horalux::JulianDayOfRealDate(1996, 1.0, 2.0);
  std::array<double, horalux::kTermBlocks * horalux::kInterpolationPoints> days{}, longitudes{};
  for (int block = 0; block < horalux::kTermBlocks; ++block) {
    for (int i = 1; i <= horalux::kInterpolationPoints; ++i) {
      days[static_cast<std::size_t>(block * horalux::kInterpolationPoints + i - 1)] =
          first + 15 * block + i;
    }
  }
  for (auto _ : state) {
    horalux::SunLongitudes(days, longitudes);
    benchmark::DoNotOptimize(longitudes);
  }
  state.SetLabel("125 evaluations, stage by stage");
}
BENCHMARK(BM_SunModelOfYearAtOnce)->Unit(benchmark::kMicrosecond);

// A device that shows nothing and always has a key: the figure is then the
// program's own work (the kit, the files), not a test device's copies.
class QuietTerminal final : public horalux::Terminal {
 public:
  void Present(const horalux::TextScreen&, int, int, bool) override {}
  std::uint8_t ReadKey() override { return 'x'; }
  bool KeyAvailable() override { return true; }
  void WaitForKey() override {}
  void Bell() override {}
  void Sleep(int) override {}
  void SetFullScreen(bool) override {}
  void WriteConsoleLine(std::string_view) override {}
  bool ShowImage(const horalux::graphics::Image&) override { return false; }
  void HideImage() override {}
  void Finish(const horalux::TextScreen&, int, int) override {}
};

void BM_ComputeSolarTermsWithFilesQuietDevice(benchmark::State& state) {
  const ScratchDirectory scratch;
  if (!scratch.Made()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  horalux::SolarTermTable table{};
  QuietTerminal term;
  horalux::ScreenKit kit{term};
  for (auto _ : state) {
    const bool settled = horalux::ComputeSolarTerms(kit, {1, 1, 1996}, table);
    benchmark::DoNotOptimize(settled);
  }
  state.SetLabel("per year, data24 + sali24 + windows, quiet device");
}
BENCHMARK(BM_ComputeSolarTermsWithFilesQuietDevice)->Unit(benchmark::kMicrosecond);

void BM_ComputeSolarTermsWithFiles(benchmark::State& state) {
  const ScratchDirectory scratch;
  if (!scratch.Made()) {
    state.SkipWithError("no temporary directory");
    return;
  }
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
  state.SetLabel("per year, data24 + sali24 + windows");
}
BENCHMARK(BM_ComputeSolarTermsWithFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
