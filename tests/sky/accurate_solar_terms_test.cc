// Tests of the real sky's solar terms against published instants.
#include "sky/accurate_solar_terms.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "sky/delta_t.h"

namespace horalux {
namespace {

constexpr double kMinute = 1.0 / 1440;

JulianDay Utc(int year, int month, int day, int hour, int minute) {
  double djm0 = 0;
  double djm = 0;
  eraCal2jd(year, month, day, &djm0, &djm);
  return djm0 + djm + (hour * 60 + minute) * kMinute;
}

std::string Shown(JulianDay jd) {
  int y, m, d;
  double f;
  eraJd2cal(jd, 0, &y, &m, &d, &f);
  const int minutes = static_cast<int>(std::lround(f * 1440));
  return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d) + " " +
         std::to_string(minutes / 60) + ":" + std::to_string(minutes % 60);
}

// Element e of the table is the term at 285 + 15e degrees.
struct Published {
  int year;
  int element;
  JulianDay universal;
};

// Published instants are given to the minute; one minute covers their
// rounding and the few seconds by which a ΔT estimate may differ.
void ExpectWithinAMinute(const Published& p) {
  const std::optional<AccurateInstant> instant = AccurateSolarTerm(p.year, p.element);
  ASSERT_TRUE(instant);
  EXPECT_LE(std::fabs(instant->universal - p.universal), kMinute)
      << p.year << " element " << p.element << ": " << Shown(instant->universal) << " against "
      << Shown(p.universal);
}

TEST(AccurateSolarTerms, EquinoxesAndSolsticesAsPublished) {
  // Universal Time, as the almanacs of the US Naval Observatory give them.
  const Published kCases[] = {
      {2000, 5, Utc(2000, 3, 20, 7, 35)},
      {2000, 11, Utc(2000, 6, 21, 1, 48)},
      {2000, 17, Utc(2000, 9, 22, 17, 27)},
      {2000, 23, Utc(2000, 12, 21, 13, 37)},
      {2024, 5, Utc(2024, 3, 20, 3, 6)},
      {2024, 11, Utc(2024, 6, 20, 20, 51)},
      {2024, 17, Utc(2024, 9, 22, 12, 44)},
      {2024, 23, Utc(2024, 12, 21, 9, 20)},
      {2008, 11, Utc(2008, 6, 20, 23, 59)},
      {2012, 23, Utc(2012, 12, 21, 11, 11)},
      {2016, 5, Utc(2016, 3, 20, 4, 30)},
      {2017, 17, Utc(2017, 9, 22, 20, 2)},
      {2022, 5, Utc(2022, 3, 20, 15, 33)},
      {2022, 23, Utc(2022, 12, 21, 21, 48)},
      {1992, 17, Utc(1992, 9, 22, 18, 43)},
      {1996, 11, Utc(1996, 6, 21, 2, 24)},
      // Early in the century, where ΔT is a few seconds.
      {1901, 5, Utc(1901, 3, 21, 7, 24)},
      {1920, 23, Utc(1920, 12, 22, 3, 17)},
  };
  for (const Published& p : kCases) ExpectWithinAMinute(p);
}

TEST(AccurateSolarTerms, AllTwentyFourTermsOfAYearAsPublished) {
  // The Hong Kong Observatory's table of the 24 solar terms of 2013 (from
  // the UK and US almanac offices' data), in Hong Kong time, UTC+8, from
  // "Frio ligero" (285 degrees) in January to the December solstice.
  struct HongKong {
    int month, day, hour, minute;
  };
  constexpr HongKong k2013[24] = {
      {1, 5, 12, 34},  {1, 20, 5, 52},   {2, 4, 0, 13},  {2, 18, 20, 2},  {3, 5, 18, 15},
      {3, 20, 19, 2},  {4, 4, 23, 2},    {4, 20, 6, 3},  {5, 5, 16, 18},  {5, 21, 5, 9},
      {6, 5, 20, 23},  {6, 21, 13, 4},   {7, 7, 6, 35},  {7, 22, 23, 56}, {8, 7, 16, 20},
      {8, 23, 7, 2},   {9, 7, 19, 16},   {9, 23, 4, 44}, {10, 8, 10, 58}, {10, 23, 14, 10},
      {11, 7, 14, 14}, {11, 22, 11, 48}, {12, 7, 7, 9},  {12, 22, 1, 11},
  };
  for (int e = 0; e < 24; ++e) {
    const HongKong& h = k2013[e];
    ExpectWithinAMinute({2013, e, Utc(2013, h.month, h.day, h.hour, h.minute) - 8.0 / 24});
  }
}

TEST(AccurateSolarTerms, EachInstantPutsTheSunOnItsTarget) {
  const std::optional<AccurateSolarTerms> terms = ComputeAccurateSolarTerms(1996);
  ASSERT_TRUE(terms);
  for (int e = 0; e < 25; ++e) {
    const double target = std::fmod(285.0 + 15.0 * e, 360.0);
    double miss = std::fabs(ApparentSunLongitude(terms->terrestrial[e]) - target);
    miss = std::fmin(miss, 360 - miss);
    // 0.00002 degrees is half a second of the Sun's motion.
    EXPECT_LT(miss, 2e-5) << "element " << e;
  }
}

TEST(AccurateSolarTerms, UniversalTimeIsTerrestrialLessDeltaT) {
  const std::optional<AccurateSolarTerms> terms = ComputeAccurateSolarTerms(2000);
  ASSERT_TRUE(terms);
  EXPECT_FALSE(terms->lessCertain);
  // The March equinox of 2000: ΔT about 63.8 s.
  EXPECT_NEAR((terms->terrestrial[5] - terms->universal[5]) * 86400, 63.8, 0.2);
}

TEST(AccurateSolarTerms, TheTableSpansTheYearLikeTheModels) {
  const std::optional<AccurateSolarTerms> terms = ComputeAccurateSolarTerms(1864);
  const std::optional<AccurateSolarTerms> next = ComputeAccurateSolarTerms(1865);
  ASSERT_TRUE(terms && next);
  EXPECT_EQ(Shown(terms->universal[0]).substr(0, 9), "1864-1-6 ");      // 285 degrees
  EXPECT_EQ(Shown(terms->universal[23]).substr(0, 11), "1864-12-21 ");  // 270 degrees
  EXPECT_NEAR(terms->universal[24], next->universal[0], 1e-6);
  EXPECT_TRUE(terms->lessCertain == DeltaTLessCertain(1864));
}

TEST(AccurateSolarTerms, OfferedOnlyWhereDeltaTHasAnExpression) {
  EXPECT_FALSE(ComputeAccurateSolarTerms(kSkyFirstYear - 1));
  EXPECT_FALSE(ComputeAccurateSolarTerms(kSkyLastYear + 1));
  EXPECT_FALSE(AccurateSolarTerm(2000, 25));
  EXPECT_FALSE(AccurateSolarTerm(2000, -1));
  const std::optional<AccurateSolarTerms> far = ComputeAccurateSolarTerms(kSkyLastYear);
  ASSERT_TRUE(far);
  EXPECT_TRUE(far->lessCertain);
  EXPECT_TRUE(ComputeAccurateSolarTerms(1863)->lessCertain);
}

}  // namespace
}  // namespace horalux

// The year's search takes a cheaper nutation and one Newton step: every
// instant of 1900-2100 stays within a tenth of a second of what the full
// model, iterated to the end, gave (tests/sky/data, written by that search).
TEST(AccurateSolarTermsTest, TheYearsSearchStaysWithinATenthOfASecondOfTheFullModel) {
  std::ifstream table(std::string(HORALUX_SKY_DATA) + "/accurate_terms_1900_2100.txt");
  ASSERT_TRUE(table.good());
  std::string line;
  int years = 0;
  double worst = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int year = 0;
    fields >> year;
    const auto terms = horalux::ComputeAccurateSolarTerms(year);
    ASSERT_TRUE(terms) << year;
    for (std::size_t e = 0; e < terms->terrestrial.size(); ++e) {
      double full = 0;
      ASSERT_TRUE(fields >> full) << year << " element " << e;
      const double seconds = std::fabs(terms->terrestrial[e] - full) * 86400;
      worst = std::max(worst, seconds);
      EXPECT_LT(seconds, 0.1) << year << " element " << e;
    }
    ++years;
  }
  EXPECT_EQ(years, 201);
  RecordProperty("worst_seconds", std::to_string(worst));
}
