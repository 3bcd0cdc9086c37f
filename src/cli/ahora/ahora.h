// `horalux ahora LOCALIDAD`: which rows of the tables are in force at an
// instant at a locality. From the instant (the system clock, or a date and
// time as a Cuban wall clock shows them) to the wall clock in Cuba, the
// zone's standard time, the tabulated time (standard time - δt), the date
// whose tables apply, the double hour with each chosen table's row, the
// intergeneration fifth and point, then the Basic Data of the civil date.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "calendar/cuban_clock.h"
#include "calendar/julian_day.h"
#include "calendar/wall_moment.h"
#include "cli/common/argument_readers.h"
#include "cli/common/arguments.h"
#include "cli/common/day_report.h"
#include "cli/common/format_writer.h"
#include "cli/common/off_screen_layout.h"
#include "cli/common/place.h"
#include "drawing/sheet.h"
#include "methods/hour_in_force.h"
#include "methods/method_table.h"
#include "methods/point_names.h"

namespace horalux::cli {

struct AhoraRequest {
  int locality = 0;  // 1 to 15, or 0 for the place of --lugar/--zona
  PlaceRequest place;
  std::optional<CalendarDate> date;  // as the Cuban wall clock shows it
  std::optional<WallTime> time;
  MethodSet methods = kAllMethods;
  Format format = Format::kText;
  bool secondReading = false;         // of a wall-clock time that shows twice
  bool trueSun = false;               // --hora-solar verdadera: the true Sun is the basis
  std::optional<std::string> output;  // --salida, for the pictures
  bool follow = false;                // --seguir: the live screen
  std::vector<Point> points;          // --punto: their next openings on it
};

// The request, or the message naming the wrong argument.
std::variant<AhoraRequest, std::string> ReadAhoraRequest(const Arguments& args);

// What the hour in force is, computed once for both views.
struct HourNow {
  UtcSeconds instant = 0;
  Place place;            // the locality, or the place as of the instant
  double correction = 0;  // the place's δt, as shown
  CubanWallTime clock;
  // The wall clock when the double hour in force ends, and the row that
  // follows it (row 1 of the next date's tables after row 12).
  CubanWallTime rowEnds;
  int nextRow = 0;
  CalendarDate nextTablesDate;
  CivilDateTime standard;
  CivilDateTime tabulated;
  CalendarDate civilDate;   // the wall clock's date: its Basic Data is shown
  CalendarDate tablesDate;  // the date whose tables apply
  int row = 0;              // 1..12, = branch
  int minutesIntoDoubleHour = 0;
  int fifth = 0;  // 1..5
  // A wall-clock time that shows twice: which reading was taken.
  using Reading = WallMoment::Reading;
  Reading reading = Reading::kOnly;
  ZoneOffset otherReadingOffset;  // the one not taken, when there are two
  bool systemClock = false;       // the reading is the system clock's own

  // The true Sun beside the mean one (years 1000 to 3000): the equation of
  // time in minutes (apparent less mean solar time) and the other Sun's
  // hour: the true Sun's by default, the mean Sun's when the true Sun is the
  // basis of the rows above (`trueSunBasis`; `tabulated` then stays the mean
  // Sun's tabulated time and `solar` is the true Sun's).
  bool trueSunBasis = false;
  CivilDateTime solar;  // the time the rows above are read at
  std::optional<double> equationOfTime;
  struct OtherSun {
    CivilDateTime solar;
    HourInForce hour;
  };
  std::optional<OtherSun> otherSun;
};

// The instant of the request: `now` when neither date nor time is given,
// else the wall-clock reading (the missing half from `now`'s wall clock).
// A time the clock skips, a date the calendar has not, or a second reading
// of a time that shows once, is a message instead.
// `clock` is the zone's (America/Havana for a locality); `place` the place
// of --lugar/--zona when the request names one.
// The hour in force of `ahora`: its moment, the Basic Data of the civil
// date, the tables of the date in force, and the tables of the row that
// follows (the next date's after 21-23).
struct AhoraReport {
  const HourNow& hour;
  const Day& civilDay;
  const Day& tablesDay;
  std::vector<MethodTable> nextTables;
  // The place's wall clock.
  const CubanClock& clock;
};

// Its forms: text, JSON and the hour's sheet.
std::span<const Form<AhoraReport>> FormsOf(std::type_identity<AhoraReport>);

std::variant<HourNow, std::string> ComputeHourNow(const AhoraRequest& request, UtcSeconds now,
                                                  const CubanClock& clock,
                                                  const PlaceClock* place = nullptr);

// Writes the report of `request` at `now`, or one line saying why not.
// Returns the exit status. The subcommand passes the system clock (UTC) as
// `now`; tests pass a fixed instant instead.
int RunAhoraAt(const AhoraRequest& request, UtcSeconds now, const CubanClock& clock, Output& io,
               const PlaceClock* place = nullptr);

// The blocks the text form starts with: the hour in force (and the other
// Sun's), then each table's row in force with the row that follows.
std::vector<Block> HourInForceBlocks(const AhoraReport& report);

// The hour in force at `now` and those blocks, or the message why not.
struct HourInForceNow {
  HourNow hour;
  std::vector<Block> blocks;
};
std::variant<HourInForceNow, std::string> HourInForceBlocksAt(const AhoraRequest& request,
                                                              UtcSeconds now,
                                                              const CubanClock& clock,
                                                              const PlaceClock* place = nullptr);

// `ahora --seguir`: the live screen until q, Esc or Ctrl-C (ahora_live.cc).
// The caller has checked that standard input and output are a terminal.
int RunAhoraLive(const AhoraRequest& request, const CubanClock& clock, Output& io,
                 const PlaceClock* place = nullptr);
// One frame of it for a terminal of `columns` x `rows`, in colour or not.
std::string AhoraLiveFrame(const AhoraRequest& request, UtcSeconds now, const CubanClock& clock,
                           const PlaceClock* place, int columns, int rows, bool colour);

// The text and JSON forms of the hour in force.
void WriteAhoraText(std::ostream& out, const AhoraReport& report);
void WriteAhoraJson(std::ostream& out, const AhoraReport& report);
// The page of the drawn formats: the horary clock with the hour in force.
drawing::Page HourSheet(const AhoraReport& report);

extern const Subcommand kAhora;

}  // namespace horalux::cli
