#include "cli/semana.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ostream>
#include <utility>

#include "calendar/cuban_clock.h"
#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "calendar/text_forms.h"
#include "calendar/time_zone.h"
#include "cli/argument_readers.h"
#include "cli/exit_codes.h"
#include "cli/json_forms.h"
#include "cli/json_writer.h"
#include "cli/picture_sheet.h"
#include "cli/settings.h"
#include "cli/table_points.h"
#include "cli/text_columns.h"
#include "cli/text_writer.h"
#include "calendar/wall_moment.h"
#include "cli/whole_report.h"
#include "methods/double_hours.h"
#include "platform/quoting.h"
#include "report/localities.h"

namespace horalux::cli {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kCellWidth = 9;

// FECHA may be three numbers D M A, so up to four operands.
constexpr std::string_view kSemanaOperands[] = {"DIA", "MES", "ANO", "LOCALIDAD"};
constexpr Option kSemanaOptions[] = {
    {.name = "metodos",
     .takes = Takes::kOneValue,
     .makeValueName = MethodLetters,
     .makeHelp = [] { return "las tablas: " + MethodListing() + " (todas si no)"; }},
    {.name = "formato",
     .takes = Takes::kOneValue,
     .makeValueName = [] { return FormatChoices(FormatsFor(Written::kWeek)); },
     .makeHelp = [] {
       return "la forma de la salida (texto si no se da); " + FileFormatNames(" y ") +
              ": una página apaisada";
     }},
    kLugarOption,
    kZonaOption,
    kSalidaOption,
};

constexpr std::string_view kWeekdays[] = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};

// 1 January 1970 was a Thursday.
std::string_view Weekday(CalendarDate d) {
  const std::int64_t days = DaysOf(d);
  return kWeekdays[static_cast<std::size_t>(((days + 4) % 7 + 7) % 7)];
}

// Whether a default locality is set at all: HORALUX_LOCALIDAD, or a
// settings file that is there (even one that cannot be read).
bool DefaultIsSet() {
  const char* variable = std::getenv(kLocalityVariable.data());
  if (variable != nullptr && *variable != '\0') return true;
  const std::optional<std::string> path = SettingsPath();
  return path && std::holds_alternative<std::string>(ReadSettingsFile(*path));
}

// The week must end within the year 32767.
std::optional<std::string> WeekTooLate(CalendarDate date) {
  if (DaysOf(date) + kWeekDays - 1 > DaysFromCivil(32767, 12, 31)) {
    return "FECHA " + DateText(date) + ": la semana acabaría después del año 32767";
  }
  return std::nullopt;
}

// A cell's text in lines of at most kCellWidth - 1 columns, broken before
// an opening parenthesis or after a comma: "H 7 (K 3, P 7)" is "H 7",
// "(K 3,", "P 7)"; lines that fit together are joined again.
std::vector<std::string> CellLines(std::string_view text) {
  std::vector<std::string> pieces;
  std::string piece;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const bool breakBefore = text[k] == ' ' && k + 1 < text.size() && text[k + 1] == '(';
    const bool breakAfter = text[k] == ' ' && k > 0 && text[k - 1] == ',';
    if (breakBefore || breakAfter) {
      pieces.push_back(std::move(piece));
      piece.clear();
    } else {
      piece += text[k];
    }
  }
  pieces.push_back(std::move(piece));
  // A piece still too long breaks at its blanks: "(Gall 40)" is "(Gall", "40)".
  std::vector<std::string> words;
  for (const std::string& p : pieces) {
    if (Utf8Columns(p) <= kCellWidth - 1) {
      words.push_back(p);
      continue;
    }
    std::size_t at = 0;
    while (at <= p.size()) {
      const std::size_t blank = std::min(p.find(' ', at), p.size());
      words.push_back(p.substr(at, blank - at));
      at = blank + 1;
    }
  }
  std::vector<std::string> lines{""};
  for (const std::string& p : words) {
    if (lines.back().empty()) {
      lines.back() = p;
    } else if (Utf8Columns(lines.back()) + 1 + Utf8Columns(p) <= kCellWidth - 1) {
      lines.back() += " " + p;
    } else {
      lines.push_back(p);
    }
  }
  return lines;
}

// The grid of one table: two heading lines (weekday, day/month) and one
// line per double hour; the branches' table has the same points every day.
Block WeekGrid(const Week& week, std::size_t table, std::string_view title) {
  const MethodDescriptor& method = *week.days.front().tables[table].method;
  Block block{std::string(title) + ": " + std::string(method.columns.front().header), {}};
  std::string weekdays = "Hora civil  Rama ";
  std::string dates(weekdays.size(), ' ');
  for (const WeekDay& day : week.days) {
    weekdays += " " + PadRight(Weekday(day.date), kCellWidth - 1);
    dates += " " + PadRight(DayMonthText(day.date), kCellWidth - 1);
  }
  block.lines.push_back(TrimRight(weekdays));
  block.lines.push_back(TrimRight(dates));
  for (int row = 1; row <= 12; ++row) {
    // A cell wider than its column goes on over the next lines.
    std::vector<std::vector<std::string>> cells;
    std::size_t height = 1;
    for (const WeekDay& day : week.days) {
      cells.push_back(CellLines(PointsOfRow(day.tables[table], row).points.front()));
      height = std::max(height, cells.back().size());
    }
    for (std::size_t k = 0; k < height; ++k) {
      const std::string label = "  " + CivilHours(row) + "  " + NumberAndName(row, BranchName(row)) + " ";
      std::string line = k == 0 ? label : std::string(label.size(), ' ');
      for (const std::vector<std::string>& cell : cells) {
        line += " " + PadRight(k < cell.size() ? cell[k] : "", kCellWidth - 1);
      }
      block.lines.push_back(TrimRight(line));
    }
  }
  return block;
}

void WeekJson(std::ostream& out, const Week& week) {
  Json days = Json::array();
  for (const WeekDay& day : week.days) {
    Json rows = Json::array();
    for (int row = 1; row <= 12; ++row) {
      Json points = Json::object();
      for (const MethodTable& table : day.tables) {
        points[std::string(1, table.method->letter)] =
            PointsOfRow(table, row).points;
      }
      rows.push_back({{"civilHours", CivilHours(row)},
                      {"branch", {{"number", row}, {"name", std::string(BranchName(row))}}},
                      {"points", std::move(points)}});
    }
    days.push_back({{"date", DateJson(day.date)},
                    {"weekday", std::string(Weekday(day.date))},
                    {"rows", std::move(rows)}});
  }
  Json columns = Json::object();
  for (const MethodTable& table : week.days.front().tables) {
    columns[std::string(1, table.method->letter)] =
        std::string(table.method->columns.front().header);
  }
  const Json json{
      {"from", DateJson(week.days.front().date)},
      {"until", DateJson(week.days.back().date)},
      {"locality", PlaceJson(week.place)},
      {"gridColumns", std::move(columns)},
      {"days", std::move(days)},
  };
  out << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

int Semana(const Arguments& args, Output& io) {
  const std::variant<SemanaRequest, std::string> read = ReadSemanaRequest(args, SystemToday);
  if (const std::string* error = std::get_if<std::string>(&read)) return io.Refuse(*error);
  const SemanaRequest& request = std::get<SemanaRequest>(read);
  const FormatWriter& writer = WriterOf(request.format);
  const OutputTarget target{io, request.output};
  if (auto error = writer.TargetRefusal(target, 1)) return io.Refuse(*error);
  std::optional<PlaceClock> placeClock;
  if (request.place.Given()) {
    PlaceOrProblem resolved = ResolvePlace(request.place);
    if (!resolved.place) return resolved.Answer(io);
    placeClock = std::move(resolved.place);
  }
  int locality = request.locality;
  if (locality == 0 && !placeClock) {
    const std::variant<LocalityChoice, std::string> choice = DefaultLocality();
    if (const LocalityChoice* chosen = std::get_if<LocalityChoice>(&choice)) {
      locality = chosen->locality->number;
    } else if (DefaultIsSet()) {
      // A default that is set but wrong is refused, as every subcommand
      // refuses it; only with none set does the week take locality 4.
      return io.Refuse(std::get<std::string>(choice));
    } else {
      locality = kSemanaDefaultLocality;
    }
  }
  CalendarDate first{};
  if (request.date) {
    first = *request.date;
  } else {
    const std::variant<CalendarDate, std::string> today = SystemToday();
    if (const std::string* error = std::get_if<std::string>(&today)) return io.Fail(*error, kZoneDatabaseUnreadable);
    first = std::get<CalendarDate>(today);
    if (auto error = WeekTooLate(first)) return io.Refuse(*error);
  }
  const Place place = placeClock ? placeClock->OnDate(first.year, first.month, first.day)
                                 : LocalityPlace(locality);
  return WriteRun(writer, target, Pace::kWhole, [&](FormatRun& run) -> std::optional<int> {
    run.Write(ComputeWeek(first, place, request.methods));
    return std::nullopt;
  });
}

}  // namespace

void WriteWeekText(std::ostream& out, const Week& week) {
  // In 80 columns: a zone's principal city makes a long name.
  for (const std::string& heading : WeekHeading(week)) {
    // "δt = 29" is not broken.
    std::vector<std::string> words = SplitAtBlanks(heading);
    for (std::size_t k = 1; k + 1 < words.size(); ++k) {
      if (words[k] != "=") continue;
      words[k - 1] += " = " + words[k + 1];
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(k),
                  words.begin() + static_cast<std::ptrdiff_t>(k + 2));
      --k;
    }
    for (const std::string& line : WrapWords(words, "", "  ", 80)) out << line << '\n';
  }
  out << '\n';
  WriteText(out, WeekBlocks(week));
}

void WriteWeekJson(std::ostream& out, const Week& week) { WeekJson(out, week); }

drawing::Page WeekSheet(const Week& week) {
  drawing::Page page;
  page.landscape = true;
  page.heading = WeekHeading(week);
  for (const Block& block : WeekBlocks(week)) page.columnBlocks.push_back(TextBlockOf(block));
  page.columns = 2;
  return page;
}

std::variant<SemanaRequest, std::string> ReadSemanaRequest(const Arguments& args,
                                                          const TodaySource& today) {
  SemanaRequest request;
  if (auto error = ReadMethodsAndFormat(args, request.methods, request.format,
                                        FormatsFor(Written::kWeek), request.output)) {
    return *error;
  }
  // FECHA is one argument (25/12/2026, hoy, ...) or three numbers D M A;
  // a lone operand that is no date is the locality.
  const std::vector<std::string>& operands = args.operands;
  std::size_t next = 0;
  std::size_t dateArguments = 0;
  if (operands.size() >= 3) {
    dateArguments = 3;
  } else if (!operands.empty() && (operands.size() == 2 || IsOneArgumentDate(operands[0]))) {
    dateArguments = 1;
  }
  if (operands.size() > dateArguments + 1) {
    return "argumento de más: " + Quoted(operands[dateArguments + 1]);
  }
  if (dateArguments > 0) {
    std::variant<CalendarDate, std::string> date =
        ReadDateArgument(std::span(operands).first(dateArguments), "", today);
    if (const std::string* error = std::get_if<std::string>(&date)) return *error;
    if (auto error = WeekTooLate(std::get<CalendarDate>(date))) return *error;
    request.date = std::get<CalendarDate>(date);
    next = dateArguments;
  }
  // The default locality is chosen when the week is computed, and a wrong
  // default gives way to La Habana there.
  const std::variant<int, std::string> locality = ReadGivenLocalityOrPlace(
      next < operands.size() ? &operands[next] : nullptr, args, request.place);
  if (const std::string* error = std::get_if<std::string>(&locality)) return *error;
  request.locality = std::get<int>(locality);
  return request;
}

Week ComputeWeek(CalendarDate first, Place place, const MethodSet& methods) {
  Week week;
  week.place = std::move(place);
  week.methods = methods;
  const std::int64_t start = DaysOf(first);
  for (int k = 0; k < kWeekDays; ++k) {
    const CalendarDate date = CalendarDateFromDays(start + k);
    week.days.push_back({date, ComputeTables(date, methods)});
  }
  return week;
}

std::vector<std::string> WeekHeading(const Week& week) {
  return {"Semana del " + DateText(week.days.front().date) + " al " +
              DateText(week.days.back().date),
          (week.place.locality != 0
               ? "Localidad " + FormatInt(week.place.locality) + ", " + week.place.name
               : "Lugar " + week.place.name) +
              " (δt = " + CorrectionText(week.place.correction) +
              " min.); horas civiles de las tablas"};
}

std::vector<Block> WeekBlocks(const Week& week) {
  std::vector<Block> blocks;
  OffScreenTerminal terminal;
  ScreenKit kit(terminal);
  for (std::size_t k = 0; k < week.days.front().tables.size(); ++k) {
    // The table's title as its window shows it.
    const std::string title = TableBlock(kit, week.days.front().tables[k]).title;
    blocks.push_back(WeekGrid(week, k, title));
  }
  return blocks;
}

const Subcommand kSemana{
    .name = "semana",
    .operands = kSemanaOperands,
    .requiredOperands = 0,
    .options = kSemanaOptions,
    .summary = "una semana de un vistazo: el punto de cada hora doble de siete días",
    .description =
        "  Siete días desde FECHA (25/12/2026, D M A, hoy...; si no, hoy en Cuba), una\n"
        "  rejilla por tabla (todas si no se da --metodos): las doce horas dobles hacia\n"
        "  abajo, los días a lo ancho, en cada casilla el punto de la primera columna\n"
        "  de puntos de la tabla. LOCALIDAD: número o nombre, o un lugar con --lugar y\n"
        "  --zona (si no, la localidad por omisión, o la 4); solo da la cabecera.\n",
    .operandsUsage = "[FECHA] [LOCALIDAD]",
    .listsLocalities = true,
    .run = Semana,
};

}  // namespace horalux::cli
