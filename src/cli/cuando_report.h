// What `horalux cuando` answers: the point, the locality, the moment it
// searches from, and the openings found, each with its interval in tabulated
// time and on the Cuban wall clock. The text and JSON forms read this one
// record.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calendar/cuban_clock.h"
#include "cli/place.h"
#include "calendar/wall_moment.h"
#include "methods/point_openings.h"

namespace horalux::cli {

struct OpeningTimes {
  CivilDateTime tabulatedStart, tabulatedEnd;  // in the basis' solar time
  CubanWallTime wallStart, wallEnd;
  // The same hours by the other Sun (the true one by default, the mean one
  // when the true Sun is the basis), where the equation of time is given.
  std::optional<CubanWallTime> otherWallStart, otherWallEnd;
  // Asked by the true Sun, but past the equation of time's years: the mean
  // Sun's hours, start and end.
  bool meanSun = false;
};

struct CuandoReport {
  Point point;
  std::string typed;  // as given on the command line
  PointReading reading = PointReading::kCode;  // how `typed` was read
  std::string readingNote;  // P and H: the tables' meaning kept, said; else ""
  Place place;  // the locality, or the place as of the moment searched from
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
  std::optional<double> equationOfTime;  // minutes, at the moment searched from
  CivilDateTime fromSolar;               // that moment in the basis' solar time
  std::optional<CivilDateTime> fromOtherSolar;  // and in the other Sun's
};

// The search and the wall-clock times of what it found.
// `clock` is the place's zone's (America/Havana for a locality).
// `trueSun`: the search by the true Sun; the caller has checked that the
// equation of time is given at `from` (EquationOfTimeAt).
CuandoReport ComputeCuando(Point point, std::string typed, const Place& place,
                           const WallMoment& from, const MethodSet& methods,
                           bool intergeneration, int count, const CubanClock& clock,
                           bool trueSun = false);

// "R Ramas, T Troncos, ... e I Intergeneración": the tables searched.
std::string SearchedMethods(const CuandoReport& report);
// The number of distinct intervals among the openings.
int IntervalCount(const OpeningSearch& search);

void WriteCuandoText(std::ostream& out, const CuandoReport& report);
// One JSON object, indented, followed by a line end.
void WriteCuandoJson(std::ostream& out, const CuandoReport& report);

}  // namespace horalux::cli
