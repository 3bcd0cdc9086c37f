// Tests of tabulated time.
#include "calendar/tabulated_time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace horalux {
namespace {

// The Unix epoch as a Julian day.
constexpr JulianDay kUnixEpoch = 2440587.5;

TEST(TabulatedTime, SecondsAndJulianDaysGiveTheSameClock) {
  // La Habana's 29.52 minutes, a whole correction, a place east of its
  // meridian; across a Cuban summer-time change (standard time ignores it).
  for (const double correction : {29.52, 35.0, -45.2, 0.0}) {
    for (const UtcSeconds instant :
         {UtcSeconds{0}, UtcSeconds{1710054000}, UtcSeconds{-3155673600}}) {
      const CivilDateTime tabulated = TabulatedTime(instant, correction);
      const JulianDay asJulian = TabulatedTimeOf(kUnixEpoch + instant / 86400.0, correction);
      const double seconds = (asJulian - kUnixEpoch) * 86400;
      // TabulatedTime takes the correction to the whole second.
      EXPECT_NEAR(seconds, static_cast<double>(SecondsFromCivil(tabulated)), 0.5)
          << correction << " at " << instant;
    }
  }
  EXPECT_DOUBLE_EQ(ZoneStandardTimeOf(kUnixEpoch), kUnixEpoch - 5.0 / 24);
}

}  // namespace
}  // namespace horalux
