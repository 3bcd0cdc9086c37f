// The ISO forms of the JSON: the usual instant written in one piece, and the
// rarer ones (local mean time's seconds, years outside four digits) as the
// general form writes them.
#include <gtest/gtest.h>

#include <string>

#include "calendar/text_forms.h"
#include "calendar/time_zone.h"

namespace horalux {
namespace {

TEST(IsoForms, InstantsWithTheirOffsets) {
  struct Case {
    CivilDateTime t;
    int offset;
    const char* iso;
    bool common = true;  // written in place by IsoMomentChars too
  };
  for (const Case& c : {
           Case{{2026, 12, 25, 20, 45, 0}, -5 * 3600, "2026-12-25T20:45:00-05:00"},
           Case{{2026, 3, 8, 1, 0, 59}, -4 * 3600, "2026-03-08T01:00:59-04:00"},
           Case{{1863, 12, 31, 0, 29, 36},
                -(5 * 3600 + 29 * 60 + 36),
                "1863-12-31T00:29:36-05:29:36"},
           Case{{2000, 1, 1, 0, 0, 0}, 0, "2000-01-01T00:00:00+00:00"},
           Case{{999, 1, 2, 3, 4, 5}, 5 * 3600 + 30 * 60, "0999-01-02T03:04:05+05:30"},
           Case{{9999, 12, 31, 23, 59, 59},
                99 * 3600 + 59 * 60 + 59,
                "9999-12-31T23:59:59+99:59:59"},
           Case{{12026, 1, 1, 0, 0, 0},
                13 * 3600 + 45 * 60 + 5,
                "12026-01-01T00:00:00+13:45:05",
                false},
           Case{{2026, 1, 1, 0, 0, 0}, -100 * 3600, "2026-01-01T00:00:00-100:00", false},
       }) {
    EXPECT_EQ(IsoMoment(c.t, c.offset), c.iso);
    const std::string iso = c.iso;
    const std::size_t zone = iso.find_first_of("+-", iso.find('T'));
    EXPECT_EQ(IsoCivilTime(c.t), iso.substr(0, zone)) << c.iso;
    EXPECT_EQ(IsoOffset(c.offset), iso.substr(zone)) << c.iso;
    char text[kIsoMomentChars];
    const std::size_t length = IsoMomentChars(c.t, c.offset, text);
    EXPECT_EQ(std::string(text, length), c.common ? iso : "") << c.iso;
    const std::size_t offsetLength = IsoOffsetChars(c.offset, text);
    EXPECT_EQ(std::string(text, offsetLength), c.offset > -100 * 3600 ? iso.substr(zone) : "")
        << c.iso;
  }
}

// The date and minute forms, written in place for four-digit years and by
// the general form for the others, the same either way.
TEST(IsoForms, DatesAndMinutesOfEveryWidth) {
  struct Case {
    CivilDateTime t;
    const char* date;
    const char* dateClock;
    const char* isoMinute;
  };
  for (const Case& c : {
           Case{{2026, 12, 25, 20, 45, 59}, "25/12/2026", "25/12/2026 20:45", "2026-12-25T20:45"},
           Case{{1864, 1, 6, 3, 4, 0}, "06/01/1864", "06/01/1864 03:04", "1864-01-06T03:04"},
           Case{{1000, 10, 10, 10, 10, 0}, "10/10/1000", "10/10/1000 10:10", "1000-10-10T10:10"},
           Case{{9999, 12, 31, 23, 59, 0}, "31/12/9999", "31/12/9999 23:59", "9999-12-31T23:59"},
           Case{{999, 1, 2, 0, 0, 0}, "02/01/999", "02/01/999 00:00", "0999-01-02T00:00"},
           Case{{12026, 7, 1, 9, 5, 0}, "01/07/12026", "01/07/12026 09:05", "12026-07-01T09:05"},
       }) {
    EXPECT_EQ(DateText(c.t), c.date);
    EXPECT_EQ(DateText(c.t.day, c.t.month, c.t.year), c.date);
    EXPECT_EQ(DateClockText(c.t), c.dateClock);
    EXPECT_EQ(IsoMinute(c.t), c.isoMinute);
  }
  // Fields outside two digits keep their digits (no date has them).
  EXPECT_EQ(DateText(5, 123, 2026), "05/123/2026");
  EXPECT_EQ(ClockText(-1, 7), "-1:07");
}

}  // namespace
}  // namespace horalux
