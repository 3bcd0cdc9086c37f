// Tests of rows 5 to 7 of the Basic Data: the meridians on duty.
#include "report/meridians_on_duty.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/cp437.h"

namespace horalux {
namespace {

struct MeridianCase {
  CalendarDate date;
  StemIndex stem;
  const char* line;
};

class MeridiansOnDutyTest : public ::testing::TestWithParam<MeridianCase> {};

// A failing case names itself.
void PrintTo(const MeridianCase& c, std::ostream* os) {
  *os << c.date.day << "/" << c.date.month << "/" << c.date.year << ", day stem " << c.stem;
}

TEST_P(MeridiansOnDutyTest, LineOfTheDayStem) {
  const MeridianCase& c = GetParam();
  SCOPED_TRACE(::testing::Message() << c.date.day << "/" << c.date.month << "/" << c.date.year);
  const MeridiansOnDuty meridians = ComputeMeridiansOnDuty(c.date);
  EXPECT_EQ(meridians.dayStem, c.stem);
  const WindowFragments fragments = MeridiansOnDutyFragments(meridians, 29);
  ASSERT_EQ(fragments.size(), 4u);
  EXPECT_EQ(fragments[0].column, 3);
  EXPECT_EQ(fragments[0].row, 7);
  EXPECT_FALSE(fragments[0].lineEnded);
  EXPECT_EQ(fragments[0].text, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, MeridiansOnDutyTest,
    ::testing::Values(MeridianCase{{31, 12, 1863}, 1, "Meridianos de guardia: K 00-19 Gall 19-24"},
                      MeridianCase{{1, 1, 1864}, 2, "Meridianos de guardia: Gall 00-17 Liv 17-24"},
                      // Stem 10: the hours between 01 and 21 have no meridian and are not named.
                      MeridianCase{{9, 1, 1864}, 10, "Meridianos de guardia: B 00-01 K 21-24"},
                      MeridianCase{{10, 1, 1864}, 1, "Meridianos de guardia: K 00-19 Gall 19-24"},
                      MeridianCase{{1, 1, 2000}, 5, "Meridianos de guardia: H 00-11 St 11-24"},
                      MeridianCase{{2, 1, 2000}, 6, "Meridianos de guardia: St 00-09 Sp 09-24"}));

// The day stem is the day count reduced by subtracting 10 while greater;
// far dates must give what that long subtraction gives.
TEST(MeridiansOnDuty, DayStemAsBySubtractingTens) {
  const CalendarDate dates[] = {{31, 12, 1863}, {9, 1, 1864},    {19, 1, 1864},
                                {29, 2, 2000},  {31, 12, 2099},  {1, 3, 2100},
                                {17, 6, 32000}, {31, 12, 32767}, {32767, 12, 32767}};
  for (const CalendarDate& date : dates) {
    double x = JulianDayOfDate(date, 0.0) - 2401869.5;
    while (x > 10) x -= 10;
    EXPECT_EQ(ComputeMeridiansOnDuty(date).dayStem, static_cast<StemIndex>(x))
        << date.day << "/" << date.month << "/" << date.year;
  }
}

TEST(MeridiansOnDuty, TheSecondMeridianStaysOnDutyIntoTheNextDay) {
  for (StemIndex stem = 1; stem <= 9; ++stem) {
    const MeridianDuty& today = MeridianDutyOfStem(stem);
    const MeridianDuty& tomorrow = MeridianDutyOfStem(stem + 1);
    EXPECT_EQ(today.secondMeridian, tomorrow.firstMeridian) << stem;
    EXPECT_EQ(today.secondHours.substr(3), "24") << stem;
    EXPECT_EQ(tomorrow.firstHours.substr(0, 3), "00-") << stem;
  }
}

// Only the Gui day (stem 10: B 00-01, K 21-24) leaves hours without a meridian.
TEST(MeridiansOnDuty, OnlyTheGuiDayHasHoursWithoutAMeridian) {
  for (StemIndex stem = 1; stem <= 9; ++stem) {
    EXPECT_EQ(HoursWithoutMeridian(MeridianDutyOfStem(stem)), std::nullopt) << stem;
  }
  EXPECT_EQ(HoursWithoutMeridian(MeridianDutyOfStem(10)), "01-21");
}

TEST(MeridiansOnDuty, LineEndsBeforeTheCorrection) {
  for (StemIndex stem = 1; stem <= 10; ++stem) {
    const WindowFragments fragments = MeridiansOnDutyFragments({stem, MeridianDutyOfStem(stem)}, 0);
    EXPECT_LE(fragments[0].column + static_cast<int>(fragments[0].text.size()) - 1, 45) << stem;
  }
}

struct CorrectionCase {
  double minutes;
  const char* text;
};

class CorrectionTextTest : public ::testing::TestWithParam<CorrectionCase> {};

void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.minutes << " minutes"; }

TEST_P(CorrectionTextTest, RowsFiveToSeven) {
  const CorrectionCase& c = GetParam();
  const WindowFragments fragments =
      MeridiansOnDutyFragments(ComputeMeridiansOnDuty({1, 1, 2000}), c.minutes);
  ASSERT_EQ(fragments.size(), 4u);
  EXPECT_EQ(fragments[1].column, 46);
  EXPECT_EQ(fragments[1].row, 5);
  EXPECT_EQ(fragments[1].text, "Correcci\xA2n al tiempo tabulado");  // ó is 162
  EXPECT_EQ(fragments[2].column, 50);
  EXPECT_EQ(fragments[2].row, 6);
  EXPECT_EQ(fragments[2].text, Cp437("según la localidad"));
  EXPECT_EQ(fragments[3].column, 50);
  EXPECT_EQ(fragments[3].row, 7);
  EXPECT_EQ(fragments[3].text, c.text);
  for (const WindowFragment& fragment : fragments) EXPECT_FALSE(fragment.lineEnded);
}

INSTANTIATE_TEST_SUITE_P(Minutes, CorrectionTextTest,
                         ::testing::Values(CorrectionCase{35, "\xEBt = 35 min."},  // δ is 235
                                           CorrectionCase{29, "\xEBt = 29 min."},
                                           CorrectionCase{5, "\xEBt =  5 min."},
                                           CorrectionCase{0, "\xEBt =  0 min."}));

}  // namespace
}  // namespace horalux
