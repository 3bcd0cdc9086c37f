// Tests of the tabulation of the sun's longitude into data24.
#include "solar/tabulation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/reals.h"

namespace horalux {
namespace {

TEST(Tabulation, HeadAndFirstBlockOf1996) {
  const std::vector<std::string> lines = Data24Lines(1996);
  ASSERT_EQ(lines.size(), 528u);
  const std::vector<std::string> head = {"5", " 1.0000000000E-06", "12"};
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i + 1;
  EXPECT_EQ(lines[3], " 2.8500000000E+02");
  EXPECT_EQ(lines[4], " 2.4500855000E+06");  // 3 January 1996 at 0 h
  EXPECT_EQ(lines[5], " 2.8100000000E+02");
  EXPECT_EQ(lines[6], " 5.2000000000E+01");
  EXPECT_NEAR(ParseLeadingReal(lines[7]).value_or(0), 43.774, 0.001) << lines[7];
  EXPECT_EQ(lines[7].substr(13), "E+01") << lines[7];
  // The other samples: one day apart, degrees rising one a day.
  const char* days[] = {" 2.4500865000E+06", " 2.4500875000E+06", " 2.4500885000E+06",
                        " 2.4500895000E+06"};
  const char* degrees[] = {" 2.8200000000E+02", " 2.8300000000E+02", " 2.8400000000E+02",
                           " 2.8500000000E+02"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[8 + 4 * i], days[i]);
    EXPECT_EQ(lines[9 + 4 * i], degrees[i]);
  }
  for (std::size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 17u) << i;
}

TEST(Tabulation, TwentyFiveBlocksWithTheirTargets) {
  for (int year : {1863, 1900, 1996, 2000, 2100, 7696}) {
    const std::vector<std::string> lines = Data24Lines(year);
    ASSERT_EQ(lines.size(), 528u) << year;
    for (int block = 0; block < 25; ++block) {
      double expected = 285 + 15 * block;
      if (expected > 360) expected -= 360;
      EXPECT_EQ(lines[3 + 21 * block], FormatExponent(expected)) << year << " block " << block;
    }
  }
}

TEST(Tabulation, TheBlockAcross360KeepsRising) {
  // 1996: 357.68, 358.67, 359.67, 360.66, 361.66 degrees.
  const std::vector<std::string> lines = Data24Lines(1996);
  const std::size_t block = 3 + 21 * 5;
  EXPECT_EQ(lines[block], " 3.6000000000E+02");
  const double degrees[] = {357, 358, 359, 360, 361};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(lines[block + 2 + 4 * i], FormatExponent(degrees[i])) << "sample " << i + 1;
  }
}

TEST(Tabulation, ThreePointsStartADayLater) {
  const std::vector<std::string> lines = Data24Lines(1996, 3);
  ASSERT_EQ(lines.size(), 3u + 25 * 13);
  EXPECT_EQ(lines[0], "3");
  EXPECT_EQ(lines[4], " 2.4500865000E+06");  // 4 January 1996
  EXPECT_EQ(lines[3 + 13], " 3.0000000000E+02");
}

TEST(Tabulation, MarksFourStepsForEachOf125Samples) {
  LineCollector lines;
  std::string marks;
  int sample = -1;
  int misplaced = 0;
  TabulationStage(1996, 5, lines, [&](char c) {
    marks += c;
    if (c == '|') ++sample;
    // Each sample's four lines come after its backslash: until then only the
    // earlier samples and the block targets so far are written.
    if ((c == '|' || c == '\\') &&
        lines.Lines().size() != static_cast<std::size_t>(sample / 5 + 1 + 4 * sample)) {
      ++misplaced;
    }
  });
  std::string expected;
  for (int i = 0; i < 125; ++i) expected += "|/-\\";
  EXPECT_EQ(marks, expected);
  EXPECT_EQ(misplaced, 0);
  EXPECT_EQ(lines.Lines().size(), 525u);
}

}  // namespace
}  // namespace horalux
