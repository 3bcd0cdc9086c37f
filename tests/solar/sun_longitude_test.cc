#include "solar/sun_longitude.h"

#include <gtest/gtest.h>

#include <string>

namespace horalux {
namespace {

// The reduction as first written, one turn at a time.
double ReduceByTurns(double a) {
  if (a > 360) {
    while (a >= 360) a -= 360;
  }
  while (a < 0) a += 360;
  return a;
}

TEST(ReduceAngle, BringsAnglesIntoOneTurnAndLeaves360) {
  struct Case {
    double in, out;
  } cases[] = {{0, 0},         {359.75, 359.75}, {360, 360},   {360.5, 0.5}, {720, 0},
               {1080.25, 0.25}, {-0.5, 359.5},    {-360, 0},    {-725, 355}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReduceAngle(c.in), c.out) << c.in;
}

TEST(ReduceAngle, EqualsTurnByTurnReductionToTheLastBit) {
  // Mean longitudes and anomalies over the accepted years reach millions of
  // degrees either side of zero.
  for (double a = 0.001; a < 2.1e7; a = a * 1.37 + 977.123456789) {
    EXPECT_EQ(ReduceAngle(a), ReduceByTurns(a)) << a;
    EXPECT_EQ(ReduceAngle(-a), ReduceByTurns(-a)) << -a;
  }
}

TEST(SunLongitude, FirstSampleOf1996) {
  // 3 January 1996 at 0 h: 281 degrees 52 minutes and about 43.774 seconds.
  const double l = SunLongitude(2450085.5);
  EXPECT_NEAR(l, 281 + 52 / 60.0 + 43.774 / 3600, 0.0005 / 3600);
}

TEST(SunLongitude, IsNotReducedNearTheEquinox) {
  // The mean longitude is reduced, the equation of the centre is added after:
  // just past the March equinox the value lies a little above 360 or a
  // little above 0, depending on where the mean longitude already is.
  const double l = SunLongitude(2450163.5);  // 21 March 1996
  EXPECT_TRUE((l > 360 && l < 362) || (l > 0 && l < 2)) << l;
  EXPECT_GT(SunLongitude(2450182.5), 0);
}

TEST(SunLongitude, MarksTheProgressStepsWithoutChangingTheValue) {
  std::string marks;
  const double marked = SunLongitude(2451545.0, [&marks](char c) { marks += c; });
  EXPECT_EQ(marks, "/-");
  EXPECT_EQ(marked, SunLongitude(2451545.0));
}

}  // namespace
}  // namespace horalux
