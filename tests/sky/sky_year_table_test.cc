// Tests that the tabulated years are the search's instants to the bit.
#include "sky/sky_year_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>

#include "sky/accurate_solar_terms.h"

namespace horalux {
namespace {

// Two years' terms the same to the last bit (a difference shows as the bits).
void ExpectSameBits(const AccurateSolarTerms& got, const AccurateSolarTerms& want, int year) {
  EXPECT_EQ(got.lessCertain, want.lessCertain) << year;
  for (std::size_t e = 0; e < want.terrestrial.size(); ++e) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got.terrestrial[e]),
              std::bit_cast<std::uint64_t>(want.terrestrial[e]))
        << year << " element " << e << " (terrestrial)";
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got.universal[e]),
              std::bit_cast<std::uint64_t>(want.universal[e]))
        << year << " element " << e << " (universal)";
  }
}

// The table the build wrote, year by year, against the search run now.
TEST(SkyYearTable, EveryTabulatedYearIsTheSearchToTheBit) {
  for (int year = kTabulatedSkyFirstYear; year <= kTabulatedSkyLastYear; ++year) {
    ASSERT_NE(TabulatedSkyYear(year), nullptr) << year;
    const std::optional<AccurateSolarTerms> tabulated = ComputeAccurateSolarTerms(year);
    const std::optional<AccurateSolarTerms> searched = SearchAccurateSolarTerms(year);
    ASSERT_TRUE(tabulated && searched) << year;
    ExpectSameBits(*tabulated, *searched, year);
    if (HasFailure()) return;  // one year's faults are enough to read
  }
}

TEST(SkyYearTable, YearsOutsideTheTableAreSearched) {
  EXPECT_EQ(kTabulatedSkyFirstYear, kFirstCalendarYear);
  EXPECT_EQ(kTabulatedSkyLastYear, kSkyLastYear);
  for (int year : {kSkyFirstYear, kTabulatedSkyFirstYear - 1}) {
    EXPECT_EQ(TabulatedSkyYear(year), nullptr) << year;
    const std::optional<AccurateSolarTerms> terms = ComputeAccurateSolarTerms(year);
    const std::optional<AccurateSolarTerms> searched = SearchAccurateSolarTerms(year);
    ASSERT_TRUE(terms && searched) << year;
    ExpectSameBits(*terms, *searched, year);
    // A real year's instants, not an empty table: 1 January is near day 0 of
    // the year, the first term some days after it.
    EXPECT_GT(terms->universal[0], 2451544.5 + 365.2425 * (year - 2000)) << year;
    EXPECT_LT(terms->universal[0], 2451544.5 + 365.2425 * (year - 2000) + 10) << year;
  }
  EXPECT_EQ(TabulatedSkyYear(kTabulatedSkyLastYear + 1), nullptr);
  EXPECT_FALSE(ComputeAccurateSolarTerms(kTabulatedSkyLastYear + 1));
}

}  // namespace
}  // namespace horalux
