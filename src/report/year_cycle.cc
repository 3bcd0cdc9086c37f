#include "report/year_cycle.h"

#include <array>
#include <limits>

#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "platform/cp437.h"

namespace horalux {
namespace {

// Each text completes "Es el año de", so it carries the rest of the article.
constexpr std::array<std::string_view, 12> kAnimalTexts = {
    " la Rata", "l Buey",    "l Tigre",   "l Conejo", "l Dragon", " la Serpiente",
    "l Caballo", " la Cabra", "l Mono",    "l Gallo",  "l Perro",  "l Jabali"};

}  // namespace

JulianDay SecondOfNovember(std::int32_t year) {
  // CalendarDate holds a 16-bit year, yet days and months out of range carry
  // accepted dates past 31 December 32767, and their walk needs later years.
  // Folding the year back by whole four-year periods keeps it in range; from
  // 1900 on the formula adds exactly 1461 days every four years.
  constexpr std::int32_t kLastYear = std::numeric_limits<std::int16_t>::max();
  const std::int32_t periods = year > kLastYear ? (year - kLastYear + 3) / 4 : 0;
  const CalendarDate date{2, 11, static_cast<std::int16_t>(year - 4 * periods)};
  return JulianDayOfDate(date, 0.0) + 1461.0 * periods;
}

YearCycle YearCycleOfJulianDay(JulianDay day) {
  YearCycle cycle;
  JulianDay start = kFirstCycleYearStart;
  std::int32_t number = 0;
  std::int32_t twelve = 0;
  std::int32_t sixty = 0;
  bool restartTwelve = false;
  for (;;) {
    JulianDay end = start + 360;
    ++number;
    const JulianDay limit = SecondOfNovember(1863 + number);
    if (restartTwelve) {
      twelve = 0;
      restartTwelve = false;
    }
    ++twelve;
    if (sixty == 60) sixty = 0;
    ++sixty;
    // A cycle year that would end before 2 November gets a seventh 60-day
    // cycle; ending on 2 November itself is not "before".
    const bool longYear = end < limit;
    if (longYear) {
      end += 60;
      restartTwelve = true;
    }
    // A day equal to the end belongs to the next cycle year.
    if (day < end) {
      cycle.number = number;
      cycle.start = start;
      cycle.end = end;
      cycle.longYear = longYear;
      break;
    }
    start = end;
  }
  cycle.twelveYearPhase = twelve;
  cycle.sixtyYearPhase = sixty;
  cycle.yearBranch = static_cast<std::int32_t>(ReduceToBranch(sixty));
  cycle.yearStem = static_cast<std::int32_t>(ReduceToStem(sixty));
  return cycle;
}

YearCycle ComputeYearCycle(CalendarDate date) {
  return YearCycleOfJulianDay(JulianDayOfDate(date, 0.0));
}

std::string_view AnimalText(std::int32_t branch) {
  return branch >= 1 && branch <= 12 ? kAnimalTexts[branch - 1] : std::string_view{};
}

ReportFragments TwelveYearPhaseFragments(const YearCycle& cycle) {
  return {{3, 1, Cp437("Fase del ciclo de 12 años = ") + FormatInt(cycle.twelveYearPhase), false}};
}

ReportFragments SixtyYearPhaseFragments(const YearCycle& cycle) {
  return {
      {46, 1, Cp437("Fase del ciclo de 60 años = ") + FormatInt(cycle.sixtyYearPhase), true},
      {3, 2, Cp437("Es el año de") + std::string(AnimalText(cycle.yearBranch)) + "   ", false},
      {45, 2,
       "(Rama=" + FormatInt(cycle.yearBranch, 2) + "  Tronco=" + FormatInt(cycle.yearStem, 2) + ")",
       true},
  };
}

void ShowTwelveYearPhase(ScreenKit& kit, CalendarDate date, double& cycleYearStart) {
  const YearCycle cycle = ComputeYearCycle(date);
  cycleYearStart = cycle.start;
  PlaceFragments(kit, TwelveYearPhaseFragments(cycle));
}

void ShowSixtyYearPhase(ScreenKit& kit, CalendarDate date, std::int32_t& yearBranch,
                        std::int32_t& yearStem) {
  // Walks again by itself: the two rows do not depend on each other.
  const YearCycle cycle = ComputeYearCycle(date);
  yearBranch = cycle.yearBranch;
  yearStem = cycle.yearStem;
  PlaceFragments(kit, SixtyYearPhaseFragments(cycle));
}

}  // namespace horalux
