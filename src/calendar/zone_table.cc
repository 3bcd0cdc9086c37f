// The principal place of a time zone, from the zone database's own table.
#include "calendar/zone_table.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "calendar/cuban_clock.h"
#include "platform/fd_io.h"
#include "platform/quoting.h"
#include "platform/text_folding.h"

namespace horalux {
namespace {

constexpr std::string_view kTableName = "zone1970.tab";
constexpr std::string_view kCatalogName = "tzdata.zi";
// The compact source of the whole database is some 110 kilobytes.
constexpr std::size_t kMaxCatalogBytes = 4 << 20;
// The table is some 25 kilobytes.
constexpr std::size_t kMaxTableBytes = 1 << 20;

// "+4024" (DDMM) or "+402430" (DDMMSS), `degreeDigits` 2 for a latitude and
// 3 for a longitude; the degrees it gives, or empty.
std::optional<double> Coordinate(std::string_view text, std::size_t degreeDigits) {
  if (text.size() != degreeDigits + 3 && text.size() != degreeDigits + 5) return std::nullopt;
  if (text[0] != '+' && text[0] != '-') return std::nullopt;
  int fields[3] = {0, 0, 0};
  std::size_t at = 1;
  for (std::size_t k = 0; at < text.size(); ++k) {
    const std::size_t width = k == 0 ? degreeDigits : 2;
    for (std::size_t d = 0; d < width; ++d, ++at) {
      if (!std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
      fields[k] = fields[k] * 10 + (text[at] - '0');
    }
  }
  if (fields[1] > 59 || fields[2] > 59) return std::nullopt;
  const double degrees = fields[0] + fields[1] / 60.0 + fields[2] / 3600.0;
  if (degrees > (degreeDigits == 2 ? 90 : 180)) return std::nullopt;
  return text[0] == '-' ? -degrees : degrees;
}

}  // namespace

std::optional<ZonePrincipalPlace> FindInZoneTable(std::string_view table,
                                                  std::string_view zoneName) {
  while (!table.empty()) {
    const std::size_t end = std::min(table.find('\n'), table.size());
    std::string_view line = table.substr(0, end);
    table.remove_prefix(std::min(end + 1, table.size()));
    if (line.empty() || line.front() == '#') continue;
    // Fields are separated by tabs: codes, coordinates, zone, comment.
    std::string_view fields[4];
    std::size_t count = 0;
    while (count < 4) {
      const std::size_t tab = count < 3 ? line.find('\t') : std::string_view::npos;
      fields[count++] = line.substr(0, tab);
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    if (count < 3 || fields[2] != zoneName) continue;
    const std::string_view coordinates = fields[1];
    const std::size_t split = coordinates.find_first_of("+-", 1);
    if (split == std::string_view::npos) return std::nullopt;
    const std::optional<double> latitude = Coordinate(coordinates.substr(0, split), 2);
    const std::optional<double> longitude = Coordinate(coordinates.substr(split), 3);
    if (!latitude || !longitude) return std::nullopt;
    return ZonePrincipalPlace{*latitude, *longitude, std::string(fields[0]),
                              count == 4 ? std::string(fields[3]) : std::string(),
                              std::string(zoneName)};
  }
  return std::nullopt;
}

std::variant<ZonePrincipalPlace, std::string> ZonePrincipalPlaceOf(std::string_view zoneName,
                                                                   ZoneProblem* problem) {
  const std::string path = ZoneDirectory() + "/" + std::string(kTableName);
  const auto unreadable =
      [&](const std::string& why) -> std::variant<ZonePrincipalPlace, std::string> {
    if (problem) *problem = ZoneProblem::kUnreadableDatabase;
    return "no se puede leer la tabla de zonas " + SafeText(path) + ": " + why +
           "; dé la longitud con --lugar";
  };
  // As the zone files: a regular file only, opened without waiting, so that
  // a FIFO or a device in its place is refused at once.
  std::string why;
  const std::optional<std::string> text = ReadRegularFile(path, kMaxTableBytes, why);
  if (!text) return unreadable(why);
  std::optional<ZonePrincipalPlace> place = FindInZoneTable(*text, zoneName);
  if (!place) {
    // A link has no row of its own: the zone it leads to has.
    if (const std::optional<ZoneCatalog> catalog = ZoneCatalog::FromSystemDatabase()) {
      const std::optional<std::string> target = catalog->Target(zoneName);
      if (target && *target != zoneName) place = FindInZoneTable(*text, *target);
    }
  }
  if (!place) {
    if (problem) *problem = ZoneProblem::kUnknownZone;
    return "la zona " + Quoted(zoneName) + " no figura en " + SafeText(path) +
           ": dé la longitud del lugar con --lugar";
  }
  return *place;
}

namespace {

// A name folded for matching: lower case, without blanks or underscores.
std::string Folded(std::string_view text) { return FoldedWithoutBlanks(text); }

std::string_view CityOf(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// The whitespace-separated fields of a line.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) fields.push_back(line.substr(start, at - start));
  }
  return fields;
}

}  // namespace

ZoneCatalog ZoneCatalog::FromTzdataZi(std::string_view text) {
  ZoneCatalog catalog;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::vector<std::string_view> fields = Fields(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (fields.size() >= 2 && fields[0] == "Z") {
      catalog.entries.push_back({std::string(fields[1]), {}});
    } else if (fields.size() >= 3 && fields[0] == "L") {
      catalog.entries.push_back({std::string(fields[2]), std::string(fields[1])});
    }
  }
  return catalog;
}

std::optional<ZoneCatalog> ZoneCatalog::FromSystemDatabase() {
  std::string why;
  const std::optional<std::string> text =
      ReadRegularFile(ZoneDirectory() + "/" + std::string(kCatalogName), kMaxCatalogBytes, why);
  if (!text) return std::nullopt;
  return FromTzdataZi(*text);
}

std::optional<std::string> ZoneCatalog::Target(std::string_view name) const {
  std::string at(name);
  // Links lead to zones; a few steps allow for a link to a link.
  for (int step = 0; step < 8; ++step) {
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == at; });
    if (entry == entries.end()) return std::nullopt;
    if (entry->linksTo.empty()) return at;
    at = entry->linksTo;
  }
  return std::nullopt;
}

std::vector<std::string> ZoneCatalog::Named(std::string_view typed) const {
  const std::string wanted = Folded(typed);
  std::vector<std::string> found;
  if (wanted.empty()) return found;
  for (const Entry& entry : entries) {
    if (Folded(entry.name) == wanted) return {entry.name};
  }
  // By the city: the zones first, then links that lead elsewhere.
  for (const bool links : {false, true}) {
    for (const Entry& entry : entries) {
      if (entry.linksTo.empty() == links || Folded(CityOf(entry.name)) != wanted) continue;
      const std::optional<std::string> target = Target(entry.name);
      const bool known = std::any_of(found.begin(), found.end(), [&](const std::string& name) {
        return name == entry.name || (target && Target(name) == target);
      });
      if (!known) found.push_back(entry.name);
    }
  }
  return found;
}

std::vector<std::string> ZoneCatalog::Closest(std::string_view typed, std::size_t most) const {
  const std::string wanted = Folded(typed);
  const std::size_t allowed = wanted.size() >= 6 ? 2 : 1;
  std::vector<std::pair<std::size_t, std::string>> near;
  for (const Entry& entry : entries) {
    // Only names a person would write: Area/City, not the old forms.
    if (entry.name.find('/') == std::string::npos || entry.name.starts_with("Etc/")) continue;
    const std::size_t distance = std::min(EditDistance(wanted, Folded(entry.name)),
                                          EditDistance(wanted, Folded(CityOf(entry.name))));
    if (distance <= allowed) near.emplace_back(distance, entry.name);
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (auto& [distance, name] : near) {
    if (names.size() == most) break;
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace horalux
