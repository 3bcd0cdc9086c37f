// The practitioner's plan of `cuando`: openings cut to the clinic's hours
// against a walk over every minute of the same tables, several points in
// time order, and every point of a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/clinic_hours.h"
#include "calendar/tabulated_time.h"
#include "cli/cuando/cuando_report.h"
#include "methods/hour_in_force.h"
#include "methods/method_registry.h"
#include "methods/point_names.h"

namespace horalux::cli {
namespace {

std::int64_t Utc(std::int64_t y, int mo, int d, int h, int mi = 0) {
  return SecondsFromCivil({y, mo, d, h, mi, 0});
}

const CubanClock& Havana() {
  static const std::optional<CubanClock> clock = [] {
    std::string error;
    std::optional<CubanClock> loaded = CubanClock::FromSystemDatabase(&error);
    if (!loaded) std::abort();
    return loaded;
  }();
  return *clock;
}

WallMoment MomentAt(UtcSeconds instant) {
  WallMoment moment;
  moment.instant = instant;
  moment.clock = Havana().At(instant);
  return moment;
}

Point P(std::string_view name) { return *ReadPointName(name); }

// The point by its code, and the interval.
using Span = std::tuple<std::string, UtcSeconds, UtcSeconds>;

// Whether the tables in force at `instant` (a whole double hour's rows, by
// the mean Sun) name `point`, read straight from the method tables.
bool NamedAt(Point point, UtcSeconds instant, double correction) {
  const HourInForce h = HourInForceAt(TabulatedTime(instant, correction));
  for (const MethodDescriptor* method : kMethods) {
    const MethodTable table = method->compute(h.tablesDate);
    for (const TableRow& row : table.rows) {
      if (row.branch != h.row) continue;
      for (std::size_t c = 0; c < method->columns.size(); ++c) {
        for (const PointMention& m : PointsInText(row.points[c])) {
          if (m.point == point) return true;
        }
      }
    }
  }
  return false;
}

// Every minute of [from, until): the runs in which the clinic is open and
// the tables name the point.
std::set<Span> Walked(const std::vector<Point>& points, const ClinicHours& hours, UtcSeconds from,
                      UtcSeconds until, double correction) {
  std::set<Span> spans;
  for (const Point& point : points) {
    UtcSeconds runStart = -1;
    for (UtcSeconds t = from; t <= until; t += 60) {
      const bool open = t < until && OpenAt(hours, Havana(), t) && NamedAt(point, t, correction);
      if (open && runStart < 0) runStart = t;
      if (!open && runStart >= 0) {
        spans.insert({PointCode(point), runStart, t});
        runStart = -1;
      }
    }
  }
  return spans;
}

TEST(CuandoAgenda, CutsAgreeWithAMinuteWalkAcrossMidnightAndBothClockChanges) {
  const Place place = LocalityPlace(4);  // δt 29 min.: the hours start at :29 and :31
  const std::vector<Point> points{P("SP4"), P("PC6"), P("GB41"), P("LI4"), P("LU7")};
  MethodSet methods = kAllMethods;
  struct Case {
    std::string hours;
    UtcSeconds from, until;  // the clinic is shut at both
  };
  for (const Case& c : {
           // 8 March 2026, 0:00 -> 1:00; 1 November 2026, 1:00 -> 0:00.
           Case{"lu-do 20:00-02:00", Utc(2026, 3, 5, 17), Utc(2026, 3, 11, 17)},
           Case{"lu-do 20:00-02:00", Utc(2026, 10, 29, 17), Utc(2026, 11, 4, 17)},
           Case{"lu-vi 8:00-12:00 14:00-18:00; sá 8:00-12:00; do 23:00-1:00", Utc(2027, 1, 6, 3),
                Utc(2027, 1, 13, 3)},
       }) {
    const ClinicHours hours = std::get<ClinicHours>(ReadClinicHours(c.hours));
    const CuandoAgenda agenda =
        ComputeAgenda(points, hours, place, MomentAt(c.from), methods, false, 1000, Havana());
    std::set<Span> computed;
    for (const AgendaEntry& e : agenda.entries) {
      if (e.start >= c.until) continue;
      computed.insert({PointCode(e.opening.point), e.start, e.end});
      EXPECT_EQ(e.MinutesInside() * 60, e.end - e.start);
    }
    // The walk joins what touches: so do the computed spans of one point.
    std::set<Span> joined;
    for (const Span& s : computed) {
      auto before = std::find_if(joined.begin(), joined.end(), [&](const Span& j) {
        return std::get<0>(j) == std::get<0>(s) && std::get<2>(j) == std::get<1>(s);
      });
      if (before != joined.end()) {
        const Span merged{std::get<0>(s), std::get<1>(*before), std::get<2>(s)};
        joined.erase(before);
        joined.insert(merged);
      } else {
        joined.insert(s);
      }
    }
    const std::set<Span> walked = Walked(points, hours, c.from, c.until, place.BasisCorrection());
    EXPECT_EQ(joined, walked) << c.hours;
    EXPECT_GT(walked.size(), 3u) << c.hours;
  }
}

TEST(CuandoAgenda, SeveralPointsInTimeOrderEachWithItsCount) {
  const std::vector<Point> points{P("LI4"), P("ST36"), P("LR3")};
  const CuandoAgenda agenda =
      ComputeAgenda(points, std::nullopt, LocalityPlace(4), MomentAt(Utc(2027, 1, 7, 12)),
                    kAllMethods, false, 3, Havana());
  std::map<std::string, std::set<std::pair<UtcSeconds, UtcSeconds>>> intervals;
  for (std::size_t k = 0; k < agenda.entries.size(); ++k) {
    const AgendaEntry& e = agenda.entries[k];
    if (k > 0) {
      EXPECT_LE(agenda.entries[k - 1].start, e.start);
    }
    intervals[PointCode(e.opening.point)].insert({e.start, e.end});
  }
  for (const Point& p : points) EXPECT_EQ(intervals[PointCode(p)].size(), 3u) << PointCode(p);
  EXPECT_TRUE(agenda.fewer.empty());
}

TEST(CuandoAgenda, EveryPointOfATableForAWeek) {
  MethodSet stems{};
  const MethodDescriptor* troncos = nullptr;
  for (std::size_t m = 0; m < kMethods.size(); ++m) {
    stems[m] = kMethods[m]->letter == 'T';
    if (stems[m]) troncos = kMethods[m];
  }
  const UtcSeconds from = Utc(2027, 1, 11, 5);  // Monday, 0:00 in Cuba
  const CuandoAgenda agenda =
      ComputeAgenda({}, std::nullopt, LocalityPlace(4), MomentAt(from), stems, false, 1, Havana());
  // Every mention in the table's rows whose double hour meets the week:
  // the 29 minutes of δt put 0:00 in Cuba at 23:31 tabulated.
  std::multiset<std::pair<std::string, UtcSeconds>> expected, found;
  const UtcSeconds until = from + kPlanDays * 86400;
  for (std::int64_t day = DaysFromCivil(2027, 1, 10); day <= DaysFromCivil(2027, 1, 19); ++day) {
    const CalendarDate date = CalendarDateOf(CivilFromDays(day));
    const MethodTable table = troncos->compute(date);
    for (const TableRow& row : table.rows) {
      // Row 1 from 23:00 tabulated of the evening before = 4:29 UTC.
      const UtcSeconds start = day * 86400 + (2 * row.branch - 3) * 3600 + 5 * 3600 + 29 * 60;
      if (start + 7200 <= from || start >= until) continue;
      for (std::size_t c = 0; c < troncos->columns.size(); ++c) {
        for (const PointMention& m : PointsInText(row.points[c])) {
          expected.insert({PointCode(m.point), start});
        }
      }
    }
  }
  for (const AgendaEntry& e : agenda.entries) {
    EXPECT_EQ(e.opening.method, troncos);
    found.insert({PointCode(e.opening.point), e.times.start});
  }
  EXPECT_EQ(found, expected);
  EXPECT_GT(found.size(), 100u);
}

}  // namespace
}  // namespace horalux::cli
