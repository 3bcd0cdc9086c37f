// `horalux calendario`: the 24 terms that begin in a year and their change days.
#include "cli/calendario/calendario.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>
#include <vector>

#include "calendar/reals.h"
#include "calendar/text_forms.h"
#include "calendar/time_zone.h"
#include "calendar/wall_moment.h"
#include "cli/common/argument_readers.h"
#include "cli/common/exit_codes.h"
#include "cli/common/ical/ics_module.h"
#include "cli/common/json_forms.h"
#include "cli/common/json_writer.h"
#include "cli/common/settings.h"
#include "cli/common/shared_options.h"
#include "cli/common/text_columns.h"
#include "cli/common/whole_report.h"
#include "platform/halt.h"
#include "platform/module_loader.h"
#include "platform/out_of_memory.h"
#include "platform/quoting.h"
#include "platform/whole_number.h"
#include "report/localities.h"
#include "report/solar_term_of_date.h"
#include "report/term_calendar.h"
#include "sky/accurate_solar_terms.h"
#include "sky/delta_t.h"
#include "sky/sky_opinion.h"
#include "solar/solar_terms.h"

namespace horalux::cli {
namespace {

using Json = nlohmann::ordered_json;

constexpr unsigned kIcsHeapRoom = 2u << 20;  // bytes, several times what libical takes

constexpr std::string_view kOperands[] = {"AÑO", "LOCALIDAD"};
constexpr Option kOptions[] = {
    FormatoOption<YearCalendar>("texto (si no se da), json o ics (iCalendar)"),
    {.name = "sin-efemerides", .help = "sin los instantes del cielo real junto a los del modelo"},
    kLugarOption,
    kZonaOption,
};

// The last year an RFC 5545 DATE can hold.
constexpr int kLastIcsYear = 9999;

std::string LocalityText(const YearCalendar& c) {
  return c.place.Label() + " (δt = " + CorrectionText(c.place.correction) + " min.)";
}

// "UTC-5", the zone's standard time.
std::string StandardName(const YearCalendar& c) {
  return OffsetText(c.place.standardOffsetSeconds);
}

// "+9.1", "-0.4": minutes to a tenth, signed.
std::string SignedMinutes(double minutes) {
  // Rounded before the sign is chosen: -0.04 becomes -0.0, which is not below zero, and so prints
  // "+0.0" instead of "-0.0".
  const double tenths = std::round(minutes * 10) / 10;
  return (tenths < 0 ? "-" : "+") + FormatFixed(std::fabs(tenths), 0, 1);
}

// Each term takes one line, then a line for the wall clock and one for the real sky where they
// apply. The notes under the table depend on what the rows showed, so they can be written only
// after the loop.
void WriteText(std::ostream& out, const YearCalendar& c) {
  if (!c.place.defaultSource.empty()) out << DefaultLocalityLine(c.place) << "\n\n";
  // In 80 columns (a zone's principal city makes a long name), underlined
  // as wide as its widest line.
  std::vector<std::string> words =
      SplitAtBlanks("Energías de " + FormatInt(c.year) + " - " + c.place.Label());
  // Pushed as a single word, so wrapping cannot part the number from its "min.".
  words.push_back("(δt = " + CorrectionText(c.place.correction) + " min.)");
  const std::vector<std::string> title = WrapWords(words, "", "", 80);
  std::size_t width = 0;
  for (const std::string& line : title) {
    out << line << '\n';
    // Measured in columns, not bytes: the "í" of "Energías" takes two bytes but one column, and
    // counting bytes would make the underline too long.
    width = std::max(width, Utf8Columns(line));
  }
  out << std::string(width, '=') << '\n';
  // Eighty columns: the two instants 16 wide, two blanks between columns.
  const std::string standard = PadRight("Estándar " + StandardName(c), 16);
  out << "  No.  Energía                   " << standard << "  Tabulada          Día cambio\n";
  bool marked = false;
  bool summer = false;
  for (const CalendarRow& row : c.rows) {
    out << "  " << PadLeft(FormatInt(row.change.term), 3) << "  " << PadRight(row.name, 24) << "  "
        << row.standardText << "  " << row.tabulatedText << "  "
        << PadLeft(DateText(row.change.changeDay), 10) << '\n';
    // The wall clock under the standard time where summer time moves it.
    if (row.clock && row.clock->offset.utcOffsetSeconds != c.place.standardOffsetSeconds) {
      // Seven blanks, 24 columns and two blanks put the instant at column 33, under the one above
      // (2 + 3 + 2 + 24 + 2). The kind of time is added only when the clock is ahead of its own
      // standard time; an offset may differ from the place's for another reason.
      out << "       "
          << PadRight("reloj " + OffsetText(row.clock->offset.utcOffsetSeconds) +
                          (row.clock->offset.SecondsAheadOfStandard() != 0
                               ? " (" + ShortClockKindText(row.clock->offset) + ")"
                               : ""),
                      24)
          << "  " << DateClockText(row.clock->wall) << '\n';
      summer = true;
    }
    // Ends the row when there is no sky to compare, so anything meant for every row has to go
    // above this line.
    if (!row.sky) continue;
    // The real sky's line under the model's, its day only where it differs.
    const SkyColumns& sky = *row.sky;
    // Same 33 columns before the instant as in the two lines above, so that model, clock and sky
    // can be read down one column.
    out << "       " << PadRight("cielo real " + SignedMinutes(sky.differenceMinutes) + " min", 24)
        << "  " << sky.standardText << "  " << sky.tabulatedText;
    if (sky.dayDiffers) {
      out << "  " << PadLeft(DateText(sky.change.changeDay), 10) << "*";
      // The asterisk needs its explanation below the table; this flag brings it out once, however
      // many days differ.
      marked = true;
    }
    out << '\n';
  }
  if (summer) {
    out << "reloj: la hora del reloj en " << c.place.ClockName()
        << " cuando no es la estándar;\n  en los demás términos marca la estándar.\n";
  }
  if (marked) {
    out << "* El cielo real (efemérides del IAU) pone el comienzo en otro día local; los\n"
           "  datos del programa siguen su modelo.\n";
  }
  if (c.skyLessCertain) {
    out << "Fuera de " << kDeltaTFirstSureYear << "-" << kDeltaTLastSureYear
        << " la diferencia entre el tiempo de las efemérides y el del reloj (ΔT)\n"
           "se extrapola: los instantes del cielo real son menos seguros.\n";
  }
}

// The JSON type keeps keys in the order they are inserted, so moving a line here changes the
// output. What was not computed is left out and not written as null: a reader must expect terms
// without "clock", "accurate", "differenceMinutes" or "dayDiffers".
void WriteJson(std::ostream& out, const YearCalendar& c) {
  Json terms = Json::array();
  for (const CalendarRow& row : c.rows) {
    Json term{{"number", row.change.term},
              {"name", row.name},
              {"element", row.change.element},
              {"julianDay", row.change.instant},
              {"standardTime", row.standardIso},
              {"tabulatedTime", row.tabulatedIso},
              {"changeDay", DateJson(row.change.changeDay)}};
    // Written whenever the clock is known, even if it shows standard time, whereas the text form
    // gives it only when the two differ.
    if (row.clock) term["clock"] = WallClockJson(*row.clock);
    if (row.sky) {
      const SkyColumns& sky = *row.sky;
      term["accurate"] = Json{{"julianDay", sky.change.instant},
                              {"standardTime", sky.standardIso},
                              {"tabulatedTime", sky.tabulatedIso},
                              {"changeDay", DateJson(sky.change.changeDay)},
                              {"lessCertain", c.skyLessCertain}};
      // Added to the object just stored under "accurate", so it must come after that assignment,
      // which would otherwise overwrite it.
      if (sky.clock) term["accurate"]["clock"] = WallClockJson(*sky.clock);
      // "+ 0.0" turns a difference that rounds to zero from below into 0.0,
      // as the text prints it ("+0.0"), not -0.0.
      term["differenceMinutes"] = std::round(sky.differenceMinutes * 10) / 10 + 0.0;
      term["dayDiffers"] = sky.dayDiffers;
    }
    terms.push_back(std::move(term));
  }
  const Json json{
      {"year", c.year},
      {"locality", PlaceJson(c.place)},
      {"terms", terms},
  };
  // Two blanks of indent, letters beyond ASCII written as they are, and invalid UTF-8 replaced by
  // U+FFFD instead of raising an exception.
  out << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

// The clock of the locality's zone or of the place's; none when the
// database cannot be read.
std::optional<CubanClock> ClockOfPlace(const PlaceRequest& request, int locality) {
  // A null error pointer, as the reason is not reported: the wall clock is an extra here, and the
  // calendar is written without it.
  if (locality != 0) return CubanClock::FromSystemDatabase(nullptr);
  PlaceOrProblem resolved = ResolvePlace(request);
  if (!resolved.place) return std::nullopt;
  return resolved.place->Clock();
}

// The instant of a Julian day of universal time, to the second below.
UtcSeconds InstantOf(JulianDay instant) {
  // Days since the epoch times 86400: a day and a half after it is 129600. `floor` also goes down
  // for instants before 1970, where a plain cast would go towards zero and give the second above.
  return static_cast<UtcSeconds>(std::floor((instant - kUnixEpoch) * 86400.0));
}

// Reads the operands and options first, refusing what it can before a run starts; then the run
// computes the terms, adds the wall clock, asks whether the format can hold the result, and writes
// it. The steps inside the run depend on one another in that order.
int Calendario(const Arguments& args, Output& io) {
  const std::optional<int> year = ParseWholeNumber(args.operands.at(0));
  if (!year) return io.Refuse(NotWholeNumber("AÑO", args.operands[0]));
  // Only the lower end is checked here. A year may still be refused later, when its terms do not
  // converge or when the format cannot write it.
  if (*year < kFirstCalendarYear) {
    return io.Refuse("AÑO " + FormatInt(*year) + ": el primer año es " +
                     FormatInt(kFirstCalendarYear) + " (la primera fecha admitida es el " +
                     FormatInt(kFirstDate.day) + " de " + std::string(MonthName(kFirstDate.month)) +
                     " de " + FormatInt(kFirstDate.year) + ")");
  }
  PlaceRequest placeRequest;
  const std::variant<int, std::string> locality = ReadLocalityOrPlace(
      args.operands.size() > 1 ? &args.operands[1] : nullptr, args, placeRequest);
  if (const std::string* error = std::get_if<std::string>(&locality)) return io.Refuse(*error);
  // Just a starting value: below it is either replaced or the function returns.
  Place place = LocalityPlace(1);
  if (std::get<int>(locality) != 0) {
    place = LocalityPlace(std::get<int>(locality), placeRequest);
  } else {
    const PlaceOrProblem resolved = ResolvePlace(placeRequest);
    if (!resolved.place) return resolved.Answer(io);
    // The place is taken as it stands on 1 January, so a single standard offset serves the whole
    // year's table, even if the zone changed its standard time within it.
    place = resolved.place->OnDate(*year, 1, 1);
  }
  Format format = Format::kText;
  if (const std::optional<std::string> name = args.Last("formato")) {
    if (auto error = ReadFormat(*name, format, FormatsOf<YearCalendar>())) {
      return io.Refuse(*error);
    }
  }
  const FormatWriter& writer = WriterOf(format);
  // The lambda gives an exit status when the run has failed and nothing when it has written its
  // report.
  return WriteRun(
      writer, {io, std::nullopt}, Pace::kWhole, [&](FormatRun& run) -> std::optional<int> {
        const std::optional<SolarTermTable> table = SolarTermsInMemory(*year);
        if (!table) {
          return io.Fail(
              "el cálculo de las 24 energías no converge para el año " + FormatInt(*year),
              kUnsettledYear);
        }
        YearCalendar calendar =
            ComputeYearCalendar(*year, place, *table, !args.Has("sin-efemerides"));
        // The wall clock of the place's zone, when the database is there.
        if (std::optional<CubanClock> clock = ClockOfPlace(placeRequest, std::get<int>(locality))) {
          // Needs the rows already computed, and has to precede the writing, since the forms show
          // the clock only where a row has one.
          AddWallClock(calendar, *clock);
        }
        // Asked before `Write`, so that a year the format cannot hold ends in a message and not in
        // part of a document.
        if (const std::optional<std::string> refusal = RefusalIn(format, calendar)) {
          return io.Refuse(*refusal);
        }
        run.Write(calendar);
        return std::nullopt;
      });
}

}  // namespace

void WriteCalendarText(std::ostream& out, const YearCalendar& calendar) {
  WriteText(out, calendar);
}

void WriteCalendarJson(std::ostream& out, const YearCalendar& calendar) {
  WriteJson(out, calendar);
}

YearCalendar ComputeYearCalendar(int year, int locality, const SolarTermTable& table,
                                 bool withSky) {
  return ComputeYearCalendar(year, LocalityPlace(locality), table, withSky);
}

// Builds one row per term change: the model's instant as standard and tabulated time, and beside
// it the real sky's where available. The wall clock is left empty for `AddWallClock`. Each time is
// kept in two forms, one for the text and one for JSON, so the writers do no time arithmetic.
YearCalendar ComputeYearCalendar(int year, const Place& place, const SolarTermTable& table,
                                 bool withSky) {
  YearCalendar calendar;
  calendar.year = year;
  calendar.place = place;
  // The instants count from UTC-5; the place's standard time is that much ahead.
  const double correction = place.BasisCorrection();
  // In days, as Julian days are: a zone at UTC-3 gives (-10800 + 18000) / 86400, a twelfth of a
  // day or two hours; a zone at UTC-5 gives 0.
  const double standardShift = (place.standardOffsetSeconds - kZoneStandardOffsetSeconds) / 86400.0;
  const auto standardOf = [&](JulianDay instant) {
    return ZoneStandardTimeOf(instant) + standardShift;
  };
  // Empty when the sky is not wanted or could not be computed for the year; the rows then have no
  // `sky`, and the writers leave out its lines and keys.
  const std::optional<AccurateSolarTerms> accurate =
      withSky ? ComputeAccurateSolarTerms(year) : std::nullopt;
  // The sky's change days by the same rule, from its own table.
  std::vector<TermChange> skyChanges;
  if (accurate) {
    // The same correction as for the model, so a differing day comes from the instants and not
    // from the place.
    skyChanges = ComputeTermCalendar(accurate->universal, correction);
    calendar.skyLessCertain = accurate->lessCertain;
  }
  for (const TermChange& change : ComputeTermCalendar(table, correction)) {
    CalendarRow row;
    row.change = change;
    // Terms are numbered from 1 and the names are indexed from 0.
    row.name = std::string(kSolarTermNames[static_cast<std::size_t>(change.term - 1)]);
    const JulianDay standard = standardOf(change.instant);
    // Worked out from the instant itself, not from `standard`, so the zone's shift does not enter
    // into it.
    const JulianDay tabulated = TabulatedTimeOf(change.instant, correction);
    row.standardText = DateClockText(ClockOf(standard));
    row.standardIso = IsoMinute(ClockOf(standard));
    row.tabulatedText = DateClockText(ClockOf(tabulated));
    row.tabulatedIso = IsoMinute(ClockOf(tabulated));
    if (accurate) {
      SkyColumns sky;
      // Matched by `element`, not by the position of the row, so the sky's list must hold its
      // changes in the order of their elements.
      sky.change = skyChanges[static_cast<std::size_t>(change.element)];
      const TermBesideSky beside = CompareTerm(change.instant, sky.change.instant, correction);
      sky.differenceMinutes = beside.differenceMinutes;
      sky.dayDiffers = beside.dayDiffers;
      const JulianDay skyStandard = standardOf(sky.change.instant);
      const JulianDay skyTabulated = TabulatedTimeOf(sky.change.instant, correction);
      sky.standardText = DateClockText(ClockOf(skyStandard));
      sky.standardIso = IsoMinute(ClockOf(skyStandard));
      sky.tabulatedText = DateClockText(ClockOf(skyTabulated));
      sky.tabulatedIso = IsoMinute(ClockOf(skyTabulated));
      row.sky = std::move(sky);
    }
    calendar.rows.push_back(std::move(row));
  }
  return calendar;
}

// Looks up the offset for each instant, so a summer time that starts or ends within the year is
// followed row by row. The sky's instant gets its own lookup because a clock change may fall
// between it and the model's.
void AddWallClock(YearCalendar& calendar, const CubanClock& clock) {
  for (CalendarRow& row : calendar.rows) {
    row.clock = clock.At(InstantOf(row.change.instant));
    if (row.sky) row.sky->clock = clock.At(InstantOf(row.sky->change.instant));
  }
}

std::optional<std::string> IcsRefusal(const YearCalendar& calendar) {
  for (const CalendarRow& row : calendar.rows) {
    const CalendarDate& day = row.change.changeDay;
    // The event ends on the next day, which must fit as well.
    const CivilDateTime end = CivilFromDays(DaysOf(day) + 1);
    // A change day of 31/12/9999 is refused as well, since its event would end on 1/1/10000.
    if (end.year > kLastIcsYear) {
      return "el año " + FormatInt(calendar.year) +
             " no cabe en iCalendar: RFC 5545 escribe los años con cuatro cifras, hasta " +
             FormatInt(kLastIcsYear);
    }
  }
  return std::nullopt;
}

// "20261225": an RFC 5545 DATE.
std::string IcsDate(const CivilDateTime& day) {
  const std::string iso = IsoDate(day);
  // Cuts by position: "2026-12-25" gives characters 0-3, 5-6 and 8-9. A year of five digits would
  // shift them, which is why `IcsRefusal` has to be asked first.
  return iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2);
}

// Fills a plain description of the events and hands it to the iCalendar module, which makes the
// text. The caller supplies `stamp`, so the clock is not read here. The calendar must have passed
// `IcsRefusal`.
std::string CalendarIcs(const YearCalendar& calendar, UtcSeconds stamp) {
  IcsDocument document;
  document.productId = "-//Horalux//Calendario de energias 1.0//ES";
  document.name = "Energías de " + FormatInt(calendar.year) + " - " + calendar.place.Label();
  document.stamp = stamp;
  for (const CalendarRow& row : calendar.rows) {
    IcsEvent& event = document.events.emplace_back();
    // A place by longitude: its longitude in ten-thousandths of a degree.
    const std::string where =
        calendar.place.locality != 0
            ? FormatInt(calendar.place.locality)
            : "lon" + FormatInt(std::llround(calendar.place.longitude.value_or(0) * 10000));
    // Made of year, term and place only, with neither stamp nor date, so a second export gives
    // each event the same identifier and a calendar program can recognise it. Term 3 of 2026 at
    // locality 1 is "horalux-2026-3-1@horalux"; the "lon" prefix keeps a longitude from passing
    // for a locality number.
    event.uid = "horalux-" + FormatInt(calendar.year) + "-" + FormatInt(row.change.term) + "-" +
                where + "@horalux";
    const CalendarDate& day = row.change.changeDay;
    const std::int64_t days = DaysOf(day);
    event.start = IcsDate(CivilFromDays(days));
    // The end of an all-day event is exclusive in iCalendar: one on the 25th ends on the 26th.
    event.end = IcsDate(CivilFromDays(days + 1));
    event.summary = "Energía " + FormatInt(row.change.term) + ": " + row.name + " (" +
                    calendar.place.Label() + ")";
    event.description = "Comienza la energía " + FormatInt(row.change.term) + " (" + row.name +
                        ") el " + row.tabulatedText + " en hora tabulada en " +
                        LocalityText(calendar) + ", el " + row.standardText +
                        " en hora estándar de la zona (" + StandardName(calendar) + ")";
    if (row.clock) {
      event.description += ", el " + DateClockText(row.clock->wall) + " en el reloj (" +
                           OffsetText(row.clock->offset.utcOffsetSeconds) + ")";
    }
    // The full stop is added separately because the clock's clause may or may not have extended
    // the sentence.
    event.description += ".";
    if (row.sky) {
      event.description +=
          " Según el cielo real (efemérides del IAU), el " + row.sky->tabulatedText +
          " en hora tabulada" +
          (row.sky->dayDiffers ? ", otro día local: el " + DateText(row.sky->change.changeDay) + "."
                               : ".");
    }
  }
  // libical (and ICU behind it) is loaded only by the runs that write iCalendar.
  const IcsModule& module = LoadModule<IcsModule>("horalux-ical");
  // libical does not check its allocations (it needs some 300 KB here):
  // room for them is made first, or this is the lack of memory it is.
  const HeapRoom room(kIcsHeapRoom);
  std::string text;
  // A failed write is reported as lack of memory, in the same way as an allocation that fails
  // elsewhere. `room` stays in scope until the function returns, so it covers the whole write.
  if (!module.write(document, text)) throw std::bad_alloc();
  return text;
}

// Only the year is required: without LOCALIDAD, `--lugar` or `--zona`, `ReadLocalityOrPlace` falls
// back on the default locality.
const Subcommand kCalendario{
    .name = "calendario",
    .operands = kOperands,
    .requiredOperands = 1,
    .options = kOptions,
    .summary = "las 24 energías que comienzan en un año y sus días de cambio",
    .description =
        "  Las 24 energías (términos solares) que comienzan en el AÑO, con su número y\n"
        "  nombre, el instante en hora estándar de la zona (UTC-5) y en hora tabulada de\n"
        "  la LOCALIDAD, y el día local que por eso es día de cambio de energía (el mismo\n"
        "  que da informe). Con --formato ics, un calendario iCalendar (RFC 5545) con un\n"
        "  evento de día entero por día de cambio.\n",
    .listsLocalities = true,
    .run = Calendario,
};

}  // namespace horalux::cli
