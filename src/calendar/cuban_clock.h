// The clock on a Cuban wall: instants (UTC) to the wall-clock time of
// America/Havana and back, from the system's time-zone database, with the
// daylight-saving flag; and the zone's standard time, UTC-5, which all the
// localities share whatever the wall clock shows. Nothing here depends on
// the machine's own TZ.
//
//   std::string error;
//   std::optional<CubanClock> clock = CubanClock::FromSystemDatabase(&error);
//   CubanWallTime now = clock->At(instant);          // wall clock, DST flag
//   CivilDateTime standard = ZoneStandardTime(instant);
//   WallTimeReading r = clock->Read({2026, 11, 1, 0, 30});
//   // r.kind == kRepeated: r.first (daylight) and r.second (standard)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/time_zone.h"

namespace horalux {

// The zone's standard time: UTC-5.
inline constexpr int kZoneStandardOffsetSeconds = -5 * 3600;

CivilDateTime ZoneStandardTime(UtcSeconds instant);
UtcSeconds InstantOfZoneStandardTime(const CivilDateTime& standard);

struct CubanWallTime {
  CivilDateTime wall;
  ZoneOffset offset;
};

// A wall-clock time read back as instants. On the day summer time begins
// the clock jumps an hour forward (the times in between never show); on the
// day it ends an hour shows twice, first in summer time, then again in
// standard time.
enum class WallTimeKind { kUnique, kSkipped, kRepeated };

struct WallTimeReading {
  WallTimeKind kind = WallTimeKind::kUnique;
  // kUnique: `first` only. kRepeated: the earlier reading in `first`, the
  // later in `second`.
  UtcSeconds first = 0;
  ZoneOffset firstOffset;
  UtcSeconds second = 0;
  ZoneOffset secondOffset;
  // kSkipped: the instant of the jump and what the clock showed just before
  // it and right after it (for example 00:00 and 01:00).
  UtcSeconds change = 0;
  CivilDateTime clockBefore;
  CivilDateTime clockAfter;
};

// The zone the localities' clocks follow.
inline constexpr std::string_view kCubanZoneName = "America/Havana";

// The directory of the system's time-zone database: TZDIR, or else
// /usr/share/zoneinfo.
std::string ZoneDirectory();

// Whether `name` can be a zone of the database ("Europe/Madrid",
// "America/Argentina/Buenos_Aires", "UTC"): components of letters, digits
// and . _ + -, none of them "." or "..", no leading or doubled "/". Only such
// a name is looked up, so that it names a file inside the database's
// directory and nowhere else.
bool IsZoneName(std::string_view name);

// Why a zone could not be had: the name is no zone of the database, or the
// database itself cannot be read.
enum class ZoneProblem { kUnknownZone, kUnreadableDatabase };

// The clock of one zone (America/Havana for the localities; a place's zone
// otherwise).
class CubanClock {
 public:
  explicit CubanClock(TimeZone zone, std::string name = std::string(kCubanZoneName));

  // America/Havana from the directory named by TZDIR, or else
  // /usr/share/zoneinfo; empty with `error` set (in Spanish) when it cannot
  // be read.
  static std::optional<CubanClock> FromSystemDatabase(std::string* error);
  // Any zone by its name, from the same directory. Empty with `error` set
  // (in Spanish, naming the zone) and `problem` telling why.
  static std::optional<CubanClock> FromSystemDatabase(std::string_view zoneName, std::string* error,
                                                      ZoneProblem* problem = nullptr);

  CubanWallTime At(UtcSeconds instant) const;
  WallTimeReading Read(const CivilDateTime& wall) const;
  // The offset of the zone's standard time at the instant (no summer time).
  int StandardOffsetAt(UtcSeconds instant) const { return zone_.StandardOffsetAt(instant); }
  const std::string& Name() const { return name_; }
  // "en Cuba" for America/Havana, else "en Europe/Madrid": where the clock is.
  std::string Where() const;

 private:
  TimeZone zone_;
  std::vector<int> offsets_;
  std::string name_;
};

}  // namespace horalux
