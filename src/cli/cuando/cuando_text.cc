// The text form of `horalux cuando`: a few lines on what was searched, then
// one row per opening.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calendar/clinic_hours.h"
#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "calendar/text_forms.h"
#include "cli/common/arguments.h"
#include "cli/common/off_screen_layout.h"
#include "cli/common/settings.h"
#include "cli/common/solar_time.h"
#include "cli/common/text_columns.h"
#include "cli/cuando/cuando_report.h"
#include "methods/double_hours.h"
#include "methods/hour_in_force.h"
#include "methods/intergeneration.h"
#include "methods/point_languages.h"
#include "platform/cp437.h"
#include "platform/quoting.h"
#include "report/localities.h"
#include "sky/accurate_solar_terms.h"

namespace horalux::cli {
namespace {

// The fifth counts from 1, so fifth 1 reads entry 0 of the intervals. An opening in the
// intergeneration column must have a fifth set: 0 would turn into a huge index.
std::string ColumnName(const PointOpening& opening) {
  if (opening.column != TableColumn::kIntergeneration) return std::string(ColumnOf(opening).header);
  // The branch is named beside it: its minutes are enough.
  return "Intergeneración min. " +
         std::string(kIntergenerationIntervals[static_cast<std::size_t>(opening.fifth - 1)]);
}

// The wall clock of an interval: "22/12/2026 09:29-11:29", with "verano"
// when summer time is in force at its start or its end.
std::string WallText(const OpeningTimes& t) {
  // Only the start's date is written; an interval over midnight shows its end as a bare time.
  std::string text = DateText(t.wallStart.wall) + " " + ExactClockText(t.wallStart.wall) + "-" +
                     ExactClockText(t.wallEnd.wall);
  // By the offsets: Dublin's winter carries the database's summer flag.
  const std::string start = ShortClockKindText(t.wallStart.offset);
  const std::string end = ShortClockKindText(t.wallEnd.offset);
  // Nothing is added when both ends are in normal time. Summer time at both gives " (verano)". A
  // change inside the interval gives both kinds, as " (normal, luego verano)" or " (verano, luego
  // normal)".
  if (!start.empty() || !end.empty()) {
    text += " (" + (start.empty() ? std::string("normal") : start);
    if (end != start) text += ", luego " + (end.empty() ? std::string("normal") : end);
    text += ")";
  }
  return text;
}

// Pieces joined by blanks into lines of at most 80 columns: a piece that
// does not fit starts the next line (after `next`), and a piece longer than
// a line is broken between its words.
void WriteWrapped(std::ostream& out, const std::vector<std::string>& pieces,
                  std::string_view first = "", std::string_view next = "  ") {
  // Widths are counted in display columns, not bytes, since the texts hold accents, δ and Chinese
  // characters.
  constexpr std::size_t kColumns = 80;
  std::vector<std::string> words;
  for (const std::string& piece : pieces) {
    // Callers pass "" for a part that does not apply; skipping it here avoids a doubled blank in
    // the line.
    if (piece.empty()) continue;
    // Measured against a continuation line, where a piece that does not fit the current line would
    // go. With the default indent of two, a piece of 78 columns is kept whole and one of 79 is
    // broken.
    const bool fits = Utf8Columns(next) + Utf8Columns(piece) <= kColumns;
    std::size_t from = 0;
    while (from <= piece.size()) {
      // A piece that fits finds no blank on purpose: it is pushed whole, inner blanks included,
      // and the loop ends. Otherwise each turn cuts one word, and the last word ends the loop.
      const std::size_t blank = fits ? std::string::npos : piece.find(' ', from);
      words.push_back(
          piece.substr(from, blank == std::string::npos ? std::string::npos : blank - from));
      if (blank == std::string::npos) break;
      from = blank + 1;
    }
  }
  // A piece that fits is one word here; a broken one, word by word.
  for (std::string& line : WrapWords(words, first, next, kColumns)) {
    // A piece may end in a blank to widen the gap to the next one, as the wall-clock text in
    // WriteOpenings does. If the line breaks there, that blank must not stay at its end.
    out << TrimRight(std::move(line)) << "\n";
  }
}

// Which meridian a form of two meanings was taken for, and the Sun the
// tables are read by.
void WriteReadingNotes(std::ostream& out, const CuandoReport& r) {
  if (!r.readingNote.empty()) WriteWrapped(out, {r.readingNote});
  if (r.trueSunBasis) {
    WriteWrapped(out, {"Por el sol verdadero (--hora-solar verdadera):",
                       "las horas de las tablas, en hora solar verdadera",
                       "(hora tabulada + ecuación del tiempo)"});
  }
}

// The whole sentence is passed as one piece, so a long one is broken between words and not between
// phrases.
void WritePointLine(std::ostream& out, const CuandoReport& r) {
  const MeridianSynonyms& meridian = SynonymsOf(r.point.meridian);
  const std::string pointName = PointCode(r.point);
  // The point's names beside its code: "LI4 Hegu 合谷".
  std::string names;
  // A point without a pinyin name, or without Chinese characters below, leaves that part out
  // together with its leading blank.
  if (const std::string_view pinyin = PinyinName(r.point); !pinyin.empty()) {
    names += " " + std::string(pinyin);
  }
  if (const std::string_view hanzi = PointHanzi(r.point); !hanzi.empty()) {
    names += " " + std::string(hanzi);
  }
  // A point the tables number otherwise than the standard is given by both.
  const int whoNumber = WhoNumber(r.point);
  const std::string numbering = whoNumber == r.point.number
                                    ? ""
                                    : " en la numeración de la OMS; " + TablesForm(r.point) +
                                          " en la numeración antigua de las tablas";
  // The typed form is quoted only when it differs from the code, compared letter by letter: "li4"
  // for LI4 is shown as written, "LI4" is not.
  WriteWrapped(out, {"Punto " + pointName + names + " (" + std::string(meridian.name) + " " +
                     std::to_string(whoNumber) + numbering + ")" +
                     (r.typed != pointName ? ", escrito " + Quoted(r.typed) : "")});
}

// The place and its δt, then the moment searched from.
void WritePlaceAndMoment(std::ostream& out, const CuandoReport& r) {
  // A locality number of 0 marks a place that is not a numbered locality, headed "Lugar" without a
  // number. The offset in this line is the standard one, because tabulated time is reckoned from
  // standard time even while summer time is in force.
  WriteWrapped(out, {(r.place.locality != 0
                          ? "Localidad " + FormatInt(r.place.locality) + ", " + r.place.name
                          : "Lugar " + r.place.name) +
                         ": δt = " + CorrectionText(r.correction) + " min.",
                     "(hora tabulada = hora normal de " + r.place.ClockName() + ", " +
                         OffsetText(r.place.standardOffsetSeconds) + ", - δt)"});
  // Here the offset is the one in force at that moment. The kind of time is named whenever the
  // clock differs from standard time, in either direction.
  WriteWrapped(out, {"Desde el " + DateText(r.from.clock.wall) + " a las " +
                         ExactClockText(r.from.clock.wall) + " en " + r.place.ClockName() + " (" +
                         OffsetText(r.from.clock.offset.utcOffsetSeconds) +
                         (r.from.clock.offset.SecondsAheadOfStandard() != 0
                              ? ", " + ClockKindText(r.from.clock.offset)
                              : "") +
                         "),",
                     ExactClockText(r.fromTabulated) + " del " + DateText(r.fromTabulated) +
                         " en hora tabulada"});
  // An empty note means there is nothing to say about a repeated hour, and no line is written.
  if (const std::string note = RepeatedTimeNote(r.from, "--segunda"); !note.empty()) {
    WriteWrapped(out, {note});
  }
}

// The row number serves twice: it picks the civil hours and it is also the branch's number and
// name.
std::string HourText(const HourInForce& h) {
  return Trim(CivilHours(h.row)) + ", rama " + std::to_string(h.row) + " " +
         std::string(BranchName(h.row));
}

// Takes 1 for the first fifth. A fifth of 0, which elsewhere means that none applies, must not
// reach this.
std::string FifthMinutes(int fifth) {
  return std::string(kIntergenerationIntervals[static_cast<std::size_t>(fifth - 1)]);
}

// Where the two Suns put the moment in different double hours or fifths.
void WriteOtherSunHour(std::ostream& out, const CuandoReport& r) {
  // Needs fromOtherSolar to be set; WriteEquationOfTime checks it before calling. Both moments go
  // through the same lookup, so any difference comes from the Sun alone.
  const HourInForce basis = HourInForceAt(r.fromSolar);
  const HourInForce other = HourInForceAt(*r.fromOtherSolar);
  // The row alone does not identify a double hour, since the same row comes back on every date of
  // the tables.
  const bool sameDate = basis.tablesDate.day == other.tablesDate.day &&
                        basis.tablesDate.month == other.tablesDate.month &&
                        basis.tablesDate.year == other.tablesDate.year;
  const std::string otherSun = r.trueSunBasis ? "el sol medio" : "el sol verdadero";
  const std::string thisSun = r.trueSunBasis ? "el verdadero" : "el medio";
  // The fifths are compared only when the double hour and its date agree; otherwise the larger
  // difference is the one told. When everything agrees nothing is written.
  if (basis.row != other.row || !sameDate) {
    WriteWrapped(out, {"A esa hora " + otherSun + " pone en vigor otra hora doble",
                       "(" + HourText(other) + ")", "que " + thisSun, "(" + HourText(basis) + ")"});
  } else if (basis.fifth != other.fifth) {
    WriteWrapped(out,
                 {"A esa hora " + otherSun + " pone en vigor otro quinto de la intergeneración",
                  "(" + FifthMinutes(other.fifth) + " min.) que " + thisSun + " (" +
                      FifthMinutes(basis.fifth) + " min.)"});
  }
}

// Writes nothing when the equation of time is not given for the moment searched from.
void WriteEquationOfTime(std::ostream& out, const CuandoReport& r) {
  if (!r.equationOfTime) return;
  const double eot = *r.equationOfTime;
  // Rounded to tenths before the sign is dropped: -3.14 becomes -3.1 and then 3.1. The direction
  // is told in words by the line below.
  const std::string minutes = FormatFixed(std::fabs(std::round(eot * 10) / 10), 0, 1);
  // With -3.1 the true Sun is behind the mean one and reaches each hour 3.1 minutes later on the
  // clock: "después". When the true Sun is the basis, the sentence describes the mean Sun instead,
  // so the two words change places. An equation of exactly 0 takes the "por delante del" branch.
  WriteWrapped(
      out, {"Ecuación del tiempo: " + SignedTenths(eot) + " min. el " + DateText(r.from.clock.wall),
            std::string("(el sol verdadero va ") +
                (eot < 0 ? "por detrás del" : "por delante del") + " medio):",
            r.trueSunBasis ? "por el sol medio, el de las tablas, cada hora empieza " + minutes +
                                 " min. " + (eot < 0 ? "antes" : "después") + " en el reloj"
                           : "por el sol verdadero cada hora empieza " + minutes + " min. " +
                                 (eot < 0 ? "después" : "antes") + " en el reloj"});
  if (r.fromOtherSolar) WriteOtherSunHour(out, r);
}

// The cell's text with the mark's footnote number; notes which marks were seen.
std::string CellText(const PointOpening& o, bool& parentheses, bool& brackets) {
  // The cell is held in code page 437 and must become UTF-8 before it is joined to other text or
  // measured in columns.
  std::string text = Trim(Utf8FromCp437(o.cell));
  // The flags are set and never cleared, so one pair passed through a whole list of openings ends
  // up telling which footnotes the list needs.
  if (o.mark == PointMark::kParentheses) {
    text += " [1]";
    parentheses = true;
  } else if (o.mark == PointMark::kAngleBrackets) {
    text += " [2]";
    brackets = true;
  }
  return text;
}

// Where the tables hold an opening, and what they write: "tablas del …,
// 6 Si, Ramas, Principal: LI 4".
void WriteTablesLine(std::ostream& out, const PointOpening& o, const std::string& text) {
  // The date, branch, method, column and cell text are separate pieces, so that a line breaks
  // between them and not inside one that fits. Continuation lines are indented by four, deeper
  // than the first line's two.
  WriteWrapped(out,
               {"tablas del " + DateText(o.tablesDate) + ",",
                std::to_string(o.branch) + " " + std::string(BranchName(o.branch)) + ",",
                // The intergeneration's column names its method.
                o.column == TableColumn::kIntergeneration ? "" : std::string(o.method->name) + ",",
                ColumnName(o) + ":", text},
               "  ", "    ");
}

// The numbers belong to the marks, not to their order of appearance, and must match those CellText
// writes. A list with angle brackets alone shows [2] and no [1].
void WriteMarkNotes(std::ostream& out, bool parentheses, bool brackets) {
  if (parentheses)
    WriteWrapped(out, {"[1] " + std::string(PointMarkNote(PointMark::kParentheses))});
  if (brackets) WriteWrapped(out, {"[2] " + std::string(PointMarkNote(PointMark::kAngleBrackets))});
}

// Explains why an opening's tables date can be a day later than its wall-clock date: row 23-1 of
// the 10th already begins at 23:00 on the 9th.
void WriteRowOneNote(std::ostream& out, const CuandoReport& r) {
  WriteWrapped(out,
               {"La fila 23- 1 de las tablas de una fecha empieza a las 23:00",
                std::string("(") + (r.trueSunBasis ? "hora solar verdadera" : "hora tabulada") +
                    ") de la víspera."});
}

std::string SearchedUntilText(const CuandoReport& r) {
  return DateText(CivilFromSeconds(r.search.searchedUntil)) + " a las " +
         ExactClockText(CivilFromSeconds(r.search.searchedUntil)) + " en hora tabulada";
}

// One opening a block: its times on the first line; where the tables hold
// it, and what they write, on the second.
void WriteOpenings(std::ostream& out, const CuandoReport& r, const std::string& window) {
  // Counts distinct intervals, while the loop below writes one block per opening. A point held by
  // two tables at the same hours gets two blocks but counts once.
  const int found = IntervalCount(r.search);
  out << "\n";
  WriteWrapped(out, {"Aperturas en el reloj de " + r.place.ClockName() + ":"});
  const std::string basisName = r.trueSunBasis ? "sol verdadero" : "hora tabulada";
  bool parentheses = false;
  bool brackets = false;
  bool meanSun = false;
  // Writing the blocks also collects what the notes after them need: the marks seen and whether
  // any hours fell back to the mean Sun. The notes must therefore come after the loop.
  for (std::size_t k = 0; k < r.search.openings.size(); ++k) {
    const PointOpening& o = r.search.openings[k];
    const OpeningTimes& t = r.times[k];
    const std::string text = CellText(o, parentheses, brackets);
    // Once set it stays set, so a single opening past the equation of time's years is enough for
    // the note below.
    meanSun = meanSun || t.meanSun;
    // The blanks at the edges of these pieces add to the joining blank and set the three parts
    // apart. Each row names its own Sun, since a search by the true Sun can return rows by the
    // mean one.
    WriteWrapped(out, {WallText(t) + " ",
                       (t.meanSun ? "sol medio" : basisName) + " " +
                           ExactClockText(t.tabulatedStart) + "-" + ExactClockText(t.tabulatedEnd),
                       o.inForce ? " <- en vigor ahora" : ""});
    WriteTablesLine(out, o, text);
  }
  out << "\n";
  WriteMarkNotes(out, parentheses, brackets);
  // Can only happen in a search by the true Sun whose openings run past the years for which the
  // equation of time is given.
  if (meanSun) {
    WriteWrapped(out, {"Sol medio: la ecuación del tiempo se da para los años " +
                       FormatInt(kSkyFirstYear) + " a " + FormatInt(kSkyLastYear) +
                       "; después, las horas de las tablas van por el sol medio (hora tabulada)."});
  }
  // Said only when fewer intervals were found than asked for. If the tables ran out, `window`
  // gives that reason and the date; otherwise the number of days is enough. With 5 asked for and 1
  // found it begins "Solo 1 apertura".
  if (found < r.count) {
    WriteWrapped(
        out, {"Solo " + std::to_string(found) + (found == 1 ? " apertura" : " aperturas") + " " +
              (r.search.tablesEnded ? window
                                    : "en los " + std::to_string(kSearchDays) + " días buscados") +
              "."});
  }
  WriteRowOneNote(out, r);
}

}  // namespace

// The lines on the search come first, in the order reading, place by default, point, moment, Sun
// and tables, so that an empty answer still shows what was searched.
void WriteCuandoText(std::ostream& out, const CuandoReport& r) {
  if (r.agenda) {
    WriteAgendaText(out, r);
    return;
  }
  WriteReadingNotes(out, r);
  // As every subcommand writes it, whole: a settings file's path is not broken.
  if (!r.place.defaultSource.empty()) out << DefaultLocalityLine(r.place) << "\n";
  WritePointLine(out, r);
  WritePlaceAndMoment(out, r);
  WriteEquationOfTime(out, r);
  WriteWrapped(out, {"Tablas: " + SearchedMethods(r)});

  const std::string until = SearchedUntilText(r);
  // The end of the search in words, shared by the empty answer and by the shortfall line in
  // WriteOpenings.
  const std::string window =
      r.search.tablesEnded
          ? "antes del fin de las tablas, el " + until + " (no hay tablas después del año 32767)"
          : "en los " + std::to_string(kSearchDays) + " días buscados (hasta el " + until + ")";
  // Returning here leaves out the heading, the footnotes and the note on row 23-1, which would
  // refer to openings that are not there.
  if (IntervalCount(r.search) == 0) {
    out << "\n";
    WriteWrapped(out, {PointCode(r.point) + " no aparece en esas tablas " + window + "."});
    return;
  }
  WriteOpenings(out, r, window);
}

namespace {

// "ju 07/01/2027 10:00-11:29".
std::string AgendaWallText(const CubanWallTime& start, const CubanWallTime& end) {
  // Weekday and date are both the start's; the end is a bare time even when it falls on the next
  // day.
  const CivilDateTime& w = start.wall;
  return std::string(WeekdayAbbreviation(WeekdayOfDays(DaysFromCivil(w.year, w.month, w.day)))) +
         " " + DateText(w) + " " + ExactClockText(w) + "-" + ExactClockText(end.wall);
}

std::string ClockSpan(const CubanWallTime& start, const CubanWallTime& end) {
  return ExactClockText(start.wall) + "-" + ExactClockText(end.wall);
}

}  // namespace

// Uses the opening's whole interval, not the part inside the clinic's hours: a row headed
// 10:00-11:29 can say "hora doble 09:29-11:29". For a fifth, `times` holds the fifth itself, and
// the double hour around it comes from doubleStart and doubleEnd.
std::string AgendaSpanText(const AgendaEntry& e) {
  return e.opening.fifth == 0 ? "hora doble " + ClockSpan(e.times.wallStart, e.times.wallEnd)
                              : "quinto " + ClockSpan(e.times.wallStart, e.times.wallEnd) +
                                    " de la hora doble " + ClockSpan(e.doubleStart, e.doubleEnd);
}

// Requires r.agenda, which is dereferenced at once; WriteCuandoText calls this only when it is
// set.
void WriteAgendaText(std::ostream& out, const CuandoReport& r) {
  const CuandoAgenda& a = *r.agenda;
  WriteReadingNotes(out, r);
  if (!r.place.defaultSource.empty()) out << DefaultLocalityLine(r.place) << "\n";
  if (a.hours) {
    // Default hours are written straight to the stream, since wrapping could break the path of
    // their source between lines. Hours without a source have no path and are wrapped.
    if (!a.hoursSource.empty()) {
      out << "Horario por omisión (" << SafeText(a.hoursSource) << "): " << a.hours->text << "\n";
    } else {
      WriteWrapped(out, {"Horario: " + a.hours->text});
    }
  }
  std::vector<std::string> pieces{"Puntos:"};
  // Each point is a piece of its own, so a long list breaks between points. The comma goes inside
  // the piece to stay with its point, and the last one has none.
  for (std::size_t p = 0; p < a.points.size(); ++p) {
    const Point& point = a.points[p];
    // A point the tables number otherwise than the standard is given by both.
    const int whoNumber = WhoNumber(point);
    pieces.push_back(PointCode(point) + " (" + std::string(SynonymsOf(point.meridian).name) + " " +
                     std::to_string(whoNumber) +
                     (whoNumber == point.number ? "" : ", en las tablas " + TablesForm(point)) +
                     ")" + (p + 1 < a.points.size() ? "," : ""));
  }
  // An empty list of points means that none was singled out, so the plan covers every point in the
  // chosen tables.
  if (a.points.empty()) pieces.push_back("todos los de esas tablas");
  WriteWrapped(out, pieces);
  WritePlaceAndMoment(out, r);
  WriteEquationOfTime(out, r);
  WriteWrapped(out, {"Tablas: " + SearchedMethods(r)});
  out << "\n";
  // Empty when no hours apply; WriteWrapped then drops it from each sentence that uses it.
  const std::string where = a.hours ? "dentro del horario" : "";
  const std::string window =
      a.tablesEnded ? "antes del fin de las tablas (no hay tablas después del año 32767)"
                    : "en los " + std::to_string(a.days) + " días buscados";
  // No footnotes and no lines per point follow an empty plan: this sentence already covers them.
  if (a.entries.empty()) {
    WriteWrapped(out, {"Ninguna apertura", where, window + "."});
    return;
  }
  WriteWrapped(out, {"Aperturas", where, "en el reloj de " + r.place.ClockName() + ":"});
  bool parentheses = false;
  bool brackets = false;
  for (const AgendaEntry& e : a.entries) {
    const std::string text = CellText(e.opening, parentheses, brackets);
    // The row leads with the part inside the hours and its length in minutes; AgendaSpanText then
    // gives the whole double hour or fifth it was taken from.
    WriteWrapped(
        out, {AgendaWallText(e.wallStart, e.wallEnd),
              "(" + std::to_string(e.MinutesInside()) + " min.)", PointCode(e.opening.point) + ":",
              AgendaSpanText(e), e.opening.inForce ? "<- en vigor ahora" : ""});
    WriteTablesLine(out, e.opening, text);
  }
  out << "\n";
  WriteMarkNotes(out, parentheses, brackets);
  // `fewer` holds indexes into `points`, not points themselves.
  for (const int p : a.fewer) {
    const Point& point = a.points[static_cast<std::size_t>(p)];
    // Its intervals: a point in two tables at once opens once.
    int found = 0;
    const AgendaEntry* last = nullptr;
    for (const AgendaEntry& e : a.entries) {
      if (!(e.opening.point == point)) continue;
      // Only the point's previous entry is compared, so entries with the same interval must follow
      // one another among those of that point. Two tables at 10:00-11:29 followed by one at
      // another hour count as 2, not 3.
      if (last == nullptr || last->start != e.start || last->end != e.end) ++found;
      last = &e;
    }
    // With none found the sentence changes to "ninguna apertura"; otherwise the noun agrees with
    // the number.
    WriteWrapped(out, {"De " + PointCode(point) + ", " +
                           (found == 0 ? std::string("ninguna apertura")
                                       : "solo " + std::to_string(found) +
                                             (found == 1 ? " apertura" : " aperturas")),
                       where, window + "."});
  }
  WriteRowOneNote(out, r);
}

}  // namespace horalux::cli
