// The pictures: one day's sheet as PDF (two pages; and as PNG, a file per
// page in a scratch folder), a week of sheets as a fourteen-page PDF, and
// semana's four landscape pages, drawn through the command line. perPage
// is the time divided by the pages.
// Then ranges written to --salida by the program itself, with its peak
// resident memory: a month and a year of pages cost about the same, one page.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/common/arguments.h"
#include "scratch_directory.h"

extern char** environ;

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

BENCHMARK_CAPTURE(BM_Picture, dayPdf, {"informe", "25", "12", "2026", "4", "--formato", "pdf"}, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Picture, dayPng,
                  {"informe", "25", "12", "2026", "4", "--formato", "png", "--salida", "hoja.png"},
                  2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Picture, weekOfSheetsPdf,
                  {"informe", "25", "12", "2026", "4", "--hasta", "31", "12", "2026", "--formato",
                   "pdf"},
                  14)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Picture, semanaPdf, {"semana", "25/12/2026", "4", "--formato", "pdf"}, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Picture, hourPng,
                  {"ahora", "4", "--fecha", "25", "12", "2026", "--hora", "10:52", "--formato",
                   "png"},
                  1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A range from 1 January 2026 of `days` days written by the program to
// files in a scratch folder; peakRssKB is the program's peak resident set.
void BM_RangeToFiles(benchmark::State& state, std::string format, std::string lastDay) {
  const ScratchDirectory scratch;
  std::vector<std::string> words = {HORALUX_BINARY, "informe", "1",        "1",
                                    "2026",         "4",       "--hasta",  lastDay,
                                    "--formato",    format,    "--salida", "hoja." + format};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  long peak = 0;
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    if (posix_spawn(&pid, HORALUX_BINARY, &actions, nullptr, argv.data(), environ) != 0 ||
        wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      break;
    }
    peak = std::max(peak, usage.ru_maxrss);
  }
  posix_spawn_file_actions_destroy(&actions);
  state.counters["peakRssKB"] = static_cast<double>(peak);
}

BENCHMARK_CAPTURE(BM_RangeToFiles, monthSvg, "svg", "31/1/2026")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RangeToFiles, yearSvg, "svg", "31/12/2026")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RangeToFiles, monthPng, "png", "31/1/2026")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RangeToFiles, yearPdf, "pdf", "31/12/2026")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace horalux
