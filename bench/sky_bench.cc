// The real sky's solar terms: a whole year of accurate instants, and the one
// term a single date's second opinion needs; the equation of time, which a
// JSON report computes for every day.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/informe/informe.h"
#include "sky/accurate_solar_terms.h"
#include "sky/equation_of_time.h"
#include "sky/sky_year_table.h"

namespace {

// A year as the program answers it (from the build's table for the years
// calendario shows) beside the search itself, which the table caches.
void BM_AccurateSolarTermsOfYear(benchmark::State& state) {
  const int year = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto terms = horalux::ComputeAccurateSolarTerms(year);
    benchmark::DoNotOptimize(terms);
  }
  state.SetLabel(horalux::TabulatedSkyYear(year) ? "per year, 25 instants, tabulated"
                                                 : "per year, 25 instants, searched");
}
BENCHMARK(BM_AccurateSolarTermsOfYear)
    ->Arg(2024)
    ->Arg(1864)
    ->Arg(1863)
    ->Unit(benchmark::kMicrosecond);

void BM_SearchAccurateSolarTermsOfYear(benchmark::State& state) {
  const int year = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto terms = horalux::SearchAccurateSolarTerms(year);
    benchmark::DoNotOptimize(terms);
  }
  state.SetLabel("per year, 25 instants, searched");
}
BENCHMARK(BM_SearchAccurateSolarTermsOfYear)->Arg(2024)->Arg(1864)->Unit(benchmark::kMillisecond);

void BM_AccurateSolarTerm(benchmark::State& state) {
  for (auto _ : state) {
    auto instant = horalux::AccurateSolarTerm(2024, 3);
    benchmark::DoNotOptimize(instant);
  }
  state.SetLabel("one instant");
}
BENCHMARK(BM_AccurateSolarTerm)->Unit(benchmark::kMicrosecond);

void BM_EquationOfTime(benchmark::State& state) {
  double universal = 2461041.5;  // 1 January 2026, 0 h UT
  for (auto _ : state) {
    benchmark::DoNotOptimize(horalux::EquationOfTimeMinutes(universal));
    universal += 1.0;
  }
  state.SetLabel("one instant, a day apart");
}
BENCHMARK(BM_EquationOfTime)->Unit(benchmark::kMicrosecond);

// The report of one date with and without the second opinion: on 18 February
// 2016 one term lies near the day and is computed; on 15 March 1996 none is.
void BM_InformeOneDate(benchmark::State& state) {
  std::vector<std::string> words{"horalux", "informe"};
  if (state.range(0) == 0) {
    words.insert(words.end(), {"18", "2", "2016", "4"});
  } else {
    words.insert(words.end(), {"15", "3", "1996", "4"});
  }
  if (state.range(1) == 0) words.emplace_back("--sin-efemerides");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    std::ostringstream out, err;
    const int code = horalux::RunInforme(static_cast<int>(words.size()), argv.data(), out, err);
    benchmark::DoNotOptimize(code);
  }
  state.SetLabel(std::string(state.range(0) == 0 ? "18/02/2016 (a term near)" : "15/03/1996") +
                 (state.range(1) == 0 ? ", --sin-efemerides" : ", with the sky"));
}
BENCHMARK(BM_InformeOneDate)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
