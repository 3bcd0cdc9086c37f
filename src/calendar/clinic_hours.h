// A clinic's opening hours as people write them ("lu-vi 8:00-12:00
// 14:00-18:00; sá 8:00-12:00"), and the instants they cover on a zone's wall
// clock, summer time and its changes included.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calendar/cuban_clock.h"

namespace horalux {

// Minutes from the day's midnight on the wall clock; an end past 24:00 runs
// into the next day ("20:00-02:00" is 1200 to 1560).
struct ClinicSpan {
  int start = 0;  // 0..1439
  int end = 0;    // start+1 .. start+1440
  friend bool operator==(const ClinicSpan&, const ClinicSpan&) = default;
};

struct ClinicHours {
  std::string text;  // as written
  // Monday first; each day's spans in order, overlapping ones joined.
  std::array<std::vector<ClinicSpan>, 7> days;
};

// The hours, or one Spanish line naming the wrong piece.
std::variant<ClinicHours, std::string> ReadClinicHours(std::string_view text);

// 0 Monday .. 6 Sunday, for a day count of DaysFromCivil.
int WeekdayOfDays(std::int64_t days);
// "lu", "ma", ... "do".
std::string_view WeekdayAbbreviation(int weekday);

// An interval of instants, [start, end).
struct InstantSpan {
  UtcSeconds start = 0;
  UtcSeconds end = 0;
  friend bool operator==(const InstantSpan&, const InstantSpan&) = default;
};

// The instants in [from, until) at which `clock` shows a time inside the
// hours, in order and joined. The hour a clock shows twice is open twice
// when it is inside; the hour it skips is not there to be open.
std::vector<InstantSpan> OpenInstants(const ClinicHours& hours, const CubanClock& clock,
                                      UtcSeconds from, UtcSeconds until);

// Whether `clock` shows a time inside the hours at `instant` (for checks).
bool OpenAt(const ClinicHours& hours, const CubanClock& clock, UtcSeconds instant);

}  // namespace horalux
