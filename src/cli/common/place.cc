// Where the treatment takes place: a locality, or a longitude and time zone.
#include "cli/common/place.h"
#include "cli/common/exit_codes.h"

#include <sys/stat.h>

#include <cmath>
#include <utility>
#include <vector>

#include "calendar/reals.h"
#include "calendar/zone_table.h"
#include "report/localities.h"

namespace horalux::cli {
namespace {

// Minutes of time per degree of longitude: the Earth turns once a day.
constexpr double kMinutesPerDegree = 4;

// The UTF-8 signs a longitude may carry, with their ASCII stand-ins.
bool TakeAny(std::string_view& text, std::initializer_list<std::string_view> signs) {
  // The first sign that matches is taken, whole: a UTF-8 sign is several bytes, and size() counts
  // bytes. `text` moves only on a match, so callers can try one set after another.
  for (std::string_view sign : signs) {
    if (text.starts_with(sign)) {
      text.remove_prefix(sign.size());
      return true;
    }
  }
  return false;
}

// Digits with an optional decimal point or comma: "82", "82.38", "82,38".
std::optional<double> TakeNumber(std::string_view& text, bool* whole) {
  std::string digits;
  bool point = false;
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if ((c == '.' || c == ',') && !point && !digits.empty()) {
      // A comma is stored as a point, so "82,38" is read as "82.38". A second separator, or one
      // before any digit, ends the number instead.
      point = true;
      digits += '.';
    } else {
      break;
    }
  }
  // A number may not end in its separator ("82."), and the limit of 20 characters counts the
  // point. On failure neither `text` nor `whole` is touched, which lets ReadLongitude treat
  // minutes and seconds as optional.
  if (digits.empty() || digits.back() == '.' || digits.size() > 20) return std::nullopt;
  text.remove_prefix(at);
  *whole = !point;
  return std::stod(digits);
}

// Whether the database has a file of that name (a zone or a link).
bool ZoneFileExists(const std::string& name) {
  struct stat status {};
  // IsZoneName comes first, so text that is no zone name never reaches the path. stat follows
  // links, so a link to a regular file counts, while a directory such as "America" does not.
  return IsZoneName(name) && stat((ZoneDirectory() + "/" + name).c_str(), &status) == 0 &&
         S_ISREG(status.st_mode);
}

std::string ListedZones(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // The last name is joined with "o" and the others with commas: three names read "A, B o C".
    if (k > 0) text += k + 1 == names.size() ? " o " : ", ";
    text += names[k];
  }
  return text;
}

}  // namespace

NamedZone ZoneNamed(std::string_view typed) {
  const std::string given(typed);
  // An exact name is settled here without loading the catalog; only other spellings need it.
  if (ZoneFileExists(given)) return {given, {}};
  const auto refuse = [](std::string message) { return NamedZone{{}, std::move(message)}; };
  const std::optional<ZoneCatalog> catalog = ZoneCatalog::FromSystemDatabase();
  if (!catalog) {
    // Without the catalog, the name as given: the clock's reading says
    // what is wrong with it.
    if (!IsZoneName(given)) {
      return refuse("--zona " + Quoted(given) +
                    " no es un nombre de zona horaria (como Europe/Madrid o America/Mexico_City)");
    }
    return {given, {}};
  }
  const std::vector<std::string> named = catalog->Named(given);
  // A single match whose file is absent is not accepted: it fails this test and the next, and ends
  // in the message with the closest names.
  if (named.size() == 1 && ZoneFileExists(named.front())) return {named.front(), {}};
  if (named.size() > 1) {
    return refuse("--zona " + Quoted(given) + " es ambigua: puede ser " + ListedZones(named));
  }
  const std::vector<std::string> near = catalog->Closest(given);
  return refuse("--zona " + Quoted(given) +
                " no es una zona horaria (como Europe/Madrid, o su ciudad: madrid)" +
                (near.empty() ? "" : "; ¿quiso decir " + ListedZones(near) + "?"));
}

std::variant<double, std::string> ReadLongitude(std::string_view given, std::string_view option) {
  const std::string wrong = std::string(option) + " " + Quoted(given) +
                            " no es una longitud: grados con signo, este positivo (-82.38), o con "
                            "E, O o W (82.38O, 82°23'O, 3.70E)";
  std::string_view text = given;
  // The sign is kept apart from the magnitude until the end, so that minutes and seconds always
  // add away from zero: -82°23' is -(82 + 23/60), not -82 + 23/60.
  double sign = 1;
  bool signed_ = false;
  if (TakeAny(text, {"-", "−"})) {
    sign = -1;
    signed_ = true;
  } else if (TakeAny(text, {"+"})) {
    // A plus changes no value but still counts as a sign, which rules out a hemisphere letter
    // later.
    signed_ = true;
  }
  bool whole = false;
  std::optional<double> degrees = TakeNumber(text, &whole);
  if (!degrees) return wrong;
  double value = *degrees;
  if (TakeAny(text, {"°", "º", "d"})) {
    // Minutes, then seconds, after whole degrees (and whole minutes).
    bool wholeMinutes = false;
    // `rest` reads ahead while `text` stays behind the degree sign until minutes are confirmed, so
    // "82° O" goes on to the hemisphere letter.
    std::string_view rest = text;
    if (std::optional<double> minutes = TakeNumber(rest, &wholeMinutes)) {
      // Once a number follows the degree sign it must be proper minutes: "82.5°30'" fails for its
      // fractional degrees, "82°60'" for its range and "82°23" for the missing mark.
      if (!whole || *minutes >= 60 || !TakeAny(rest, {"'", "′", "’"})) return wrong;
      value += *minutes / 60;
      text = rest;
      bool wholeSeconds = false;
      if (std::optional<double> seconds = TakeNumber(rest, &wholeSeconds)) {
        // Seconds keep the same rules, one level down. "82°23'30\"" gives 82 + 23/60 + 30/3600,
        // about 82.3917.
        if (!wholeMinutes || *seconds >= 60 || !TakeAny(rest, {"\"", "″", "”", "''"})) {
          return wrong;
        }
        value += *seconds / 3600;
        text = rest;
      }
    }
  }
  // One space at most is skipped, and its absence is no error.
  TakeAny(text, {" "});
  if (!text.empty()) {
    const char hemisphere = text.front();
    // Just one letter may remain, and not beside a sign: "-82.38O" would state the direction
    // twice, so it is refused.
    if (text.size() != 1 || signed_) return wrong;
    // O is "oeste", west, and therefore negative like W; it is not "este".
    if (hemisphere == 'O' || hemisphere == 'o' || hemisphere == 'W' || hemisphere == 'w') {
      sign = -1;
    } else if (hemisphere != 'E' && hemisphere != 'e') {
      return wrong;
    }
  }
  // `value` has no sign yet, so this one comparison bounds both directions. Exactly 180 is
  // accepted.
  if (value > 180) {
    return std::string(option) + " " + Quoted(given) +
           " fuera de rango: la longitud va de 180 grados al oeste a 180 al este";
  }
  return sign * value;
}

std::variant<PlaceRequest, std::string> ReadPlaceOptions(const Arguments& args) {
  PlaceRequest request;
  // Later uses overwrite earlier ones, but each is checked as it comes: a wrong value is refused
  // even if a good one follows.
  for (const OptionUse& use : args.uses) {
    if (use.option->name == "lugar") {
      std::variant<double, std::string> longitude = ReadLongitude(use.values.front());
      if (const std::string* error = std::get_if<std::string>(&longitude)) return *error;
      request.longitudeText = use.values.front();
      request.longitude = std::get<double>(longitude);
    } else if (use.option->name == "zona") {
      NamedZone zone = ZoneNamed(use.values.front());
      if (!zone.refusal.empty()) return zone.refusal;
      request.zone = std::move(zone.zone);
    }
  }
  return request;
}

std::string Place::Label() const {
  if (locality != 0) return FormatInt(locality) + " " + name;
  return "lugar " + name;
}

std::string CorrectionText(double minutes) {
  // Whole minutes are written without a decimal, so 29 gives "29" and 29.52 gives "29.5".
  if (minutes == std::trunc(minutes)) return FormatInt(static_cast<long long>(minutes));
  std::string text = FormatFixed(minutes, 1, 1);
  // A small negative such as -0.04 rounds to "-0.0", which would suggest a direction that the
  // rounded figure no longer has.
  return text == "-0.0" ? "0.0" : text;
}

std::string Place::ClockName() const { return zone == kCubanZoneName ? "Cuba" : zone; }

Place LocalityPlace(int locality) {
  // The longitude stays unset and the zone and standard offset keep their defaults. PlaceClock::At
  // returns such a place unchanged, so the table's δt is never recomputed.
  Place place;
  place.locality = locality;
  place.name = std::string(LocalityNumbered(locality).name);
  place.correction = LocalityNumbered(locality).minutes;
  return place;
}

Place LocalityPlace(int locality, const PlaceRequest& asked) {
  Place place = LocalityPlace(locality);
  place.defaultSource = asked.defaultSource;
  return place;
}

PlaceClock::PlaceClock(Place place, CubanClock clock)
    : place_(std::move(place)), clock_(std::move(clock)) {}

double LongitudeNearMeridian(double longitude, double meridian) {
  // For Kiritimati, 210 - (-157) is 367, so the longitude becomes 203 and δt is 4 × 7 = 28 minutes
  // instead of 1468. One turn is enough for longitudes within ±180 and the meridians of real
  // zones.
  if (meridian - longitude > 180) return longitude + 360;
  if (meridian - longitude < -180) return longitude - 360;
  return longitude;
}

Place PlaceClock::At(UtcSeconds instant) const {
  Place place = place_;
  if (place.locality != 0 || !place.longitude) return place;
  // The offset must be set before the meridian is derived from it. Fifteen degrees an hour is 240
  // seconds a degree: -18000 gives -75, and for 82.38° W δt is 4 × (-75 + 82.38) = 29.52 minutes.
  place.standardOffsetSeconds = clock_.StandardOffsetAt(instant);
  // The standard time's meridian: 15 degrees an hour east of Greenwich.
  const double meridian = place.standardOffsetSeconds / 240.0;
  // Beside the date line a zone's meridian may lie past 180 degrees
  // (Kiritimati keeps UTC+14, 210° E, at 157° W): the place is taken on the
  // same side as its meridian, else δt would carry a whole day.
  const double longitude = LongitudeNearMeridian(*place.longitude, meridian);
  // To a millionth of a minute: what lies below is the binary form's noise
  // (82.38 is no binary fraction), not a difference in time.
  place.correction = std::round(kMinutesPerDegree * (meridian - longitude) * 1e6) / 1e6;
  return place;
}

Place PlaceClock::OnDate(std::int64_t year, int month, int day) const {
  // Noon is first written as if it were UTC; subtracting the longitude's share, 240 seconds a
  // degree, turns local mean noon into an instant. At 82.38° W that is 19771 seconds later,
  // 17:29:31 UTC.
  const UtcSeconds noon = SecondsFromCivil({year, month, day, 12, 0, 0});
  double longitude = place_.longitude.value_or(0);
  if (place_.longitude) {
    // The side of the date line depends on the zone's offset, and the offset on the instant, so a
    // first estimate breaks the circle. For Kiritimati the estimate is a whole day late; with 203
    // in place of -157 the final instant falls on the date asked.
    const UtcSeconds roughly = noon - static_cast<UtcSeconds>(std::llround(longitude * 240));
    longitude = LongitudeNearMeridian(longitude, clock_.StandardOffsetAt(roughly) / 240.0);
  }
  return At(noon - static_cast<UtcSeconds>(std::llround(longitude * 240)));
}

int PlaceOrProblem::Answer(Output& io) const {
  return status == kUsageError ? io.Refuse(message) : io.Fail(message, status);
}

PlaceOrProblem ResolvePlace(const PlaceRequest& request) {
  PlaceOrProblem result;
  const std::string zone = request.zone.value_or(std::string(kCubanZoneName));
  std::string error;
  ZoneProblem problem = ZoneProblem::kUnknownZone;
  std::optional<CubanClock> clock = CubanClock::FromSystemDatabase(zone, &error, &problem);
  if (!clock) {
    // An unknown zone is the user's mistake only if the user named one. If the default zone is
    // missing, the database is at fault, and the status says so.
    result.status = problem == ZoneProblem::kUnknownZone && request.zone ? kUsageError
                                                                         : kZoneDatabaseUnreadable;
    result.message = request.zone ? "--zona: " + error : error;
    return result;
  }
  Place place;
  place.zone = zone;
  if (request.longitude) {
    place.longitude = request.longitude;
    place.name = *request.longitudeText + " (" + zone + ")";
  } else {
    ZoneProblem tableProblem = ZoneProblem::kUnknownZone;
    std::variant<ZonePrincipalPlace, std::string> principal =
        ZonePrincipalPlaceOf(zone, &tableProblem);
    if (const std::string* why = std::get_if<std::string>(&principal)) {
      result.status =
          tableProblem == ZoneProblem::kUnknownZone ? kUsageError : kZoneDatabaseUnreadable;
      result.message = "--zona: " + *why;
      return result;
    }
    const ZonePrincipalPlace& city = std::get<ZonePrincipalPlace>(principal);
    // The city's longitude is stored as if it had been typed, so PlaceClock computes δt the same
    // way for both; the flag below records where it came from.
    place.longitude = city.longitude;
    place.longitudeFromZoneTable = true;
    place.zoneTableComment = city.comment;
    // The table's entry may stand under another zone than the one asked, and the label then names
    // that zone, so the reader sees whose city gave the longitude.
    place.name = zone + " (longitud " + FormatFixed(city.longitude, 1, 4) +
                 (city.zone == zone ? " de su ciudad principal"
                                    : " de la ciudad principal de " + city.zone) +
                 " en zone1970.tab)";
  }
  // The stored place still has the default δt of 0 and the default offset. Take the place for a
  // report from At or OnDate, not from Given().
  result.place.emplace(std::move(place), std::move(*clock));
  return result;
}

}  // namespace horalux::cli
