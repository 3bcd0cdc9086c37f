// The openings of points on a place's wall clock: the search of one point
// (cuando's record) and the plan of several, inside clinic hours; cuando
// writes them, and ahora's live screen shows a point's next openings.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "calendar/clinic_hours.h"
#include "calendar/cuban_clock.h"
#include "calendar/wall_moment.h"
#include "cli/common/place.h"
#include "methods/point_openings.h"

namespace horalux::cli {

struct OpeningTimes {
  CivilDateTime tabulatedStart, tabulatedEnd;  // in the basis' solar time
  CubanWallTime wallStart, wallEnd;
  // The same hours by the other Sun (the true one by default, the mean one
  // when the true Sun is the basis), where the equation of time is given.
  std::optional<CubanWallTime> otherWallStart, otherWallEnd;
  // The instants of wallStart and wallEnd.
  UtcSeconds start = 0, end = 0;
  // Asked by the true Sun, but past the equation of time's years: the mean
  // Sun's hours, start and end.
  bool meanSun = false;
};

// One opening of the practitioner's plan: a point in a table, cut to the
// part inside the clinic's hours (the whole opening without hours).
struct AgendaEntry {
  PointOpening opening;  // its point, table, column and tabulated interval
  OpeningTimes times;    // the whole double hour (or fifth) on the clock
  // The double hour a fifth lies in, on the clock (the opening's own else).
  CubanWallTime doubleStart, doubleEnd;
  UtcSeconds start = 0, end = 0;  // the part inside the hours
  CubanWallTime wallStart, wallEnd;
  int MinutesInside() const { return static_cast<int>((end - start + 30) / 60); }
};

// Several points at once, or every point of the tables, inside the hours.
struct CuandoAgenda {
  std::optional<ClinicHours> hours;
  std::string hoursSource;    // empty when given; else the settings file and its line
  std::vector<Point> points;  // none: every point the tables name
  std::vector<std::string> typed;
  int days = 0;  // looked through from the moment searched from
  UtcSeconds until = 0;
  std::vector<AgendaEntry> entries;  // in time order
  // The points (by index) with fewer than `count` openings found.
  std::vector<int> fewer;
  // The window was cut at the end of the last tables (31 December 32767).
  bool tablesEnded = false;
  // The iCalendar's alarm, minutes before each opening (--aviso).
  std::optional<int> warningMinutes;
};

struct CuandoReport {
  Point point;
  std::string typed;                           // as given on the command line
  PointReading reading = PointReading::kCode;  // how `typed` was read
  std::string readingNote;                     // P and H: the tables' meaning kept, said; else ""
  Place place;            // the locality, or the place as of the moment searched from
  double correction = 0;  // its δt
  WallMoment from;
  CivilDateTime fromTabulated;
  MethodSet methods{};
  bool intergeneration = false;
  int count = 0;  // intervals asked for
  OpeningSearch search;
  std::vector<OpeningTimes> times;  // one per opening, in the same order

  // The true Sun: the basis of the search with --hora-solar verdadera (the
  // tables' hours then read as true solar time), else a second opinion.
  bool trueSunBasis = false;
  std::optional<double> equationOfTime;         // minutes, at the moment searched from
  CivilDateTime fromSolar;                      // that moment in the basis' solar time
  std::optional<CivilDateTime> fromOtherSolar;  // and in the other Sun's

  // Several points, no point, or within clinic hours: the plan, which the
  // writers show in place of the single point's search.
  std::optional<CuandoAgenda> agenda;
};

// The search and the wall-clock times of what it found.
// `clock` is the place's zone's (America/Havana for a locality).
// `trueSun`: the search by the true Sun; the caller has checked that the
// equation of time is given at `from` (EquationOfTimeAt).
CuandoReport ComputeCuando(Point point, std::string typed, const Place& place,
                           const WallMoment& from, const MethodSet& methods, bool intergeneration,
                           int count, const CubanClock& clock, bool trueSun = false,
                           int days = kSearchDays, bool everyPoint = false);

// The days a plan of every point of the tables covers.
inline constexpr int kPlanDays = 7;

// The plan: each point's next `count` openings (every opening of the tables
// for `kPlanDays` days when `points` is empty), cut to the hours when given.
CuandoAgenda ComputeAgenda(const std::vector<Point>& points, std::optional<ClinicHours> hours,
                           const Place& place, const WallMoment& from, const MethodSet& methods,
                           bool intergeneration, int count, const CubanClock& clock,
                           bool trueSun = false);

// "LI4" and its table ("R Ramas, Principal") as the plan's rows give them.
std::string AgendaTable(const AgendaEntry& entry);
}  // namespace horalux::cli
