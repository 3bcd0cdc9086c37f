// The text form of `horalux cuando`: a few lines on what was searched, then
// one row per opening.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "calendar/text_forms.h"
#include "cli/solar_time.h"
#include "cli/text_columns.h"
#include "methods/point_languages.h"
#include "methods/double_hours.h"
#include "methods/hour_in_force.h"
#include "cli/arguments.h"
#include "cli/cuando_report.h"
#include "cli/settings.h"
#include "cli/off_screen_layout.h"
#include "methods/intergeneration.h"
#include "platform/cp437.h"
#include "platform/quoting.h"
#include "report/localities.h"
#include "sky/accurate_solar_terms.h"

namespace horalux::cli {
namespace {

std::string ColumnName(const PointOpening& opening) {
  if (opening.column != TableColumn::kIntergeneration) return std::string(ColumnOf(opening).header);
  // The branch is named beside it: its minutes are enough.
  return "Intergeneración min. " +
         std::string(kIntergenerationIntervals[static_cast<std::size_t>(opening.fifth - 1)]);
}

// The wall clock of an interval: "22/12/2026 09:29-11:29", with "verano"
// when summer time is in force at its start or its end.
std::string WallText(const OpeningTimes& t) {
  std::string text = DateText(t.wallStart.wall) + " " + ExactClockText(t.wallStart.wall) + "-" +
                     ExactClockText(t.wallEnd.wall);
  // By the offsets: Dublin's winter carries the database's summer flag.
  const std::string start = ShortClockKindText(t.wallStart.offset);
  const std::string end = ShortClockKindText(t.wallEnd.offset);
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
  constexpr std::size_t kColumns = 80;
  std::vector<std::string> words;
  for (const std::string& piece : pieces) {
    if (piece.empty()) continue;
    const bool fits = Utf8Columns(next) + Utf8Columns(piece) <= kColumns;
    std::size_t from = 0;
    while (from <= piece.size()) {
      const std::size_t blank = fits ? std::string::npos : piece.find(' ', from);
      words.push_back(piece.substr(from, blank == std::string::npos ? std::string::npos
                                                                    : blank - from));
      if (blank == std::string::npos) break;
      from = blank + 1;
    }
  }
  // A piece that fits is one word here; a broken one, word by word.
  for (std::string& line : WrapWords(words, first, next, kColumns)) {
    out << TrimRight(std::move(line)) << "\n";
  }
}

}  // namespace

void WriteCuandoText(std::ostream& out, const CuandoReport& r) {
  const MeridianSynonyms& meridian = SynonymsOf(r.point.meridian);
  const std::string pointName = PointCode(r.point);
  // Which meridian a form of two meanings was taken for comes first.
  if (!r.readingNote.empty()) WriteWrapped(out, {r.readingNote});
  if (r.trueSunBasis) {
    WriteWrapped(out, {"Por el sol verdadero (--hora-solar verdadera):",
                       "las horas de las tablas, en hora solar verdadera",
                       "(hora tabulada + ecuación del tiempo)"});
  }
  // As every subcommand writes it, whole: a settings file's path is not broken.
  if (!r.place.defaultSource.empty()) out << DefaultLocalityLine(r.place) << "\n";
  // The point's names beside its code: "LI4 Hegu 合谷".
  std::string names;
  if (const std::string_view pinyin = PinyinName(r.point); !pinyin.empty()) {
    names += " " + std::string(pinyin);
  }
  if (const std::string_view hanzi = PointHanzi(r.point); !hanzi.empty()) {
    names += " " + std::string(hanzi);
  }
  // A point the tables number otherwise than the standard is given by both.
  const int whoNumber = WhoNumber(r.point);
  const std::string numbering =
      whoNumber == r.point.number
          ? ""
          : " en la numeración de la OMS; " + TablesForm(r.point) +
                " en la numeración antigua de las tablas";
  WriteWrapped(out, {"Punto " + pointName + names + " (" + std::string(meridian.name) + " " +
                         std::to_string(whoNumber) + numbering + ")" +
                         (r.typed != pointName ? ", escrito " + Quoted(r.typed) : "")});
  WriteWrapped(out, {(r.place.locality != 0
                          ? "Localidad " + FormatInt(r.place.locality) + ", " + r.place.name
                          : "Lugar " + r.place.name) +
                         ": δt = " + CorrectionText(r.correction) + " min.",
                     "(hora tabulada = hora normal de " + r.place.ClockName() + ", " +
                         OffsetText(r.place.standardOffsetSeconds) + ", - δt)"});
  WriteWrapped(out, {"Desde el " + DateText(r.from.clock.wall) + " a las " +
                         ExactClockText(r.from.clock.wall) + " en " + r.place.ClockName() + " (" +
                         OffsetText(r.from.clock.offset.utcOffsetSeconds) +
                         (r.from.clock.offset.SecondsAheadOfStandard() != 0
                              ? ", " + ClockKindText(r.from.clock.offset)
                              : "") + "),",
                     ExactClockText(r.fromTabulated) + " del " + DateText(r.fromTabulated) +
                         " en hora tabulada"});
  if (const std::string note = RepeatedTimeNote(r.from, "--segunda"); !note.empty()) {
    WriteWrapped(out, {note});
  }
  if (r.equationOfTime) {
    const double eot = *r.equationOfTime;
    const std::string minutes = FormatFixed(std::fabs(std::round(eot * 10) / 10), 0, 1);
    WriteWrapped(
        out, {"Ecuación del tiempo: " + SignedTenths(eot) + " min. el " +
                  DateText(r.from.clock.wall),
              std::string("(el sol verdadero va ") +
                  (eot < 0 ? "por detrás del" : "por delante del") + " medio):",
              r.trueSunBasis ? "por el sol medio, el de las tablas, cada hora empieza " + minutes +
                                   " min. " + (eot < 0 ? "antes" : "después") + " en el reloj"
                             : "por el sol verdadero cada hora empieza " + minutes + " min. " +
                                   (eot < 0 ? "después" : "antes") + " en el reloj"});
    if (r.fromOtherSolar) {
      const HourInForce basis = HourInForceAt(r.fromSolar);
      const HourInForce other = HourInForceAt(*r.fromOtherSolar);
      const auto hourText = [](const HourInForce& h) {
        return Trim(CivilHours(h.row)) + ", rama " + std::to_string(h.row) + " " +
               std::string(BranchName(h.row));
      };
      const bool sameDate = basis.tablesDate.day == other.tablesDate.day &&
                            basis.tablesDate.month == other.tablesDate.month &&
                            basis.tablesDate.year == other.tablesDate.year;
      const std::string otherSun = r.trueSunBasis ? "el sol medio" : "el sol verdadero";
      const std::string thisSun = r.trueSunBasis ? "el verdadero" : "el medio";
      if (basis.row != other.row || !sameDate) {
        WriteWrapped(out, {"A esa hora " + otherSun + " pone en vigor otra hora doble",
                           "(" + hourText(other) + ")", "que " + thisSun,
                           "(" + hourText(basis) + ")"});
      } else if (basis.fifth != other.fifth) {
        WriteWrapped(
            out, {"A esa hora " + otherSun + " pone en vigor otro quinto de la intergeneración",
                  "(" +
                      std::string(kIntergenerationIntervals[static_cast<std::size_t>(other.fifth - 1)]) +
                      " min.) que " + thisSun + " (" +
                      std::string(kIntergenerationIntervals[static_cast<std::size_t>(basis.fifth - 1)]) +
                      " min.)"});
      }
    }
  }
  WriteWrapped(out, {"Tablas: " + SearchedMethods(r)});

  const int found = IntervalCount(r.search);
  const std::string until = DateText(CivilFromSeconds(r.search.searchedUntil)) + " a las " +
                            ExactClockText(CivilFromSeconds(r.search.searchedUntil)) +
                            " en hora tabulada";
  const std::string window =
      r.search.tablesEnded
          ? "antes del fin de las tablas, el " + until + " (no hay tablas después del año 32767)"
          : "en los " + std::to_string(kSearchDays) + " días buscados (hasta el " + until + ")";
  if (found == 0) {
    out << "\n";
    WriteWrapped(out, {pointName + " no aparece en esas tablas " + window + "."});
    return;
  }
  // One opening a block: its times on the first line; where the tables hold
  // it, and what they write, on the second.
  out << "\n";
  WriteWrapped(out, {"Aperturas en el reloj de " + r.place.ClockName() + ":"});
  const std::string basisName = r.trueSunBasis ? "sol verdadero" : "hora tabulada";
  bool parentheses = false;
  bool brackets = false;
  bool meanSun = false;
  for (std::size_t k = 0; k < r.search.openings.size(); ++k) {
    const PointOpening& o = r.search.openings[k];
    const OpeningTimes& t = r.times[k];
    std::string text = Trim(Utf8FromCp437(o.cell));
    if (o.mark == PointMark::kParentheses) {
      text += " [1]";
      parentheses = true;
    } else if (o.mark == PointMark::kAngleBrackets) {
      text += " [2]";
      brackets = true;
    }
    meanSun = meanSun || t.meanSun;
    WriteWrapped(out, {WallText(t) + " ",
                       (t.meanSun ? "sol medio" : basisName) + " " +
                           ExactClockText(t.tabulatedStart) + "-" +
                           ExactClockText(t.tabulatedEnd),
                       o.inForce ? " <- en vigor ahora" : ""});
    WriteWrapped(out, {"tablas del " + DateText(o.tablesDate) + ",",
                       std::to_string(o.branch) + " " + std::string(BranchName(o.branch)) + ",",
                       // The intergeneration's column names its method.
                       o.column == TableColumn::kIntergeneration
                           ? ""
                           : std::string(o.method->name) + ",",
                       ColumnName(o) + ":", text},
                 "  ", "    ");
  }
  out << "\n";
  if (parentheses) WriteWrapped(out, {"[1] " + std::string(PointMarkNote(PointMark::kParentheses))});
  if (brackets) WriteWrapped(out, {"[2] " + std::string(PointMarkNote(PointMark::kAngleBrackets))});
  if (meanSun) {
    WriteWrapped(out, {"Sol medio: la ecuación del tiempo se da para los años " +
                       FormatInt(kSkyFirstYear) + " a " + FormatInt(kSkyLastYear) +
                       "; después, las horas de las tablas van por el sol medio (hora tabulada)."});
  }
  if (found < r.count) {
    WriteWrapped(out, {"Solo " + std::to_string(found) + (found == 1 ? " apertura" : " aperturas") +
                       " " +
                       (r.search.tablesEnded ? window
                                             : "en los " + std::to_string(kSearchDays) +
                                                   " días buscados") +
                       "."});
  }
  WriteWrapped(out, {"La fila 23- 1 de las tablas de una fecha empieza a las 23:00",
                     std::string("(") + (r.trueSunBasis ? "hora solar verdadera" : "hora tabulada") +
                         ") de la víspera."});
}

}  // namespace horalux::cli
