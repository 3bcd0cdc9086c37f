// Tests of the sun-longitude model and the reduction of angles.
#include "solar/sun_longitude.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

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

// The model as first written, one day at a time: the reference for the
// stage-by-stage one.
double OneDayModel(double x) {
  const auto sin = [](double degrees) { return std::sin(degrees * std::numbers::pi / 180); };
  const auto cos = [](double degrees) { return std::cos(degrees * std::numbers::pi / 180); };
  const double t = (x - 2415020.0) / 36525;
  const double l0 = ReduceByTurns(279.69668 + 36000.76892 * t + 0.00030258 * t * t);
  const double m =
      ReduceByTurns(358.47583 + 35999.04975 * t - 0.000150 * t * t - 0.0000033 * t * t * t);
  const double c = (1.91946 - 0.004789 * t - 0.000014 * t * t) * sin(m) +
                   (0.020094 - 0.000100 * t) * sin(2 * m) + 0.000293 * sin(3 * m);
  double theta = l0 + c;
  theta += 0.00134 * cos(153.23 + 22518.7541 * t);
  theta += 0.00154 * cos(216.57 + 45037.5082 * t);
  theta += 0.00200 * cos(312.69 + 32964.3577 * t);
  theta += 0.00179 * sin(350.74 + 445267.1142 * t - 0.00144 * t * t);
  theta += 0.00178 * sin(231.19 + 20.20 * t);
  return theta;
}

TEST(ReduceAngle, BringsAnglesIntoOneTurnAndLeaves360) {
  struct Case {
    double in, out;
  } cases[] = {{0, 0},          {359.75, 359.75}, {360, 360}, {360.5, 0.5}, {720, 0},
               {1080.25, 0.25}, {-0.5, 359.5},    {-360, 0},  {-725, 355}};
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

TEST(ReduceAngle, EqualsTheExactRemainderOverTheModelsRange) {
  // The reduction through the exact library remainder, as it stood.
  const auto byRemainder = [](double a) {
    if (a > 360) return std::fmod(a, 360.0);
    if (a < 0) {
      const double r = std::fmod(a, 360.0);
      return r < 0 ? r + 360 : 0.0;
    }
    return a;
  };
  // Angles of every size the model forms from 1863 to past 32767, with all
  // their bits, near whole turns too.
  std::uint64_t state = 88172645463325252ull;
  for (int i = 0; i < 200000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
    const double scale = std::ldexp(1.0, static_cast<int>(state % 26));  // 1 to 2^25
    double a = (unit * 2 - 1) * 360 * scale;
    if (i % 4 == 0) a = std::nextafter(std::round(a / 360) * 360, i % 8 == 0 ? 0 : 1e9);
    const double got = ReduceAngle(a);
    const double want = byRemainder(a);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
        << std::hexfloat << a << " -> " << got << " not " << want;
  }
}

TEST(SunLongitude, FirstSampleOf1996) {
  // 3 January 1996 at 0 h: 281 degrees 52 minutes and about 43.774 seconds.
  const double l = SunLongitude(2450085.5);
  EXPECT_NEAR(l, 281 + 52 / 60.0 + 43.774 / 3600, 0.0005 / 3600);
}

TEST(SunLongitude, IsNotReducedNearTheEquinox) {
  // 18 to 22 March 1996 (the 360-degree block): the mean longitude is still
  // below 360 while the equation of the centre carries the sum past it.
  const double expected[] = {357.68, 358.67, 359.67, 360.66, 361.66};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(SunLongitude(2450160.5 + i), expected[i], 0.005) << i;
  }
  // The mean longitude has turned. A regression value: the program's own
  // figure, kept to notice a change, not an independent one.
  EXPECT_NEAR(SunLongitude(2450165.5), 2.65, 0.005);
}

TEST(SunLongitudes, EqualTheOneDayModelToTheLastBit) {
  // Days of every year the program takes, whole, half and odd fractions,
  // in runs that are not a multiple of the stages' group.
  std::vector<double> days;
  for (double day = 2401734.5; day < 13689800; day = day * 1.0000731 + 3.37) days.push_back(day);
  for (int i = 0; i < 125; ++i) days.push_back(2450084.5 + i);
  for (const std::size_t count : {std::size_t{1}, std::size_t{31}, std::size_t{33}, days.size()}) {
    std::vector<double> longitudes(count);
    SunLongitudes(std::span(days).first(count), longitudes);
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(longitudes[i]),
                std::bit_cast<std::uint64_t>(OneDayModel(days[i])))
          << std::hexfloat << days[i];
    }
  }
  for (const double day : days) {  // and one day alone
    ASSERT_EQ(std::bit_cast<std::uint64_t>(SunLongitude(day)),
              std::bit_cast<std::uint64_t>(OneDayModel(day)))
        << std::hexfloat << day;
  }
}

}  // namespace
}  // namespace horalux
