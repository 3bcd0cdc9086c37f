// The JSON form of `horalux cuando`: one object whose array `openings` holds
// the same fields as the text rows, the instants also as ISO 8601 date-times
// (the wall clock's with its UTC offset).
#include <nlohmann/json.hpp>

#include "calendar/stem_branch.h"
#include "cli/common/json_forms.h"
#include "cli/common/json_writer.h"
#include "cli/common/off_screen_layout.h"
#include "cli/cuando/cuando_report.h"
#include "methods/point_languages.h"
#include "platform/cp437.h"
#include "report/localities.h"

namespace horalux::cli {
namespace {

using Json = nlohmann::ordered_json;

// An unmarked opening gives JSON null, not an empty string. There is no default case, so a value
// outside the three listed also falls through to null.
Json MarkJson(PointMark mark) {
  switch (mark) {
    case PointMark::kParentheses:
      return "parentheses";
    case PointMark::kAngleBrackets:
      return "angleBrackets";
    case PointMark::kPlain:
      break;
  }
  return nullptr;
}

// Hours and minutes only: the dates are dropped, so an interval over midnight reads "23:00-01:00"
// with nothing to say that it ends on the next day. The full instants go out beside it as
// tabulatedStart and tabulatedEnd.
std::string HoursText(const CivilDateTime& start, const CivilDateTime& end) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d-%02d:%02d", start.hour, start.minute, end.hour,
                end.minute);
  return text;
}

}  // namespace

// How the typed point was read, by PointReading.
constexpr const char* kPointReadings[] = {"who",    "tables",  "spanish", "meridianName",
                                          "pinyin", "english", "hanzi"};

// A plan of openings is handed whole to WriteAgendaJson. Otherwise the two arrays are built first
// and then set into one object, whose keys keep the order in which they are written here, since
// Json is the ordered variant.
void WriteCuandoJson(std::ostream& out, const CuandoReport& r) {
  if (r.agenda) {
    WriteAgendaJson(out, r);
    return;
  }
  // As ahora names them.
  static constexpr std::string_view kReadings[] = {"only", "first", "second"};
  const MeridianSynonyms& meridian = SynonymsOf(r.point.meridian);
  // Made as an array from the start: a default Json is null, and with nothing pushed it would
  // print as null instead of []. The same holds for openings below.
  Json methods = Json::array();
  for (std::size_t m = 0; m < r.methods.size(); ++m) {
    // The letter is wrapped in a string because the library writes a bare char as a number. The
    // intergeneration is not among these letters; it has its own field.
    if (r.methods[m]) methods.push_back(std::string(1, kMethods[m]->letter));
  }
  Json openings = Json::array();
  // Openings and times are parallel: times[k] belongs to openings[k], so the two must be of the
  // same length and in the same order.
  for (std::size_t k = 0; k < r.search.openings.size(); ++k) {
    const PointOpening& o = r.search.openings[k];
    const OpeningTimes& t = r.times[k];
    // The other Sun's keys change name with the basis: meanSunClockStart when the search goes by
    // the true Sun, trueSunClockStart otherwise. Their values are null where that Sun's time is
    // not given. A fifth of 0 stands for the whole double hour and is written as null. The
    // solarTime key is added afterwards, and only under the true Sun.
    Json opening = {
        {"method", std::string(1, o.method->letter)},
        {"methodName", o.method->name},
        {"column", ColumnOf(o).searchName},
        {"text", Trim(Utf8FromCp437(o.cell))},
        {"hanzi", HanziOfText(o.cell)},
        {"mark", MarkJson(o.mark)},
        {"markNote", o.mark == PointMark::kPlain ? Json(nullptr) : Json(PointMarkNote(o.mark))},
        {"tablesDate", DateJson(o.tablesDate)},
        {"branch", BranchJson(o.branch)},
        {"fifth", o.fifth == 0 ? Json(nullptr) : Json(o.fifth)},
        {"tabulatedHours", HoursText(t.tabulatedStart, t.tabulatedEnd)},
        {"tabulatedStart", IsoCivilTime(t.tabulatedStart)},
        {"tabulatedEnd", IsoCivilTime(t.tabulatedEnd)},
        {"clockStart", WallClockJson(t.wallStart)},
        {"clockEnd", WallClockJson(t.wallEnd)},
        {r.trueSunBasis ? "meanSunClockStart" : "trueSunClockStart",
         t.otherWallStart ? WallClockJson(*t.otherWallStart) : Json(nullptr)},
        {r.trueSunBasis ? "meanSunClockEnd" : "trueSunClockEnd",
         t.otherWallEnd ? WallClockJson(*t.otherWallEnd) : Json(nullptr)},
        {"inForce", o.inForce},
    };
    // Under the true Sun, which Sun each opening's hours follow (the mean
    // one past the equation of time's years).
    if (r.trueSunBasis) opening["solarTime"] = t.meanSun ? "media" : "verdadera";
    openings.push_back(std::move(opening));
  }
  // The enum values index their name tables directly, so those tables must follow the enums'
  // order. For trueSolarTime, a given equation of time under the mean Sun requires fromOtherSolar
  // to be set, as it is dereferenced there. `count` is the number of intervals asked for and
  // `found` the distinct ones, so `openings` may be longer than `found` when several tables share
  // an interval.
  const Json answer = {
      {"point",
       {{"code", PointCode(r.point)},
        {"typed", r.typed},
        {"meridian", meridian.whoCode},
        {"meridianName", meridian.name},
        {"number", WhoNumber(r.point)},
        {"tablesNumber", r.point.number},
        {"pinyin", PinyinName(r.point).empty() ? Json(nullptr) : Json(PinyinName(r.point))},
        {"hanzi", PointHanzi(r.point).empty() ? Json(nullptr) : Json(PointHanzi(r.point))},
        {"reading", kPointReadings[static_cast<int>(r.reading)]},
        {"readingNote", r.readingNote.empty() ? Json(nullptr) : Json(r.readingNote)}}},
      {"locality", PlaceJson(r.place)},
      {"from",
       {{"clock", WallClockJson(r.from.clock)},
        {"tabulatedTime", IsoCivilTime(r.fromTabulated)},
        {"clockReading", kReadings[static_cast<int>(r.from.reading)]},
        {"note", r.from.reading == WallMoment::Reading::kOnly
                     ? Json(nullptr)
                     : Json(RepeatedTimeNote(r.from, "--segunda"))},
        {"solarTime", r.trueSunBasis ? "verdadera" : "media"},
        {"equationOfTimeMinutes", r.equationOfTime ? Json(*r.equationOfTime) : Json(nullptr)},
        {"trueSolarTime", !r.equationOfTime ? Json(nullptr)
                          : r.trueSunBasis  ? Json(IsoCivilTime(r.fromSolar))
                                            : Json(IsoCivilTime(*r.fromOtherSolar))}}},
      {"methods", methods},
      {"intergeneration", r.intergeneration},
      {"count", r.count},
      {"searchedDays", kSearchDays},
      {"searchedUntilTabulated", IsoCivilTime(CivilFromSeconds(r.search.searchedUntil))},
      {"tablesEnded", r.search.tablesEnded},
      {"found", IntervalCount(r.search)},
      {"openings", openings},
  };
  // A typed name that is not UTF-8 is shown with replacement characters.
  out << answer.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

}  // namespace horalux::cli
