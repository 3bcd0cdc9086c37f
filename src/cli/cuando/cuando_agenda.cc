// The practitioner's plan of `horalux cuando`: several points (or every
// point of the tables) in time order, cut to the clinic's hours; and its
// JSON form.
#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "calendar/stem_branch.h"
#include "calendar/text_forms.h"
#include "cli/cuando/cuando_report.h"
#include "cli/common/json_forms.h"
#include "cli/common/json_writer.h"
#include "cli/common/off_screen_layout.h"
#include "methods/intergeneration.h"
#include "platform/cp437.h"

namespace horalux::cli {
namespace {

using Json = nlohmann::ordered_json;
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

CuandoAgenda ComputeAgenda(const std::vector<Point>& points, std::optional<ClinicHours> hours,
                           const Place& place, const WallMoment& from, const MethodSet& methods,
                           bool intergeneration, int count, const CubanClock& clock,
                           bool trueSun) {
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
    const CuandoReport report = ComputeCuando(searched[p], "", place, from, methods,
                                              intergeneration, wanted, clock, trueSun,
                                              agenda.days, every);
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

void WriteAgendaJson(std::ostream& out, const CuandoReport& r) {
  const CuandoAgenda& a = *r.agenda;
  Json points = Json::array();
  for (std::size_t p = 0; p < a.points.size(); ++p) {
    points.push_back({{"code", PointCode(a.points[p])},
                      {"typed", p < a.typed.size() ? Json(a.typed[p]) : Json(nullptr)},
                      {"fewerThanCount", std::find(a.fewer.begin(), a.fewer.end(),
                                                   static_cast<int>(p)) != a.fewer.end()}});
  }
  Json methods = Json::array();
  for (std::size_t m = 0; m < r.methods.size(); ++m) {
    if (r.methods[m]) methods.push_back(std::string(1, kMethods[m]->letter));
  }
  Json openings = Json::array();
  for (const AgendaEntry& e : a.entries) {
    const PointOpening& o = e.opening;
    openings.push_back({
        {"point", PointCode(o.point)},
        {"method", std::string(1, o.method->letter)},
        {"methodName", o.method->name},
        {"column", ColumnOf(o).searchName},
        {"text", Trim(Utf8FromCp437(o.cell))},
        {"tablesDate", DateJson(o.tablesDate)},
        {"branch", {{"number", o.branch}, {"name", BranchName(o.branch)}}},
        {"fifth", o.fifth == 0 ? Json(nullptr) : Json(o.fifth)},
        {"tabulatedStart", IsoCivilTime(e.times.tabulatedStart)},
        {"tabulatedEnd", IsoCivilTime(e.times.tabulatedEnd)},
        {"openingClockStart", WallClockJson(e.times.wallStart)},
        {"openingClockEnd", WallClockJson(e.times.wallEnd)},
        {"doubleHourClockStart", WallClockJson(e.doubleStart)},
        {"doubleHourClockEnd", WallClockJson(e.doubleEnd)},
        {"clockStart", WallClockJson(e.wallStart)},
        {"clockEnd", WallClockJson(e.wallEnd)},
        {"minutesInside", e.MinutesInside()},
        {"inForce", o.inForce},
    });
  }
  const Json answer = {
      {"hours", a.hours ? Json(a.hours->text) : Json(nullptr)},
      {"hoursSource", a.hoursSource.empty() ? Json(nullptr) : Json(a.hoursSource)},
      {"points", points},
      {"everyPoint", a.points.empty()},
      {"locality", PlaceJson(r.place)},
      {"from", WallClockJson(r.from.clock)},
      {"solarTime", r.trueSunBasis ? "verdadera" : "media"},
      {"methods", methods},
      {"intergeneration", r.intergeneration},
      {"count", a.points.empty() ? Json(nullptr) : Json(r.count)},
      {"searchedDays", a.days},
      {"tablesEnded", a.tablesEnded},
      {"openings", openings},
  };
  out << answer.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

}  // namespace horalux::cli
