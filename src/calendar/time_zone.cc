// A time zone read from a compiled zone file (TZif) of the system's database.
#include "calendar/time_zone.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <utility>

#include "platform/quoting.h"

namespace horalux {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool IsLeap(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Big-endian fields of the file, read with bounds checked by the caller.
std::int64_t ReadBig(std::string_view bytes, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int k = 0; k < width; ++k) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  }
  if (width == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return static_cast<std::int64_t>(value);
}

struct Counts {
  std::size_t isut = 0, isstd = 0, leap = 0, time = 0, type = 0, chars = 0;
  std::size_t BlockSize(std::size_t timeWidth) const {
    return time * timeWidth + time + type * 6 + chars + leap * (timeWidth + 4) + isstd + isut;
  }
};

std::optional<Counts> ReadHeader(std::string_view bytes, std::size_t at) {
  if (bytes.size() < at + 44 || bytes.substr(at, 4) != "TZif") return std::nullopt;
  std::array<std::size_t, 6> c{};
  for (std::size_t k = 0; k < c.size(); ++k) {
    const std::int64_t n = ReadBig(bytes, at + 20 + 4 * k, 4);
    if (n < 0 || n > 1'000'000) return std::nullopt;
    c[k] = static_cast<std::size_t>(n);
  }
  return Counts{c[0], c[1], c[2], c[3], c[4], c[5]};
}

// A cursor over a POSIX TZ rule string such as "CST5CDT,M3.2.0/0,M11.1.0/1".
class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return at_ == text_.size(); }
  bool Take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  std::optional<std::string> Name() {
    std::string name;
    if (Take('<')) {
      while (at_ < text_.size() && text_[at_] != '>') name += text_[at_++];
      if (!Take('>')) return std::nullopt;
    } else {
      while (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_]))) {
        name += text_[at_++];
      }
    }
    if (name.size() < 3) return std::nullopt;
    return name;
  }

  std::optional<int> Number(int max) {
    int value = 0;
    int digits = 0;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      value = value * 10 + (text_[at_++] - '0');
      if (++digits > 3 || value > max) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    return value;
  }

  // [+|-]hh[:mm[:ss]] in seconds; `maxHours` 24 for offsets, 167 for rule times.
  std::optional<int> Duration(int maxHours) {
    int sign = 1;
    if (Take('-')) {
      sign = -1;
    } else {
      Take('+');
    }
    const std::optional<int> hours = Number(maxHours);
    if (!hours) return std::nullopt;
    int seconds = *hours * 3600;
    if (Take(':')) {
      const std::optional<int> minutes = Number(59);
      if (!minutes) return std::nullopt;
      seconds += *minutes * 60;
      if (Take(':')) {
        const std::optional<int> secs = Number(59);
        if (!secs) return std::nullopt;
        seconds += *secs;
      }
    }
    return sign * seconds;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::int64_t DaysOf(CalendarDate date) { return DaysFromCivil(date.year, date.month, date.day); }

CalendarDate CalendarDateOf(const CivilDateTime& t) {
  return {static_cast<std::int16_t>(t.day), static_cast<std::int16_t>(t.month),
          static_cast<std::int16_t>(t.year)};
}

CalendarDate CalendarDateFromDays(std::int64_t days) { return CalendarDateOf(CivilFromDays(days)); }

CivilDateTime CivilFromDays(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  CivilDateTime civil;
  civil.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  civil.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  civil.year = yoe + era * 400 + (civil.month <= 2 ? 1 : 0);
  return civil;
}

int DaysInMonth(std::int64_t year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

std::int64_t SecondsFromCivil(const CivilDateTime& civil) {
  return DaysFromCivil(civil.year, civil.month, civil.day) * kSecondsPerDay + civil.hour * 3600 +
         civil.minute * 60 + civil.second;
}

CivilDateTime CivilFromSeconds(std::int64_t seconds) {
  const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
  const std::int64_t rest = seconds - days * kSecondsPerDay;
  CivilDateTime civil = CivilFromDays(days);
  civil.hour = static_cast<int>(rest / 3600);
  civil.minute = static_cast<int>(rest % 3600 / 60);
  civil.second = static_cast<int>(rest % 60);
  return civil;
}

std::optional<TimeZone> TimeZone::FromTzif(std::string_view bytes, std::string* error) {
  const auto fail = [&](std::string why) -> std::optional<TimeZone> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::optional<Counts> counts = ReadHeader(bytes, 0);
  if (!counts) return fail("no es un fichero TZif");
  const char version = bytes[4];
  if (version != '\0' && (version < '2' || version > '4')) {
    return fail("versión de TZif desconocida");
  }
  std::size_t at = 44;
  std::size_t timeWidth = 4;
  if (version != '\0') {
    // The 64-bit block follows the 32-bit one, with its own header.
    at += counts->BlockSize(4);
    counts = ReadHeader(bytes, at);
    if (!counts) return fail("falta la segunda cabecera TZif");
    at += 44;
    timeWidth = 8;
  }
  const Counts& c = *counts;
  if (bytes.size() < at + c.BlockSize(timeWidth)) return fail("fichero TZif truncado");
  if (c.type == 0 || c.chars == 0) return fail("fichero TZif sin tipos de hora");
  if (c.leap != 0) return fail("los ficheros con segundos intercalares no se admiten");
  if ((c.isstd != 0 && c.isstd != c.type) || (c.isut != 0 && c.isut != c.type)) {
    return fail("fichero TZif incoherente");
  }

  TimeZone zone;
  for (std::size_t k = 0; k < c.time; ++k) {
    const UtcSeconds t = ReadBig(bytes, at + k * timeWidth, static_cast<int>(timeWidth));
    if (!zone.transitions_.empty() && t <= zone.transitions_.back()) {
      return fail("transiciones TZif desordenadas");
    }
    zone.transitions_.push_back(t);
  }
  at += c.time * timeWidth;
  for (std::size_t k = 0; k < c.time; ++k) {
    const auto type = static_cast<std::uint8_t>(bytes[at + k]);
    if (type >= c.type) return fail("tipo de hora TZif fuera de rango");
    zone.transitionTypes_.push_back(type);
  }
  at += c.time;
  const std::string_view designations = bytes.substr(at + c.type * 6, c.chars);
  for (std::size_t k = 0; k < c.type; ++k) {
    const std::size_t field = at + k * 6;
    Type type;
    type.utcOffsetSeconds = static_cast<int>(ReadBig(bytes, field, 4));
    type.daylightSaving = bytes[field + 4] != 0;
    const auto index = static_cast<unsigned char>(bytes[field + 5]);
    if (index >= designations.size()) return fail("abreviatura TZif fuera de rango");
    const std::size_t end = designations.find('\0', index);
    type.abbreviation = std::string(designations.substr(index, end - index));
    zone.types_.push_back(std::move(type));
  }
  at += c.BlockSize(timeWidth) - c.time * timeWidth - c.time;

  if (version != '\0') {
    // The footer: "\n" rule "\n"; an empty rule means none.
    if (at >= bytes.size() || bytes[at] != '\n') return fail("falta el pie del fichero TZif");
    const std::size_t end = bytes.find('\n', at + 1);
    if (end == std::string_view::npos) return fail("pie del fichero TZif sin terminar");
    const std::string_view text = bytes.substr(at + 1, end - at - 1);
    if (!text.empty()) {
      zone.rule_ = ParseRule(text);
      if (!zone.rule_) return fail("regla TZ no admitida: " + Quoted(text));
    }
  }
  for (const int offset : zone.Offsets()) {
    if (offset < -kMaxUtcOffsetSeconds || offset > kMaxUtcOffsetSeconds) {
      return fail("desfase de " + std::to_string(offset) +
                  " s respecto de UTC, más de 16 horas: no es el de ninguna zona");
    }
  }
  return zone;
}

std::optional<TimeZone::Rule> TimeZone::ParseRule(std::string_view text) {
  RuleReader reader(text);
  Rule rule;
  const std::optional<std::string> standardName = reader.Name();
  if (!standardName) return std::nullopt;
  const std::optional<int> standardOffset = reader.Duration(24);
  if (!standardOffset) return std::nullopt;
  // POSIX counts offsets west of Greenwich as positive.
  rule.standard = {-*standardOffset, false, *standardName};
  if (reader.AtEnd()) return rule;

  const std::optional<std::string> daylightName = reader.Name();
  if (!daylightName) return std::nullopt;
  Type daylight{rule.standard.utcOffsetSeconds + 3600, true, *daylightName};
  if (reader.Peek() != ',' && !reader.AtEnd()) {
    const std::optional<int> offset = reader.Duration(24);
    if (!offset) return std::nullopt;
    daylight.utcOffsetSeconds = -*offset;
  }
  rule.daylight = daylight;
  // Without dates POSIX leaves the rule to the system: not supported.
  for (RuleDate* date : {&rule.start, &rule.end}) {
    if (!reader.Take(',')) return std::nullopt;
    if (reader.Take('M')) {
      const std::optional<int> month = reader.Number(12);
      if (!month || *month < 1 || !reader.Take('.')) return std::nullopt;
      const std::optional<int> week = reader.Number(5);
      if (!week || *week < 1 || !reader.Take('.')) return std::nullopt;
      const std::optional<int> weekday = reader.Number(6);
      if (!weekday) return std::nullopt;
      date->kind = RuleDate::kMonthWeekDay;
      date->month = *month;
      date->week = *week;
      date->weekday = *weekday;
    } else if (reader.Take('J')) {
      const std::optional<int> day = reader.Number(365);
      if (!day || *day < 1) return std::nullopt;
      date->kind = RuleDate::kJulianNoLeap;
      date->day = *day;
    } else {
      const std::optional<int> day = reader.Number(365);
      if (!day) return std::nullopt;
      date->kind = RuleDate::kZeroBased;
      date->day = *day;
    }
    if (reader.Take('/')) {
      const std::optional<int> seconds = reader.Duration(167);
      if (!seconds) return std::nullopt;
      date->seconds = *seconds;
    }
  }
  if (!reader.AtEnd()) return std::nullopt;
  return rule;
}

std::int64_t TimeZone::RuleDateSeconds(const RuleDate& date, std::int64_t year) {
  std::int64_t days = 0;
  switch (date.kind) {
    case RuleDate::kMonthWeekDay: {
      const std::int64_t first = DaysFromCivil(year, date.month, 1);
      // 1970-01-01 was a Thursday (weekday 4, Sunday 0).
      const auto weekdayOfFirst = static_cast<int>(first + 4 - 7 * FloorDiv(first + 4, 7));
      int day = 1 + (date.weekday - weekdayOfFirst + 7) % 7 + (date.week - 1) * 7;
      while (day > DaysInMonth(year, date.month)) day -= 7;  // week 5: the last one
      days = first + day - 1;
      break;
    }
    case RuleDate::kJulianNoLeap:
      days = DaysFromCivil(year, 1, 1) + date.day - 1 + (IsLeap(year) && date.day >= 60 ? 1 : 0);
      break;
    case RuleDate::kZeroBased:
      days = DaysFromCivil(year, 1, 1) + date.day;
      break;
  }
  return days * kSecondsPerDay + date.seconds;
}

ZoneOffset TimeZone::FromRule(UtcSeconds instant) const {
  const Rule& rule = *rule_;
  if (!rule.daylight) {
    return {rule.standard.utcOffsetSeconds, false, rule.standard.abbreviation};
  }
  const Type& standard = rule.standard;
  const Type& daylight = *rule.daylight;
  // The changes of the years around the instant, in order; the last one not
  // after the instant decides (this also serves zones whose summer spans
  // the new year).
  const std::int64_t year = CivilFromSeconds(instant + standard.utcOffsetSeconds).year;
  std::vector<std::pair<UtcSeconds, bool>> changes;
  for (std::int64_t y = year - 1; y <= year + 1; ++y) {
    changes.emplace_back(RuleDateSeconds(rule.start, y) - standard.utcOffsetSeconds, true);
    changes.emplace_back(RuleDateSeconds(rule.end, y) - daylight.utcOffsetSeconds, false);
  }
  std::sort(changes.begin(), changes.end());
  bool inDaylight = !changes.front().second;
  for (const auto& [when, toDaylight] : changes) {
    if (when > instant) break;
    inDaylight = toDaylight;
  }
  const Type& type = inDaylight ? daylight : standard;
  return {type.utcOffsetSeconds, type.daylightSaving, type.abbreviation};
}

ZoneOffset TimeZone::OffsetAt(UtcSeconds instant) const {
  ZoneOffset offset;
  if (rule_ && (transitions_.empty() || instant >= transitions_.back())) {
    offset = FromRule(instant);
  } else {
    // Before the first transition the first type holds.
    std::size_t type = 0;
    const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), instant);
    if (after != transitions_.begin()) {
      type = transitionTypes_[static_cast<std::size_t>(after - transitions_.begin() - 1)];
    }
    const Type& t = types_[type];
    offset = {t.utcOffsetSeconds, t.daylightSaving, t.abbreviation};
  }
  offset.standardOffsetSeconds = StandardOffsetAt(instant);
  return offset;
}

int TimeZone::StandardOffsetAt(UtcSeconds instant) const {
  if (rule_ && (transitions_.empty() || instant >= transitions_.back())) {
    return rule_->standard.utcOffsetSeconds;
  }
  const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), instant);
  // The types in force from the instant back to the first, then forward.
  const auto at = static_cast<std::ptrdiff_t>(after - transitions_.begin());
  const auto typeOf = [&](std::ptrdiff_t k) -> const Type& {
    return k == 0 ? types_[0] : types_[transitionTypes_[static_cast<std::size_t>(k - 1)]];
  };
  for (std::ptrdiff_t k = at; k >= 0; --k) {
    if (!typeOf(k).daylightSaving) return typeOf(k).utcOffsetSeconds;
  }
  for (std::ptrdiff_t k = at + 1; k <= static_cast<std::ptrdiff_t>(transitions_.size()); ++k) {
    if (!typeOf(k).daylightSaving) return typeOf(k).utcOffsetSeconds;
  }
  if (rule_) return rule_->standard.utcOffsetSeconds;
  // Summer time only: an hour less, the usual step.
  return typeOf(at).utcOffsetSeconds - 3600;
}

std::vector<int> TimeZone::Offsets() const {
  std::vector<int> offsets;
  for (const Type& type : types_) offsets.push_back(type.utcOffsetSeconds);
  if (rule_) {
    offsets.push_back(rule_->standard.utcOffsetSeconds);
    if (rule_->daylight) offsets.push_back(rule_->daylight->utcOffsetSeconds);
  }
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  return offsets;
}

}  // namespace horalux
