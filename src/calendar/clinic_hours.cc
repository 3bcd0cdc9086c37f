// Reading a clinic's opening hours, and the instants they cover on the clock.
#include "calendar/clinic_hours.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/quoting.h"

namespace horalux {
namespace {

constexpr int kMinutesPerDay = 24 * 60;
constexpr UtcSeconds kDaySeconds = 86400;
// Further than any zone's offset from UTC (hours, both ways).
constexpr UtcSeconds kReach = 15 * 3600;
// Zone changes are months apart: sampling the offset every half hour sees each.
constexpr UtcSeconds kSampleStep = 1800;

struct DayWord {
  std::string_view word;  // accents removed, lower case
  int weekday;
};
constexpr DayWord kDayWords[] = {
    {"lunes", 0},   {"lun", 0}, {"lu", 0},        {"l", 0},   {"martes", 1},  {"mar", 1},
    {"ma", 1},      {"m", 1},   {"miercoles", 2}, {"mie", 2}, {"mi", 2},      {"x", 2},
    {"jueves", 3},  {"jue", 3}, {"ju", 3},        {"j", 3},   {"viernes", 4}, {"vie", 4},
    {"vi", 4},      {"v", 4},   {"sabado", 5},    {"sab", 5}, {"sa", 5},      {"s", 5},
    {"domingo", 6}, {"dom", 6}, {"do", 6},        {"d", 6},   {"sabados", 5}, {"domingos", 6},
};
constexpr std::string_view kAbbreviations[] = {"lu", "ma", "mi", "ju", "vi", "sá", "do"};

enum class Kind { kWord, kTime, kDash, kComma, kSemicolon, kWrong };

struct Token {
  Kind kind = Kind::kWrong;
  std::string text;  // as written
  std::string word;  // kWord: lower case, without accents
  int minutes = 0;   // kTime
};

// The accented letters of Spanish day names, in UTF-8, to their plain ones.
std::optional<char> PlainLetter(std::string_view text, std::size_t at, std::size_t& length) {
  static constexpr std::pair<std::string_view, char> kAccented[] = {
      {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"ü", 'u'},
      {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}, {"Ü", 'u'}};
  const unsigned char c = static_cast<unsigned char>(text[at]);
  length = 1;
  if (std::isalpha(c)) return static_cast<char>(std::tolower(c));
  for (const auto& [form, plain] : kAccented) {
    if (text.substr(at).starts_with(form)) {
      length = form.size();
      return plain;
    }
  }
  return std::nullopt;
}

// "8", "8:30", "08.30", "24:00": minutes from midnight, or nothing.
std::optional<int> TimeOf(std::string_view text) {
  std::size_t colon = text.find_first_of(":.");
  const std::string_view hours = text.substr(0, colon);
  const std::string_view minutes = colon == std::string_view::npos ? "" : text.substr(colon + 1);
  if (hours.empty() || hours.size() > 2) return std::nullopt;
  if (colon != std::string_view::npos && minutes.size() != 2) return std::nullopt;
  for (char c : std::string(hours) + std::string(minutes)) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const int h = std::stoi(std::string(hours));
  const int m = minutes.empty() ? 0 : std::stoi(std::string(minutes));
  if (m > 59 || h > 24 || (h == 24 && m != 0)) return std::nullopt;
  return h * 60 + m;
}

std::vector<Token> Tokens(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == ' ' || c == '\t') {
      ++at;
    } else if (c == ':') {
      // "lu-vi: 8:00-12:00": after the days, as a comma.
      tokens.push_back({Kind::kComma, ":", "", 0});
      ++at;
    } else if (c == '-' || c == ',' || c == ';') {
      tokens.push_back({c == '-'   ? Kind::kDash
                        : c == ',' ? Kind::kComma
                                   : Kind::kSemicolon,
                        std::string(1, c), "", 0});
      ++at;
    } else if (c >= '0' && c <= '9') {
      std::size_t end = at;
      while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ':' ||
                                   text[end] == '.' || text[end] == 'h')) {
        ++end;
      }
      Token token{Kind::kTime, std::string(text.substr(at, end - at)), "", 0};
      std::string digits = token.text;
      // "8h", "8h30" as some write them.
      if (const std::size_t h = digits.find('h'); h != std::string::npos) {
        digits = h + 1 == digits.size() ? digits.substr(0, h)
                                        : digits.substr(0, h) + ":" + digits.substr(h + 1);
      }
      if (const std::optional<int> minutes = TimeOf(digits)) {
        token.minutes = *minutes;
      } else {
        token.kind = Kind::kWrong;
      }
      tokens.push_back(std::move(token));
      at = end;
    } else {
      std::size_t end = at;
      std::string word;
      std::size_t length = 1;
      while (end < text.size()) {
        const std::optional<char> letter = PlainLetter(text, end, length);
        if (!letter) break;
        word += *letter;
        end += length;
      }
      if (end == at) {
        // Not a letter: the whole run up to the next blank is the wrong piece.
        while (end < text.size() && text[end] != ' ' && text[end] != ';') ++end;
        tokens.push_back({Kind::kWrong, std::string(text.substr(at, end - at)), "", 0});
      } else {
        tokens.push_back({Kind::kWord, std::string(text.substr(at, end - at)), word, 0});
      }
      at = end;
    }
  }
  return tokens;
}

std::optional<int> WeekdayNamed(std::string_view word) {
  for (const DayWord& d : kDayWords) {
    if (d.word == word) return d.weekday;
  }
  return std::nullopt;
}

bool IsWord(const Token& t, std::string_view word) {
  return t.kind == Kind::kWord && t.word == word;
}

std::string Piece(const Token& t) { return "«" + t.text + "»"; }

// One group, "lu-vi 8:00-12:00 14:00-18:00", into `hours`; or the message.
std::optional<std::string> ReadGroup(const std::vector<Token>& tokens, ClinicHours& hours) {
  std::array<bool, 7> days{};
  bool anyDay = false;
  std::size_t k = 0;
  const auto wrong = [](const Token& t) {
    return Piece(t) + " no es un día ni una hora (lunes, lu, lu-vi, lunes a viernes; 8:00-12:00)";
  };
  // The days: items joined by "," or "y", each a day or a range of days.
  while (k < tokens.size() && tokens[k].kind != Kind::kTime) {
    const Token& t = tokens[k];
    if (t.kind == Kind::kComma || IsWord(t, "y") || IsWord(t, "e")) {
      ++k;
      continue;
    }
    if (IsWord(t, "de") && anyDay) break;  // "lunes de 8 a 12"
    if (IsWord(t, "de")) {                 // "de lunes a viernes"
      ++k;
      continue;
    }
    const std::optional<int> first = t.kind == Kind::kWord ? WeekdayNamed(t.word) : std::nullopt;
    if (!first) return wrong(t);
    int last = *first;
    ++k;
    if (k < tokens.size() &&
        (tokens[k].kind == Kind::kDash || IsWord(tokens[k], "a") || IsWord(tokens[k], "al"))) {
      const Token& joint = tokens[k];
      ++k;
      const std::optional<int> end = k < tokens.size() && tokens[k].kind == Kind::kWord
                                         ? WeekdayNamed(tokens[k].word)
                                         : std::nullopt;
      if (!end) {
        return "falta el último día después de " + Piece(t) + " " + Piece(joint);
      }
      last = *end;
      ++k;
    }
    // A range may run over the weekend: "vi-lu".
    for (int d = *first;; d = (d + 1) % 7) {
      days[static_cast<std::size_t>(d)] = true;
      if (d == last) break;
    }
    anyDay = true;
  }
  if (!anyDay) days.fill(true);  // hours alone: every day
  bool anySpan = false;
  while (k < tokens.size()) {
    const Token& t = tokens[k];
    if (t.kind == Kind::kComma || IsWord(t, "y") || IsWord(t, "e") || IsWord(t, "de")) {
      ++k;
      continue;
    }
    if (t.kind != Kind::kTime) {
      if (t.kind == Kind::kWrong && !t.text.empty() && t.text[0] >= '0' && t.text[0] <= '9') {
        return Piece(t) + " no es una hora (de 0:00 a 24:00, como 8:00 o 14:30)";
      }
      if (t.kind == Kind::kWord && WeekdayNamed(t.word)) {
        return Piece(t) + ": los días van antes de las horas (separe los grupos con «;»)";
      }
      return wrong(t);
    }
    ++k;
    if (k >= tokens.size() || !(tokens[k].kind == Kind::kDash || IsWord(tokens[k], "a"))) {
      return "falta la hora en que cierra después de " + Piece(t) + " (como 8:00-12:00)";
    }
    ++k;
    if (k >= tokens.size() || tokens[k].kind != Kind::kTime) {
      if (k < tokens.size() && tokens[k].kind == Kind::kWrong) {
        return Piece(tokens[k]) + " no es una hora (de 0:00 a 24:00, como 8:00 o 14:30)";
      }
      return "falta la hora en que cierra después de " + Piece(t) + " (como 8:00-12:00)";
    }
    const Token& close = tokens[k];
    ++k;
    const std::string range = "«" + t.text + "-" + close.text + "»";
    if (t.minutes == kMinutesPerDay) {
      return range + ": 24:00 solo cierra; abra a las 0:00";
    }
    if (close.minutes == t.minutes || (close.minutes == 0 && t.minutes == 0)) {
      return range + " no abarca ningún tiempo";
    }
    // Closing at or before the opening runs past midnight.
    ClinicSpan span{t.minutes,
                    close.minutes > t.minutes ? close.minutes : close.minutes + kMinutesPerDay};
    for (std::size_t d = 0; d < 7; ++d) {
      if (days[d]) hours.days[d].push_back(span);
    }
    anySpan = true;
  }
  if (!anySpan) {
    return "faltan las horas después de " + Piece(tokens.front()) + " (como lu-vi 8:00-12:00)";
  }
  return std::nullopt;
}

}  // namespace

int WeekdayOfDays(std::int64_t days) {
  // 1 January 1970 was a Thursday.
  return static_cast<int>(((days + 3) % 7 + 7) % 7);
}

std::string_view WeekdayAbbreviation(int weekday) {
  return kAbbreviations[static_cast<std::size_t>(weekday)];
}

std::variant<ClinicHours, std::string> ReadClinicHours(std::string_view text) {
  ClinicHours hours;
  hours.text = std::string(text);
  const std::vector<Token> tokens = Tokens(text);
  std::vector<Token> group;
  bool any = false;
  for (std::size_t k = 0; k <= tokens.size(); ++k) {
    if (k < tokens.size() && tokens[k].kind != Kind::kSemicolon) {
      group.push_back(tokens[k]);
      continue;
    }
    if (!group.empty()) {
      if (std::optional<std::string> error = ReadGroup(group, hours)) return *error;
      any = true;
    }
    group.clear();
  }
  if (!any) return std::string("no dice ningún día ni hora (como «lu-vi 8:00-12:00 14:00-18:00»)");
  for (std::vector<ClinicSpan>& spans : hours.days) {
    std::sort(spans.begin(), spans.end(),
              [](const ClinicSpan& a, const ClinicSpan& b) { return a.start < b.start; });
    std::vector<ClinicSpan> joined;
    for (const ClinicSpan& s : spans) {
      if (!joined.empty() && s.start <= joined.back().end) {
        joined.back().end = std::max(joined.back().end, s.end);
      } else {
        joined.push_back(s);
      }
    }
    spans = std::move(joined);
  }
  return hours;
}

std::vector<InstantSpan> OpenInstants(const ClinicHours& hours, const CubanClock& clock,
                                      UtcSeconds from, UtcSeconds until) {
  std::vector<InstantSpan> open;
  if (until <= from) return open;
  // Wall-clock days that can reach [from, until): a span may start the day
  // before and run past midnight.
  const std::int64_t firstDay = (from - kReach) / kDaySeconds - 2;
  const std::int64_t lastDay = (until + kReach) / kDaySeconds + 1;
  const auto offsetAt = [&](UtcSeconds t) {
    return static_cast<UtcSeconds>(clock.At(t).offset.utcOffsetSeconds);
  };
  for (std::int64_t day = firstDay; day <= lastDay; ++day) {
    for (const ClinicSpan& span : hours.days[static_cast<std::size_t>(WeekdayOfDays(day))]) {
      const UtcSeconds wallStart = day * kDaySeconds + span.start * 60;
      const UtcSeconds wallEnd = day * kDaySeconds + span.end * 60;
      // The instants whose wall time lies inside, one stretch of constant
      // offset at a time: t + offset(t) in [wallStart, wallEnd).
      UtcSeconds at = wallStart - kReach;
      const UtcSeconds stop = wallEnd + kReach;
      while (at < stop) {
        const UtcSeconds offset = offsetAt(at);
        // The end of this offset's stretch, to the second.
        UtcSeconds next = at;
        while (next < stop && offsetAt(next + kSampleStep) == offset) next += kSampleStep;
        UtcSeconds low = next, high = std::min(next + kSampleStep, stop);
        if (next < stop) {
          while (high - low > 1) {
            const UtcSeconds mid = low + (high - low) / 2;
            (offsetAt(mid) == offset ? low : high) = mid;
          }
        } else {
          high = stop;
        }
        const UtcSeconds a = std::max({at, wallStart - offset, from});
        const UtcSeconds b = std::min({high, wallEnd - offset, until});
        if (a < b) open.push_back({a, b});
        at = high;
      }
    }
  }
  std::sort(open.begin(), open.end(),
            [](const InstantSpan& x, const InstantSpan& y) { return x.start < y.start; });
  std::vector<InstantSpan> joined;
  for (const InstantSpan& s : open) {
    if (!joined.empty() && s.start <= joined.back().end) {
      joined.back().end = std::max(joined.back().end, s.end);
    } else {
      joined.push_back(s);
    }
  }
  return joined;
}

bool OpenAt(const ClinicHours& hours, const CubanClock& clock, UtcSeconds instant) {
  const CubanWallTime wall = clock.At(instant);
  const std::int64_t day = DaysFromCivil(wall.wall.year, wall.wall.month, wall.wall.day);
  const int minute = wall.wall.hour * 60 + wall.wall.minute;
  // Today's spans, and yesterday's that run past midnight.
  for (const ClinicSpan& s : hours.days[static_cast<std::size_t>(WeekdayOfDays(day))]) {
    if (minute >= s.start && minute < s.end) return true;
  }
  for (const ClinicSpan& s : hours.days[static_cast<std::size_t>(WeekdayOfDays(day - 1))]) {
    if (minute + kMinutesPerDay >= s.start && minute + kMinutesPerDay < s.end) return true;
  }
  return false;
}

}  // namespace horalux
