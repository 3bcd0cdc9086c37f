// The practitioner's plan of `horalux cuando`: several points (or every
// point of the tables) in time order, cut to the clinic's hours; and its
// JSON form.
#include <nlohmann/json.hpp>

#include "calendar/stem_branch.h"
#include "calendar/text_forms.h"
#include "cli/common/json_forms.h"
#include "cli/common/json_writer.h"
#include "cli/common/off_screen_layout.h"
#include "cli/cuando/cuando_report.h"
#include "platform/cp437.h"

namespace horalux::cli {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

// Writes the agenda of a report as one JSON object: the points asked for, the methods searched,
// and the openings in the order the agenda holds them. Points, methods and openings are first
// built as arrays and then set into the answer beside the report's place, starting moment and
// settings. The report must carry an agenda, since it is dereferenced untested. Values that do not
// apply are written as null, so the keys are the same in every answer.
void WriteAgendaJson(std::ostream& out, const CuandoReport& r) {
  const CuandoAgenda& a = *r.agenda;
  Json points = Json::array();
  for (std::size_t p = 0; p < a.points.size(); ++p) {
    // `fewer` holds positions in a.points, not points. A position past the end of `typed` gives
    // null.
    points.push_back({{"code", PointCode(a.points[p])},
                      {"typed", p < a.typed.size() ? Json(a.typed[p]) : Json(nullptr)},
                      {"fewerThanCount", std::find(a.fewer.begin(), a.fewer.end(),
                                                   static_cast<int>(p)) != a.fewer.end()}});
  }
  Json methods = Json::array();
  for (std::size_t m = 0; m < r.methods.size(); ++m) {
    if (r.methods[m]) methods.push_back(std::string(1, kMethods[m]->letter));
  }
  Json openings = Json::array();
  for (const AgendaEntry& e : a.entries) {
    const PointOpening& o = e.opening;
    // Three spans on the wall clock: openingClock is the opening itself, doubleHourClock its
    // double hour, and clock the part left after cutting to the clinic's hours. For 8:00-12:00, an
    // opening from 7:29 has its clockStart at 8:00.
    openings.push_back({
        {"point", PointCode(o.point)},
        {"method", std::string(1, o.method->letter)},
        {"methodName", o.method->name},
        {"column", ColumnOf(o).searchName},
        {"text", Trim(Utf8FromCp437(o.cell))},
        {"tablesDate", DateJson(o.tablesDate)},
        {"branch", {{"number", o.branch}, {"name", BranchName(o.branch)}}},
        {"fifth", o.fifth == 0 ? Json(nullptr) : Json(o.fifth)},
        {"tabulatedStart", IsoCivilTime(e.times.tabulatedStart)},
        {"tabulatedEnd", IsoCivilTime(e.times.tabulatedEnd)},
        {"openingClockStart", WallClockJson(e.times.wallStart)},
        {"openingClockEnd", WallClockJson(e.times.wallEnd)},
        {"doubleHourClockStart", WallClockJson(e.doubleStart)},
        {"doubleHourClockEnd", WallClockJson(e.doubleEnd)},
        {"clockStart", WallClockJson(e.wallStart)},
        {"clockEnd", WallClockJson(e.wallEnd)},
        {"minutesInside", e.MinutesInside()},
        {"inForce", o.inForce},
    });
  }
  const Json answer = {
      {"hours", a.hours ? Json(a.hours->text) : Json(nullptr)},
      {"hoursSource", a.hoursSource.empty() ? Json(nullptr) : Json(a.hoursSource)},
      {"points", points},
      {"everyPoint", a.points.empty()},
      {"locality", PlaceJson(r.place)},
      {"from", WallClockJson(r.from.clock)},
      {"solarTime", r.trueSunBasis ? "verdadera" : "media"},
      {"methods", methods},
      {"intergeneration", r.intergeneration},
      {"count", a.points.empty() ? Json(nullptr) : Json(r.count)},
      {"searchedDays", a.days},
      {"tablesEnded", a.tablesEnded},
      {"openings", openings},
  };
  // Letters outside ASCII stay as UTF-8. With `replace`, invalid bytes, possible in the words as
  // typed, become U+FFFD, where the default handler would throw.
  out << answer.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

}  // namespace horalux::cli
