// The practitioner's plan: a week of openings of every point of the four
// tables (and the fifths of intergeneration) cut to clinic hours; and the
// live screen of `ahora --seguir`: the bytes of the one write it makes a
// minute, and the time to compose it.
#include <benchmark/benchmark.h>

#include <string>

#include "calendar/clinic_hours.h"
#include "cli/ahora/ahora.h"
#include "cli/cuando/cuando_report.h"

namespace horalux::cli {
namespace {

const CubanClock& Havana() {
  static const CubanClock clock = [] {
    std::string error;
    return *CubanClock::FromSystemDatabase(&error);
  }();
  return clock;
}

WallMoment MondayMorning() {
  WallMoment moment;
  moment.instant = SecondsFromCivil({2027, 1, 11, 5, 0, 0});  // 0:00 in Cuba
  moment.clock = Havana().At(moment.instant);
  return moment;
}

void BM_WeekOfEveryPointInClinicHours(benchmark::State& state) {
  const ClinicHours hours =
      std::get<ClinicHours>(ReadClinicHours("lu-vi 8:00-12:00 14:00-18:00; sá 8:00-12:00"));
  const bool intergeneration = state.range(0) != 0;
  std::size_t openings = 0;
  for (auto _ : state) {
    const CuandoAgenda agenda = ComputeAgenda({}, hours, LocalityPlace(4), MondayMorning(),
                                              kAllMethods, intergeneration, 1, Havana());
    openings = agenda.entries.size();
    benchmark::DoNotOptimize(agenda.entries.data());
  }
  state.counters["openings"] = static_cast<double>(openings);
}
BENCHMARK(BM_WeekOfEveryPointInClinicHours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The frame handed to the terminal's one write a minute: its bytes, for an
// 80 x 43 terminal, and the time to compose it.
void BM_LiveScreenMinute(benchmark::State& state) {
  AhoraRequest request;
  request.locality = 4;
  request.follow = true;
  request.points = {*ReadPointName("LI4"), *ReadPointName("LU7")};
  UtcSeconds now = MondayMorning().instant + 15 * 3600;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string frame = AhoraLiveFrame(request, now, Havana(), nullptr, 80, 43, true);
    bytes = frame.size();
    benchmark::DoNotOptimize(frame.data());
    now += 60;
  }
  state.counters["bytes_per_minute"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LiveScreenMinute)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace horalux::cli
