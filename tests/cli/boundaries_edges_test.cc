// The exact edges of small units the command line's answers rest on: a
// message line of exactly 80 columns, the last year the equation of time is
// offered for, values rounding to zero from below, and seconds rounded, not
// cut. Expected values are worked out by hand in the comments.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calendar/time_zone.h"
#include "cli/common/arguments.h"
#include "cli/common/place.h"
#include "cli/common/solar_time.h"
#include "cli/common/text_columns.h"

namespace horalux::cli {
namespace {

// The answer as the user reads it: what Output::Fail writes on err.
std::string Answered(const std::string& message) {
  std::ostringstream out, err;
  Output io(out, err, "horalux x: ");
  EXPECT_EQ(io.Fail(message, 7), 7);
  EXPECT_EQ(out.str(), "");
  return err.str();
}

TEST(AnswerWidth, ALineOfEightyColumnsStaysWholeAndEightyOneBreaks) {
  const std::string prefix = "horalux x: ";  // 11 columns
  // 69 more columns make 80: "ñ" is two bytes but one column.
  const std::string eighty = std::string(30, 'a') + " " + std::string(36, 'b') + " ñ";
  ASSERT_EQ(prefix.size() + eighty.size(), 81u);  // bytes, one more than columns
  EXPECT_EQ(Answered(eighty), prefix + eighty + "\n");
  // One column more: the last word goes on, four blanks in.
  const std::string eightyOne = std::string(30, 'a') + " " + std::string(36, 'b') + " ñx";
  EXPECT_EQ(Answered(eightyOne),
            prefix + std::string(30, 'a') + " " + std::string(36, 'b') + "\n    ñx\n");
  // A later line of exactly 80 columns, indented, stays whole too.
  const std::string second = "  " + std::string(78, 'c');
  EXPECT_EQ(Answered("uno\n" + second), prefix + "uno\n" + second + "\n");
  EXPECT_EQ(Answered("uno\n" + second + "c"),
            prefix + "uno\n  " + std::string(79, 'c') + "\n");  // one word: it stands alone
}

TEST(AnswerWidth, AWordExactlyTheWidthFillsItsLine) {
  const std::vector<std::string> words = {"ab", std::string(8, 'x'), "cd"};
  // Width 10 after a lead of two: "  xxxxxxxx" is exactly 10.
  EXPECT_EQ(WrapWords(words, "  ", "  ", 10),
            (std::vector<std::string>{"  ab", "  xxxxxxxx", "  cd"}));
  EXPECT_EQ(WrapWords(words, "  ", "  ", 9),
            (std::vector<std::string>{"  ab", "  xxxxxxxx", "  cd"}));  // alone, wider
  EXPECT_EQ(WrapWords({{"ab", "cd"}}, "", "", 5), (std::vector<std::string>{"ab cd"}));
  EXPECT_EQ(WrapWords({{"ab", "cde"}}, "", "", 5), (std::vector<std::string>{"ab", "cde"}));
}

TEST(EquationOfTime, OfferedFromTheFirstSecondOf1000ToTheLastOf3000) {
  struct Case {
    CivilDateTime utc;
    bool offered;
  };
  const Case cases[] = {
      {{999, 12, 31, 23, 59, 59}, false},
      {{1000, 1, 1, 0, 0, 0}, true},
      {{3000, 12, 31, 23, 59, 59}, true},
      {{3001, 1, 1, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utc.year);
    const std::optional<double> eot = EquationOfTimeAt(SecondsFromCivil(c.utc));
    EXPECT_EQ(eot.has_value(), c.offered);
    // Whatever the year, the equation of time stays within its yearly swing.
    if (eot) {
      EXPECT_LT(std::abs(*eot), 20.0);
    }
  }
}

TEST(RoundedToZero, NeverANegativeZero) {
  struct Case {
    double minutes;
    const char* tenths;      // SignedTenths
    const char* correction;  // CorrectionText
  };
  const Case cases[] = {
      {0.0, "+0.0", "0"},       {-0.0, "+0.0", "0"},
      {-0.012, "+0.0", "0.0"},  // 74.997°W: -0.72 s
      {-0.049, "+0.0", "0.0"},  {0.049, "+0.0", "0.0"},
      {-0.051, "-0.1", "-0.1"}, {-6.333333, "-6.3", "-6.3"},  // Lord Howe Island's principal city
      {29.0, "+29.0", "29"},    {16.44, "+16.4", "16.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    EXPECT_EQ(SignedTenths(c.minutes), c.tenths);
    EXPECT_EQ(CorrectionText(c.minutes), c.correction);
  }
}

TEST(TrueSolarTime, SecondsOfTheEquationAreRoundedNotCut) {
  const CivilDateTime noon{2026, 1, 15, 12, 0, 0};
  struct Case {
    double minutes;
    CivilDateTime trueSolar;
  };
  const Case cases[] = {
      {0.26, {2026, 1, 15, 12, 0, 16}},    // 15.6 s
      {-0.26, {2026, 1, 15, 11, 59, 44}},  // -15.6 s
      {0.24, {2026, 1, 15, 12, 0, 14}},    // 14.4 s
      {-9.99, {2026, 1, 15, 11, 50, 1}},   // -599.4 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    EXPECT_EQ(TrueSolarTime(noon, c.minutes), c.trueSolar);
  }
}

}  // namespace
}  // namespace horalux::cli
