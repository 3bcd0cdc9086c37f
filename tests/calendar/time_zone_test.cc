// Tests of civil days and seconds and of time zones read from zone files.
#include "calendar/time_zone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tzif_fixture.h"

namespace horalux {
namespace {

using testing::FixtureType;
using testing::Indicators;
using testing::Tzif;

TEST(CivilDays, KnownDaysAndTheirWayBack) {
  struct Case {
    std::int64_t year;
    int month, day;
    std::int64_t days;
  };
  // From an independent day count (Python's datetime.date).
  for (const Case& c :
       {Case{1970, 1, 1, 0}, Case{1863, 12, 31, -38717}, Case{2000, 3, 1, 11017},
        Case{1900, 3, 1, -25508}, Case{2100, 3, 1, 47541}, Case{1, 1, 1, -719162}}) {
    EXPECT_EQ(DaysFromCivil(c.year, c.month, c.day), c.days) << c.year << "-" << c.month;
    const CivilDateTime back = CivilFromDays(c.days);
    EXPECT_EQ(back.year, c.year);
    EXPECT_EQ(back.month, c.month);
    EXPECT_EQ(back.day, c.day);
    // The CalendarDate forms of the same count.
    const CalendarDate date = CalendarDateFromDays(c.days);
    EXPECT_EQ(date,
              (CalendarDate{static_cast<std::int16_t>(c.day), static_cast<std::int16_t>(c.month),
                            static_cast<std::int16_t>(c.year)}));
    EXPECT_EQ(DaysOf(date), c.days);
    EXPECT_EQ(CalendarDateOf({c.year, c.month, c.day, 23, 59, 59}), date);
  }
}

TEST(CivilDays, EveryDayFollowsTheOneBefore) {
  // Through leap and non-leap centuries: 1900 has no 29 February, 2000 has.
  CivilDateTime previous = CivilFromDays(DaysFromCivil(1860, 1, 1) - 1);
  for (std::int64_t d = DaysFromCivil(1860, 1, 1); d < DaysFromCivil(2110, 1, 1); ++d) {
    const CivilDateTime day = CivilFromDays(d);
    const bool nextDay =
        day.year == previous.year && day.month == previous.month && day.day == previous.day + 1;
    const bool nextMonth =
        day.day == 1 && previous.day == DaysInMonth(previous.year, previous.month) &&
        ((day.month == previous.month + 1 && day.year == previous.year) ||
         (day.month == 1 && previous.month == 12 && day.year == previous.year + 1));
    ASSERT_TRUE(nextDay || nextMonth) << day.year << "-" << day.month << "-" << day.day;
    ASSERT_EQ(DaysFromCivil(day.year, day.month, day.day), d);
    previous = day;
  }
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2028, 2), 29);
}

TEST(CivilSeconds, NegativeInstantsFloorToTheDayBefore) {
  EXPECT_EQ(CivilFromSeconds(-1), (CivilDateTime{1969, 12, 31, 23, 59, 59}));
  EXPECT_EQ(SecondsFromCivil({1969, 12, 31, 23, 59, 59}), -1);
  EXPECT_EQ(CivilFromSeconds(86400 + 3661), (CivilDateTime{1970, 1, 2, 1, 1, 1}));
}

TimeZone Load(const std::string& bytes) {
  std::string error;
  std::optional<TimeZone> zone = TimeZone::FromTzif(bytes, &error);
  EXPECT_TRUE(zone) << error;
  return zone.value_or(*TimeZone::FromTzif(Tzif({}, {{0, false, "UTC"}}, ""), nullptr));
}

std::int64_t Utc(std::int64_t y, int mo, int d, int h, int mi = 0, int s = 0) {
  return SecondsFromCivil({y, mo, d, h, mi, s});
}

TEST(TimeZoneFile, TransitionsThenTheRuleBeyondTheLast) {
  // Local mean time until 1925, then standard time; from 2000 the rule,
  // which puts summer time on the second Sunday of March at 0 h and ends it
  // on the first Sunday of November at 1 h (summer time).
  const TimeZone zone =
      Load(Tzif({{Utc(1925, 7, 19, 17, 29, 36), 1}, {Utc(2000, 1, 1, 5), 1}},
                {{-19776, false, "HMT"}, {-18000, false, "CST"}}, "CST5CDT,M3.2.0/0,M11.1.0/1"));
  struct Case {
    std::int64_t instant;
    int offset;
    bool dst;
    const char* abbreviation;
  };
  for (const Case& c : {
           Case{Utc(1900, 1, 1, 0), -19776, false, "HMT"},  // before the first: type 0
           Case{Utc(1925, 7, 19, 17, 29, 35), -19776, false, "HMT"},
           Case{Utc(1925, 7, 19, 17, 29, 36), -18000, false, "CST"},
           Case{Utc(2026, 3, 8, 4, 59, 59), -18000, false, "CST"},
           Case{Utc(2026, 3, 8, 5), -14400, true, "CDT"},  // 0 h CST is 5 h UTC
           Case{Utc(2026, 11, 1, 4, 59, 59), -14400, true, "CDT"},
           Case{Utc(2026, 11, 1, 5), -18000, false, "CST"},  // 1 h CDT is 5 h UTC
           Case{Utc(2040, 3, 11, 5), -14400, true, "CDT"},   // 11 March 2040 is the 2nd Sunday
           Case{Utc(2040, 3, 4, 5), -18000, false, "CST"},
           Case{Utc(2040, 11, 4, 4, 59), -14400, true, "CDT"},
           Case{Utc(2040, 11, 4, 5), -18000, false, "CST"},
       }) {
    const ZoneOffset offset = zone.OffsetAt(c.instant);
    EXPECT_EQ(offset.utcOffsetSeconds, c.offset)
        << CivilFromSeconds(c.instant).year << " " << c.instant;
    EXPECT_EQ(offset.daylightSaving, c.dst) << c.instant;
    EXPECT_EQ(offset.abbreviation, c.abbreviation) << c.instant;
  }
  EXPECT_EQ(zone.Offsets(), (std::vector<int>{-19776, -18000, -14400}));
}

TEST(TimeZoneFile, RuleForms) {
  struct Case {
    const char* rule;
    std::int64_t instant;
    int offset;
    bool dst;
  };
  for (const Case& c : {
           // Summer across the new year (southern hemisphere), offsets east.
           Case{"AEST-10AEDT,M10.1.0,M4.1.0/3", Utc(2026, 1, 15, 0), 39600, true},
           Case{"AEST-10AEDT,M10.1.0,M4.1.0/3", Utc(2026, 7, 15, 0), 36000, false},
           // 4 Oct 2026 is the first Sunday: 2 h AEST is 16 h UTC the day before.
           Case{"AEST-10AEDT,M10.1.0,M4.1.0/3", Utc(2026, 10, 3, 15, 59, 59), 36000, false},
           Case{"AEST-10AEDT,M10.1.0,M4.1.0/3", Utc(2026, 10, 3, 16), 39600, true},
           // Julian days without 29 February: J60 is 1 March in a leap year too.
           Case{"XST3XDT,J60/0,J300/0", Utc(2028, 3, 1, 2, 59), -10800, false},
           Case{"XST3XDT,J60/0,J300/0", Utc(2028, 3, 1, 3), -7200, true},
           // Zero-based days count 29 February: 59 is 29 February in 2028.
           Case{"XST3XDT,59/0,300/0", Utc(2028, 2, 29, 3), -7200, true},
           // The last week of a month, a quoted name, an explicit summer offset.
           // 29 March 2026 is the last Sunday; -1 h local is 2 h UTC.
           Case{"<-03>3<-01>1,M3.5.0/-1,M10.5.0/0", Utc(2026, 3, 29, 1, 59), -10800, false},
           Case{"<-03>3<-01>1,M3.5.0/-1,M10.5.0/0", Utc(2026, 3, 29, 2), -3600, true},
           // No summer time at all.
           Case{"EST5", Utc(2026, 7, 1, 0), -18000, false},
       }) {
    const TimeZone zone = Load(Tzif({}, {{0, false, "LMT"}}, c.rule));
    const ZoneOffset offset = zone.OffsetAt(c.instant);
    EXPECT_EQ(offset.utcOffsetSeconds, c.offset) << c.rule << " at " << c.instant;
    EXPECT_EQ(offset.daylightSaving, c.dst) << c.rule << " at " << c.instant;
  }
}

TEST(TimeZoneFile, RefusesWhatIsNotAZoneFile) {
  const std::string good = Tzif({{0, 0}}, {{-18000, false, "CST"}}, "CST5CDT,M3.2.0/0,M11.1.0/1");
  std::string withLeaps = good;
  // The leap count of the 64-bit header.
  const std::size_t secondHeader = 44 + 4 + 3;
  withLeaps[secondHeader + 20 + 8 + 3] = 1;
  std::string badType = good;
  badType[secondHeader + 44 + 8] = 5;  // the transition's type index
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"not TZif", "TZxf2" + good.substr(5)},
      {"truncated", good.substr(0, good.size() - 20)},
      {"without footer", good.substr(0, good.size() - 28)},
      {"leap seconds", withLeaps},
      {"type out of range", badType},
      {"rule without dates", Tzif({}, {{0, false, "LMT"}}, "CST5CDT")},
      {"rule with junk", Tzif({}, {{0, false, "LMT"}}, "CST5CDT,M3.2.0,M11.1.0x")},
      {"short name", Tzif({}, {{0, false, "LMT"}}, "C5")},
  };
  for (const auto& [what, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(TimeZone::FromTzif(bytes, &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
  EXPECT_TRUE(TimeZone::FromTzif(good, nullptr));
}

// Versions 2, 3 and 4 share the layout read here (3 and 4 only widen what
// the footer's rule may say); the first version has no 64-bit block and no
// footer. Any other version byte is refused.
TEST(TimeZoneFile, ReadsVersionsOneToFourAndRefusesTheNext) {
  const std::vector<std::pair<std::int64_t, int>> transitions = {{Utc(1925, 7, 19, 17, 29, 36), 1}};
  const std::vector<FixtureType> types = {{-19776, false, "HMT"}, {-18000, false, "CST"}};
  for (char version : {'2', '3', '4'}) {
    SCOPED_TRACE(version);
    const TimeZone zone = Load(Tzif(transitions, types, "CST5CDT,M3.2.0/0,M11.1.0/1", version));
    EXPECT_EQ(zone.OffsetAt(Utc(1900, 1, 1, 0)).utcOffsetSeconds, -19776);
    EXPECT_EQ(zone.OffsetAt(Utc(2026, 7, 1, 0)).utcOffsetSeconds, -14400);
  }
  // Version 1: the 32-bit block alone (the fixture's has one type, UTC).
  std::string first = Tzif(transitions, types, "CST5CDT,M3.2.0/0,M11.1.0/1", '\0');
  first.resize(44 + 6 + 1);
  EXPECT_EQ(Load(first).OffsetAt(Utc(2026, 7, 1, 0)).utcOffsetSeconds, 0);
  for (char version : {'5', '1', '9', 'A'}) {
    std::string error;
    EXPECT_FALSE(TimeZone::FromTzif(Tzif(transitions, types, "EST5", version), &error)) << version;
    EXPECT_EQ(error, "versión de TZif desconocida") << version;
  }
}

// Each check on the file's own numbers at its bound: the last value that is
// inside is read, the first one outside is refused, with its reason.
TEST(TimeZoneFile, ChecksItsNumbersAtTheirBounds) {
  const std::vector<FixtureType> two = {{-18000, false, "CST"}, {-14400, true, "CDT"}};
  // The 64-bit block starts after the first header (44), the 32-bit block
  // (7) and its own header (44).
  const std::size_t block = 44 + 7 + 44;
  const auto refusal = [](const std::string& bytes) {
    std::string error;
    return TimeZone::FromTzif(bytes, &error) ? std::string("read") : error;
  };
  // A transition's type index: 1 of two types is the last, 2 is past them.
  // (The rule holds from the last transition on: the instant 500 is the first's.)
  const std::string lastType = Tzif({{0, 1}, {1000, 0}}, two, "EST5");
  EXPECT_EQ(Load(lastType).OffsetAt(500).utcOffsetSeconds, -14400);
  std::string pastType = lastType;
  pastType[block + 16] = 2;
  EXPECT_EQ(refusal(pastType), "tipo de hora TZif fuera de rango");
  // A designation index: "CST\0CDT\0" has 8 bytes; 7 (its last NUL) is an
  // empty name, 8 is past it.
  const std::size_t secondIndex = block + 16 + 2 + 6 + 5;
  std::string lastChar = lastType;
  lastChar[secondIndex] = 7;
  EXPECT_EQ(Load(lastChar).OffsetAt(500).abbreviation, "");
  EXPECT_EQ(Load(lastType).OffsetAt(500).abbreviation, "CDT");
  std::string pastChars = lastType;
  pastChars[secondIndex] = 8;
  EXPECT_EQ(refusal(pastChars), "abreviatura TZif fuera de rango");
  // A count up to a million is taken from the header (and then found larger
  // than the file); one over is no zone file.
  std::string million = lastType;
  million.replace(block - 44 + 20 + 12, 4, std::string("\x00\x0f\x42\x40", 4));  // 1 000 000 times
  EXPECT_EQ(refusal(million), "fichero TZif truncado");
  million[block - 44 + 20 + 15] = 0x41;  // 1 000 001
  EXPECT_EQ(refusal(million), "falta la segunda cabecera TZif");
  // The block ends where its counts say: cut there, only the footer is
  // missing; one byte shorter, the block itself.
  const std::size_t blockEnd = lastType.size() - std::string("\nEST5\n").size();
  EXPECT_EQ(refusal(lastType.substr(0, blockEnd)), "falta el pie del fichero TZif");
  EXPECT_EQ(refusal(lastType.substr(0, blockEnd - 1)), "fichero TZif truncado");
  EXPECT_EQ(refusal(lastType.substr(0, lastType.size() - 1)), "pie del fichero TZif sin terminar");
  // The header itself: 44 bytes.
  EXPECT_EQ(refusal(lastType.substr(0, 43)), "no es un fichero TZif");
  // Indicators of each kind: none, or one per type; one fewer or one more
  // is refused, whichever kind it is.
  for (const auto& [indicators, reason] : std::vector<std::pair<Indicators, std::string>>{
           {{2, 2}, "read"},
           {{2, 0}, "read"},
           {{0, 2}, "read"},
           {{1, 0}, "fichero TZif incoherente"},
           {{3, 0}, "fichero TZif incoherente"},
           {{0, 1}, "fichero TZif incoherente"},
           {{0, 3}, "fichero TZif incoherente"},
       }) {
    EXPECT_EQ(refusal(Tzif({{0, 1}}, two, "EST5", '2', indicators)), reason)
        << indicators.standard << " " << indicators.ut;
  }
  // Transitions strictly in order: equal ones are refused.
  EXPECT_EQ(refusal(Tzif({{5, 0}, {6, 1}}, two, "EST5")), "read");
  EXPECT_EQ(refusal(Tzif({{5, 0}, {5, 1}}, two, "EST5")), "transiciones TZif desordenadas");
}

// The footer's rule: offsets of up to 24 hours as written (and within 16 as
// zones go, OffsetsWithinSixteenHours), rule times up to 167 hours,
// months 1 to 12, weeks 1 to 5, weekdays 0 to 6, days 1 to 365 (J) or 0 to
// 365; one past each is refused.
TEST(TimeZoneFile, RuleNumbersAtTheirBounds) {
  const auto reads = [](const std::string& rule) {
    return TimeZone::FromTzif(Tzif({}, {{0, false, "LMT"}}, rule), nullptr).has_value();
  };
  for (const auto& [inside, outside] : std::vector<std::pair<std::string, std::string>>{
           {"XST16", "XST25"},
           {"XST-16", "XST-25"},
           {"XST5:59", "XST5:60"},
           {"XST5:00:59", "XST5:00:60"},
           {"XST5XDT16,M3.2.0,M11.1.0", "XST5XDT25,M3.2.0,M11.1.0"},
           {"XST5XDT,M3.2.0/167,M11.1.0", "XST5XDT,M3.2.0/168,M11.1.0"},
           {"XST5XDT,M12.2.0,M1.1.0", "XST5XDT,M13.2.0,M1.1.0"},
           {"XST5XDT,M1.2.0,M11.1.0", "XST5XDT,M0.2.0,M11.1.0"},
           {"XST5XDT,M3.5.0,M11.1.0", "XST5XDT,M3.6.0,M11.1.0"},
           {"XST5XDT,M3.1.0,M11.1.0", "XST5XDT,M3.0.0,M11.1.0"},
           {"XST5XDT,M3.2.6,M11.1.0", "XST5XDT,M3.2.7,M11.1.0"},
           {"XST5XDT,J365,J1", "XST5XDT,J366,J1"},
           {"XST5XDT,J1,J300", "XST5XDT,J0,J300"},
           {"XST5XDT,365,0", "XST5XDT,366,0"},
           {"XST5", "XS5"},
       }) {
    EXPECT_TRUE(reads(inside)) << inside;
    EXPECT_FALSE(reads(outside)) << outside;
  }
}

// Offsets beyond 16 hours either way, in a type or in the footer's rule, are
// no zone's: refused. 16 hours itself is read.
TEST(TimeZoneFile, OffsetsWithinSixteenHours) {
  const auto refusal = [](const std::string& bytes) {
    std::string error;
    return TimeZone::FromTzif(bytes, &error) ? std::string("read") : error;
  };
  const std::string past =
      "desfase de 57601 s respecto de UTC, más de 16 horas: no es el de ninguna zona";
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
  } const cases[] = {
      {"+16 h", Tzif({}, {{57600, false, "LMT"}}, ""), true},
      {"-16 h", Tzif({}, {{-57600, false, "LMT"}}, ""), true},
      {"+14 h", Tzif({}, {{50400, false, "LINT"}}, "<+14>-14"), true},
      {"Manila's -15:56", Tzif({}, {{-57360, false, "LMT"}}, "PST-8"), true},
      {"one second past +16 h", Tzif({}, {{57601, false, "LMT"}}, ""), false},
      {"one second past -16 h", Tzif({}, {{-57601, false, "LMT"}}, ""), false},
      {"-2^31 s", Tzif({{0, 1}}, {{-18000, false, "CST"}, {INT32_MIN, false, "XXX"}}, "CST5"),
       false},
      {"rule 16 h west", Tzif({}, {{0, false, "LMT"}}, "XST16"), true},
      {"rule past 16 h west", Tzif({}, {{0, false, "LMT"}}, "XST16:00:01"), false},
      {"rule past 16 h east", Tzif({}, {{0, false, "LMT"}}, "XST-17"), false},
      {"summer time past 16 h", Tzif({}, {{0, false, "LMT"}}, "XST-16XDT,M3.2.0,M11.1.0"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string got = refusal(c.bytes);
    if (c.read) {
      EXPECT_EQ(got, "read");
    } else {
      EXPECT_NE(got, "read");
      EXPECT_NE(got.find("más de 16 horas"), std::string::npos) << got;
    }
  }
  EXPECT_EQ(refusal(Tzif({}, {{57601, false, "LMT"}}, "")), past);
}

// A footer the reader does not take is quoted in the error: its controls and
// broken UTF-8 as '?', and no more than a line's worth of it.
TEST(TimeZoneFile, AFooterReachesTheErrorQuotedAndCut) {
  std::string error;
  EXPECT_FALSE(TimeZone::FromTzif(Tzif({}, {{0, false, "LMT"}}, "\x1b]0;x\x07\xff\xc3("), &error));
  EXPECT_EQ(error, "regla TZ no admitida: «?]0;x?\?\?(»");
  EXPECT_FALSE(
      TimeZone::FromTzif(Tzif({}, {{0, false, "LMT"}}, std::string(1 << 20, 'A')), &error));
  EXPECT_EQ(error, "regla TZ no admitida: «" + std::string(200, 'A') + "…»");
}

}  // namespace
}  // namespace horalux
