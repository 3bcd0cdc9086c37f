// What a user of the command line waits for before any work: whole
// processes of the program beside /bin/true and beside a C++ program that
// only prints a line (cxx_floor: the shared libstdc++'s own start), as the
// CPU time (user and system, from wait4) each run costs. Run with
//   --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
// so that the processes are measured side by side under the same load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Seconds of CPU the child took; its output goes to /dev/null.
double RunOnce(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + command[0]);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(command[0] + " failed");
  }
  const auto seconds = [](timeval t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Process(benchmark::State& state, std::vector<std::string> command) {
  for (auto _ : state) state.SetIterationTime(RunOnce(command));
}

const std::string kProgram = HORALUX_BINARY;

BENCHMARK_CAPTURE(Process, bin_true, {"/bin/true"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Process, cxx_floor, {CXX_FLOOR_BINARY})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Process, version, {kProgram, "--version"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Process, informe_RTFL,
                  {kProgram, "informe", "1", "1", "2000", "4", "--metodos", "RTFL"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Process, calendario, {kProgram, "calendario", "2026", "4"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
