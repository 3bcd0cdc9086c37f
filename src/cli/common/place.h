// Where the treatment takes place: one of the fifteen localities, or any
// place given by its longitude and time zone (--lugar LONGITUD [--zona ZONA],
// or --zona alone at the longitude of the zone's principal city in the
// database's zone1970.tab). Every subcommand reads it here.
//
// The tables rest on local mean solar time: the tabulated time is the zone's
// standard time less δt, the place's distance in longitude from the meridian
// of that standard time, 4 minutes a degree (La Habana, 82.38° W in UTC-5:
// 29.5 minutes). The fifteen localities keep their table's δt and UTC-5.
//
//   std::variant<PlaceRequest, std::string> r = ReadPlaceOptions(args);
//   PlaceOrProblem p = ResolvePlace(request, locality);   // the zone file read once
//   Place at = p.place->At(instant);                       // δt of the moment's standard time
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "calendar/cuban_clock.h"
#include "cli/common/arguments.h"

namespace horalux::cli {

// The two options, as every subcommand declares them.
inline constexpr Option kLugarOption{
    .name = "lugar",
    .takes = Takes::kOneValue,
    .valueName = "LONGITUD",
    .help = "un lugar por su longitud (-3.70, 82.38O, 82°23'O), en vez de LOCALIDAD"};
inline constexpr Option kZonaOption{
    .name = "zona",
    .takes = Takes::kOneValue,
    .valueName = "ZONA",
    .help = "la zona horaria del lugar (America/Havana si no); sola: su ciudad principal"};

// A longitude in degrees, east positive: "-82.38", "82.38W", "82,38 O",
// "82°23'O", "82°23'30\"W", "3.70E"; from -180 to 180. The message names
// `option`.
std::variant<double, std::string> ReadLongitude(std::string_view text,
                                                std::string_view option = "--lugar");

// The zone `typed` names, as people write it: a name of the database as it
// is, or in any case ("europe/madrid"), or by its city ("madrid", "buenos
// aires"); else `refusal` says why, with the closest names when there are.
struct NamedZone {
  std::string zone;
  std::string refusal;  // empty when `zone` is one
};
NamedZone ZoneNamed(std::string_view typed);

// What --lugar and --zona asked (the last of each counts).
struct PlaceRequest {
  std::optional<std::string> longitudeText;  // as given
  std::optional<double> longitude;
  std::optional<std::string> zone;
  // Where the default locality came from (HORALUX_LOCALIDAD or the settings
  // file's path) when neither LOCALIDAD nor a place was given.
  std::string defaultSource;
  bool Given() const { return longitudeText || zone; }
};
std::variant<PlaceRequest, std::string> ReadPlaceOptions(const Arguments& args);

// The place of a report at one moment.
struct Place {
  int locality = 0;  // 1 to 15; 0 for a place by longitude
  std::string name;  // the locality's name, or the place as given
  std::string zone = std::string(kCubanZoneName);
  std::optional<double> longitude;      // degrees east, a place's
  bool longitudeFromZoneTable = false;  // --zona alone
  std::string zoneTableComment;         // zone1970.tab's comment on the zone
  // δt, minutes: the zone's standard time less the local mean solar time
  // (4 minutes a degree from the standard time's meridian), not rounded.
  double correction = 0;
  int standardOffsetSeconds = kZoneStandardOffsetSeconds;  // of that standard time
  // Where a default locality came from; empty when it was given.
  std::string defaultSource;

  // The correction as the computations count it: from UTC-5, the clock the
  // program's own tables and the localities use. The same as `correction`
  // for a place in UTC-5.
  double BasisCorrection() const {
    return correction - (standardOffsetSeconds - kZoneStandardOffsetSeconds) / 60.0;
  }
  // "4 Ciudad de La Habana" or "lugar -3.70 (Europe/Madrid)".
  std::string Label() const;
  // Whose clock: "Cuba" (America/Havana), else the zone's name.
  std::string ClockName() const;
};

// The longitude, or the same meridian 360 degrees off, that lies within
// 180 degrees of `meridian` (degrees east; a zone's meridian may lie past
// 180, UTC+14 at 210).
double LongitudeNearMeridian(double longitude, double meridian);

// δt in minutes as the reports write it: "29" for a whole number (every
// locality's), else to a tenth, "74.8", "-5.9".
std::string CorrectionText(double minutes);

// Locality 1 to 15, as its table gives it.
Place LocalityPlace(int locality);
// The same, with where it came from when it is the default `asked` found.
Place LocalityPlace(int locality, const PlaceRequest& asked);

// A place by longitude or zone with its zone's clock; the clock's zone is
// America/Havana for the localities.
class PlaceClock {
 public:
  PlaceClock(Place place, CubanClock clock);
  // The place at an instant: δt and standard offset of the standard time in
  // force then (a zone's standard time may have changed in its history).
  Place At(UtcSeconds instant) const;
  // The place on a civil date: at its noon in local mean time.
  Place OnDate(std::int64_t year, int month, int day) const;
  const CubanClock& Clock() const { return clock_; }
  const Place& Given() const { return place_; }

 private:
  Place place_;
  CubanClock clock_;
};

// The place asked, with its clock: exit status 64 and the message for a
// wrong place (an unknown zone, a zone zone1970.tab does not list), 72 when
// the database cannot be read.
struct PlaceOrProblem {
  std::optional<PlaceClock> place;
  int status = 0;
  std::string message;
  // Without a place: the message as a refusal (64) or as a failure (72)
  // through `io`, and its status.
  int Answer(Output& io) const;
};
PlaceOrProblem ResolvePlace(const PlaceRequest& request);

}  // namespace horalux::cli
