// A time zone read from a compiled zone file of the system's time-zone
// database (TZif, versions 1 to 4, with the rule string that carries it past
// its last transition), and the proleptic Gregorian civil-time arithmetic the
// clock needs. Pure: nothing here reads the process's TZ or locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/julian_day.h"

namespace horalux {

// Seconds since 1970-01-01 00:00 UTC, leap seconds not counted.
using UtcSeconds = std::int64_t;

// A date and time of day as a clock shows it (proleptic Gregorian).
struct CivilDateTime {
  std::int64_t year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
  bool operator==(const CivilDateTime&) const = default;
};

// Days since 1970-01-01 of a Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);
CivilDateTime CivilFromDays(std::int64_t days);
int DaysInMonth(std::int64_t year, int month);

// The same for a CalendarDate; the date part of a civil time (its year cut
// to CalendarDate's 16 bits: the caller keeps it within -32768 to 32767).
std::int64_t DaysOf(CalendarDate date);
CalendarDate CalendarDateOf(const CivilDateTime& t);
CalendarDate CalendarDateFromDays(std::int64_t days);

// A civil date-time read as if it were UTC, and back: the arithmetic of
// wall clocks, which differ from UTC by an offset.
std::int64_t SecondsFromCivil(const CivilDateTime& civil);
CivilDateTime CivilFromSeconds(std::int64_t seconds);

// The largest offset from UTC a zone file may give, either way: no clock
// has ever been further off (local mean times reached ±15 h 56 min: Manila
// before 1845, -15:56:00); a larger one is no zone's.
inline constexpr int kMaxUtcOffsetSeconds = 16 * 3600;

// What a zone's clocks show at an instant.
struct ZoneOffset {
  int utcOffsetSeconds = 0;  // east of Greenwich positive: Cuba is -18000 or -14400
  bool daylightSaving = false;
  std::string abbreviation;  // "CST", "CDT", ...
  // The zone's standard time then. The database's summer-time flag may mark
  // the winter (Europe/Dublin's GMT, Casablanca in Ramadan: a clock behind
  // its standard time), so what the clock does is told by the difference.
  int standardOffsetSeconds = 0;
  int SecondsAheadOfStandard() const { return utcOffsetSeconds - standardOffsetSeconds; }
};

class TimeZone {
 public:
  // From the bytes of a TZif file; empty with `error` set when they are not
  // one, or when an offset lies beyond kMaxUtcOffsetSeconds.
  static std::optional<TimeZone> FromTzif(std::string_view bytes, std::string* error);

  ZoneOffset OffsetAt(UtcSeconds instant) const;

  // The zone's standard time at an instant: the offset its clocks show
  // without summer time (during summer time, that of the standard time in
  // force before it, or else after it).
  int StandardOffsetAt(UtcSeconds instant) const;

  // Every offset from UTC the zone's clocks have ever shown or will show,
  // smallest first: the candidates when a wall-clock time is read back.
  std::vector<int> Offsets() const;

 private:
  struct Type {
    int utcOffsetSeconds = 0;
    bool daylightSaving = false;
    std::string abbreviation;
  };
  // One date of a POSIX rule: "Mm.w.d", "Jn" or "n", at a local time.
  struct RuleDate {
    enum Kind { kMonthWeekDay, kJulianNoLeap, kZeroBased } kind = kMonthWeekDay;
    int month = 0, week = 0, weekday = 0;  // Mm.w.d
    int day = 0;                           // Jn (1..365) or n (0..365)
    int seconds = 7200;                    // local time of the change, may be < 0 or > 24 h
  };
  struct Rule {
    Type standard;
    std::optional<Type> daylight;
    RuleDate start, end;
  };

  static std::optional<Rule> ParseRule(std::string_view text);
  static std::int64_t RuleDateSeconds(const RuleDate& date, std::int64_t year);
  ZoneOffset FromRule(UtcSeconds instant) const;

  std::vector<UtcSeconds> transitions_;
  std::vector<std::uint8_t> transitionTypes_;
  std::vector<Type> types_;
  std::optional<Rule> rule_;
};

}  // namespace horalux
