// The Basic Data of one date: the day record alone (the cost must not grow
// with the year: the cycle year is found at once, not walked from 1863), the
// record with its fragments of text, and the fragments placed on a screen.
// The cycle year alone, at the same years.
#include <benchmark/benchmark.h>

#include <optional>

#include "platform/scripted_terminal.h"
#include "platform/window_text.h"
#include "report/basic_data_record.h"
#include "report/year_cycle.h"
#include "solar/solar_terms.h"

namespace horalux {
namespace {

CalendarDate DateOfYear(const benchmark::State& state) {
  return {15, 7, static_cast<std::int16_t>(state.range(0))};
}

// The year's table where the year settles (32000 need not).
SolarTermTable TableOfYear(int year) {
  const std::optional<SolarTermTable> table = SolarTermsInMemory(year);
  return table ? *table : *SolarTermsInMemory(2000);
}

void BM_ComputeBasicData(benchmark::State& state) {
  const CalendarDate date = DateOfYear(state);
  const SolarTermTable table = TableOfYear(date.year);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeBasicData(date, table, 29));
  state.SetLabel("the day record");
}
BENCHMARK(BM_ComputeBasicData)
    ->Arg(1900)
    ->Arg(2099)
    ->Arg(7690)
    ->Arg(32000)
    ->Unit(benchmark::kMicrosecond);

void BM_BasicDataFragments(benchmark::State& state) {
  const CalendarDate date = DateOfYear(state);
  const SolarTermTable table = TableOfYear(date.year);
  for (auto _ : state) {
    WindowFragments fragments = BasicDataFragments(ComputeBasicData(date, table, 29));
    benchmark::DoNotOptimize(fragments);
  }
  state.SetLabel("record and its texts");
}
BENCHMARK(BM_BasicDataFragments)
    ->Arg(1900)
    ->Arg(2099)
    ->Arg(7690)
    ->Arg(32000)
    ->Unit(benchmark::kMicrosecond);

void BM_PlaceBasicData(benchmark::State& state) {
  const CalendarDate date = DateOfYear(state);
  const SolarTermTable table = TableOfYear(date.year);
  ScriptedTerminal term;
  ScreenKit kit{term};
  WindowHandle window;
  kit.OpenWindow(window, kBasicDataWindow, kWhiteOnBlue);
  for (auto _ : state) {
    PlaceFragments(kit, BasicDataFragments(ComputeBasicData(date, table, 29)));
    benchmark::DoNotOptimize(kit.Screen());
  }
  state.SetLabel("record placed in the window");
}
BENCHMARK(BM_PlaceBasicData)->Arg(2099)->Arg(32000)->Unit(benchmark::kMicrosecond);

void BM_YearCycle(benchmark::State& state) {
  const CalendarDate date = DateOfYear(state);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeYearCycle(date));
}
BENCHMARK(BM_YearCycle)->Arg(1900)->Arg(2099)->Arg(7690)->Arg(32000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace horalux
