// Tests of ΔT against observed and published values.
#include "sky/delta_t.h"

#include <gtest/gtest.h>

#include <cmath>

namespace horalux {
namespace {

// ΔT as observed (NASA eclipse pages, table of historical values, seconds),
// against which the polynomial pieces were fitted: each piece of the span the
// program uses is hit at least once.
TEST(DeltaT, FollowsTheObservedValuesWithinASecond) {
  struct Case {
    double year;
    double seconds;
  };
  constexpr Case kObserved[] = {
      {1870, 1.6},  {1880, -5.4}, {1890, -5.9}, {1900, -2.7}, {1910, 10.5},
      {1920, 21.2}, {1930, 24.0}, {1940, 24.3}, {1950, 29.1}, {1960, 33.2},
      {1970, 40.2}, {1980, 50.5}, {1990, 56.9}, {2000, 63.8}, {2005, 64.7},
  };
  for (const Case& c : kObserved) {
    EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, 1.0) << c.year;
  }
  // 2000: the step from TT to UT the instants of that year take.
  EXPECT_NEAR(DeltaTSeconds(2000.0), 63.8, 0.1);
}

TEST(DeltaT, ExtrapolatedPiecesGiveThePublishedFigures) {
  // Mid-June 2017 from the 2005-2050 expression, as calculators built on
  // those expressions print it.
  EXPECT_NEAR(DeltaTSeconds(2017 + 5.5 / 12), 70.25, 0.01);
  // After 2150, the long-term parabola alone.
  EXPECT_NEAR(DeltaTSeconds(2200), -20 + 32 * 3.8 * 3.8, 1e-9);
}

// The pieces were made to join: a wrong coefficient shows as a step.
TEST(DeltaT, PiecesJoinWithoutSteps) {
  for (double boundary : {500.0, 1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0,
                          1986.0, 2005.0, 2050.0, 2150.0}) {
    const double before = DeltaTSeconds(boundary - 1e-6);
    const double after = DeltaTSeconds(boundary);
    EXPECT_LT(std::fabs(after - before), boundary < 1600 ? 5.0 : 0.3) << boundary;
  }
}

TEST(DeltaT, DecimalYearRunsThroughTheYear) {
  EXPECT_DOUBLE_EQ(DecimalYear(2451544.5), 2000.0);          // 1 January 2000, 0 h
  EXPECT_NEAR(DecimalYear(2451544.5 + 366), 2001.0, 0.003);  // 2000 is a leap year
  EXPECT_NEAR(DecimalYear(2415020.5), 1900.0, 0.01);
}

TEST(DeltaT, LessCertainOutsideTheObservedAndNearYears) {
  EXPECT_TRUE(DeltaTLessCertain(1863));
  EXPECT_FALSE(DeltaTLessCertain(1864));
  EXPECT_FALSE(DeltaTLessCertain(2150));
  EXPECT_TRUE(DeltaTLessCertain(2151));
}

}  // namespace
}  // namespace horalux
