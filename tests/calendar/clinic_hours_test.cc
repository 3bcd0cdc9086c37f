#include "calendar/clinic_hours.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace horalux {
namespace {

std::int64_t Utc(std::int64_t y, int mo, int d, int h, int mi = 0) {
  return SecondsFromCivil({y, mo, d, h, mi, 0});
}

const CubanClock& Havana() {
  static const std::optional<CubanClock> clock = [] {
    std::string error;
    std::optional<CubanClock> loaded = CubanClock::FromSystemDatabase(&error);
    if (!loaded) {
      ADD_FAILURE() << error;
      std::abort();
    }
    return loaded;
  }();
  return *clock;
}

using Days = std::array<std::vector<ClinicSpan>, 7>;

Days Weekdays(std::vector<ClinicSpan> spans, int from = 0, int to = 4) {
  Days days;
  for (int d = from; d <= to; ++d) days[static_cast<std::size_t>(d)] = spans;
  return days;
}

TEST(ClinicHours, ReadsTheFormsPeopleWrite) {
  const std::vector<ClinicSpan> morning{{480, 720}};
  const std::vector<ClinicSpan> split{{480, 720}, {840, 1080}};
  Days week = Weekdays(split);
  week[5] = morning;
  Days weekendNight;
  weekendNight[4] = {{1200, 1560}};
  weekendNight[5] = {{1200, 1560}};
  Days lists;
  lists[0] = lists[2] = lists[4] = morning;
  Days wrapping;
  wrapping[4] = wrapping[5] = wrapping[6] = wrapping[0] = {{0, 1440}};
  Days everyDay = Weekdays({{540, 1020}}, 0, 6);
  struct Case {
    std::string text;
    Days days;
  };
  for (const Case& c : {
           Case{"lu-vi 8:00-12:00 14:00-18:00; sá 8:00-12:00", week},
           Case{"Lunes a Viernes 8:00-12:00, 14:00-18:00; SÁBADO 08:00-12:00", week},
           Case{"lunes a viernes de 8 a 12 y de 14 a 18; sabado 8-12", week},
           Case{"lu - vi 8h-12h 14h-18h ; sa 8:00 - 12:00", week},
           Case{"L-V: 8:00-12:00, 14:00-18:00; sábados: 8:00-12:00", week},
           Case{"de lunes a viernes de 8 a 12 y de 14 a 18; sábados de 8 a 12", week},
           Case{"miércoles, lunes y vie 8:00-12:00", lists}, Case{"l, x, v 8:00-12:00", lists},
           Case{"vi-sá 20:00-02:00", weekendNight}, Case{"vie a lun 0:00-24:00", wrapping},
           Case{"9:00-17:00", everyDay},
           Case{"lu-vi 8:00-10:00 9:00-12:00 14:00-18:00; sa 8-12", week},  // joined
       }) {
    const auto read = ReadClinicHours(c.text);
    ASSERT_TRUE(std::holds_alternative<ClinicHours>(read))
        << c.text << ": " << std::get<std::string>(read);
    EXPECT_EQ(std::get<ClinicHours>(read).days, c.days) << c.text;
  }
}

TEST(ClinicHours, NamesTheWrongPiece) {
  struct Case {
    std::string text;
    std::string piece;  // the message holds it
  };
  for (const Case& c : {
           Case{"lu-vi 8:00-12:00; sabadi 8:00-12:00", "«sabadi»"},
           Case{"lu-vi 8:00-25:00", "«25:00»"},
           Case{"lu-vi 8:70-12:00", "«8:70»"},
           Case{"lu-vi 24:30-12:00", "«24:30»"},
           Case{"lu-vi 24:00-02:00", "«24:00-02:00»"},
           Case{"lu-vi 8:00-8:00", "«8:00-8:00»"},
           Case{"lu-vi 8:00", "«8:00»"},
           Case{"lu-vi 8:00-", "«8:00»"},
           Case{"lu-", "«lu»"},
           Case{"lu-vi", "«lu»"},
           Case{"lu-vi 8:00-12:00 sá", "«sá»"},
           Case{"lu-vi 8:00-12:00 #", "«#»"},
           Case{"", "ningún día"},
           Case{" ; ", "ningún día"},
       }) {
    const auto read = ReadClinicHours(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
    const std::string& message = std::get<std::string>(read);
    EXPECT_NE(message.find(c.piece), std::string::npos) << c.text << ": " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

// Against a walk over every minute: open where the wall clock shows an hour
// inside, across midnight and both of Cuba's clock changes of 2026 (8 March
// 0:00 -> 1:00, 1 November 1:00 -> 0:00).
TEST(ClinicHours, OpenInstantsAgreeWithAMinuteWalk) {
  struct Case {
    std::string hours;
    std::int64_t from;
  };
  for (const Case& c : {
           Case{"lu-do 20:00-02:00", Utc(2026, 3, 6, 0)},
           Case{"lu-do 23:30-00:30 0:15-1:30", Utc(2026, 3, 6, 0)},
           Case{"lu-do 20:00-02:00", Utc(2026, 10, 30, 0)},
           Case{"do 0:00-0:45 0:50-1:10", Utc(2026, 10, 30, 0)},
           Case{"lu-vi 8:00-12:00 14:00-18:00; sá 8:00-12:00", Utc(2026, 1, 14, 3)},
       }) {
    const ClinicHours hours = std::get<ClinicHours>(ReadClinicHours(c.hours));
    const std::int64_t until = c.from + 5 * 86400;
    std::vector<InstantSpan> walked;
    for (std::int64_t t = c.from; t < until; t += 60) {
      if (!OpenAt(hours, Havana(), t)) continue;
      if (!walked.empty() && walked.back().end == t) {
        walked.back().end = t + 60;
      } else {
        walked.push_back({t, t + 60});
      }
    }
    EXPECT_EQ(OpenInstants(hours, Havana(), c.from, until), walked) << c.hours;
    EXPECT_FALSE(walked.empty());
  }
}

TEST(ClinicHours, TheRepeatedHourIsOpenTwiceAndTheSkippedOneNotAtAll) {
  const ClinicHours night = std::get<ClinicHours>(ReadClinicHours("sá 22:00-02:00"));
  // Spring: 22:00 standard (3:00 UTC) to 2:00 summer (6:00 UTC): 3 hours.
  EXPECT_EQ(OpenInstants(night, Havana(), Utc(2026, 3, 7, 0), Utc(2026, 3, 9, 0)),
            (std::vector<InstantSpan>{{Utc(2026, 3, 8, 3), Utc(2026, 3, 8, 6)}}));
  // Autumn: 22:00 summer (2:00 UTC) to 2:00 standard (7:00 UTC): 5 hours.
  EXPECT_EQ(OpenInstants(night, Havana(), Utc(2026, 10, 31, 0), Utc(2026, 11, 2, 0)),
            (std::vector<InstantSpan>{{Utc(2026, 11, 1, 2), Utc(2026, 11, 1, 7)}}));
}

}  // namespace
}  // namespace horalux
