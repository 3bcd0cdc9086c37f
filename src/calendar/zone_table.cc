// The principal place of a time zone, from the zone database's own table.
#include "calendar/zone_table.h"

#include <cctype>

#include "calendar/cuban_clock.h"
#include "platform/fd_io.h"
#include "platform/quoting.h"

namespace horalux {
namespace {

constexpr std::string_view kTableName = "zone1970.tab";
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

std::optional<ZonePrincipalPlace> FindInZoneTable(std::string_view table, std::string_view zoneName) {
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
                              count == 4 ? std::string(fields[3]) : std::string()};
  }
  return std::nullopt;
}

std::variant<ZonePrincipalPlace, std::string> ZonePrincipalPlaceOf(std::string_view zoneName,
                                                                  ZoneProblem* problem) {
  const std::string path = ZoneDirectory() + "/" + std::string(kTableName);
  const auto unreadable = [&](const std::string& why) -> std::variant<ZonePrincipalPlace, std::string> {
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
    if (problem) *problem = ZoneProblem::kUnknownZone;
    return "la zona " + Quoted(zoneName) + " no figura en " + SafeText(path) +
           ": dé la longitud del lugar con --lugar";
  }
  return *place;
}

}  // namespace horalux
