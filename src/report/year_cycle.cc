// Rows 1 and 2 of the Basic Data: the cycle year and its phases.
#include "report/year_cycle.h"

#include <array>

#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "platform/cp437.h"

namespace horalux {
namespace {

// Each text completes "Es el año de", so it carries the rest of the article.
constexpr std::array<std::string_view, 12> kAnimalTexts = {
    " la Rata",  "l Buey",    "l Tigre", "l Conejo", "l Dragon", " la Serpiente",
    "l Caballo", " la Cabra", "l Mono",  "l Gallo",  "l Perro",  "l Jabali"};

}  // namespace

JulianDay SecondOfNovember(std::int32_t year) {
  // CalendarDate holds a 16-bit year, yet the cycle year of a day late in
  // 32767 ends in the next year: the same count, on its own year range.
  return JulianDayOfDay(year, 11, 2);
}

namespace {

// A cycle year lasts 360 days, or 420 when 360 would end before 2 November
// of the year it ends in. So every cycle year from the first on ends on
// 2 November of its year or within the 59 days after (it starts in that
// window of the year before, and 360 or 420 days bring it into the next:
// the years are 360 to 420 days apart). Its end is also the first start plus
// 360 days a year and 60 for each long one, and exactly one such value lies
// in a window of 60 days: the start of any cycle year follows at once,
// without walking the ones before.
JulianDay CycleYearStart(std::int32_t number) {
  if (number <= 1) return kFirstCycleYearStart;
  const std::int32_t ended = number - 1;
  const JulianDay base = kFirstCycleYearStart + 360.0 * ended;
  // Whole days (both ends lie at 0 h), exact in a double.
  const auto late = static_cast<std::int64_t>(SecondOfNovember(1863 + ended) - base);
  const std::int64_t longYears = late > 0 ? (late + 59) / 60 : -(-late / 60);
  return base + 60.0 * static_cast<double>(longYears);
}

}  // namespace

YearCycle YearCycleOfJulianDay(JulianDay day) {
  // A cycle year averages a calendar year; the estimate is off by at most one.
  constexpr double kMeanYear = 365.2425;
  std::int32_t number = 1;
  if (day > kFirstCycleYearStart) {
    number = static_cast<std::int32_t>((day - kFirstCycleYearStart) / kMeanYear) + 1;
  }
  JulianDay start = CycleYearStart(number);
  while (number > 1 && day < start) start = CycleYearStart(--number);
  JulianDay end = CycleYearStart(number + 1);
  while (!(day < end)) {
    ++number;
    start = end;
    end = CycleYearStart(number + 1);
  }

  YearCycle cycle;
  cycle.number = number;
  cycle.start = start;
  cycle.end = end;
  cycle.longYear = end - start > 360;
  // The twelve-year phase starts again after each long year, and one comes
  // at least every twelve years: the phase is the distance to the first of
  // the last twelve cycle years that has as many long years before it as
  // this one (a count that only grows), found by halving.
  const auto longYearsBefore = [](std::int32_t n, JulianDay nStart) {
    return nStart - kFirstCycleYearStart - 360.0 * (n - 1);  // 60 a long year
  };
  const double ownCount = longYearsBefore(number, start);
  std::int32_t low = number > 12 ? number - 12 : 1;  // its count may be lower
  std::int32_t high = number;                        // its count is the same
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (longYearsBefore(middle, CycleYearStart(middle)) == ownCount) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  const std::int32_t twelve = number - low + 1;
  cycle.twelveYearPhase = twelve;
  cycle.sixtyYearPhase = (number - 1) % 60 + 1;
  cycle.yearBranch = static_cast<std::int32_t>(ReduceToBranch(cycle.sixtyYearPhase));
  cycle.yearStem = static_cast<std::int32_t>(ReduceToStem(cycle.sixtyYearPhase));
  return cycle;
}

YearCycle ComputeYearCycle(CalendarDate date) {
  return YearCycleOfJulianDay(JulianDayOfDate(date, 0.0));
}

std::string_view AnimalText(std::int32_t branch) {
  return branch >= 1 && branch <= 12 ? kAnimalTexts[branch - 1] : std::string_view{};
}

void AppendTwelveYearPhaseFragments(WindowFragments& out, const YearCycle& cycle) {
  out.push_back(
      {3, 1, FragmentText().Utf8("Fase del ciclo de 12 años = ").Int(cycle.twelveYearPhase).Take(),
       false});
}

void AppendSixtyYearPhaseFragments(WindowFragments& out, const YearCycle& cycle) {
  out.push_back(
      {46, 1, FragmentText().Utf8("Fase del ciclo de 60 años = ").Int(cycle.sixtyYearPhase).Take(),
       true});
  out.push_back(
      {3, 2,
       FragmentText().Utf8("Es el año de").Raw(AnimalText(cycle.yearBranch)).Raw("   ").Take(),
       false});
  out.push_back(
      {45, 2, FragmentText().BranchAndStem(cycle.yearBranch, cycle.yearStem).Take(), true});
}

WindowFragments TwelveYearPhaseFragments(const YearCycle& cycle) {
  WindowFragments out;
  AppendTwelveYearPhaseFragments(out, cycle);
  return out;
}

WindowFragments SixtyYearPhaseFragments(const YearCycle& cycle) {
  WindowFragments out;
  out.reserve(3);
  AppendSixtyYearPhaseFragments(out, cycle);
  return out;
}

}  // namespace horalux
