// The openings of points on a place's wall clock: a point's search with each
// opening's hours by the mean and the true Sun, and the plan of several
// points cut to clinic hours.
#include "cli/common/openings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "calendar/tabulated_time.h"
#include "cli/common/solar_time.h"
#include "methods/intergeneration.h"

namespace horalux::cli {
namespace {

constexpr UtcSeconds kDaySeconds = 86400;
constexpr UtcSeconds kFifthSeconds = 24 * 60;
constexpr UtcSeconds kDoubleHourSeconds = 2 * 3600;

// The parts of [start, end) inside the open spans (all of it without hours).
std::vector<InstantSpan> Inside(const std::vector<InstantSpan>* open, UtcSeconds start,
                                UtcSeconds end) {
  if (open == nullptr) return {{start, end}};
  std::vector<InstantSpan> parts;
  auto at = std::upper_bound(open->begin(), open->end(), start,
                             [](UtcSeconds t, const InstantSpan& s) { return t < s.end; });
  for (; at != open->end() && at->start < end; ++at) {
    parts.push_back({std::max(start, at->start), std::min(end, at->end)});
  }
  return parts;
}

}  // namespace

CuandoReport ComputeCuando(Point point, std::string typed, const Place& place,
                           const WallMoment& from, const MethodSet& methods, bool intergeneration,
                           int count, const CubanClock& clock, bool trueSun, int days,
                           bool everyPoint) {
  CuandoReport report;
  report.point = point;
  report.typed = std::move(typed);
  report.place = place;
  report.correction = place.correction;
  report.from = from;
  report.fromTabulated = TabulatedTime(from.instant, place.BasisCorrection());
  report.methods = methods;
  report.intergeneration = intergeneration;
  report.count = count;

  OpeningQuery query;
  query.point = point;
  query.methods = methods;
  query.intergeneration = intergeneration;
  report.trueSunBasis = trueSun;
  report.equationOfTime = EquationOfTimeAt(from.instant, from.clock.wall.year);
  report.fromSolar = report.fromTabulated;
  if (report.equationOfTime) {
    const CivilDateTime trueSolar = TrueSolarTime(report.fromTabulated, *report.equationOfTime);
    report.fromSolar = trueSun ? trueSolar : report.fromTabulated;
    report.fromOtherSolar = trueSun ? report.fromTabulated : trueSolar;
  }
  query.from = SecondsFromCivil(report.fromSolar);
  query.count = count;
  query.days = days;
  query.everyPoint = everyPoint;
  report.search = FindOpenings(query);

  // Tabulated time + the correction from UTC-5 is UTC-5 (for a locality,
  // + δt: the zone's standard time); to the second, as TabulatedTime counts.
  const auto correction = static_cast<std::int64_t>(std::llround(place.BasisCorrection() * 60));
  const auto meanAt = [&](TabulatedSeconds t) {
    return InstantOfZoneStandardTime(CivilFromSeconds(t + correction));
  };
  // The true Sun shows a time that much later: its hours come that much
  // sooner on the clock (the equation moves by under a second in an hour).
  const auto trueAt = [&](TabulatedSeconds t) -> std::optional<UtcSeconds> {
    const UtcSeconds mean = meanAt(t);
    const std::optional<double> eot = EquationOfTimeAt(mean, clock.At(mean).wall.year);
    if (!eot) return std::nullopt;
    return mean - std::llround(*eot * 60);
  };
  for (const PointOpening& opening : report.search.openings) {
    OpeningTimes times{
        CivilFromSeconds(opening.start), CivilFromSeconds(opening.end), {}, {}, {}, {}, 0, 0};
    const std::optional<UtcSeconds> trueStart = trueAt(opening.start);
    const std::optional<UtcSeconds> trueEnd = trueAt(opening.end);
    if (trueSun && trueStart && trueEnd) {
      times.start = *trueStart;
      times.end = *trueEnd;
      times.wallStart = clock.At(times.start);
      times.wallEnd = clock.At(times.end);
      times.otherWallStart = clock.At(meanAt(opening.start));
      times.otherWallEnd = clock.At(meanAt(opening.end));
    } else if (trueSun) {
      // Past the equation's years the mean Sun's hours stand in, for the
      // whole opening: its start and end by the same Sun.
      times.meanSun = true;
      times.start = meanAt(opening.start);
      times.end = meanAt(opening.end);
      times.wallStart = clock.At(times.start);
      times.wallEnd = clock.At(times.end);
    } else {
      times.start = meanAt(opening.start);
      times.end = meanAt(opening.end);
      times.wallStart = clock.At(times.start);
      times.wallEnd = clock.At(times.end);
      if (trueStart && trueEnd) {
        times.otherWallStart = clock.At(*trueStart);
        times.otherWallEnd = clock.At(*trueEnd);
      }
    }
    report.times.push_back(std::move(times));
  }
  return report;
}

CuandoAgenda ComputeAgenda(const std::vector<Point>& points, std::optional<ClinicHours> hours,
                           const Place& place, const WallMoment& from, const MethodSet& methods,
                           bool intergeneration, int count, const CubanClock& clock, bool trueSun) {
  CuandoAgenda agenda;
  agenda.points = points;
  const bool every = points.empty();
  agenda.days = every ? kPlanDays : kSearchDays;
  agenda.until = from.instant + agenda.days * kDaySeconds;
  std::vector<InstantSpan> open;
  if (hours) {
    // A day either side: the opening in force began before the moment.
    open = OpenInstants(*hours, clock, from.instant - kDaySeconds, agenda.until + kDaySeconds);
  }
  agenda.hours = std::move(hours);
  const std::vector<Point> searched = every ? std::vector<Point>{Point{}} : points;
  for (std::size_t p = 0; p < searched.size(); ++p) {
    // With hours, every opening of the window: the hours decide which count.
    const int wanted = agenda.hours || every ? INT_MAX : count;
    const CuandoReport report =
        ComputeCuando(searched[p], "", place, from, methods, intergeneration, wanted, clock,
                      trueSun, agenda.days, every);
    agenda.tablesEnded = agenda.tablesEnded || report.search.tablesEnded;
    int intervals = 0;
    InstantSpan last{-1, -1};
    bool full = false;
    for (std::size_t k = 0; k < report.search.openings.size() && !full; ++k) {
      const PointOpening& o = report.search.openings[k];
      const OpeningTimes& t = report.times[k];
      for (const InstantSpan& part : Inside(agenda.hours ? &open : nullptr, t.start, t.end)) {
        if (part.end <= from.instant || part.start >= agenda.until) continue;
        if (!(part == last)) {
          if (!every && intervals == count) {
            full = true;
            break;
          }
          ++intervals;
          last = part;
        }
        AgendaEntry entry;
        entry.opening = o;
        entry.times = t;
        const UtcSeconds doubleStart =
            o.fifth == 0 ? t.start : t.start - (o.fifth - 1) * kFifthSeconds;
        entry.doubleStart = clock.At(doubleStart);
        entry.doubleEnd = o.fifth == 0 ? t.wallEnd : clock.At(doubleStart + kDoubleHourSeconds);
        entry.start = part.start;
        entry.end = part.end;
        entry.wallStart = clock.At(part.start);
        entry.wallEnd = clock.At(part.end);
        agenda.entries.push_back(std::move(entry));
      }
    }
    if (!every && intervals < count) agenda.fewer.push_back(static_cast<int>(p));
  }
  // The points in the order given, each in its tables' order, at one time.
  std::stable_sort(agenda.entries.begin(), agenda.entries.end(),
                   [](const AgendaEntry& a, const AgendaEntry& b) { return a.start < b.start; });
  return agenda;
}

std::string AgendaTable(const AgendaEntry& e) {
  const PointOpening& o = e.opening;
  if (o.column == TableColumn::kIntergeneration) {
    return "I Intergeneración, min. " +
           std::string(kIntergenerationIntervals[static_cast<std::size_t>(o.fifth - 1)]);
  }
  return std::string(1, o.method->letter) + " " + std::string(o.method->name) + ", " +
         std::string(ColumnOf(o).header);
}

}  // namespace horalux::cli
