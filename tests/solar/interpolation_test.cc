// Tests of the solar terms found by inverse interpolation.
#include "solar/interpolation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/halt.h"
#include "solar/solar_terms.h"
#include "solar/tabulation.h"

namespace horalux {
namespace {

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

template <typename F>
int RunTimeErrorCode(F&& f) {
  try {
    f();
  } catch (const RunTimeError& error) {
    return error.code;
  }
  return 0;
}

TEST(SolarTerms, ElementsOfKnownYears) {
  struct Case {
    int year;
    int element;
    double instant;
  } cases[] = {
      {1864, 0, 2401876.5145},  {1864, 24, 2402241.7556}, {1996, 0, 2450088.5630},
      {1996, 1, 2450103.2863},  {1996, 2, 2450118.0470},  {1996, 5, 2450162.8339},
      {1996, 11, 2450255.5954}, {1996, 17, 2450349.2457}, {1996, 23, 2450439.0822},
      {1996, 24, 2450453.8038}, {2000, 0, 2451549.5339},  {2000, 5, 2451623.8048},
      {2000, 11, 2451716.5645}, {2000, 23, 2451900.0579},
  };
  for (const Case& c : cases) {
    const std::optional<SolarTermTable> table = SolarTermsInMemory(c.year);
    ASSERT_TRUE(table) << c.year;
    EXPECT_NEAR((*table)[c.element], c.instant, 0.0001) << c.year << " element " << c.element;
  }
}

TEST(SolarTerms, EveryElementFilledInOrderOverTheAcceptedYears) {
  std::vector<int> years;
  for (int year = 1863; year <= 2105; ++year) years.push_back(year);
  for (int year = 2200; year <= 7696; year += 211) years.push_back(year);
  years.push_back(7696);
  for (int year : years) {
    const std::optional<SolarTermTable> table = SolarTermsInMemory(year);
    ASSERT_TRUE(table) << year;
    // Element 0 early in January of the year, then 14.7 to 15.8 days apart.
    EXPECT_GT((*table)[0], JulianDayOfRealDate(year, 1, 1)) << year;
    EXPECT_LT((*table)[0], JulianDayOfRealDate(year, 1, 10)) << year;
    for (int e = 1; e < 25; ++e) {
      const double gap = (*table)[e] - (*table)[e - 1];
      EXPECT_TRUE(gap > 14.6 && gap < 15.9) << year << " element " << e << " gap " << gap;
    }
  }
}

TEST(SolarTerms, Sali24LinesOf1996) {
  const SolarComputation result = ComputeSolarTermsInMemory(1996);
  ASSERT_EQ(result.sali24.size(), 25u);
  EXPECT_EQ(result.sali24[0],
            "Valor  2.8500000000E+02 en grados   d\xa1"
            "a  2450088.50  1 horas 30.75 minutos");
  EXPECT_EQ(result.sali24[24].substr(0, 23), "Valor  2.8500000000E+02");
  EXPECT_EQ(result.sali24[5].substr(0, 23), "Valor  3.6000000000E+02");
}

TEST(SolarTerms, ThreePointsAgreeWithFiveToWithinMinutes) {
  Data24Reader five(Join(Data24Lines(1996, 5)));
  Data24Reader three(Join(Data24Lines(1996, 3)));
  SolarTermTable fromFive{}, fromThree{};
  LineCollector sali24;
  const Data24Head headFive = ReadData24Head(five);
  const Data24Head headThree = ReadData24Head(three);
  EXPECT_EQ(headThree.points, 3);
  ASSERT_TRUE(InterpolationStage(five, headFive, fromFive, sali24));
  ASSERT_TRUE(InterpolationStage(three, headThree, fromThree, sali24));
  for (int e = 0; e < 25; ++e) EXPECT_NEAR(fromThree[e], fromFive[e], 0.05) << e;
}

TEST(SolarTerms, ANonSettlingYearGivesNoTable) {
  // From 7697 the 360-degree block's samples lie near 0 against the target 360.
  const SolarComputation result = ComputeSolarTermsInMemory(7697);
  EXPECT_FALSE(result.table);
  EXPECT_EQ(result.data24.size(), 528u);
  EXPECT_EQ(result.sali24.size(), 5u);  // the blocks before it settled
  EXPECT_TRUE(SolarTermsInMemory(7698));
}

TEST(Sali24Line, DayHoursAndMinutes) {
  struct Case {
    double instant;
    int shift;
    const char* tail;  // after the target and " en grados   día  "
  } cases[] = {
      // The fraction .5 is the midnight that begins the date.
      {2450088.5, 12, "2450088.50  0 horas  0.00 minutos"},
      {2450088.25, 12, "2450087.50 18 horas  0.00 minutos"},
      {2450088.75, 12, "2450088.50  6 horas  0.00 minutos"},
      // Minutes that round to 60.00: no carry into the hour.
      {2450088.5 + (1 + 59.999 / 60) / 24, 12, "2450088.50  1 horas 60.00 minutos"},
      {2450088.5 + (23 + 59.999 / 60) / 24, 12, "2450088.50 23 horas 60.00 minutos"},
      // Shift 0: the astronomical day from noon.
      {2450088.75, 0, "2450088.00 18 horas  0.00 minutos"},
  };
  for (const Case& c : cases) {
    const std::string line = Sali24Line(285, c.instant, c.shift);
    const std::string head =
        "Valor  2.8500000000E+02 en grados   d\xa1"
        "a  ";
    ASSERT_EQ(line.substr(0, head.size()), head);
    EXPECT_EQ(line.substr(head.size()), c.tail) << c.instant << " shift " << c.shift;
  }
  EXPECT_EQ(Sali24Line(360, 2450162.8339, 12).substr(0, 23), "Valor  3.6000000000E+02");
}

TEST(Data24Reader, ValuesFromTheStartOfTheirLines) {
  Data24Reader reader(" 2.8500000000E+02 rest of line\r\n\r\n  12\r\n5 x\r\n 1.5");
  EXPECT_DOUBLE_EQ(reader.ReadReal(), 285);
  EXPECT_EQ(reader.ReadInteger(), 12);  // the empty line before it is skipped
  EXPECT_DOUBLE_EQ(reader.ReadReal(), 5);
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_DOUBLE_EQ(reader.ReadReal(), 1.5);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(Data24Reader, TheWrittenFormAndItsNearMissesReadAlike) {
  // Each text is followed by a line "7": the value, and the next line read
  // from where the first one ended.
  struct Case {
    const char* text;
    double value;
  } cases[] = {{" 2.8500000000E+02\r\n", 285},     {"-4.3774000000E+01\r\n", -43.774},
               {"+2.8500000000E+02\r\n", 285},     {"2.8500000000E+02\r\n", 285},
               {" 2.8500000000E+02 \r\n", 285},    {" 2.8500000000e-02\r\n", 0.0285},
               {" 2.8500000000E+99\r\n", 2.85e99}, {" 2.8500000000E+02\n", 285},
               {"  2.850000000E+02\r\n", 285}};
  for (const Case& c : cases) {
    Data24Reader reader(std::string(c.text) + "7\r\n");
    EXPECT_EQ(reader.ReadReal(), c.value) << c.text;
    EXPECT_EQ(reader.ReadInteger(), 7) << c.text;
    EXPECT_TRUE(reader.AtEnd()) << c.text;
  }
  // A letter among the digits of the written form is no number.
  Data24Reader bad(" 2.85000000x0E+02\r\n7\r\n");
  EXPECT_EQ(RunTimeErrorCode([&] { (void)bad.ReadReal(); }), 106);
}

TEST(Data24Reader, ALineWithoutANumberIs106) {
  struct Case {
    const char* text;
    bool integer;
  } cases[] = {{"abc\r\n", false},
               {"2.85E+02x\r\n", false},
               {"", false},
               {"\r\n  \r\n", false},
               {"5.0\r\n", true},
               {"nan\r\n", false},
               {"99999999999999999999\r\n", true}};
  for (const Case& c : cases) {
    Data24Reader reader(c.text);
    EXPECT_EQ(
        RunTimeErrorCode([&] { c.integer ? (void)reader.ReadInteger() : (void)reader.ReadReal(); }),
        106)
        << '"' << c.text << '"';
  }
  try {
    Data24Reader("x", "data24").ReadReal();
    ADD_FAILURE() << "a line without a number was read";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(RunTimeErrorReport(error), "Runtime error 106: invalid numeric format (data24)");
  }
}

TEST(Data24Head, OnlyThreeOrFivePointsAndShiftZeroOrTwelve) {
  struct Case {
    const char* text;
    bool accepted;
    int points = 0, shift = 0;
    double tolerance = 0;
  } cases[] = {{"5\r\n 1.0000000000E-06\r\n12\r\n", true, 5, 12, 0.000001},
               {"3\r\n2.5E-4\r\n0\r\n", true, 3, 0, 0.00025},
               {"4\r\n1E-6\r\n12\r\n", false},
               {"5\r\n1E-6\r\n6\r\n", false},
               {"0\r\n1E-6\r\n0\r\n", false},
               {"-5\r\n1E-6\r\n-12\r\n", false}};
  for (const Case& c : cases) {
    Data24Reader reader(c.text);
    try {
      const Data24Head head = ReadData24Head(reader);
      EXPECT_TRUE(c.accepted) << c.text;
      EXPECT_EQ(head.points, c.points) << c.text;
      EXPECT_EQ(head.shift, c.shift) << c.text;
      EXPECT_DOUBLE_EQ(head.tolerance, c.tolerance) << c.text;
    } catch (const ProgramHalt& halt) {
      EXPECT_FALSE(c.accepted) << c.text;
      EXPECT_EQ(halt.code, 3);
    }
  }
}

TEST(InterpolationStage, DataThatCannotBeRightIs106) {
  std::vector<std::string> lines = Data24Lines(1996);
  std::vector<std::string> garbled = lines;
  garbled[200] = "  x 2.4500855000E+06";
  std::vector<std::string> shortFile(lines.begin(), lines.end() - 21);  // 24 blocks
  std::vector<std::string> cutInBlock(lines.begin(), lines.end() - 3);
  std::vector<std::string> extraBlock = lines;
  extraBlock.insert(extraBlock.end(), lines.end() - 21, lines.end());
  for (const auto* file : {&garbled, &shortFile, &cutInBlock, &extraBlock}) {
    const std::string text = Join(*file);
    Data24Reader reader(text);
    const Data24Head head = ReadData24Head(reader);
    SolarTermTable table{};
    LineCollector sali24;
    EXPECT_EQ(RunTimeErrorCode([&] { InterpolationStage(reader, head, table, sali24); }), 106)
        << file->size() << " lines";
  }
}

// The days read back must be the year asked: another year's data (another
// session's data24, or one year's data with one day changed) is the bad head
// it is, never solved as that year's terms; the year's own data, of 5 or of
// 3 points, is solved.
TEST(InterpolationStage, DataOfAnotherYearIsRefused) {
  std::vector<std::string> oneDayOff = Data24Lines(1996);
  oneDayOff[3 + 21 * 24 + 1] = " 2.4504500000E+06";  // the last block's first day
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int year;
    bool accepted;
  } const cases[] = {
      {"1996 asked, 1996 read", Data24Lines(1996), 1996, true},
      {"three points", Data24Lines(1996, 3), 1996, true},
      {"1996 asked, 1997 read", Data24Lines(1997), 1996, false},
      {"2000 asked, 1999 read", Data24Lines(1999), 2000, false},
      {"one day off in the last block", oneDayOff, 1996, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Data24Reader reader(Join(c.lines));
    const Data24Head head = ReadData24Head(reader);
    SolarTermTable table{};
    LineCollector sali24;
    try {
      EXPECT_TRUE(InterpolationStage(reader, head, table, sali24, c.year));
      EXPECT_TRUE(c.accepted);
      EXPECT_EQ(sali24.Lines().size(), 25u);
    } catch (const ProgramHalt& halt) {
      EXPECT_FALSE(c.accepted);
      EXPECT_EQ(halt.code, 3);
      EXPECT_EQ(halt.report, "Error 3: data24 read back holds another year than " +
                                 std::to_string(c.year) + " (data24)");
    }
  }
}

TEST(InterpolationOffset, StopsOnlyWhenStepsDifferByLessThanTheTolerance) {
  // Three points: the first step gives 0.5, exactly the tolerance, so the
  // iteration goes on to 1 / 2.5 = 0.4.
  const double y[] = {-1, -0.5, 1};
  const std::optional<double> n = InterpolationOffset(y, 0.5);
  ASSERT_TRUE(n);
  EXPECT_DOUBLE_EQ(*n, 0.4);
}

TEST(InterpolationOffset, FivePointsOnAStraightLine) {
  const double y[] = {-300, -200, -100, 0, 100};  // 100 a day, zero one day after x3
  const std::optional<double> n = InterpolationOffset(y, 0.000001);
  ASSERT_TRUE(n);
  EXPECT_DOUBLE_EQ(*n, 1.0);
}

TEST(InterpolationOffset, ACappedIterationOrAZeroDivisor) {
  // A tolerance of 0 is never met: the iteration stops at the cap.
  const double line[] = {-300, -200, -100, 0, 100};
  EXPECT_FALSE(InterpolationOffset(line, 0));
  EXPECT_FALSE(InterpolationOffset(line, -1));
  const double flat[] = {7, 7, 7, 7, 7};
  EXPECT_EQ(RunTimeErrorCode([&] { InterpolationOffset(flat, 0.000001); }), 200);
}

}  // namespace
}  // namespace horalux
