// The one way the command line writes a date, a clock time and an offset
// from UTC, and their ISO 8601 forms for JSON. The screens keep texts of
// their own (the Basic Data's `Fecha: 4/02/1996`); everything else the
// program prints takes its forms from here.
//
//   DateText({25, 12, 2026})          "25/12/2026"   (day and month in two digits)
//   DayMonthText({25, 12, 2026})      "25/12"
//   ClockText(t)                      "10:52"        (24 hours, the minute cut down)
//   ExactClockText(t)                 "06:30:24"     (the seconds when there are any)
//   OffsetText(-18000)                "UTC-5"        ("UTC-5:29:36" for the old mean time)
//   DateClockText(t)                  "25/12/2026 10:52"
//   IsoDate({25, 12, 2026})           "2026-12-25"
//   IsoCivilTime(t)                   "2026-12-25T10:52:00"
//   IsoMinute(t)                      "2026-12-25T10:52"     (the minute cut down)
//   IsoOffset(-18000)                 "-05:00"
//   IsoMoment(t, -18000)              "2026-12-25T10:52:00-05:00"
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/julian_day.h"
#include "calendar/time_zone.h"

namespace horalux {

std::string DateText(CalendarDate date);
std::string DateText(std::int64_t day, std::int64_t month, std::int64_t year);
std::string DateText(const CivilDateTime& t);
std::string DayMonthText(CalendarDate date);
std::string ClockText(const CivilDateTime& t);
std::string ClockText(int hour, int minute);
std::string ExactClockText(const CivilDateTime& t);
std::string OffsetText(int utcOffsetSeconds);
std::string DateClockText(const CivilDateTime& t);

// What a clock does against its zone's standard time, by the offsets rather
// than the database's summer-time flag (which marks Dublin's winter):
//   ClockKindText(offset)    "hora normal", "horario de verano",
//                            "hora retrasada una hora respecto de la estándar"
//   ShortClockKindText(o)    "", "verano", "1 h menos" (than the standard time)
//   ClockStepText(3600)      "una hora" ("media hora", "2 horas", "20 minutos")
bool IsSummerTime(const ZoneOffset& offset);
std::string ClockKindText(const ZoneOffset& offset);
std::string ShortClockKindText(const ZoneOffset& offset);
std::string ClockStepText(int seconds);

// "enero" .. "diciembre"; empty outside 1 to 12.
std::string_view MonthName(int month);

std::string IsoDate(std::int64_t year, int month, int day);
std::string IsoDate(CalendarDate date);
std::string IsoDate(const CivilDateTime& t);
std::string IsoCivilTime(const CivilDateTime& t);
std::string IsoMinute(const CivilDateTime& t);
std::string IsoOffset(int utcOffsetSeconds);
std::string IsoMoment(const CivilDateTime& t, int utcOffsetSeconds);

// The common forms of IsoOffset and IsoMoment written at `out`, without a
// string (the JSON writes two instants a table row): the length written, or
// 0 where a field needs more digits than the common form has (a year before
// 0 or after 9999, an offset of a hundred hours or more), which only the
// functions above write. `out` needs room for kIsoMomentChars (an offset:
// 9) whatever is written.
inline constexpr std::size_t kIsoMomentChars = 28;  // 2026-12-25T20:45:00-05:00:30
inline constexpr std::size_t kIsoCivilChars = 19;   // where the offset starts in it
std::size_t IsoOffsetChars(int utcOffsetSeconds, char* out);
std::size_t IsoMomentChars(const CivilDateTime& t, int utcOffsetSeconds, char* out);

}  // namespace horalux
