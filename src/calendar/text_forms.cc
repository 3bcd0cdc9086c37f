// The command line's one way of writing dates, clock times and offsets, and their ISO forms.
#include "calendar/text_forms.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calendar/reals.h"

namespace horalux {
namespace {

bool TwoDigitField(std::int64_t n) { return n >= 0 && n < 100; }

std::string FourDigits(std::int64_t n) {
  return n >= 0 && n < 10000 ? FormatInt(n + 10000).substr(1) : FormatInt(n);
}

// The common cases of the ISO forms in place, without a string per part:
// the JSON writes two instants with their offsets a table row.
constexpr std::size_t kCivilChars = kIsoCivilChars;  // 2026-12-25T20:45:00
constexpr std::size_t kOffsetChars = 9;              // -05:00, or -05:00:30
static_assert(kIsoMomentChars == kCivilChars + kOffsetChars);

// "00" to "99", two characters each: a field of two digits is one copy.
constexpr std::array<char, 200> kPairs = [] {
  std::array<char, 200> pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// `n` (0 to 99) in two digits at `out`.
void Pair(std::int64_t n, char* out) { std::memcpy(out, kPairs.data() + 2 * n, 2); }

std::string TwoDigits(std::int64_t n) {
  if (TwoDigitField(n)) return std::string(kPairs.data() + 2 * n, 2);
  return FormatInt(n);
}

// False where a field needs more digits than the common form has.
bool IsoCivilTimeChars(const CivilDateTime& t, char* out) {
  if (t.year < 0 || t.year >= 10000 || !TwoDigitField(t.month) || !TwoDigitField(t.day) ||
      !TwoDigitField(t.hour) || !TwoDigitField(t.minute) || !TwoDigitField(t.second)) {
    return false;
  }
  Pair(t.year / 100, out);
  Pair(t.year % 100, out + 2);
  out[4] = '-';
  Pair(t.month, out + 5);
  out[7] = '-';
  Pair(t.day, out + 8);
  out[10] = 'T';
  Pair(t.hour, out + 11);
  out[13] = ':';
  Pair(t.minute, out + 14);
  out[16] = ':';
  Pair(t.second, out + 17);
  return true;
}

// "25/12/2026 10:52" in place for four-digit years (every year a date of
// the program has); false for the others, which the general form writes.
constexpr std::size_t kDateChars = 10;       // 25/12/2026
constexpr std::size_t kDateClockChars = 16;  // 25/12/2026 10:52
bool DateClockChars(std::int64_t day, std::int64_t month, std::int64_t year, int hour, int minute,
                    char* out) {
  if (year < 1000 || year >= 10000 || !TwoDigitField(day) || !TwoDigitField(month) ||
      !TwoDigitField(hour) || !TwoDigitField(minute)) {
    return false;
  }
  Pair(day, out);
  out[2] = '/';
  Pair(month, out + 3);
  out[5] = '/';
  Pair(year / 100, out + 6);
  Pair(year % 100, out + 8);
  out[10] = ' ';
  Pair(hour, out + 11);
  out[13] = ':';
  Pair(minute, out + 14);
  return true;
}

constexpr std::array<std::string_view, 12> kMonthNames = {
    "enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

}  // namespace

std::size_t IsoOffsetChars(int utcOffsetSeconds, char* out) {
  const int magnitude = std::abs(utcOffsetSeconds);
  const int hours = magnitude / 3600;
  if (hours >= 100) return 0;
  const int minutes = magnitude / 60 % 60;
  const int seconds = magnitude % 60;
  out[0] = utcOffsetSeconds < 0 ? '-' : '+';
  Pair(hours, out + 1);
  out[3] = ':';
  Pair(minutes, out + 4);
  if (seconds == 0) return 6;
  out[6] = ':';
  Pair(seconds, out + 7);
  return kOffsetChars;
}

std::size_t IsoMomentChars(const CivilDateTime& t, int utcOffsetSeconds, char* out) {
  if (!IsoCivilTimeChars(t, out)) return 0;
  const std::size_t length = IsoOffsetChars(utcOffsetSeconds, out + kCivilChars);
  return length == 0 ? 0 : kCivilChars + length;
}

std::string DateText(std::int64_t day, std::int64_t month, std::int64_t year) {
  char text[kDateClockChars];
  if (DateClockChars(day, month, year, 0, 0, text)) return std::string(text, kDateChars);
  return TwoDigits(day) + "/" + TwoDigits(month) + "/" + FormatInt(year);
}
std::string DateText(CalendarDate date) { return DateText(date.day, date.month, date.year); }
std::string DateText(const CivilDateTime& t) { return DateText(t.day, t.month, t.year); }
std::string DayMonthText(CalendarDate date) {
  return TwoDigits(date.day) + "/" + TwoDigits(date.month);
}

std::string ClockText(int hour, int minute) { return TwoDigits(hour) + ":" + TwoDigits(minute); }
std::string ClockText(const CivilDateTime& t) { return ClockText(t.hour, t.minute); }

std::string ExactClockText(const CivilDateTime& t) {
  return ClockText(t) + (t.second != 0 ? ":" + TwoDigits(t.second) : "");
}

std::string OffsetText(int utcOffsetSeconds) {
  if (utcOffsetSeconds == 0) return "UTC";
  std::string text = utcOffsetSeconds < 0 ? "UTC-" : "UTC+";
  const int magnitude = std::abs(utcOffsetSeconds);
  text += FormatInt(magnitude / 3600);
  if (magnitude % 3600 != 0) text += ":" + TwoDigits(magnitude % 3600 / 60);
  if (magnitude % 60 != 0) text += ":" + TwoDigits(magnitude % 60);
  return text;
}

bool IsSummerTime(const ZoneOffset& offset) {
  return offset.daylightSaving && offset.SecondsAheadOfStandard() > 0;
}

std::string ClockStepText(int seconds) {
  seconds = std::abs(seconds);
  if (seconds == 3600) return "una hora";
  if (seconds == 1800) return "media hora";
  if (seconds % 3600 == 0) return FormatInt(seconds / 3600) + " horas";
  return FormatInt(seconds / 60) + " minutos";
}

std::string ClockKindText(const ZoneOffset& offset) {
  const int ahead = offset.SecondsAheadOfStandard();
  if (ahead == 0) return "hora normal";
  if (IsSummerTime(offset)) return "horario de verano";
  return std::string(ahead > 0 ? "hora adelantada " : "hora retrasada ") + ClockStepText(ahead) +
         " respecto de la estándar";
}

std::string ShortClockKindText(const ZoneOffset& offset) {
  const int ahead = offset.SecondsAheadOfStandard();
  if (ahead == 0) return "";
  if (IsSummerTime(offset)) return "verano";
  const int magnitude = std::abs(ahead);
  return (magnitude % 3600 == 0 ? FormatInt(magnitude / 3600) + " h"
                                : FormatInt(magnitude / 60) + " min") +
         (ahead > 0 ? " más" : " menos");
}

std::string DateClockText(const CivilDateTime& t) {
  char text[kDateClockChars];
  if (DateClockChars(t.day, t.month, t.year, t.hour, t.minute, text)) {
    return std::string(text, kDateClockChars);
  }
  return DateText(t) + " " + ClockText(t);
}

std::string_view MonthName(int month) {
  return month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month - 1)]
                                   : std::string_view{};
}

std::string IsoDate(std::int64_t year, int month, int day) {
  return FourDigits(year) + "-" + TwoDigits(month) + "-" + TwoDigits(day);
}
std::string IsoDate(CalendarDate date) { return IsoDate(date.year, date.month, date.day); }
std::string IsoDate(const CivilDateTime& t) { return IsoDate(t.year, t.month, t.day); }

std::string IsoMinute(const CivilDateTime& t) {
  char text[kCivilChars];
  // Its first 16 characters: 2026-12-25T20:45.
  if (IsoCivilTimeChars(t, text)) return std::string(text, kCivilChars - 3);
  return IsoDate(t) + "T" + ClockText(t);
}

std::string IsoCivilTime(const CivilDateTime& t) {
  char text[kCivilChars];
  if (IsoCivilTimeChars(t, text)) return std::string(text, sizeof text);
  return IsoDate(t) + "T" + TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" +
         TwoDigits(t.second);
}

std::string IsoOffset(int utcOffsetSeconds) {
  char text[kOffsetChars];
  if (const std::size_t length = IsoOffsetChars(utcOffsetSeconds, text)) {
    return std::string(text, length);
  }
  const int magnitude = std::abs(utcOffsetSeconds);
  std::string general = (utcOffsetSeconds < 0 ? "-" : "+") + TwoDigits(magnitude / 3600) + ":" +
                        TwoDigits(magnitude / 60 % 60);
  if (magnitude % 60 != 0) general += ":" + TwoDigits(magnitude % 60);
  return general;
}

std::string IsoMoment(const CivilDateTime& t, int utcOffsetSeconds) {
  char text[kIsoMomentChars];
  if (const std::size_t length = IsoMomentChars(t, utcOffsetSeconds, text)) {
    return std::string(text, length);
  }
  return IsoCivilTime(t) + IsoOffset(utcOffsetSeconds);
}

}  // namespace horalux
