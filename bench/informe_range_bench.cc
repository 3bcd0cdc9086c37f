// informe over a year of days: one run with --hasta against one process per
// day, the way a script would do it without ranges. Both write the Basic Data
// and the four tables of each day (text, and JSON Lines for the range) to
// /dev/null; the per-day figure is the time divided by the days. Every JSON
// report carries each row's wall clock and the true Sun, the text only with
// --reloj: the text with --reloj is the JSON's like for like.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/time_zone.h"
#include "cli/informe/informe.h"

extern char** environ;

namespace horalux {
namespace {

constexpr int kDays = 365;

std::vector<std::string> RangeWords(const std::string& format, bool clock) {
  std::vector<std::string> words = {"horalux", "informe",   "1",         "1",       "2026",
                                    "4",       "--metodos", "RTFL",      "--hasta", "31",
                                    "12",      "2026",      "--formato", format};
  if (clock) words.emplace_back("--reloj");
  return words;
}

void BM_RangeInOneRun(benchmark::State& state, const std::string& format, bool clock) {
  std::vector<std::string> words = RangeWords(format, clock);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::ofstream null("/dev/null");
  std::ostringstream err;
  for (auto _ : state) {
    if (RunInforme(static_cast<int>(words.size()), argv.data(), null, err) != 0) {
      state.SkipWithError("informe failed");
      break;
    }
  }
  state.counters["days"] = kDays;
  state.counters["perDay"] = benchmark::Counter(
      kDays, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_RangeInOneRun, text, std::string("texto"), false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RangeInOneRun, jsonLines, std::string("json"), false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RangeInOneRun, textWithClock, std::string("texto"), true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RangeInOneRun, jsonLinesWithClock, std::string("json"), true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One `horalux informe D M A 4 --metodos RTFL` process per day of 2026.
void BM_ProcessPerDay(benchmark::State& state) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const std::int64_t first = DaysFromCivil(2026, 1, 1);
  for (auto _ : state) {
    for (int k = 0; k < kDays; ++k) {
      const CivilDateTime d = CivilFromDays(first + k);
      std::vector<std::string> words = {
          HORALUX_BINARY,         "informe", std::to_string(d.day), std::to_string(d.month),
          std::to_string(d.year), "4",       "--metodos",           "RTFL"};
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      pid_t pid = 0;
      int status = 0;
      if (posix_spawn(&pid, HORALUX_BINARY, &actions, nullptr, argv.data(), environ) != 0 ||
          waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("a process failed");
        break;
      }
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  state.counters["days"] = kDays;
  state.counters["perDay"] = benchmark::Counter(
      kDays, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProcessPerDay)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace horalux
