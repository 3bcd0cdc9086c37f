// Tests of the real sky's opinion of a local day's terms.
#include "sky/sky_opinion.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "calendar/text_forms.h"
#include "report/localities.h"
#include "solar/solar_terms.h"

namespace horalux {
namespace {

// Ciudad de La Habana (29 min): the model begins "Agua de lluvia" (330
// degrees, element 3) at 23:55 tabulated time on 18 February 2016, the real
// sky at 00:04 on the 19th.
constexpr int kHabana = 4;

TEST(SkyOpinionOfDay, DisagreesOnlyOnTheTwoDaysAroundAShiftedBeginning) {
  const SolarTermTable model = *SolarTermsInMemory(2016);
  const double correction = LocalityNumbered(kHabana).minutes;
  struct Case {
    std::int16_t day;
    bool modelChange;
    bool agrees;
    int skyFirst, skyLast;
  };
  const Case kCases[] = {
      {17, false, true, 1, 1},
      {18, true, false, 1, 1},   // the model's change day is none for the sky
      {19, false, false, 1, 2},  // and the sky's change day follows it
      {20, false, true, 2, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.day << "/02/2016");
    const SolarTermOfDate day = ComputeSolarTermOfDate({c.day, 2, 2016}, model, correction);
    ASSERT_EQ(day.changeDay, c.modelChange);
    const std::optional<SkyOpinion> sky = SkyOpinionOfDay(day, 2016, model);
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->agrees, c.agrees);
    EXPECT_EQ(sky->firstTerm, c.skyFirst);
    EXPECT_EQ(sky->lastTerm, c.skyLast);
    EXPECT_EQ(sky->changeDay, c.skyFirst != c.skyLast);
    EXPECT_FALSE(sky->lessCertain);
    if (c.agrees) continue;
    EXPECT_EQ(sky->element, 3);
    EXPECT_EQ(TermOfElement(sky->element), 2);
    EXPECT_EQ(DateClockText(ClockOf(TabulatedTimeOf(sky->modelInstant, correction))),
              "18/02/2016 23:55");
    EXPECT_EQ(DateClockText(ClockOf(TabulatedTimeOf(sky->accurateInstant, correction))),
              "19/02/2016 00:04");
    EXPECT_EQ(IsoMinute(ClockOf(ZoneStandardTimeOf(sky->accurateInstant))), "2016-02-19T00:33");
  }
}

TEST(CompareTerm, MinutesAndTheLocalDayOfEachBeginning) {
  const JulianDay midnightUt = 2457436.5;                    // 18 February 2016, 0 h UT
  const JulianDay model = midnightUt + (24 + 5 - 0.1) / 24;  // 23:54 zone time
  const JulianDay sky = model + 9.0 / 1440;                  // 00:03 next day
  struct Case {
    double correction;
    bool dayDiffers;
  };
  // In tabulated time: with no correction 23:54 and 00:03, either side of
  // midnight; 5 minutes move both before it (23:49 and 23:58), 29 more so.
  for (const Case& c : {Case{0, true}, Case{5, false}, Case{29, false}}) {
    const TermBesideSky term = CompareTerm(model, sky, c.correction);
    EXPECT_DOUBLE_EQ(term.accurate, sky);
    EXPECT_NEAR(term.differenceMinutes, 9, 1e-6);
    EXPECT_EQ(term.dayDiffers, c.dayDiffers) << c.correction;
  }
}

TEST(SkyOpinionOfDay, NoneWhereNoAccurateInstantsAreOffered) {
  const SolarTermTable model = *SolarTermsInMemory(3001);
  const SolarTermOfDate day = ComputeSolarTermOfDate({1, 1, 3001}, model, 0);
  EXPECT_FALSE(SkyOpinionOfDay(day, 3001, model));
}

TEST(ClockText, CutsTheMinuteDownSoTheDateIsTheInstantsDay) {
  const JulianDay midnight = 2457437.5;  // 19 February 2016, 0 h
  EXPECT_EQ(DateClockText(ClockOf(midnight - 1.0 / 86400)), "18/02/2016 23:59");
  EXPECT_EQ(DateClockText(ClockOf(midnight + 59.0 / 86400)), "19/02/2016 00:00");
  EXPECT_EQ(IsoMinute(ClockOf(midnight + 0.5)), "2016-02-19T12:00");
}

// The program reads the date of an instant without the ephemeris library:
// it must be the very date and minute ERFA's own routine gives, at instants
// on the day's limits, a hair either side of them, where the day number's
// binary exponent changes (2^21 in 1029, 2^22, 2^23) and across the program's years.
TEST(ClockText, IsTheDateAndMinuteOfErfasCalendarRoutine) {
  std::vector<double> clocks = {2457437.5, 2457437.0,      2097152.0, 2097151.5,
                                2086308.5, 2816787.5,      2400000.5, 2415020.0,
                                2451544.5, 2462502.999999, 4194304.0, 8388608.0};
  for (const double base : std::vector<double>(clocks)) {
    for (const double step : {1.0, 0.5}) {
      clocks.push_back(std::nextafter(base, base - step));
      clocks.push_back(std::nextafter(base, base + step));
    }
    clocks.push_back(base - 0.5 / 86400);
    clocks.push_back(base + 59.999 / 86400);
  }
  // Every 0.37 day from 1000 to 3000 (the real sky's years), fractions all over.
  for (double jd = 2086308.5; jd < 2816788.5; jd += 0.3712345678) clocks.push_back(jd);
  // And sparser to the calendar's last year, 32767, past two more powers of two.
  for (double jd = 2816788.5; jd < 13689325.5; jd += 3.712345678) clocks.push_back(jd);
  for (const double clock : clocks) {
    int year = 0, month = 0, day = 0;
    double fraction = 0;
    ASSERT_EQ(eraJd2cal(clock, 0, &year, &month, &day, &fraction), 0);
    const CivilDateTime civil = ClockOf(clock);
    const int minutes = std::min(static_cast<int>(std::floor(fraction * 1440)), 1439);
    ASSERT_EQ(civil, (CivilDateTime{year, month, day, minutes / 60, minutes % 60, 0}))
        << std::hexfloat << clock;
  }
}

}  // namespace
}  // namespace horalux
