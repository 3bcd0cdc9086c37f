// A moment given as a Cuban wall clock shows it (the command line's --fecha,
// --desde and --hora): a date (D M A) and a time (HH:MM), either of them
// taken from the clock when it is not given. A wall time the clock skips when
// summer time begins is refused; one that shows twice when it ends is read
// the first time (summer time) unless the second reading is asked for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "calendar/cuban_clock.h"
#include "calendar/julian_day.h"
#include "calendar/text_forms.h"

namespace horalux {

struct WallTime {
  int hour = 0;
  int minute = 0;
};

// "HH:MM" (or "H:MM"), 00:00 to 23:59, also as people write it: "9" (the
// hour alone), "9h", "9h30", "9.30"; otherwise the Spanish message naming
// `option` ("--hora").
std::variant<WallTime, std::string> ReadWallTime(std::string_view text,
                                                 std::string_view option = "--hora");

struct WallMoment {
  UtcSeconds instant = 0;
  CubanWallTime clock;  // what the wall clock shows at the instant
  // A wall-clock time that shows twice: which reading was taken.
  enum class Reading { kOnly, kFirst, kSecond } reading = Reading::kOnly;
  ZoneOffset otherReadingOffset;  // the one not taken, when there are two
  // Neither date nor time was given: the reading is the system clock's.
  bool systemClock = false;
};

// `now` when neither date nor time is given; else the wall-clock reading of
// the date and time, the missing half from `now`'s wall clock. A date the
// calendar has not (named by `dateOption`), a date before 31 December 1863,
// a time the clock skips, or a second reading of a time that shows once
// (`secondOption`), is a message instead.
std::variant<WallMoment, std::string> ReadWallMoment(
    std::optional<CalendarDate> date, std::string_view dateOption, std::optional<WallTime> time,
    bool secondReading, std::string_view secondOption, UtcSeconds now, const CubanClock& clock);

// For a time that shows twice: which reading was taken and how to ask for
// the other, with `secondOption` (for the system clock's reading, which one
// it is). Empty for a time that shows once.
std::string RepeatedTimeNote(const WallMoment& moment, std::string_view secondOption);

// The system clock, in seconds since 1970 (UTC).
UtcSeconds SystemNow();

}  // namespace horalux
