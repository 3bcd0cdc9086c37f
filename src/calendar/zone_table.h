// The principal place of a time zone, from the zone database's own table
// (zone1970.tab: country codes, the coordinates of the zone's principal
// city, the zone's name, a comment): where `--zona` alone puts a place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calendar/cuban_clock.h"

namespace horalux {

struct ZonePrincipalPlace {
  double latitude = 0;    // degrees, north positive
  double longitude = 0;   // degrees, east positive
  std::string countries;  // "ES", "CA,US"...
  std::string comment;    // "Spain (mainland)", or empty
  std::string zone;       // the row's zone: for a link, the zone it leads to
};

// The row of `zoneName` in the text of a zone1970.tab; empty when the zone
// has no row (or its coordinates cannot be read).
std::optional<ZonePrincipalPlace> FindInZoneTable(std::string_view table,
                                                  std::string_view zoneName);

// The same from the database's directory (ZoneDirectory()); a Spanish
// message when the table cannot be read or does not list the zone, with
// `problem` telling which (the database's fault, or the zone's).
// A zone that is a link (America/Buenos_Aires) takes the row of the zone it
// links to (America/Argentina/Buenos_Aires), by the database's tzdata.zi.
std::variant<ZonePrincipalPlace, std::string> ZonePrincipalPlaceOf(std::string_view zoneName,
                                                                   ZoneProblem* problem = nullptr);

// The zones and links of the database by name, from the text of a tzdata.zi
// ("Z NAME ..." for a zone, "L TARGET NAME" for a link).
struct ZoneCatalog {
  struct Entry {
    std::string name;
    std::string linksTo;  // empty for a zone
  };
  std::vector<Entry> entries;

  static ZoneCatalog FromTzdataZi(std::string_view text);
  // From the database's directory; empty when it has no tzdata.zi.
  static std::optional<ZoneCatalog> FromSystemDatabase();

  // The zone a link leads to, through links of links; the name itself for
  // a zone; empty for no name of the catalog.
  std::optional<std::string> Target(std::string_view name) const;

  // The names `typed` may mean, as people write them: the name in any case
  // ("europe/madrid"), or its city, the last part, with blanks for the
  // underscores ("madrid", "Buenos Aires"; the database's English names,
  // not "Nueva York"). One name, several (zones of one city), or none.
  std::vector<std::string> Named(std::string_view typed) const;
  // The names closest to `typed` (a letter or two off in the name or its
  // city), for the message when none is named; at most `most`.
  std::vector<std::string> Closest(std::string_view typed, std::size_t most = 5) const;
};

}  // namespace horalux
