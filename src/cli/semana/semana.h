// `horalux semana [FECHA] [LOCALIDAD]`: a week at a glance. Seven days from
// the date (today on the Cuban wall clock by default), one grid per chosen
// table: the twelve double hours down, the days across. As text (80
// columns, each cell the point of the table's first point column), JSON,
// or a landscape page per table with every point the table has (PDF, SVG,
// PNG); with --reloj, and always on the pages, each row's wall-clock hours.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "calendar/julian_day.h"
#include "cli/common/argument_readers.h"
#include "cli/common/arguments.h"
#include "cli/common/day_report.h"
#include "cli/common/format_writer.h"
#include "cli/common/off_screen_layout.h"
#include "cli/common/output_format.h"
#include "cli/common/place.h"
#include "cli/common/row_clock.h"
#include "drawing/sheet.h"

namespace horalux::cli {

inline constexpr int kWeekDays = 7;
// Without LOCALIDAD or a place: the default locality when one is set, else
// Ciudad de La Habana (the grids do not depend on the place; it names the
// heading).
inline constexpr int kSemanaDefaultLocality = 4;

struct SemanaRequest {
  std::optional<CalendarDate> date;  // today when absent
  int locality = 0;                  // 0: not given, or the place of --lugar/--zona
  PlaceRequest place;
  MethodSet methods = kAllMethods;
  Format format = Format::kText;
  std::optional<std::string> output;  // --salida
  bool clock = false;                 // --reloj
};

// `today` answers the words hoy, mañana and ayer.
std::variant<SemanaRequest, std::string> ReadSemanaRequest(const Arguments& args,
                                                           const TodaySource& today);

struct WeekDay {
  CalendarDate date;
  std::vector<MethodTable> tables;  // as the request's methods, R, T, F, L order
};

struct Week {
  Place place;  // on the first day
  MethodSet methods{};
  std::vector<WeekDay> days;  // seven, from the first
  // Each day's rows on the place's wall clock (none when no clock was
  // read), and whether the text shows them (--reloj).
  std::vector<std::array<RowClockSpan, 12>> rowClocks;
  bool clockColumn = false;
};

// Seven calendar days from `first` (a calendar day).
Week ComputeWeek(CalendarDate first, Place place, const MethodSet& methods);

// The grids as text: a heading, then one block per table.
// A cell's text in lines of at most eight columns (a cell is nine wide),
// broken before an opening parenthesis, after a comma, or at a blank.
std::vector<std::string> CellLines(std::string_view text);

std::vector<std::string> WeekHeading(const Week& week);
std::vector<Block> WeekBlocks(const Week& week);
// The heading and the grids; the JSON form.
void WriteWeekText(std::ostream& out, const Week& week);
void WriteWeekJson(std::ostream& out, const Week& week);
// The pages of the drawn formats: each table's grid on a landscape page,
// every point of every cell, each row's clock hours.
std::vector<drawing::Page> WeekSheet(const Week& week);
// Under a grid with the clock: the clock's name, each day it changes, and
// the rows' hours on the days that differ from the first.
// `where` says where the grid shows the first day's hours.
std::vector<std::string> WeekClockNotes(const Week& week, std::string_view where);

// Its forms: text, JSON and the week's pages.
std::span<const Form<Week>> FormsOf(std::type_identity<Week>);

extern const Subcommand kSemana;

}  // namespace horalux::cli
