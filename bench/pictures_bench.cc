// The pictures: one day's sheet as PDF (two pages; and as PNG, a file per
// page in a scratch folder), a week of sheets as a fourteen-page PDF, and
// semana's four landscape pages, drawn through the command line. perPage
// is the time divided by the pages.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "scratch_directory.h"

namespace horalux {
namespace {

void BM_Picture(benchmark::State& state, std::vector<std::string> words, int pages) {
  const ScratchDirectory scratch;  // for the runs that write files
  words.insert(words.begin(), "horalux");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (cli::RunCommandLine(static_cast<int>(words.size()), argv.data(), out, err) != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
    bytes = out.str().size();
  }
  state.counters["pages"] = pages;
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["perPage"] = benchmark::Counter(
      pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_Picture, dayPdf,
                  {"informe", "25", "12", "2026", "4", "--formato", "pdf"}, 2)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Picture, dayPng,
                  {"informe", "25", "12", "2026", "4", "--formato", "png", "--salida", "hoja.png"}, 2)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Picture, weekOfSheetsPdf,
                  {"informe", "25", "12", "2026", "4", "--hasta", "31", "12", "2026",
                   "--formato", "pdf"}, 14)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Picture, semanaPdf, {"semana", "25/12/2026", "4", "--formato", "pdf"}, 4)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Picture, hourPng,
                  {"ahora", "4", "--fecha", "25", "12", "2026", "--hora", "10:52", "--formato",
                   "png"}, 1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace horalux
