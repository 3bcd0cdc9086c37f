// The Cuban wall clock: instants to America/Havana's time and back, from the zone database.
#include "calendar/cuban_clock.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/fd_io.h"
#include "platform/quoting.h"

namespace horalux {
namespace {

constexpr const char* kDefaultZoneDirectory = "/usr/share/zoneinfo";
// A zone file is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxZoneFileBytes = 1 << 20;

}  // namespace

CivilDateTime ZoneStandardTime(UtcSeconds instant) {
  return CivilFromSeconds(instant + kZoneStandardOffsetSeconds);
}

UtcSeconds InstantOfZoneStandardTime(const CivilDateTime& standard) {
  return SecondsFromCivil(standard) - kZoneStandardOffsetSeconds;
}

std::string ZoneDirectory() {
  const char* directory = std::getenv("TZDIR");
  return directory && *directory ? directory : kDefaultZoneDirectory;
}

bool IsZoneName(std::string_view name) {
  // The database's own longest names are some thirty characters.
  if (name.empty() || name.size() > 255) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, slash - start);
    if (part.empty() || part == "." || part == ".." || part.front() == '-') return false;
    for (char c : part) {
      const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '+' || c == '-';
      if (!allowed) return false;
    }
    start = slash + 1;
  }
  return true;
}

CubanClock::CubanClock(TimeZone zone, std::string name)
    : zone_(std::move(zone)), offsets_(zone_.Offsets()), name_(std::move(name)) {}

std::optional<CubanClock> CubanClock::FromSystemDatabase(std::string* error) {
  return FromSystemDatabase(kCubanZoneName, error);
}

std::optional<CubanClock> CubanClock::FromSystemDatabase(std::string_view zoneName,
                                                         std::string* error, ZoneProblem* problem) {
  const std::string directory = ZoneDirectory();
  std::string path = directory + "/" + std::string(zoneName);
  const auto fail = [&](ZoneProblem why, const std::string& message) -> std::optional<CubanClock> {
    if (problem) *problem = why;
    if (error) *error = message;
    return std::nullopt;
  };
  const auto unreadable = [&](const std::string& why) {
    return fail(ZoneProblem::kUnreadableDatabase,
                "no se puede leer la zona horaria " + SafeText(zoneName) + " (" + SafeText(path) +
                    "): " + why + "; instale la base de datos de zonas horarias (tzdata)");
  };
  const auto unknown = [&](const std::string& why) {
    return fail(ZoneProblem::kUnknownZone,
                "zona horaria desconocida: " + Quoted(zoneName) + " (" + why + ")");
  };
  // The localities' own zone is no choice of the user's: whatever keeps it
  // from being read is the database's fault.
  const bool ours = zoneName == kCubanZoneName;
  if (!IsZoneName(zoneName)) {
    return unknown(
        "un nombre de la base de datos de zonas es como Europe/Madrid o "
        "America/Argentina/Buenos_Aires");
  }
  struct stat status {};
  if (::stat(directory.c_str(), &status) != 0) return unreadable(std::strerror(errno));
  if (!S_ISDIR(status.st_mode)) return unreadable("no es un directorio");
  if (::stat(path.c_str(), &status) != 0) {
    if (!ours && (errno == ENOENT || errno == ENOTDIR)) {
      return unknown("no está en " + SafeText(directory));
    }
    return unreadable(std::strerror(errno));
  }
  if (!S_ISREG(status.st_mode)) {
    if (!ours) return unknown("no es un fichero de zona de " + SafeText(directory));
    return unreadable("no es un fichero regular");
  }
  // Opened without waiting and checked again once open: a FIFO, a device or
  // a directory that took the name since is refused at once, never waited on.
  std::string why;
  const std::optional<std::string> bytes = ReadRegularFile(path, kMaxZoneFileBytes, why);
  if (!bytes) return unreadable(why);
  std::optional<TimeZone> zone = TimeZone::FromTzif(*bytes, &why);
  if (!zone) return ours ? unreadable(why) : unknown(SafeText(path) + ": " + why);
  return CubanClock(std::move(*zone), std::string(zoneName));
}

std::string CubanClock::Where() const {
  return name_ == kCubanZoneName ? "en Cuba" : "en " + name_;
}

CubanWallTime CubanClock::At(UtcSeconds instant) const {
  const ZoneOffset offset = zone_.OffsetAt(instant);
  return {CivilFromSeconds(instant + offset.utcOffsetSeconds), offset};
}

WallTimeReading CubanClock::Read(const CivilDateTime& wall) const {
  const std::int64_t local = SecondsFromCivil(wall);
  // Every offset the zone knows gives one candidate; the candidates the
  // zone itself confirms are the readings.
  std::vector<std::pair<UtcSeconds, ZoneOffset>> readings;
  for (int offset : offsets_) {
    const UtcSeconds instant = local - offset;
    ZoneOffset there = zone_.OffsetAt(instant);
    if (there.utcOffsetSeconds == offset) readings.emplace_back(instant, std::move(there));
  }
  std::sort(readings.begin(), readings.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  WallTimeReading reading;
  if (!readings.empty()) {
    reading.kind = readings.size() == 1 ? WallTimeKind::kUnique : WallTimeKind::kRepeated;
    reading.first = readings.front().first;
    reading.firstOffset = readings.front().second;
    reading.second = readings.back().first;
    reading.secondOffset = readings.back().second;
    return reading;
  }
  // Skipped: the jump lies between the earliest and the latest candidate.
  reading.kind = WallTimeKind::kSkipped;
  UtcSeconds before = local - offsets_.back();
  UtcSeconds after = local - offsets_.front();
  const int offsetBefore = zone_.OffsetAt(before).utcOffsetSeconds;
  while (after - before > 1) {
    const UtcSeconds middle = before + (after - before) / 2;
    (zone_.OffsetAt(middle).utcOffsetSeconds == offsetBefore ? before : after) = middle;
  }
  reading.change = after;
  reading.clockBefore = CivilFromSeconds(after + offsetBefore);
  reading.clockAfter = CivilFromSeconds(after + zone_.OffsetAt(after).utcOffsetSeconds);
  return reading;
}

}  // namespace horalux
