// The accurate instants against the model's over two centuries: both tables
// must tell the same story but for minutes, and the note's count of the
// (term, locality) pairs that the two put on different local days comes from
// here.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <optional>
#include <vector>

#include "calendar/text_forms.h"
#include "report/localities.h"
#include "report/solar_term_of_date.h"
#include "sky/accurate_solar_terms.h"
#include "sky/sky_opinion.h"
#include "solar/solar_terms.h"

namespace horalux {
namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

// The Basic Data's answer for the local day that begins at `midnight` (0 h on
// the Julian scale) at a locality, straight from the table.
SolarTermOfDate ModelDay(JulianDay midnight, double correction, const SolarTermTable& model) {
  SolarTermOfDate day;
  day.dayStart = midnight + LocalDayShift(correction);
  day.dayEnd = midnight + 1 + LocalDayShift(correction);
  day.firstTerm = SolarTermInForce(model, day.dayStart);
  day.lastTerm = SolarTermInForce(model, day.dayEnd);
  day.changeDay = day.firstTerm != day.lastTerm;
  return day;
}

TEST(SkySweep, TwoCenturiesOfTermsBesideTheModel) {
  std::optional<AccurateSolarTerms> previous;
  long differing = 0;
  long pairs = 0;
  double worst = 0;
  std::vector<std::string> examples;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    const std::optional<AccurateSolarTerms> sky = ComputeAccurateSolarTerms(year);
    const std::optional<SolarTermTable> model = SolarTermsInMemory(year);
    ASSERT_TRUE(sky && model) << year;
    // Monotonic, 24 to the year: element 0 after New Year, element 23 before
    // the next, element 24 the next year's first; and across the years.
    for (std::size_t e = 1; e < 25; ++e) {
      ASSERT_LT(sky->universal[e - 1], sky->universal[e]) << year << " element " << e;
    }
    const JulianDay newYear = 2451544.5 + 365.2425 * (year - 2000);
    EXPECT_GT(sky->universal[0], newYear + 2) << year;
    EXPECT_LT(sky->universal[23], newYear + 365) << year;
    if (previous) {
      EXPECT_NEAR(previous->universal[24], sky->universal[0], 1e-6) << year;
      EXPECT_LT(previous->universal[23], sky->universal[0]) << year;
    }
    previous = sky;

    for (std::size_t e = 0; e < 24; ++e) {
      const double minutes = (sky->universal[e] - (*model)[e]) * 1440;
      worst = std::fmax(worst, std::fabs(minutes));
      EXPECT_LT(std::fabs(minutes), 30) << year << " element " << e;
      for (std::size_t locality = 0; locality < kLocalities.size(); ++locality) {
        const double correction = kLocalities[locality].minutes;
        const JulianDay modelDay = ChangeDayOf((*model)[e], correction);
        const JulianDay skyDay = ChangeDayOf(sky->universal[e], correction);
        ++pairs;
        // The day the model calls the change must hold the model's instant,
        // by the Basic Data's own rule.
        const SolarTermOfDate day = ModelDay(modelDay, correction, *model);
        ASSERT_TRUE(day.changeDay) << year << " element " << e;
        ASSERT_EQ(day.lastTerm, TermOfElement(static_cast<int>(e)));
        const SkyOpinion opinion = CompareDay(day, *model, sky->universal);
        if (modelDay == skyDay) {
          EXPECT_TRUE(opinion.agrees) << year << " element " << e;
          continue;
        }
        ++differing;
        // Both days then read differently under the real sky: the model's
        // change day is none, and the sky's day is one the model does not see.
        EXPECT_FALSE(opinion.agrees) << year << " element " << e;
        EXPECT_EQ(opinion.element, static_cast<int>(e));
        EXPECT_FALSE(opinion.changeDay);
        const SkyOpinion other =
            CompareDay(ModelDay(skyDay, correction, *model), *model, sky->universal);
        EXPECT_FALSE(other.agrees);
        EXPECT_TRUE(other.changeDay);
        if (examples.size() < 12) {
          examples.push_back(
              std::to_string(year) + " element " + std::to_string(e) + " locality " +
              std::to_string(locality + 1) + ": model " +
              DateClockText(ClockOf(TabulatedTimeOf((*model)[e], correction))) + ", sky " +
              DateClockText(ClockOf(TabulatedTimeOf(sky->universal[e], correction))));
        }
      }
    }
  }
  // Not a target: the figure the README's note quotes, shown with the run.
  std::cout << "(term, locality) pairs on different local days, " << kFirstYear << "-" << kLastYear
            << ": " << differing << " of " << pairs << "; largest difference " << worst << " min\n";
  for (const std::string& example : examples) std::cout << "  " << example << "\n";
  RecordProperty("differing_pairs", static_cast<int>(differing));
  EXPECT_GT(differing, 0);
}

// A day's opinion computes only the terms within kSkyWithinDays of it: the
// model must stay inside that window wherever the opinion is offered for the
// program's dates, even where ΔT has grown to over an hour.
TEST(SkySweep, FarYearsStayWithinTheOpinionsWindow) {
  for (int year : {1863, 2150, 2400, 2700, kSkyLastYear}) {
    const std::optional<AccurateSolarTerms> sky = ComputeAccurateSolarTerms(year);
    const std::optional<SolarTermTable> model = SolarTermsInMemory(year);
    ASSERT_TRUE(sky && model) << year;
    for (std::size_t e = 0; e < 25; ++e) {
      EXPECT_LT(std::fabs(sky->universal[e] - (*model)[e]), kSkyWithinDays)
          << year << " element " << e;
    }
  }
}

}  // namespace
}  // namespace horalux
