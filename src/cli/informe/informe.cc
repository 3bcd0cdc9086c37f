// `horalux informe`: the Basic Data and the chosen tables of a date, as text or JSON.
#include "cli/informe/informe.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "calendar/cuban_clock.h"
#include "calendar/reals.h"
#include "calendar/text_forms.h"
#include "calendar/time_zone.h"
#include "cli/common/day_report.h"
#include "cli/common/exit_codes.h"
#include "cli/common/off_screen_layout.h"
#include "cli/common/output_format.h"
#include "cli/common/settings.h"
#include "cli/common/solar_time.h"
#include "cli/common/text_columns.h"
#include "cli/common/text_writer.h"
#include "cli/common/whole_report.h"
#include "cli/informe/informe_arguments.h"
#include "platform/halt.h"
#include "platform/quoting.h"
#include "platform/screen_kit.h"
#include "solar/solar_terms.h"

namespace horalux {

namespace cli {
namespace {

// One date's records and windows, for the single report and each day of a range.
struct DayReport {
  Day day;
  DayBlocks blocks;
};

// `place`: the place of --lugar/--zona, none for a locality.
// `clock`: the wall clock of the rows' spans, none when the report shows none.
DayReport ReportOfDay(const Request& request, const PlaceClock* place, CalendarDate date,
                      const SolarTermTable& table, int tableYear, const CubanClock* clock) {
  DayReport report;
  if (place) {
    // The standard time of the zone on the day the date falls in.
    // (32 13 2024 is 1 February 2025: the day from its Julian day.)
    const CivilDateTime civil = CivilFromDays(
        static_cast<std::int64_t>(std::floor(JulianDayOfDate(date, 0.0) - kUnixEpoch)));
    report.day = ComputeDay(date, place->OnDate(civil.year, civil.month, civil.day), table,
                            request.methods, request.branches);
  } else {
    report.day = ComputeDay(date, request.locality, table, request.methods, request.branches);
    report.day.place.defaultSource = request.place.defaultSource;
  }
  if (request.sky) report.day.sky = SkyOpinionOfDay(report.day.basic.term, tableYear, table);
  if (clock) {
    const std::array<RowClockSpan, 12> spans = RowClockSpans(date, report.day.place, *clock);
    report.day.rowClocks.assign(spans.begin(), spans.end());
    for (const IntergenerationTable& table : report.day.intergeneration) {
      report.day.intergenerationClocks.push_back(
          FifthClockSpans(spans[static_cast<std::size_t>(table.branch - 1)], *clock));
    }
    report.day.clockColumn = request.clock;
    // Row 7 (11-13) is centred on the tabulated noon.
    report.day.equationOfTime = EquationOfTimeAt(spans[6].startInstant + 3600);
  }
  report.blocks = LayOutDay(report.day);
  return report;
}

std::string UnsettledYear(int year) {
  return "el cálculo de las 24 energías no converge para el año " + std::to_string(year) +
         ": no hay informe para esa fecha";
}

// The wall clock of the place, or of Cuba at a locality.
std::variant<CubanClock, std::string> ClockOf(const PlaceClock* place) {
  if (place) return place->Clock();
  std::string error;
  std::optional<CubanClock> clock = CubanClock::FromSystemDatabase(&error);
  if (!clock) return error;
  return std::move(*clock);
}

// Every date from request.date to request.until (or request.date alone),
// each day's records handed to the format's run as they are computed: the
// text and JSON of a range reach a script reading it as a stream (text,
// each day under a heading with its date; JSON Lines, each day's object on
// a line), a single report is written at once, the pictures a page at a time
// (put in place whole at the end). The solar terms once per year, all before the first
// record: a year that does not settle leaves nothing half written.
int Days(const Request& request, const PlaceClock* place, Output& io) {
  const FormatWriter& writer = WriterOf(request.format);
  const std::int64_t count = request.until ? RangeDays(request.date, *request.until) : 1;
  const OutputTarget target{io, request.output, static_cast<std::size_t>(count)};
  if (auto error = writer.TargetRefusal(target, static_cast<std::size_t>(count))) {
    return io.Refuse(*error);
  }
  // Each row's span on the clock: with --reloj, and always where the
  // format gives it.
  std::optional<CubanClock> clock;
  if (writer.RowClocks() || request.clock) {
    std::variant<CubanClock, std::string> read = ClockOf(place);
    if (const std::string* error = std::get_if<std::string>(&read)) {
      return io.Fail(*error, kZoneDatabaseUnreadable);
    }
    clock = std::move(std::get<CubanClock>(read));
  }
  const CubanClock* wall = clock ? &*clock : nullptr;
  // A range's dates from their days; a single date as given (32 13 2024
  // takes the table of 2024, as the screens do).
  const std::int64_t first = DaysOf(request.date);
  const auto dateOf = [&](std::int64_t k) {
    return request.until ? CalendarDateFromDays(first + k) : request.date;
  };
  std::map<int, SolarTermTable> tables;
  for (std::int64_t k = 0; k < count; ++k) {
    const int year = dateOf(k).year;
    if (tables.contains(year)) continue;
    const std::optional<SolarTermTable> table = SolarTermsInMemory(year);
    if (!table) return io.Fail(UnsettledYear(year), kUnsettledYear);
    tables.emplace(year, *table);
  }
  const std::unique_ptr<FormatRun> run =
      writer.Begin(target, request.until ? Pace::kStreamed : Pace::kWhole);
  for (std::int64_t k = 0; k < count && !run->Broken(); ++k) {
    const CalendarDate date = dateOf(k);
    const int year = date.year;
    const DayReport day = ReportOfDay(request, place, date, tables.at(year), year, wall);
    run->Write(InformeDay{.day = day.day,
                          .blocks = day.blocks,
                          .inRange = request.until.has_value(),
                          .index = k,
                          .clock = wall,
                          .from = request.date,
                          .until = request.until.value_or(request.date)});
  }
  return run->End();
}

int Informe(const Arguments& args, Output& io) {
  const std::variant<Request, std::string> read = ReadInformeRequest(args, TodayAtPlace(args));
  if (const std::string* error = std::get_if<std::string>(&read)) return io.Refuse(*error);
  const Request& request = std::get<Request>(read);
  std::optional<PlaceClock> place;
  if (request.locality == 0) {
    PlaceOrProblem resolved = ResolvePlace(request.place);
    if (!resolved.place) return resolved.Answer(io);
    place = std::move(resolved.place);
  }
  const PlaceClock* at = place ? &*place : nullptr;
  return AnsweringFailures(io, [&] { return Days(request, at, io); });
}

std::string AsciiUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Lines of 80 columns, each after two blanks, as the help's descriptions.
std::string Paragraph(std::string_view text) {
  std::string lines;
  for (const std::string& line : WrapWords(SplitAtBlanks(text), "  ", "  ", 80)) {
    lines += line + '\n';
  }
  return lines;
}

}  // namespace

const Subcommand kInforme{
    .name = "informe",
    .operands = kInformeOperands,
    .requiredOperands = 0,  // FECHA and LOCALIDAD are read by ReadInformeRequest
    .options = kInformeOptions,
    .operandsUsage = "FECHA [LOCALIDAD]",
    .listsLocalities = true,
    .run = Informe,
    .makeSummary =
        [] {
          return "los Datos Básicos y las tablas de una fecha y una localidad, en texto, JSON o "
                 "la hoja del día (" +
                 AsciiUpper(FileFormatNames(", ")) + ")";
        },
    .makeDescription =
        [] {
          return Paragraph(
                     "Imprime los Datos Básicos de la fecha y, a elección, las tablas de los "
                     "métodos (" +
                     MethodListing() +
                     ") y la intergeneración de las ramas "
                     "dadas (1 a 12), como las muestran las pantallas, sin terminal.") +
                 "  Con --formato " + FileFormatNames() +
                 ", la hoja del día en A4 (una página por día):\n"
                 "  los Datos Básicos, el reloj horario y las tablas (todas sin --metodos).\n";
        },
};

}  // namespace cli

int RunInforme(int argc, char** argv, std::ostream& out, std::ostream& err) {
  return cli::RunSubcommand(cli::kInforme, argc - 1, argv + 1, out, err);
}

}  // namespace horalux
