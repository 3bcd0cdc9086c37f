// `horalux cuando`: the next double hours in which a point stands in the tables.
#include "cli/cuando/cuando.h"

#include <cmath>
#include <string>

#include "calendar/clinic_hours.h"
#include "calendar/reals.h"
#include "calendar/wall_moment.h"
#include "cli/common/argument_readers.h"
#include "cli/common/exit_codes.h"
#include "cli/common/output_format.h"
#include "cli/common/settings.h"
#include "cli/common/shared_options.h"
#include "cli/common/solar_time.h"
#include "cli/common/whole_report.h"
#include "cli/cuando/cuando_report.h"
#include "cli/cuando/week_plan_sheet.h"
#include "methods/hour_in_force.h"
#include "platform/whole_number.h"
#include "report/localities.h"
#include "sky/accurate_solar_terms.h"

namespace horalux::cli {
namespace {

// Turns the words after `horalux cuando` into one CuandoReport and hands it to the writer of the
// asked format. RunCuandoAt takes the locality off the operands, reads the points and then the
// options one after another, and the first bad one ends the call with a refusal before any search.
// With the clock and the starting moment fixed, WriteRun runs either a plain search for one point
// alone or an agenda for the other cases. kCuando ties the option table and the help to Cuando,
// which supplies the system's time.
constexpr std::string_view kOperands[] = {"PUNTO", "LOCALIDAD"};
// Points given at once, and the locality after them.
constexpr std::size_t kMaxPoints = 20;
// The names in this table are the keys that the functions below look up with Has, Last or
// LastValues, so a renamed option has to be renamed there too.
constexpr Option kOptions[] = {
    MetodosOption([] { return "dónde buscar: " + MethodListing(true) + " (todas)"; }),
    {.name = "horario",
     .takes = Takes::kOneValue,
     .valueName = "HORARIO",
     .help = "solo dentro de esas horas: «lu-vi 8:00-12:00 14:00-18:00; sá 8:00-12:00»"},
    {.name = "aviso",
     .takes = Takes::kOneValue,
     .valueName = "MINUTOS",
     .help = "con --formato ics, una alarma esos minutos antes de cada apertura"},
    {.name = "intergeneracion", .help = "también los quintos de 24 minutos de la intergeneración"},
    {.name = "desde",
     .takes = Takes::kDate,
     .valueName = "FECHA",
     .help = "desde esa fecha del reloj de Cuba (hoy si no se da)"},
    HoraOption("desde esa hora del reloj de Cuba (la de ahora si no se da)"),
    SegundaOption("la segunda vez de una hora que el reloj marca dos veces"),
    {.name = "cantidad",
     .takes = Takes::kOneValue,
     .valueName = "N",
     .help = "cuántas aperturas, de 1 a 100 (5 si no se da)"},
    FormatoOption<CuandoReport>("la forma de la respuesta (texto si no se da)"),
    kHoraSolarOption,
    kLugarOption,
    kZonaOption,
    kSalidaOption,
};

// The last year RFC 5545 writes.
constexpr int kLastIcsYear = 9999;
// The most minutes --aviso takes: a week.
constexpr int kMaxWarningMinutes = 7 * 24 * 60;

// One short line, then the closest forms, or where the accepted ones are listed.
std::string UnknownPoint(std::string_view typed) {
  std::string message = "punto desconocido: " + Quoted(typed);
  const std::vector<std::string> closest = ClosestPointForms(typed);
  if (!closest.empty()) {
    message += "; ¿quiso decir?";
    for (const std::string& line : closest) message += "\n  " + line;
  }
  // Added in both cases, with or without close forms above it.
  message +=
      "\n  escriba meridiano y número (Lu7, IG 4, VB41, pulmón 7) o el nombre pinyin"
      "\n  (Hegu); las formas aceptadas: horalux cuando --ayuda y man horalux";
  return message;
}

// The clock is read once and passed down, so the whole search works from a single `now`, and a
// caller of RunCuandoAt can give a fixed one.
int Cuando(const Arguments& args, Output& io) { return RunCuandoAt(args, io, SystemNow()); }

// The points, then perhaps the locality: the last operand is the locality
// when it is no point, or when it names one (no point is named as a
// locality). Taken out of `operands`.
std::optional<std::string> TakeLocalityOperand(const Arguments& args,
                                               std::vector<std::string>& operands) {
  // back() on an empty vector is undefined, and no operands at all is a possible input here.
  if (operands.empty()) return std::nullopt;
  const std::string last = operands.back();
  const bool isLocality = std::holds_alternative<const Locality*>(ReadLocality(last));
  const bool isPoint = ReadTypedPoint(last).has_value();
  // With two or more operands, a last word that is neither point nor locality is still taken, so
  // it is refused later as a locality and not as a point. A lone word is taken only when it names
  // a locality, is no point and --metodos is given; without --metodos it stays and is refused as
  // an unknown point.
  if ((operands.size() > 1 && (isLocality || !isPoint)) ||
      (operands.size() == 1 && isLocality && !isPoint && args.Has("metodos"))) {
    operands.pop_back();
    return last;
  }
  return std::nullopt;
}

// The clinic's hours: --horario, else the settings file's, else none.
struct AskedHours {
  std::optional<ClinicHours> hours;
  std::string source;  // the settings file and its line; empty when given
};
// --horario wins, and the settings file is then not consulted. A text that cannot be read is
// refused from either source, the file's with its path and line in front. With neither, `hours`
// stays empty, which means that nothing is cut.
std::variant<AskedHours, std::string> ReadAskedHours(const Arguments& args) {
  AskedHours asked;
  if (const std::optional<std::string> text = args.Last("horario")) {
    std::variant<ClinicHours, std::string> read = ReadClinicHours(*text);
    if (const std::string* error = std::get_if<std::string>(&read)) {
      return "--horario " + Quoted(*text) + ": " + *error;
    }
    asked.hours = std::move(std::get<ClinicHours>(read));
  } else if (const std::optional<DefaultHours> given = DefaultClinicHoursText()) {
    const std::string where = given->path + ", línea " + std::to_string(given->line);
    std::variant<ClinicHours, std::string> read = ReadClinicHours(given->text);
    if (const std::string* error = std::get_if<std::string>(&read)) {
      return SafeText(where) + ": horario: " + *error;
    }
    asked.hours = std::move(std::get<ClinicHours>(read));
    // Set for the settings file alone; WriteAgendaJson writes an empty source as null.
    asked.source = where;
  }
  return asked;
}

// --cantidad, of 1 to kMaxOpenings (kDefaultOpenings when not given), or
// the refusal.
std::variant<int, std::string> ReadCount(const Arguments& args) {
  const std::optional<std::string> text = args.Last("cantidad");
  if (!text) return kDefaultOpenings;
  const std::optional<int> n = ParseWholeNumber(*text);
  // `!n` comes first because *n may not be read when the text was no whole number. Both ends are
  // accepted: 1 and kMaxOpenings pass, 0 does not.
  if (!n || *n < 1 || *n > kMaxOpenings) {
    return "--cantidad " + Quoted(*text) + " no válida: ha de ser un número de 1 a " +
           std::to_string(kMaxOpenings);
  }
  return *n;
}

// The moment the search starts from: --desde, --hora and --segunda on the
// wall clock, now where they are not given; or the refusal.
std::variant<WallMoment, std::string> ReadStart(const Arguments& args, UtcSeconds now,
                                                const CubanClock& clock) {
  // The last --desde counts, as the last of every other option.
  std::optional<CalendarDate> date;
  if (args.Has("desde")) {
    // Today is the date that `clock` shows at `now`, so near midnight the day is that of the
    // place's clock and not the machine's.
    const TodaySource today = [&]() -> std::variant<CalendarDate, std::string> {
      return CalendarDateOf(clock.At(now).wall);
    };
    std::variant<CalendarDate, std::string> read =
        ReadDateArgument(args.LastValues("desde"), "--desde", today);
    if (const std::string* error = std::get_if<std::string>(&read)) return *error;
    date = std::get<CalendarDate>(read);
  }
  std::optional<WallTime> time;
  if (const std::optional<std::string> text = args.Last("hora")) {
    std::variant<WallTime, std::string> read = ReadWallTime(*text);
    if (const std::string* error = std::get_if<std::string>(&read)) return *error;
    time = std::get<WallTime>(read);
  }
  return ReadWallMoment(date, "--desde", time, args.Has("segunda"), "--segunda", now, clock);
}

}  // namespace

int RunCuandoAt(const Arguments& args, Output& io, UtcSeconds now) {
  // A copy, because the locality is removed from it while args stays as typed.
  std::vector<std::string> pointOperands = args.operands;
  const std::optional<std::string> localityOperand = TakeLocalityOperand(args, pointOperands);
  if (pointOperands.empty() && !args.Has("metodos")) {
    return io.Refuse(
        "falta el argumento PUNTO (uso: horalux cuando --ayuda); sin él, --metodos "
        "da todas las aperturas de esas tablas");
  }
  // Counted after the locality is taken out, so 20 points and a locality pass. With 21 points the
  // last one stays among them and the call is refused here, although kCuando admits 21 operands.
  if (pointOperands.size() > kMaxPoints) {
    return io.Refuse("demasiados puntos: " + std::to_string(pointOperands.size()) + " (a lo sumo " +
                     std::to_string(kMaxPoints) + ")");
  }
  std::vector<TypedPoint> points;
  for (const std::string& typed : pointOperands) {
    const std::optional<TypedPoint> point = ReadTypedPoint(typed);
    if (!point) return io.Refuse(UnknownPoint(typed));
    points.push_back(*point);
  }
  // The first point as typed, for the report's heading; empty when only --metodos was given.
  const std::string typed = pointOperands.empty() ? "" : pointOperands.front();

  PlaceRequest placeRequest;
  // A result of 0 stands for the place of --lugar/--zona, kept in placeRequest and resolved
  // further down; another number is a locality's own.
  const std::variant<int, std::string> locality =
      ReadLocalityOrPlace(localityOperand ? &*localityOperand : nullptr, args, placeRequest);
  if (const std::string* error = std::get_if<std::string>(&locality)) {
    return io.Refuse(*error);
  }

  // The whole set stands when --metodos is absent. ReadMethods changes it in place and returns
  // only an error.
  MethodSet methods = kAllMethods;
  if (const std::optional<std::string> letters = args.Last("metodos")) {
    if (const std::optional<std::string> error = ReadMethods(*letters, methods)) {
      return io.Refuse(*error);
    }
  }

  // Tested before ReadCount, so without a point the refusal speaks of the missing point even if
  // the number is bad as well.
  if (args.Has("cantidad") && points.empty()) {
    return io.Refuse(
        "--cantidad cuenta las aperturas de cada PUNTO: sin punto, se dan todas las de " +
        std::to_string(kPlanDays) + " días");
  }
  const std::variant<int, std::string> counted = ReadCount(args);
  if (const std::string* error = std::get_if<std::string>(&counted)) return io.Refuse(*error);
  const int count = std::get<int>(counted);

  Format format = Format::kText;
  if (const std::optional<std::string> value = args.Last("formato")) {
    if (const std::optional<std::string> error =
            ReadFormat(*value, format, FormatsOf<CuandoReport>())) {
      return io.Refuse(*error);
    }
  }

  std::variant<AskedHours, std::string> asked = ReadAskedHours(args);
  if (const std::string* error = std::get_if<std::string>(&asked)) return io.Refuse(*error);
  // These two refer into `asked`, and the lambda at the end reads them, so `asked` must not be
  // moved from or reassigned after this.
  const std::optional<ClinicHours>& hours = std::get<AskedHours>(asked).hours;
  const std::string& hoursSource = std::get<AskedHours>(asked).source;
  std::optional<int> warning;
  if (const std::optional<std::string> text = args.Last("aviso")) {
    const std::optional<int> n = ParseWholeNumber(*text);
    // The range is 0 to 7 * 24 * 60 = 10080. Zero is a valid value and differs from an empty
    // `warning`, with which CuandoIcs sets no alarm.
    if (!n || *n < 0 || *n > kMaxWarningMinutes) {
      return io.Refuse("--aviso " + Quoted(*text) +
                       " no válido: ha de ser un número de minutos de 0 a " +
                       std::to_string(kMaxWarningMinutes));
    }
    if (format != Format::kIcs) return io.Refuse("--aviso va con --formato ics");
    warning = *n;
  }
  std::optional<std::string> output;
  if (auto error = ReadSalida(args, format, output)) return io.Refuse(*error);
  const OutputTarget target{io, output};
  // Asked first for a single page, so that an unfit target is refused before the search; it is
  // asked again with the real number of pages once the plan is known.
  if (auto error = WriterOf(format).TargetRefusal(target, 1)) return io.Refuse(*error);
  // One point alone in text or JSON, without hours: its search as it always was.
  const bool plan =
      points.size() != 1 || hours || format == Format::kIcs || WriterOf(format).TakesFile();

  // Exactly one branch below fills `clock` or the function returns, so *clock is valid from there
  // on. `place` is filled only for --lugar/--zona, and the lambda tells the two cases apart by it.
  std::optional<PlaceClock> place;
  std::optional<CubanClock> clock;
  if (std::get<int>(locality) == 0) {
    PlaceOrProblem resolved = ResolvePlace(placeRequest);
    if (!resolved.place) return resolved.Answer(io);
    place = std::move(resolved.place);
    // Taken from `place`, since resolved.place has just been moved from.
    clock = place->Clock();
  } else {
    std::string clockError;
    clock = CubanClock::FromSystemDatabase(&clockError);
    if (!clock) return io.Fail(clockError, kZoneDatabaseUnreadable);
  }

  // Has to follow the choice of clock, because --desde and --hora are read on that clock.
  const std::variant<WallMoment, std::string> moment = ReadStart(args, now, *clock);
  if (const std::string* error = std::get_if<std::string>(&moment)) return io.Refuse(*error);

  bool trueSun = false;
  if (const std::optional<std::string> value = args.Last("hora-solar")) {
    std::variant<bool, std::string> read = ReadSolarTime(*value);
    if (const std::string* error = std::get_if<std::string>(&read)) return io.Refuse(*error);
    trueSun = std::get<bool>(read);
  }
  // An empty equation for the starting instant is refused here, before WriteRun begins any output.
  if (trueSun && !EquationOfTimeAt(std::get<WallMoment>(moment).instant,
                                   std::get<WallMoment>(moment).clock.wall.year)) {
    return io.Refuse("--hora-solar verdadera: la ecuación del tiempo se da para los años " +
                     FormatInt(kSkyFirstYear) + " a " + FormatInt(kSkyLastYear));
  }

  // RFC 5545 writes four-digit years; the plan looks 120 days ahead.
  if (format == Format::kIcs && std::get<WallMoment>(moment).clock.wall.year > kLastIcsYear - 1) {
    // The latest year accepted is 9998: a start on 31 December 9998 plus 120 days ends in April
    // 9999, still four digits, while a start late in 9999 would run into 10000.
    return io.Refuse("--formato ics: iCalendar escribe los años con cuatro cifras, hasta " +
                     FormatInt(kLastIcsYear - 1) + " aquí");
  }
  // The search runs inside the lambda so that WriteRun also answers a run-time error or a lack of
  // memory raised by it. Returning a code ends the run early; returning nullopt lets WriteRun call
  // End.
  return WriteRun(
      WriterOf(format), target, Pace::kWhole, [&](FormatRun& run) -> std::optional<int> {
        const WallMoment& from = std::get<WallMoment>(moment);
        const Place at =
            place ? place->At(from.instant) : LocalityPlace(std::get<int>(locality), placeRequest);
        const bool intergeneration = args.Has("intergeneracion");
        CuandoReport report;
        // No agenda is filled in on this branch. CuandoIcs dereferences report.agenda without a
        // test, which is why `plan` holds for kIcs even with one point.
        if (!plan) {
          report = ComputeCuando(points.front().point, typed, at, from, methods, intergeneration,
                                 count, *clock, trueSun);
          // Set after the assignment above, which replaces the whole record.
          report.reading = points.front().reading;
          report.readingNote = ReadingNote(points.front());
        } else {
          // The heading's record: the moment and the place; no search of its own.
          report = ComputeCuando(points.empty() ? Point{} : points.front().point, typed, at, from,
                                 methods, intergeneration, 1, *clock, trueSun, 0);
          if (points.size() == 1) {
            report.reading = points.front().reading;
            report.readingNote = ReadingNote(points.front());
          }
          // Hides the outer `asked`; hours and hoursSource still refer to that one. Left empty, it
          // asks for the openings of every point in the chosen tables.
          std::vector<Point> asked;
          for (const TypedPoint& p : points) asked.push_back(p.point);
          report.agenda = ComputeAgenda(asked, hours, at, from, methods, intergeneration, count,
                                        *clock, trueSun);
          report.agenda->hoursSource = hoursSource;
          // In the same order as `asked`, because WriteAgendaJson pairs points and typed words by
          // position.
          report.agenda->typed = pointOperands;
          report.agenda->warningMinutes = warning;
          // A file per page: as many as the plan has weeks.
          if (WriterOf(format).TakesFile()) {
            // Lays the plan out just to count its pages, so it needs the agenda complete;
            // PlanSheets lays it out again when the report is written.
            const std::size_t pages = WeekPlanPages(report).pages.size();
            if (auto error = WriterOf(format).TargetRefusal(target, pages))
              return io.Refuse(*error);
          }
        }
        run.Write(report);
        return std::nullopt;
      });
}

// Walks report.methods and kMethods by the same index, so the names come in the order of kMethods,
// with intergeneration last.
std::string SearchedMethods(const CuandoReport& report) {
  std::vector<std::string> names;
  const auto add = [&](const MethodDescriptor& method) {
    names.push_back(std::string(1, method.letter) + " " + std::string(method.name));
  };
  for (std::size_t m = 0; m < kMethods.size(); ++m) {
    if (report.methods[m]) add(*kMethods[m]);
  }
  if (report.intergeneration) add(kIntergenerationOpenings);
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // Three names join as "a, b y c" and two as "a y b". k == 0 is tested first, so a single name
    // gets no "y".
    text += (k == 0 ? "" : k + 1 == names.size() ? " y " : ", ") + names[k];
  }
  return text.empty() ? "ninguna" : text;
}

// Counts distinct spans, comparing each opening only with the one before it, so equal spans must
// stand next to each other. Openings at 8-10, 8-10 and 10-12 count as 2; an empty search gives 0.
int IntervalCount(const OpeningSearch& search) {
  int count = 0;
  for (std::size_t k = 0; k < search.openings.size(); ++k) {
    const PointOpening& o = search.openings[k];
    if (k == 0 || o.start != search.openings[k - 1].start || o.end != search.openings[k - 1].end) {
      ++count;
    }
  }
  return count;
}

// No operand is required because --metodos alone is a valid call; RunCuandoAt refuses the rest.
// The day counts in the description are plain text, so a change to kPlanDays has to be repeated
// there.
const Subcommand kCuando{
    .name = "cuando",
    .operands = kOperands,
    .requiredOperands = 0,
    .maxOperands = kMaxPoints + 1,
    .options = kOptions,
    .summary = "cuándo abren uno o varios puntos, en texto, JSON, iCalendar o un plan",
    .description =
        "  Busca, desde ahora (o desde --desde/--hora, en el reloj de Cuba) y hasta\n"
        "  120 días después, las horas dobles en que el PUNTO aparece en las tablas de\n"
        "  los métodos elegidos y, con --intergeneracion, los quintos de 24 minutos en\n"
        "  que es el punto de la intergeneración. De cada una da el método, la columna,\n"
        "  la fecha de la tabla, las horas tabuladas y las del reloj de Cuba (hora\n"
        "  normal + δt de la LOCALIDAD, más la hora de verano cuando rige). La que rige\n"
        "  ahora va primero y lo dice. PUNTO: el meridiano y el número (Lu7, \"lu 7\",\n"
        "  LU07, IG 4, VB41, \"pulmón 7\"...; mayúsculas, acentos, blancos, artículos y\n"
        "  ceros a la izquierda no cuentan) o el nombre pinyin del punto (Hegu, Lieque).\n"
        "  Con varios PUNTOS, las de todos por orden de tiempo (--cantidad de cada uno);\n"
        "  sin PUNTO, con --metodos, todas las de esas tablas durante 7 días. Con\n"
        "  --horario (o «horario = ...» en el archivo de ajustes), solo dentro de esas\n"
        "  horas, cada una cortada a ellas. --formato ics: un evento por apertura;\n"
        "  pdf, svg o png: el plan, una semana por página.\n",
    .operandsUsage = "[PUNTO...] [LOCALIDAD]",
    .listsLocalities = true,
    .listsPointForms = true,
    .run = Cuando,
};

}  // namespace horalux::cli
