// `horalux semana`: seven days at a glance, one grid per chosen table.
#include "cli/semana/semana.h"

#include <algorithm>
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
#include "calendar/wall_moment.h"
#include "cli/common/argument_readers.h"
#include "cli/common/exit_codes.h"
#include "cli/common/json_forms.h"
#include "cli/common/json_writer.h"
#include "cli/common/picture_sheet.h"
#include "cli/common/settings.h"
#include "cli/common/shared_options.h"
#include "cli/common/table_points.h"
#include "cli/common/text_columns.h"
#include "cli/common/text_writer.h"
#include "cli/common/whole_report.h"
#include "methods/double_hours.h"
#include "methods/point_languages.h"
#include "platform/quoting.h"
#include "report/localities.h"

namespace horalux::cli {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kCellWidth = 9;

// FECHA may be three numbers D M A, so up to four operands.
constexpr std::string_view kSemanaOperands[] = {"DÍA", "MES", "AÑO", "LOCALIDAD"};
constexpr Option kSemanaOptions[] = {
    MetodosOption([] { return "las tablas: " + MethodListing() + " (todas si no)"; }),
    FormatoOption<Week>([] {
      return "la forma de la salida (texto si no se da); " + FileFormatNames(" y ") +
             ": una página apaisada";
    }),
    {.name = "reloj",
     .help = "cada fila con sus horas en el reloj de pared y los días en que cambia"},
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

}  // namespace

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

namespace {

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
    // With --reloj the row's clock hours stand under its label.
    const bool clock = week.clockColumn && !week.rowClocks.empty();
    if (clock) height = std::max<std::size_t>(height, 2);
    for (std::size_t k = 0; k < height; ++k) {
      const std::string label =
          "  " + CivilHours(row) + "  " + NumberAndName(row, BranchName(row)) + " ";
      std::string line = k == 0 ? label : std::string(label.size(), ' ');
      if (k == 1 && clock) {
        line = PadRight(
            "  " + ClockSpanText(week.rowClocks.front()[static_cast<std::size_t>(row - 1)]),
            label.size());
      }
      for (const std::vector<std::string>& cell : cells) {
        line += " " + PadRight(k < cell.size() ? cell[k] : "", kCellWidth - 1);
      }
      block.lines.push_back(TrimRight(line));
    }
  }
  if (week.clockColumn && !week.rowClocks.empty()) {
    block.lines.push_back("");
    for (const std::string& note : WeekClockNotes(week, "bajo cada fila")) {
      block.lines.push_back(note);
    }
  }
  return block;
}

// "dom 08/03/2026".
std::string DayText(CalendarDate date) { return std::string(Weekday(date)) + " " + DateText(date); }

// The text names the point columns its cells leave out.
std::vector<std::string> LeftOutLines(const Week& week) {
  std::vector<std::string> left;
  for (const MethodTable& table : week.days.front().tables) {
    const auto& columns = table.method->columns;
    for (std::size_t k = 1; k < columns.size(); ++k) {
      left.push_back(std::string(columns[k].header) + " (" + std::string(table.method->name) + ")");
    }
  }
  if (left.empty()) return {};
  std::string list;
  for (std::size_t k = 0; k < left.size(); ++k) {
    list += (k == 0 ? "" : k + 1 == left.size() ? " y " : ", ") + left[k];
  }
  return WrapWords(
      SplitAtBlanks("Cada casilla da la primera columna de puntos de su tabla; se omiten " + list +
                    ": los dan --formato json y las hojas (pdf, svg, png)."),
      "", "", 80);
}

// The days whose rows read differently on the clock, grouped while they
// read alike: [first, last] in the week.
std::vector<std::pair<std::size_t, std::size_t>> ClockGroups(const Week& week) {
  std::vector<std::pair<std::size_t, std::size_t>> groups;
  const auto texts = [&](std::size_t day) {
    std::vector<std::string> spans;
    for (const RowClockSpan& span : week.rowClocks[day]) spans.push_back(ClockSpanText(span));
    return spans;
  };
  for (std::size_t day = 0; day < week.rowClocks.size(); ++day) {
    if (!groups.empty() && texts(day) == texts(groups.back().second)) {
      groups.back().second = day;
    } else {
      groups.emplace_back(day, day);
    }
  }
  return groups;
}

std::string DaysText(const Week& week, std::pair<std::size_t, std::size_t> group) {
  const std::string first = DayText(week.days[group.first].date);
  if (group.first == group.second) return "el " + first;
  return "del " + first + " al " + DayText(week.days[group.second].date);
}

void WeekJson(std::ostream& out, const Week& week) {
  Json days = Json::array();
  for (std::size_t d = 0; d < week.days.size(); ++d) {
    const WeekDay& day = week.days[d];
    Json rows = Json::array();
    for (int row = 1; row <= 12; ++row) {
      Json points = Json::object();
      Json hanzi = Json::object();
      for (const MethodTable& table : day.tables) {
        const std::string letter(1, table.method->letter);
        const std::vector<std::string> written = PointsOfRow(table, row).points;
        points[letter] = written;
        Json characters = Json::array();
        for (const std::string& point : written) characters.push_back(HanziOfText(point));
        hanzi[letter] = std::move(characters);
      }
      Json json{{"civilHours", CivilHours(row)}};
      // With --reloj: the row's hours on the wall clock that day.
      if (week.clockColumn && d < week.rowClocks.size()) {
        json["clockHours"] = ClockSpanText(week.rowClocks[d][static_cast<std::size_t>(row - 1)]);
      }
      json["branch"] = BranchJson(row);
      json["points"] = std::move(points);
      json["hanzi"] = std::move(hanzi);
      rows.push_back(std::move(json));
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
  const std::variant<SemanaRequest, std::string> read = ReadSemanaRequest(args, TodayAtPlace(args));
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
    // Today at the place asked about: its zone's clock, else Cuba's.
    if (placeClock) {
      first = CalendarDateOf(placeClock->Clock().At(SystemNow()).wall);
    } else {
      const std::variant<CalendarDate, std::string> today = SystemToday();
      if (const std::string* error = std::get_if<std::string>(&today))
        return io.Fail(*error, kZoneDatabaseUnreadable);
      first = std::get<CalendarDate>(today);
    }
    if (auto error = WeekTooLate(first)) return io.Refuse(*error);
  }
  const Place place =
      placeClock ? placeClock->OnDate(first.year, first.month, first.day) : LocalityPlace(locality);
  // The wall clock: with --reloj, and always on the pages (the JSON has the
  // rows' clock hours only with --reloj, and reads no zone without it).
  const bool drawn = request.format == Format::kPdf || request.format == Format::kSvg ||
                     request.format == Format::kPng;
  std::optional<CubanClock> clock;
  if (drawn || request.clock) {
    std::string error;
    clock = placeClock ? std::optional<CubanClock>(placeClock->Clock())
                       : CubanClock::FromSystemDatabase(&error);
    if (!clock) return io.Fail(error, kZoneDatabaseUnreadable);
  }
  return WriteRun(writer, target, Pace::kWhole, [&](FormatRun& run) -> std::optional<int> {
    Week week = ComputeWeek(first, place, request.methods);
    if (clock) {
      for (const WeekDay& day : week.days) {
        const CalendarDate d = day.date;
        const Place onDay = placeClock ? placeClock->OnDate(d.year, d.month, d.day) : place;
        week.rowClocks.push_back(RowClockSpans(d, onDay, *clock));
      }
      week.clockColumn = request.clock;
    }
    run.Write(week);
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
  for (const std::string& line : LeftOutLines(week)) out << line << '\n';
  out << '\n';
  WriteText(out, WeekBlocks(week));
}

void WriteWeekJson(std::ostream& out, const Week& week) { WeekJson(out, week); }

std::vector<std::string> WeekClockNotes(const Week& week, std::string_view where) {
  if (week.rowClocks.empty()) return {};
  const std::vector<std::pair<std::size_t, std::size_t>> groups = ClockGroups(week);
  std::vector<std::string> notes;
  notes.push_back("Reloj, " + std::string(where) + ": la hora en " + week.place.ClockName() + " " +
                  (groups.size() > 1 ? DaysText(week, groups.front()) : "toda la semana"));
  for (std::size_t d = 0; d < week.rowClocks.size(); ++d) {
    for (const RowClockSpan& span : week.rowClocks[d]) {
      if (!span.clockChange) continue;
      for (const std::string& line : WrapWords(
               SplitAtBlanks("El reloj cambia el " + DayText(week.days[d].date) + " en la fila " +
                             CivilHours(span.row) + ": " + BothReadingsText(span)),
               "", "  ", 80)) {
        notes.push_back(line);
      }
    }
  }
  // The other days' hours, four rows to a line.
  for (std::size_t g = 1; g < groups.size(); ++g) {
    notes.push_back("Reloj " + DaysText(week, groups[g]) + ":");
    std::string line;
    for (const RowClockSpan& span : week.rowClocks[groups[g].first]) {
      line += "  " + CivilHours(span.row) + " " + ClockSpanText(span) + " ";
      if (span.row % 4 == 0) {
        notes.push_back(TrimRight(line));
        line.clear();
      }
    }
  }
  return notes;
}

std::vector<drawing::Page> WeekSheet(const Week& week) {
  // Each table on a page of its own, every point of a cell on a line of
  // its own, the cells as wide as the widest point and two blanks apart.
  std::vector<drawing::Page> pages;
  OffScreenTerminal terminal;
  ScreenKit kit(terminal);
  const bool clock = !week.rowClocks.empty();
  for (std::size_t t = 0; t < week.days.front().tables.size(); ++t) {
    const MethodTable& first = week.days.front().tables[t];
    const MethodDescriptor& method = *first.method;
    std::size_t width = 9;  // "mié 06/01"
    std::size_t depth = 1;
    for (const WeekDay& day : week.days) {
      for (int row = 1; row <= 12; ++row) {
        const RowPoints points = PointsOfRow(day.tables[t], row);
        depth = std::max(depth, points.points.size());
        for (const std::string& point : points.points) width = std::max(width, Utf8Columns(point));
      }
    }
    const auto cell = [&](std::string_view text) { return "  " + PadRight(text, width); };
    const auto label = [&](std::string_view civil, std::string_view reloj, std::string_view rama) {
      return PadRight(civil, 6) + (clock ? PadRight(reloj, 13) : std::string()) + PadRight(rama, 7);
    };
    std::string headers;
    for (std::size_t k = 0; k < method.columns.size(); ++k) {
      headers += (k == 0 ? "" : " / ") + std::string(method.columns[k].header);
    }
    drawing::TextBlock grid{
        TableBlock(kit, first).title + ": " + headers + (depth > 1 ? " (una línea cada uno)" : ""),
        {}};
    std::string weekdays = label("Hora", "Reloj", "Rama");
    std::string dates = label("civil", "", "");
    for (const WeekDay& day : week.days) {
      weekdays += cell(Weekday(day.date));
      dates += cell(DayMonthText(day.date));
    }
    grid.lines.push_back(TrimRight(weekdays));
    grid.lines.push_back(TrimRight(dates));
    for (int row = 1; row <= 12; ++row) {
      if (depth > 1) grid.lines.emplace_back();
      for (std::size_t k = 0; k < depth; ++k) {
        std::string line =
            k == 0 ? label(CivilHours(row),
                           clock ? ClockSpanText(
                                       week.rowClocks.front()[static_cast<std::size_t>(row - 1)])
                                 : "",
                           NumberAndName(row, BranchName(row)))
                   : label("", "", "");
        for (const WeekDay& day : week.days) {
          const RowPoints points = PointsOfRow(day.tables[t], row);
          line += cell(k < points.points.size() ? points.points[k] : "");
        }
        grid.lines.push_back(TrimRight(line));
      }
    }
    drawing::Page& page = pages.emplace_back();
    page.landscape = true;
    page.heading = WeekHeading(week);
    page.columns = 1;
    page.maxTextSize = 14;
    page.wideBlocks.push_back(std::move(grid));
    if (clock) page.wideBlocks.push_back({"Reloj", WeekClockNotes(week, "en su columna")});
  }
  return pages;
}

std::variant<SemanaRequest, std::string> ReadSemanaRequest(const Arguments& args,
                                                           const TodaySource& today) {
  SemanaRequest request;
  request.clock = args.Has("reloj");
  if (auto error = ReadMethodsAndFormat(args, request.methods, request.format, FormatsOf<Week>(),
                                        request.output)) {
    return *error;
  }
  // FECHA is one argument (25/12/2026, hoy, ...) or three numbers D M A;
  // a lone operand that is no date is the locality.
  const std::vector<std::string>& operands = args.operands;
  std::size_t next = 0;
  std::size_t dateArguments = 0;
  if (operands.size() >= 3) {
    dateArguments = std::max<std::size_t>(3, DateWordCount(operands));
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
  return {
      "Semana del " + DateText(week.days.front().date) + " al " + DateText(week.days.back().date),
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
        "  Siete días desde FECHA (25/12/2026, D M A, hoy...; si no, hoy allí), una\n"
        "  rejilla por tabla (todas si no se da --metodos): las doce horas dobles hacia\n"
        "  abajo, los días a lo ancho, en cada casilla el punto de la primera columna\n"
        "  de puntos de la tabla (las hojas pdf, svg y png, una página por tabla, y el\n"
        "  JSON dan todos). Con --reloj, y siempre en las hojas, las horas de cada fila\n"
        "  en el reloj de pared y los días en que cambia. LOCALIDAD: número o nombre, o\n"
        "  un lugar con --lugar y --zona (si no, la localidad por omisión, o la 4); solo\n"
        "  da la cabecera.\n",
    .operandsUsage = "[FECHA] [LOCALIDAD]",
    .listsLocalities = true,
    .run = Semana,
};

}  // namespace horalux::cli
