// `horalux ahora`: the rows of the tables in force at an instant at a locality.
#include "cli/ahora/ahora.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "calendar/text_forms.h"
#include "cli/common/exit_codes.h"
#include "cli/common/json_forms.h"
#include "cli/common/json_writer.h"
#include "cli/common/off_screen_layout.h"
#include "cli/common/picture_sheet.h"
#include "cli/common/row_clock.h"
#include "cli/common/settings.h"
#include "cli/common/shared_options.h"
#include "cli/common/solar_time.h"
#include "cli/common/text_columns.h"
#include "cli/common/text_writer.h"
#include "cli/common/whole_report.h"
#include "methods/double_hours.h"
#include "methods/hour_in_force.h"
#include "methods/intergeneration.h"
#include "methods/method_registry.h"
#include "methods/point_languages.h"
#include "platform/cp437.h"
#include "platform/halt.h"
#include "platform/live_terminal.h"
#include "platform/quoting.h"
#include "platform/screen_kit.h"
#include "report/localities.h"
#include "sky/accurate_solar_terms.h"
#include "sky/sky_opinion.h"
#include "solar/solar_terms.h"

namespace horalux::cli {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kAhoraOperands[] = {"LOCALIDAD"};
constexpr Option kAhoraOptions[] = {
    {.name = "fecha",
     .takes = Takes::kDate,
     .valueName = "FECHA",
     .help = "el día del reloj en Cuba (si no, hoy)"},
    HoraOption("la hora del reloj en Cuba (si no, la de ahora)"),
    SegundaOption("la segunda vez de una hora que el reloj repite"),
    MetodosOption("las tablas cuya fila se muestra (todas si no)"),
    FormatoOption<AhoraReport>([] {
      return "la forma de la salida (texto si no se da); " + FileFormatNames(" y ") +
             ": el reloj horario";
    }),
    kHoraSolarOption,
    kLugarOption,
    kZonaOption,
    kSalidaOption,
    {.name = "seguir",
     .help = "en el terminal, al día: se redibuja cada minuto (q, Esc o Ctrl-C para salir)"},
    {.name = "punto",
     .takes = Takes::kOneValue,
     .valueName = "PUNTO",
     .help = "con --seguir, las próximas aperturas del punto (se puede repetir)"},
};

std::optional<CalendarDate> ToCalendarDate(const CivilDateTime& t) {
  if (t.year < 1 || t.year > 32767) return std::nullopt;
  return CalendarDateOf(t);
}

// Why a date the clock gives cannot be taken (`what` names it), or nothing.
std::optional<std::string> DateProblem(const CalendarDate& d, std::string_view what) {
  if (std::optional<std::string> refusal = DateRefusal(d))
    return std::string(what) + ": " + *refusal;
  return std::nullopt;
}

std::string TrimmedUtf8(std::string_view cp437) { return Trim(Utf8FromCp437(cp437)); }

// The interval label of a fifth 1..5: "0 -24", ..., "96-120".
std::string IntervalLabel(int fifth) {
  return std::string(kIntergenerationIntervals[static_cast<std::size_t>(fifth - 1)]);
}

std::string IntergenerationPoint(CalendarDate tablesDate, int row, int fifth) {
  const IntergenerationGroup group =
      IntergenerationGroupOf(IntergenerationPosition(tablesDate, row));
  return TrimmedUtf8(group.points[static_cast<std::size_t>(fifth - 1)]);
}
std::string IntergenerationPoint(const HourNow& h) {
  return IntergenerationPoint(h.tablesDate, h.row, h.fifth);
}

// Words wrapped into lines of at most 78 columns, each after two blanks.
std::vector<std::string> Wrapped(std::string_view text) {
  return WrapWords(SplitAtBlanks(text), "  ", "  ", 78);
}

// The note on a wall-clock time that shows twice: which reading was taken,
// and how to ask for the other.
std::string RepeatedTimeNote(const HourNow& h) {
  return RepeatedTimeNote(
      WallMoment{h.instant, h.clock, h.reading, h.otherReadingOffset, h.systemClock}, "--segunda");
}

// "  Reloj en Cuba:        ": a label and its colon, the value from column 25.
std::string Labelled(std::string_view label) {
  std::string text = "  " + std::string(label) + ":";
  const std::size_t width = Utf8Columns(text);
  return text + std::string(width < 23 ? 24 - width : 1, ' ');
}

// A label and its value, the value from column 25 as every other line has
// it: under a label too long for that room (a long zone's name), on the
// next line; wrapped under itself past 80 columns.
void AddLabelled(std::vector<std::string>& lines, std::string_view label, std::string_view value,
                 std::size_t width) {
  const std::string head = "  " + std::string(label) + ":";
  std::string first = head;
  if (Utf8Columns(head) < 24) {
    first = Labelled(label);
  } else {
    lines.push_back(head);
    first = std::string(24, ' ');
  }
  for (std::string& line : WrapWords(SplitAtBlanks(value), first, std::string(24, ' '), width)) {
    lines.push_back(std::move(line));
  }
}

// A line that ends naming a table's point, with the point's characters after
// it, or under it from column 25 where they do not fit; without them where
// `hanzi` is false.
void AddPointLine(std::vector<std::string>& lines, const std::string& head,
                  const std::string& point, bool hanzi = true) {
  const std::string characters = hanzi ? HanziOfText(point) : std::string();
  std::string line = head + point;
  if (characters.empty()) {
    lines.push_back(std::move(line));
  } else if (Utf8Columns(line) + 1 + Utf8Columns(characters) <= 80) {
    lines.push_back(line + " " + characters);
  } else {
    lines.push_back(std::move(line));
    lines.push_back(std::string(24, ' ') + characters);
  }
}

// The words of a place's name, then its δt unbroken.
std::vector<std::string> LugarWords(const std::string& name, std::string correction) {
  std::vector<std::string> words = SplitAtBlanks(name);
  words.push_back(std::move(correction));
  return words;
}

// `width`: the columns of the text (80), or the wider line the sheet's
// page holds at its smallest type, which leaves the wheel its room;
// `hanzi`: the points' characters too (the sheets' fonts have none).
Block HourBlock(const HourNow& h, std::size_t width = 80, bool hanzi = true) {
  const Place& place = h.place;
  Block block{h.trueSunBasis ? "Hora en vigor por el sol verdadero" : "Hora en vigor", {}};
  std::vector<std::string>& lines = block.lines;
  if (place.locality != 0) {
    lines.push_back(Labelled("Localidad") + place.Label() +
                    " (δt = " + FormatInt(static_cast<long long>(h.correction)) + " min.)");
  } else {
    // A zone's principal city makes a long name: wrapped under its value.
    for (std::string& line :
         WrapWords(LugarWords(place.name + ",", "δt = " + CorrectionText(h.correction) + " min."),
                   Labelled("Lugar"), std::string(24, ' '), width)) {
      lines.push_back(std::move(line));
    }
  }
  // A clock behind its standard time takes more words than summer time:
  // wrapped under its value.
  AddLabelled(lines, "Reloj en " + place.ClockName(),
              DateText(h.clock.wall) + " " + WallClockText(h.clock) + " (" +
                  OffsetText(h.clock.offset.utcOffsetSeconds) + ", " +
                  ClockKindText(h.clock.offset) + ")",
              width);
  if (h.reading != HourNow::Reading::kOnly) {
    for (std::string& line : Wrapped(RepeatedTimeNote(h))) lines.push_back(std::move(line));
  }
  const int standardOffset = place.standardOffsetSeconds;
  std::string standard = DateClockText(h.standard);
  const int ahead = h.clock.offset.utcOffsetSeconds - standardOffset;
  if (IsSummerTime(h.clock.offset)) {
    standard += " (" + ClockStepText(ahead) + " menos: horario de verano)";
  } else if (const int shift = h.clock.offset.SecondsAheadOfStandard(); shift != 0) {
    // Behind the zone's standard time (Dublin's winter): by the zone's own
    // standard, as the clock line says it.
    standard += " (" + ClockStepText(shift) +
                (shift < 0 ? " más: el reloj va retrasado)" : " menos: el reloj va adelantado)");
  } else if (h.clock.offset.utcOffsetSeconds == standardOffset) {
    standard += " (la del reloj)";
  }
  AddLabelled(lines, "Hora estándar " + OffsetText(standardOffset), standard, width);
  lines.push_back("  Hora tabulada:        " + DateClockText(h.tabulated) +
                  " (hora estándar - δt)");
  if (h.trueSunBasis) {
    const std::string solar = Labelled("Hora solar verdadera") + DateClockText(h.solar);
    const std::string how =
        "(hora tabulada + ecuación del tiempo, " + SignedTenths(*h.equationOfTime) + " min.)";
    // Eighty columns: the label is longer than the others, so how it is
    // reckoned goes under the time.
    if (Utf8Columns(solar) + 1 + Utf8Columns(how) <= 80) {
      lines.push_back(solar + " " + how);
    } else {
      lines.push_back(solar);
      lines.push_back(std::string(24, ' ') + how);
    }
  }
  std::string tables = "  Tablas del día:       " + DateText(h.tablesDate);
  if (h.solar.hour == 23) {
    tables += h.trueSunBasis ? " (su fila 23- 1 empieza a las 23:00 de sol verdadero)"
                             : " (su fila 23- 1 empieza a las 23:00 tabuladas)";
  }
  lines.push_back(tables);
  lines.push_back("  Hora doble en vigor:  " + Trim(CivilHours(h.row)) + ", rama " +
                  FormatInt(h.row) + " " + std::string(BranchName(h.row)) + ", minuto " +
                  FormatInt(h.minutesIntoDoubleHour) + " de 120");
  lines.push_back(Labelled("Hasta") + DateText(h.rowEnds.wall) + " " + WallClockText(h.rowEnds) +
                  " en el reloj; luego " + Trim(CivilHours(h.nextRow)) + ", rama " +
                  FormatInt(h.nextRow) + " " + std::string(BranchName(h.nextRow)));
  AddPointLine(lines,
               "  Intergeneración:      intervalo " + IntervalLabel(h.fifth) + " min., punto ",
               IntergenerationPoint(h), hanzi);
  return block;
}

bool SameDate(const CalendarDate& a, const CalendarDate& b) {
  return a.day == b.day && a.month == b.month && a.year == b.year;
}

// The double hour of row 1 to 12, and its fifth, as the JSON gives them.
Json DoubleHourJson(int row, int minutesSinceStart) {
  return {{"civilHours", CivilHours(row)},
          {"branch", BranchJson(row)},
          {"row", row},
          {"minutesSinceStart", minutesSinceStart}};
}
Json FifthJson(CalendarDate tablesDate, int row, int fifth) {
  return {{"branch", BranchJson(row)},
          {"fifth", fifth},
          {"interval", IntervalLabel(fifth)},
          {"point", IntergenerationPoint(tablesDate, row, fifth)},
          {"hanzi", HanziOfText(IntergenerationPoint(tablesDate, row, fifth))}};
}

// The other Sun's opinion, where it puts another double hour or fifth in
// force than the rows above.
std::optional<Block> OtherSunBlock(const HourNow& h) {
  if (!h.otherSun) return std::nullopt;
  const HourInForce& other = h.otherSun->hour;
  const bool otherDate = !SameDate(other.tablesDate, h.tablesDate);
  const bool otherHour = other.row != h.row || otherDate;
  if (!otherHour && other.fifth == h.fifth) return std::nullopt;
  const double eot = *h.equationOfTime;
  Block block{h.trueSunBasis ? "Sol medio" : "Sol verdadero", {}};
  std::vector<std::string>& lines = block.lines;
  lines.push_back(Labelled("Ecuación del tiempo") + SignedTenths(eot) +
                  " min. (el sol verdadero va " + (eot < 0 ? "por detrás del" : "por delante del") +
                  " medio)");
  lines.push_back(
      Labelled(h.trueSunBasis ? "Hora solar media" : "Hora solar verdadera") +
      DateClockText(h.otherSun->solar) +
      (h.trueSunBasis ? " (la hora tabulada)" : " (hora tabulada + ecuación del tiempo)"));
  if (otherDate) lines.push_back(Labelled("Tablas del día") + DateText(other.tablesDate));
  lines.push_back(Labelled("Hora doble en vigor") + Trim(CivilHours(other.row)) + ", rama " +
                  FormatInt(other.row) + " " + std::string(BranchName(other.row)) + ", minuto " +
                  FormatInt(other.minutesIntoDoubleHour) + " de 120");
  AddPointLine(
      lines,
      Labelled("Intergeneración") + "intervalo " + IntervalLabel(other.fifth) + " min., punto ",
      IntergenerationPoint(other.tablesDate, other.row, other.fifth));
  const std::string what = otherHour ? "otra hora doble" : "otro quinto de la intergeneración";
  for (std::string& line :
       Wrapped(h.trueSunBasis
                   ? "Por el sol medio, el de las tablas, rige " + what + " que por el verdadero."
                   : "Por el sol verdadero rige " + what +
                         " que por el medio; las tablas siguen la hora solar media "
                         "(--hora-solar verdadera toma el sol verdadero).")) {
    lines.push_back(std::move(line));
  }
  return block;
}

// `tablesDay`'s rows in force by their method's letter, and `civilDay`'s
// Basic Data, as the day's JSON gives them.
void WriteHourJson(std::ostream& out, const HourNow& h, const Day& tablesDay, const Day& civilDay) {
  static constexpr std::string_view kReadings[] = {"only", "first", "second"};
  Json rows = Json::object();
  for (const MethodTable& table : tablesDay.tables) {
    rows[std::string(1, table.method->letter)] =
        TableRowJson(table, static_cast<std::size_t>(h.row - 1));
  }
  Json json{
      {"instant", IsoCivilTime(CivilFromSeconds(h.instant)) + "Z"},
      {"locality", PlaceJson(h.place)},
      {"clock", IsoMoment(h.clock.wall, h.clock.offset.utcOffsetSeconds)},
      {"clockReading", kReadings[static_cast<int>(h.reading)]},
      {"standardTime", IsoMoment(h.standard, h.place.standardOffsetSeconds)},
      {"daylightSaving", h.clock.offset.daylightSaving},
      {"wallClock", WallClockJson(h.clock)},
      {"tabulatedTime", IsoCivilTime(h.tabulated)},
      {"tablesDate", DateJson(h.tablesDate)},
      {"doubleHour", DoubleHourJson(h.row, h.minutesIntoDoubleHour)},
      {"doubleHourEnds", IsoMoment(h.rowEnds.wall, h.rowEnds.offset.utcOffsetSeconds)},
      {"nextDoubleHour",
       {{"civilHours", CivilHours(h.nextRow)},
        {"branch", BranchJson(h.nextRow)},
        {"row", h.nextRow},
        {"tablesDate", DateJson(h.nextTablesDate)},
        // When it starts, with the members of every wall-clock moment.
        {"clockStart", WallClockJson(h.rowEnds)}}},
      {"rows", rows},
      {"intergeneration", FifthJson(h.tablesDate, h.row, h.fifth)},
      {"civilDate", DateJson(h.civilDate)},
      {"basicData", BasicDataJson(civilDay, LayOutDay(civilDay).basicData)},
  };
  json["solarTime"] = h.trueSunBasis ? "verdadera" : "media";
  if (h.trueSunBasis) json["trueSolarTime"] = IsoCivilTime(h.solar);
  json["equationOfTimeMinutes"] = h.equationOfTime ? Json(*h.equationOfTime) : Json(nullptr);
  if (h.otherSun) {
    const HourInForce& o = h.otherSun->hour;
    const bool sameHour = o.row == h.row && SameDate(o.tablesDate, h.tablesDate);
    json[h.trueSunBasis ? "meanSun" : "trueSun"] = {
        {"solarTime", IsoCivilTime(h.otherSun->solar)},
        {"tablesDate", DateJson(o.tablesDate)},
        {"doubleHour", DoubleHourJson(o.row, o.minutesIntoDoubleHour)},
        {"intergeneration", FifthJson(o.tablesDate, o.row, o.fifth)},
        {"sameDoubleHour", sameHour},
        {"sameFifth", sameHour && o.fifth == h.fifth}};
  } else {
    json["trueSun"] = nullptr;
  }
  // A settings path that is not UTF-8 is shown with replacement characters.
  out << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

// The tables' rows in force, each as its heading line and its row.
std::vector<Block> RowBlocks(const HourNow& h, const Day& tablesDay) {
  std::vector<Block> blocks;
  const DayBlocks tables = LayOutDay(tablesDay);
  for (const Block& table : tables.tables) {
    blocks.push_back({table.title + " - " + DateText(h.tablesDate),
                      {table.lines.at(1), table.lines.at(1 + static_cast<std::size_t>(h.row))}});
  }
  return blocks;
}

// The civil date's Basic Data with the real sky's note, and the tables of
// the date in force; nothing when the year's terms do not settle.
struct HourDays {
  Day civilDay;
  Day tablesDay;
};
std::variant<HourDays, int> ComputeHourDays(const HourNow& h, const AhoraRequest& request,
                                            Output& io) {
  // Each date takes the table of its year.
  const int civilYear = h.civilDate.year;
  const int tablesYear = h.tablesDate.year;
  std::optional<SolarTermTable> civilTable = SolarTermsInMemory(civilYear);
  std::optional<SolarTermTable> tablesTable = civilTable;
  if (tablesYear != civilYear) tablesTable = SolarTermsInMemory(tablesYear);
  if (!civilTable || !tablesTable) {
    return io.Fail("el cálculo de las 24 energías no converge para el año " +
                       FormatInt(civilTable ? tablesYear : civilYear),
                   kUnsettledYear);
  }
  HourDays days;
  days.civilDay = ComputeDay(h.civilDate, h.place, *civilTable, {}, {});
  days.civilDay.sky = SkyOpinionOfDay(days.civilDay.basic.term, civilYear, *civilTable);
  days.tablesDay = ComputeDay(h.tablesDate, h.place, *tablesTable, request.methods, {});
  return days;
}

}  // namespace

std::variant<AhoraRequest, std::string> ReadAhoraRequest(const Arguments& args) {
  AhoraRequest request;
  const std::variant<int, std::string> locality =
      ReadLocalityOrPlace(args.operands.empty() ? nullptr : &args.operands[0], args, request.place);
  if (const std::string* error = std::get_if<std::string>(&locality)) return *error;
  request.locality = std::get<int>(locality);
  for (const OptionUse& use : args.uses) {
    const std::string_view name = use.option->name;
    if (name == "fecha") {
      std::variant<CalendarDate, std::string> date =
          ReadDateArgument(use.values, "--fecha", TodayAtPlace(args));
      if (const std::string* error = std::get_if<std::string>(&date)) return *error;
      request.date = std::get<CalendarDate>(date);
    } else if (name == "hora") {
      std::variant<WallTime, std::string> time = ReadWallTime(use.values.front());
      if (const std::string* error = std::get_if<std::string>(&time)) return *error;
      request.time = std::get<WallTime>(time);
    } else if (name == "segunda") {
      request.secondReading = true;
    } else if (name == "metodos") {
      if (auto error = ReadMethods(use.values.front(), request.methods)) return *error;
    } else if (name == "formato") {
      if (auto error = ReadFormat(use.values.front(), request.format, FormatsOf<AhoraReport>())) {
        return *error;
      }
    } else if (name == "hora-solar") {
      std::variant<bool, std::string> trueSun = ReadSolarTime(use.values.front());
      if (const std::string* error = std::get_if<std::string>(&trueSun)) return *error;
      request.trueSun = std::get<bool>(trueSun);
    }
  }
  if (auto error = ReadSalida(args, request.format, request.output)) return *error;
  request.follow = args.Has("seguir");
  for (const std::string& typed : args.All("punto")) {
    const std::optional<TypedPoint> point = ReadTypedPoint(typed);
    if (!point) return "--punto: punto desconocido: " + Quoted(typed);
    request.points.push_back(point->point);
  }
  if (!request.points.empty() && !request.follow) {
    return "--punto va con --seguir (las aperturas de un punto las da «horalux cuando»)";
  }
  if (request.follow && (request.date || request.time || request.secondReading)) {
    return "--seguir sigue el reloj del sistema: sin --fecha, --hora ni --segunda";
  }
  if (request.follow && (request.format != Format::kText || request.output)) {
    return "--seguir se muestra en el terminal: sin --formato ni --salida";
  }
  return request;
}

std::variant<HourNow, std::string> ComputeHourNow(const AhoraRequest& request, UtcSeconds now,
                                                  const CubanClock& clock,
                                                  const PlaceClock* place) {
  HourNow h;
  h.instant = now;
  std::variant<WallMoment, std::string> moment = ReadWallMoment(
      request.date, "--fecha", request.time, request.secondReading, "--segunda", now, clock);
  if (const std::string* error = std::get_if<std::string>(&moment)) return *error;
  h.instant = std::get<WallMoment>(moment).instant;
  h.reading = std::get<WallMoment>(moment).reading;
  h.otherReadingOffset = std::get<WallMoment>(moment).otherReadingOffset;
  h.systemClock = std::get<WallMoment>(moment).systemClock;
  h.clock = clock.At(h.instant);
  h.place = place ? place->At(h.instant) : LocalityPlace(request.locality, request.place);
  h.correction = h.place.correction;
  h.standard = CivilFromSeconds(h.instant + h.place.standardOffsetSeconds);
  h.tabulated = TabulatedTime(h.instant, h.place.BasisCorrection());
  const std::optional<CalendarDate> civil = ToCalendarDate(h.clock.wall);
  if (!civil) return "el año " + FormatInt(h.clock.wall.year) + " queda fuera de 1 a 32767";
  h.civilDate = *civil;
  if (std::optional<std::string> problem = DateProblem(h.civilDate, "la fecha del reloj")) {
    return *problem;
  }
  const CivilDateTime& t = h.tabulated;
  if (t.year > 32767 || (t.year == 32767 && t.month == 12 && t.day == 31 && t.hour == 23)) {
    return "las tablas en vigor serían las de un año después de 32767";
  }
  h.trueSunBasis = request.trueSun;
  h.solar = h.tabulated;
  if (const std::optional<double> eot = EquationOfTimeAt(h.instant, h.clock.wall.year)) {
    h.equationOfTime = eot;
    const CivilDateTime trueSolar = TrueSolarTime(h.tabulated, *eot);
    h.solar = h.trueSunBasis ? trueSolar : h.tabulated;
    const CivilDateTime& otherSolar = h.trueSunBasis ? h.tabulated : trueSolar;
    if (otherSolar.year >= 1 && otherSolar.year <= 32767 &&
        !(otherSolar.year == 32767 && otherSolar.month == 12 && otherSolar.day == 31 &&
          otherSolar.hour == 23)) {
      h.otherSun = HourNow::OtherSun{otherSolar, HourInForceAt(otherSolar)};
    }
  } else if (h.trueSunBasis) {
    return "--hora-solar verdadera: la ecuación del tiempo se da para los años " +
           FormatInt(kSkyFirstYear) + " a " + FormatInt(kSkyLastYear);
  }
  const HourInForce inForce = HourInForceAt(h.solar);
  h.tablesDate = inForce.tablesDate;
  if (std::optional<std::string> problem =
          DateProblem(h.tablesDate, "la fecha de las tablas en vigor")) {
    return *problem;
  }
  h.row = inForce.row;
  h.minutesIntoDoubleHour = inForce.minutesIntoDoubleHour;
  h.fifth = inForce.fifth;
  // The row's end: the minutes left of its 120, less the seconds already
  // gone of the current minute.
  UtcSeconds ends =
      h.instant + static_cast<UtcSeconds>(120 - h.minutesIntoDoubleHour) * 60 - h.solar.second;
  if (h.trueSunBasis) {
    // By the true Sun the row ends when the true solar time reaches the
    // boundary: with the equation of time of the end, not of now (it moves
    // by up to half a minute a day). The moment plus its equation is fixed;
    // the equation moves so little that two steps settle it.
    const auto seconds = [](double minutes) { return std::llround(minutes * 60); };
    const UtcSeconds reached = ends + seconds(*h.equationOfTime);
    for (int step = 0; step < 3; ++step) {
      const std::optional<double> there = EquationOfTimeAt(ends, clock.At(ends).wall.year);
      if (!there) break;
      ends = reached - seconds(*there);
    }
  }
  h.rowEnds = clock.At(ends);
  h.nextRow = h.row % 12 + 1;
  h.nextTablesDate = h.tablesDate;
  if (h.row == 12) {
    h.nextTablesDate = CalendarDateFromDays(DaysOf(h.tablesDate) + 1);
  }
  return h;
}

int RunAhoraAt(const AhoraRequest& request, UtcSeconds now, const CubanClock& clock, Output& io,
               const PlaceClock* place) {
  const FormatWriter& writer = WriterOf(request.format);
  const OutputTarget target{io, request.output};
  if (auto error = writer.TargetRefusal(target, 1)) return io.Refuse(*error);
  std::variant<HourNow, std::string> computed = ComputeHourNow(request, now, clock, place);
  if (const std::string* error = std::get_if<std::string>(&computed)) return io.Refuse(*error);
  const HourNow& h = std::get<HourNow>(computed);
  return WriteRun(writer, target, Pace::kWhole, [&](FormatRun& run) -> std::optional<int> {
    std::variant<HourDays, int> computed = ComputeHourDays(h, request, io);
    if (const int* code = std::get_if<int>(&computed)) return *code;
    const HourDays& days = std::get<HourDays>(computed);
    // The row after the one in force: of the next date's tables after
    // 21-23 (the tables do not depend on the terms).
    run.Write(AhoraReport{
        h, days.civilDay, days.tablesDay,
        h.nextRow == 1 ? ComputeTables(h.nextTablesDate, request.methods) : days.tablesDay.tables,
        place ? place->Clock() : clock});
    return std::nullopt;
  });
}

// The horary clock with the double hour in force marked and the hand at
// the moment, the hour's block above it and the rows in force under it.
// Each sector shows its double hour in force or the next one to come: the
// rows before the one in force have passed, so theirs are the next date's.
drawing::Page HourSheet(const AhoraReport& report) {
  const HourNow& h = report.hour;
  drawing::Page page;
  page.heading.push_back("Hora en vigor: " + DateClockText(h.clock.wall) + " en " +
                         h.place.ClockName());
  page.heading.push_back((h.place.locality != 0 ? "Localidad " : "") + h.place.Label() +
                         " · δt = " + CorrectionText(h.correction) + " min. · hora doble " +
                         FormatInt(h.row) + " " + std::string(BranchName(h.row)) +
                         " en vigor (rayada)");
  constexpr std::size_t kSheetColumns = 100;  // 8-point monospaced type across A4
  page.wideBlocks.push_back(TextBlockOf(HourBlock(h, kSheetColumns, false)));
  drawing::Wheel wheel = WheelOfDay(report.tablesDay, report.clock);
  if (h.row > 1) {
    Day next;
    next.place = report.tablesDay.place;
    next.basic.date = CalendarDateFromDays(DaysOf(h.tablesDate) + 1);
    MethodSet methods{};
    for (const MethodTable& table : report.tablesDay.tables) {
      methods[MethodIndex(*table.method)] = true;
    }
    next.tables = ComputeTables(next.basic.date, methods);
    const std::array<RowClockSpan, 12> spans =
        RowClockSpans(next.basic.date, next.place, report.clock);
    for (int row = 1; row < h.row; ++row) {
      wheel.sectors[static_cast<std::size_t>(row - 1)] =
          SectorOfDay(next, row, spans[static_cast<std::size_t>(row - 1)]);
    }
    const auto branches = [](int from, int to) {
      return from == to ? "la rama " + FormatInt(from)
                        : "las ramas " + FormatInt(from) + " a " + FormatInt(to);
    };
    wheel.legend = "Cada hora doble, la en vigor o la próxima: " + branches(1, h.row - 1) +
                   ", de las tablas del " + DateText(next.basic.date) + "; " + branches(h.row, 12) +
                   ", de las del " + DateText(h.tablesDate) + ".\n" + wheel.legend;
  }
  wheel.inForce = h.row;
  wheel.handFraction = h.minutesIntoDoubleHour / 120.0;
  wheel.legend =
      "Rayada y con borde grueso: la hora doble en vigor; la aguja: el momento.\n" + wheel.legend;
  page.wheel = std::move(wheel);
  // The rows in force in one block, each under its table's name: the
  // wheel keeps the room its points need.
  drawing::TextBlock rows{"Filas en vigor - " + DateText(h.tablesDate), {}};
  for (const Block& block : RowBlocks(h, report.tablesDay)) {
    const std::size_t dash = block.title.rfind(" - ");
    rows.lines.push_back(block.title.substr(0, dash));
    rows.lines.insert(rows.lines.end(), block.lines.begin(), block.lines.end());
  }
  page.columnBlocks.push_back(std::move(rows));
  page.columns = 1;
  return page;
}

std::vector<Block> HourInForceBlocks(const AhoraReport& report) {
  const HourNow& h = report.hour;
  std::vector<Block> blocks{HourBlock(h)};
  if (std::optional<Block> other = OtherSunBlock(h)) blocks.push_back(std::move(*other));
  std::vector<Block> rowBlocks = RowBlocks(h, report.tablesDay);
  // Under each row in force, the row that follows it.
  OffScreenTerminal terminal;
  ScreenKit kit(terminal);
  for (std::size_t k = 0; k < rowBlocks.size() && k < report.nextTables.size(); ++k) {
    rowBlocks[k].lines.push_back(
        TableBlock(kit, report.nextTables[k]).lines.at(1 + static_cast<std::size_t>(h.nextRow)));
  }
  for (Block& block : rowBlocks) blocks.push_back(std::move(block));
  return blocks;
}

std::variant<HourInForceNow, std::string> HourInForceBlocksAt(const AhoraRequest& request,
                                                              UtcSeconds now,
                                                              const CubanClock& clock,
                                                              const PlaceClock* place) {
  std::variant<HourNow, std::string> computed = ComputeHourNow(request, now, clock, place);
  if (const std::string* error = std::get_if<std::string>(&computed)) return *error;
  HourInForceNow result{std::get<HourNow>(std::move(computed)), {}};
  std::ostringstream out, err;
  Output scratch(out, err, "");
  std::variant<HourDays, int> days = ComputeHourDays(result.hour, request, scratch);
  if (std::holds_alternative<int>(days)) return Trim(err.str());
  const HourDays& d = std::get<HourDays>(days);
  const HourNow& h = result.hour;
  result.blocks = HourInForceBlocks(AhoraReport{
      h, d.civilDay, d.tablesDay,
      h.nextRow == 1 ? ComputeTables(h.nextTablesDate, request.methods) : d.tablesDay.tables,
      place ? place->Clock() : clock});
  return result;
}

void WriteAhoraText(std::ostream& out, const AhoraReport& report) {
  const HourNow& h = report.hour;
  if (!h.place.defaultSource.empty()) out << DefaultLocalityLine(h.place) << "\n\n";
  std::vector<Block> blocks = HourInForceBlocks(report);
  const DayBlocks civil = LayOutDay(report.civilDay);
  blocks.push_back(civil.basicData);
  if (civil.skyNote) blocks.push_back(*civil.skyNote);
  WriteText(out, blocks);
}

void WriteAhoraJson(std::ostream& out, const AhoraReport& report) {
  WriteHourJson(out, report.hour, report.tablesDay, report.civilDay);
}

namespace {

int Ahora(const Arguments& args, Output& io) {
  const std::variant<AhoraRequest, std::string> read = ReadAhoraRequest(args);
  if (const std::string* error = std::get_if<std::string>(&read)) return io.Refuse(*error);
  const AhoraRequest& request = std::get<AhoraRequest>(read);
  // Before anything else: without a terminal there is nothing to keep up to date.
  if (request.follow && !BothAreTerminals()) {
    return io.Refuse("--seguir necesita un terminal (la entrada y la salida)");
  }
  if (request.locality == 0) {
    const PlaceOrProblem place = ResolvePlace(request.place);
    if (!place.place) return place.Answer(io);
    if (request.follow) return RunAhoraLive(request, place.place->Clock(), io, &*place.place);
    return RunAhoraAt(request, SystemNow(), place.place->Clock(), io, &*place.place);
  }
  std::string error;
  const std::optional<CubanClock> clock = CubanClock::FromSystemDatabase(&error);
  if (!clock) return io.Fail(error, kZoneDatabaseUnreadable);
  if (request.follow) return RunAhoraLive(request, *clock, io);
  return RunAhoraAt(request, SystemNow(), *clock, io);
}

}  // namespace

const Subcommand kAhora{
    .name = "ahora",
    .operands = kAhoraOperands,
    .requiredOperands = 0,
    .options = kAhoraOptions,
    .summary = "las filas en vigor de las tablas, ahora o a una fecha y hora de Cuba",
    .description =
        "  Del reloj del sistema (UTC), o de la fecha y la hora del reloj de pared en\n"
        "  Cuba (America/Havana, con el horario de verano): la hora estándar de la zona\n"
        "  (UTC-5), la hora tabulada (hora estándar - δt de la localidad), el día cuyas\n"
        "  tablas rigen (desde las 23:00 tabuladas, el siguiente: la fila 23- 1 abre el\n"
        "  día), la hora doble con su fila de cada tabla, el quinto de intergeneración y\n"
        "  su punto, y los Datos Básicos de la fecha civil.\n",
    .listsLocalities = true,
    .run = Ahora,
};

}  // namespace horalux::cli
