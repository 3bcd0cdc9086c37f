// `horalux calendario AÑO LOCALIDAD`: the year's energies at a glance. The
// 24 terms that begin in the year, each with its number and name, its
// instant in the zone's standard time (UTC-5) and in the locality's
// tabulated time, and the local date that is its change day; as text, JSON
// or an iCalendar file with one all-day event per change day.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "calendar/cuban_clock.h"
#include "calendar/time_zone.h"
#include "cli/common/arguments.h"
#include "cli/common/format_writer.h"
#include "cli/common/place.h"
#include "report/term_calendar.h"

namespace horalux::cli {

// The real sky's instant of a term beside the model's.
struct SkyColumns {
  TermChange change;             // the sky's instant and the local day it begins in
  double differenceMinutes = 0;  // the sky's instant less the model's
  bool dayDiffers = false;       // another local day than the model's
  std::string standardText;
  std::string standardIso;
  std::string tabulatedText;
  std::string tabulatedIso;
  std::optional<CubanWallTime> clock;  // the wall clock at the sky's instant
};

// One row of the calendar: what every format writes of a term. A new
// column adds a field here and its text in each writer.
struct CalendarRow {
  TermChange change;
  std::string name;          // as the program's solar-term table gives it
  std::string standardText;  // "dd/mm/aaaa hh:mm", the minute cut down
  std::string standardIso;   // "aaaa-mm-ddThh:mm"
  std::string tabulatedText;
  std::string tabulatedIso;
  std::optional<SkyColumns> sky;  // unless --sin-efemerides, years 1000 to 3000
  // The wall clock at the instant, when the zone database could be read.
  std::optional<CubanWallTime> clock;
};

struct YearCalendar {
  int year = 0;
  // The locality, or the place as of 1 January (its zone's standard time
  // then is the one the standard-time column gives).
  Place place;
  std::vector<CalendarRow> rows;
  bool skyLessCertain = false;  // ΔT extrapolated for the year
};

YearCalendar ComputeYearCalendar(int year, int locality, const SolarTermTable& table, bool withSky);
YearCalendar ComputeYearCalendar(int year, const Place& place, const SolarTermTable& table,
                                 bool withSky);

// Each instant's wall-clock time on `clock` (the place's zone).
void AddWallClock(YearCalendar& calendar, const CubanClock& clock);

// Why the calendar cannot be written as iCalendar, whose dates have
// four-digit years: a change day, or the day after the last one, past 9999.
std::optional<std::string> IcsRefusal(const YearCalendar& calendar);

// The text and JSON forms of the calendar.
void WriteCalendarText(std::ostream& out, const YearCalendar& calendar);
void WriteCalendarJson(std::ostream& out, const YearCalendar& calendar);

// The iCalendar text (RFC 5545, CR LF line ends) written with libical;
// `stamp` is the DTSTAMP of the events; each event says its instant's
// wall-clock time where the rows carry it (AddWallClock).
std::string CalendarIcs(const YearCalendar& calendar, UtcSeconds stamp);

// Its forms: text, JSON and iCalendar.
std::span<const Form<YearCalendar>> FormsOf(std::type_identity<YearCalendar>);

extern const Subcommand kCalendario;

}  // namespace horalux::cli
