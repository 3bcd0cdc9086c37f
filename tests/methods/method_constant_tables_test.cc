// The constant tables of the four methods and of intergeneration, entry by
// entry. The expected values are written out independently of the sources.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "methods/branch_method.h"
#include "methods/fei_teng_ba_fa.h"
#include "methods/intergeneration.h"
#include "methods/ling_gui_ba_fa.h"
#include "methods/stem_method.h"

namespace horalux {
namespace {

// The day of day stem `stem` (1..10) in the first ten-day run: 31 December
// 1863 is day count 1, a day of stem 1 and branch 1.
CalendarDate DayOfStem(int stem) {
  // Stem 1 is the only day of the run that falls in 1863. Stem 2 is 1 January 1864 and stem 10 is
  // 9 January, so the day of the month is the stem less one.
  if (stem == 1) return {31, 12, 1863};
  return {static_cast<std::int16_t>(stem - 1), 1, 1864};
}

std::string DateText(CalendarDate d) {
  return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

// An hour without a point is a run of blanks, not an empty text. The comparisons are exact, so the
// padding of 15 characters in the first list and 11 in the second is part of what is tested.
constexpr std::string_view kB15 = "               ";
constexpr std::string_view kB11 = "           ";

// The stem repeats every 10 positions and the branch every 12, so position 13 has stem 3 and
// branch 1.
struct PositionRow {
  int position, hourStem, hourBranch;
  std::string_view first, second;
};

// Stem and branch come back together only after 60 positions, which is five days of twelve double
// hours. Rows are in order of position, so position p is at index p - 1.
constexpr std::array<PositionRow, 60> kPositions = {{
    {1, 1, 1, kB15, "Gall 38    "},
    {2, 2, 2, "Liv 2          ", kB11},
    {3, 3, 3, kB15, "SI 8       "},
    {4, 4, 4, "H 7 (K 3, P 7) ", kB11},
    {5, 5, 5, kB15, "TW 6       "},
    {6, 6, 6, "Sp 5           ", "Sp 1       "},
    {7, 7, 7, kB15, kB11},
    {8, 8, 8, "Lu 5           ", "Lu 10      "},
    {9, 9, 9, kB15, kB11},
    {10, 10, 10, "P 9            ", "K 3 (Sp 3) "},
    {11, 1, 11, "Gall 44        ", kB11},
    {12, 2, 12, kB15, "Liv 4      "},
    {13, 3, 1, "SI 2           ", kB11},
    {14, 4, 2, kB15, "H 3        "},
    {15, 5, 3, "St 43 (Gall 40)", kB11},
    {16, 6, 4, kB15, "P 5        "},
    {17, 7, 5, "LI 5           ", "LI 1       "},
    {18, 8, 6, kB15, kB11},
    {19, 9, 7, "B 54           ", "B 66       "},
    {20, 10, 8, kB15, kB11},
    {21, 1, 9, "TW 2           ", "Gall 41 (LI 4)"},
    {22, 2, 10, "Liv 1          ", kB11},
    {23, 3, 11, kB15, "SI 5       "},
    {24, 4, 12, "H 8            ", kB11},
    {25, 5, 1, kB15, "St 36      "},
    {26, 6, 2, "Sp 3 (Liv 3)   ", kB11},
    {27, 7, 3, kB15, "TW 10      "},
    {28, 8, 4, "Lu 8           ", "Lu 11      "},
    {29, 9, 5, kB15, kB11},
    {30, 10, 6, "K 10           ", "K 2        "},
    {31, 1, 7, kB15, kB11},
    {32, 2, 8, "P 8            ", "Liv 3 (Lu 9)"},
    {33, 3, 9, "SI 1           ", kB11},
    {34, 4, 10, kB15, "H 4        "},
    {35, 5, 11, "St 44          ", kB11},
    {36, 6, 12, kB15, "Sp 9       "},
    {37, 7, 1, "LI 3 (SI 4)    ", kB11},
    {38, 8, 2, kB15, "P 3        "},
    {39, 9, 3, "B 60           ", "B 67       "},
    {40, 10, 4, kB15, kB11},
    {41, 1, 5, "Gall 34        ", "Gall 43    "},
    {42, 2, 6, kB15, kB11},
    {43, 3, 7, "TW 3           ", "SI 3 (B 64,TW4)"},
    {44, 4, 8, "H 9            ", kB11},
    {45, 5, 9, kB15, "St 41      "},
    {46, 6, 10, "Sp 2           ", kB11},
    {47, 7, 11, kB15, "LI 11      "},
    {48, 8, 12, "Lu 9 (H 7)     ", kB11},
    {49, 9, 1, kB15, "TW 1       "},
    {50, 10, 2, "K 7            ", "< P 9>     "},
    {51, 1, 3, kB15, "<TW 2>     "},
    {52, 2, 4, "Liv 8          ", "< P 8>     "},
    {53, 3, 5, kB15, "<TW 3>     "},
    {54, 4, 6, "P 7            ", "<TW 4>     "},
    {55, 5, 7, "St 45          ", "< P 7>     "},
    {56, 6, 8, kB15, "<TW 6>     "},
    {57, 7, 9, "LI 2           ", "< P 5>     "},
    {58, 8, 10, kB15, "<TW10>     "},
    {59, 9, 11, "B 65 (St 42)   ", "< P 3>     "},
    {60, 10, 12, kB15, "K 1        "},
}};

TEST(StemMethodTables, EveryPositionOfBothLists) {
  // The two lists are read directly by position here, so a wrong entry shows up apart from any
  // error in choosing the day's positions or the leading list.
  for (const PositionRow& row : kPositions) {
    SCOPED_TRACE(::testing::Message() << "position " << row.position);
    EXPECT_EQ(FirstHalfPoint(row.position), row.first);
    EXPECT_EQ(SecondHalfPoint(row.position), row.second);
  }
}

// Day stems 1..5 show positions 12 (s - 1) + 1 .. 12 s with the first list
// principal; day stems 6..10 show the same positions as s - 5 with the lists
// swapped.
TEST(StemMethodTables, EveryDayStemShowsItsPositionsAndLeadingList) {
  for (int dayStem = 1; dayStem <= 10; ++dayStem) {
    const CalendarDate date = DayOfStem(dayStem);
    SCOPED_TRACE("day stem " + std::to_string(dayStem) + ", " + DateText(date));
    const bool swapped = dayStem > 5;
    // Day stem 7 is swapped and counts as 2, so its base is 12 and its rows are positions 13 to
    // 24. Day stem 5 is not swapped and takes the last twelve, 49 to 60.
    const int base = 12 * ((swapped ? dayStem - 5 : dayStem) - 1);
    const StemMethodTable table = ComputeStemMethod(date);
    EXPECT_EQ(table.dayStem, dayStem);
    EXPECT_EQ(table.listsSwapped, swapped);
    for (int j = 1; j <= 12; ++j) {
      const PositionRow& expected = kPositions[base + j - 1];
      const StemMethodRow& row = table.rows[j - 1];
      SCOPED_TRACE("row " + std::to_string(j));
      EXPECT_EQ(row.position, expected.position);
      EXPECT_EQ(row.branch, expected.hourBranch);
      EXPECT_EQ(row.stem, expected.hourStem);
      // Only the roles of the lists change on day stems 6 to 10. Position, branch and stem are
      // expected to be the same as five days earlier.
      EXPECT_EQ(row.principal, swapped ? expected.second : expected.first);
      EXPECT_EQ(row.alternative, swapped ? expected.first : expected.second);
    }
  }
}

TEST(BranchMethodTable, EveryRow) {
  struct Row {
    int branch;
    std::string_view name, hours, meridian, mother, son;
  };
  // The mother point lies on the row's own meridian and the son point on that of the row before,
  // with row 1 wrapping round to row 12: Chou is Liv, with Liv 2 and then Gall 43 from the Zi row.
  constexpr Row kRows[] = {
      {1, "Zi", "23- 1", "Gall ", "Gall 38 ", "TW 3   "},
      {2, "Chou", " 1- 3", "Liv  ", "Liv 2   ", "Gall 43"},
      {3, "Yin", " 3- 5", "Lu   ", "Lu 5    ", "Liv 8  "},
      {4, "Mao", " 5- 7", "LI   ", "LI 2    ", "Lu 9   "},
      {5, "Chen", " 7- 9", "St   ", "St 45   ", "LI 11  "},
      {6, "Si", " 9-11", "Sp   ", "Sp 5    ", "St 41  "},
      {7, "Wu", "11-13", "H    ", "H 7     ", "Sp 2   "},
      {8, "Wei", "13-15", "SI   ", "SI 8    ", "H 9    "},
      {9, "Shen", "15-17", "B    ", "B 65    ", "SI 3   "},
      {10, "You", "17-19", "K    ", "K 1     ", "B 67   "},
      {11, "Xu", "19-21", "P    ", "P 7     ", "K 7    "},
      {12, "Hai", "21-23", "TW   ", "TW 10   ", "P 9    "},
  };
  // The rows take no date, as this table is the same for every day. They must come in branch
  // order, since they are compared by index.
  const std::array<BranchMethodRow, 12> rows = BranchMethodRows();
  for (int r = 0; r < 12; ++r) {
    SCOPED_TRACE(::testing::Message() << "branch " << kRows[r].branch);
    EXPECT_EQ(rows[r].branch, kRows[r].branch);
    EXPECT_EQ(rows[r].branchName, kRows[r].name);
    EXPECT_EQ(rows[r].civilHours, kRows[r].hours);
    EXPECT_EQ(rows[r].meridian, kRows[r].meridian);
    EXPECT_EQ(rows[r].motherPoint, kRows[r].mother);
    EXPECT_EQ(rows[r].sonPoint, kRows[r].son);
  }
}

TEST(FeiTengPointsTable, EveryHourStem) {
  // Stems 9 and 10 repeat the points of stems 1 and 2. Each text is padded to 7 characters, the
  // length of the longest, Gall 41.
  constexpr std::array<std::string_view, 10> kPoints = {"Sp 4   ", "B 62   ", "P 6    ", "K 6    ",
                                                        "Gall 41", "Lu 7   ", "TW 5   ", "SI 3   ",
                                                        "Sp 4   ", "B 62   "};
  for (int stem = 1; stem <= 10; ++stem) {
    EXPECT_EQ(FeiTengPoint(stem), kPoints[stem - 1]) << "hour stem " << stem;
  }
  // And as the table shows them, for days whose rows cover every stem.
  for (int dayStem = 1; dayStem <= 5; ++dayStem) {
    const CalendarDate date = DayOfStem(dayStem);
    for (const FeiTengRow& row : ComputeFeiTengBaFa(date)) {
      // The range is asserted first because the stem indexes kPoints below; a stem of 0 or 11
      // would read outside the array.
      ASSERT_GE(row.stem, 1);
      ASSERT_LE(row.stem, 10);
      EXPECT_EQ(row.point, kPoints[row.stem - 1]) << DateText(date) << ", hour stem " << row.stem;
    }
  }
}

// The four numbers of Ling Gui Ba Fa, by day stem, day branch, hour stem and
// hour branch, and the pair texts by remainder.
constexpr std::array<int, 10> kDayStemNumber = {10, 9, 7, 8, 7, 10, 9, 7, 8, 7};
// These tables are indexed by stem or branch less one. Branch 1 adds 7 and branch 2 adds 10.
constexpr std::array<int, 12> kDayBranchNumber = {7, 10, 8, 8, 10, 7, 7, 10, 9, 9, 10, 7};
constexpr std::array<int, 10> kHourStemNumber = {9, 8, 7, 6, 5, 9, 8, 7, 6, 5};
// The second six branches repeat the numbers of the first six, just as the second five hour stems
// above repeat the first five.
constexpr std::array<int, 12> kHourBranchNumber = {9, 8, 7, 6, 5, 4, 9, 8, 7, 6, 5, 4};
// The index is the remainder itself, which starts at 1, so entry 0 only fills the place.
// Remainders 2 and 5 share one text, and even day stems reach no further than 6.
constexpr std::array<std::string_view, 10> kPairs = {"",
                                                     "UB62                  SI3 ",
                                                     "K6                    Lu7 ",
                                                     "TW5                   GB41",
                                                     "GB41                  TW5 ",
                                                     "K6                    Lu7 ",
                                                     "Sp4                   P6  ",
                                                     "SI3                   UB62",
                                                     "P6                    Sp4 ",
                                                     "Lu7                   K6  "};

// Each entry of one number table, with the other three arguments at 1.
TEST(LingGuiNumberTables, DayStem) {
  for (int s = 1; s <= 10; ++s) {
    // The arguments are day branch, day stem, hour branch and hour stem, so the stem under test
    // goes second. All four are plain integers and a swapped pair would still compile.
    const LingGuiReading r = ReadLingGui(1, s, 1, 1);
    EXPECT_EQ(r.total, kDayStemNumber[s - 1] + kDayBranchNumber[0] + kHourBranchNumber[0] +
                           kHourStemNumber[0])
        << "day stem " << s;
    // The divisor depends on the day stem alone. Stem 1 totals 10 + 7 + 9 + 9 = 35, which is
    // reduced by 9 to 8.
    EXPECT_EQ(r.divisor, s % 2 == 1 ? 9 : 6) << "day stem " << s;
  }
}

TEST(LingGuiNumberTables, DayBranch) {
  // Only the day branch moves, so a mismatch points at one entry of one table: branch 2 gives 10 +
  // 10 + 9 + 9 = 38.
  for (int b = 1; b <= 12; ++b) {
    EXPECT_EQ(ReadLingGui(b, 1, 1, 1).total, kDayStemNumber[0] + kDayBranchNumber[b - 1] +
                                                 kHourBranchNumber[0] + kHourStemNumber[0])
        << "day branch " << b;
  }
}

TEST(LingGuiNumberTables, HourStem) {
  // Hour stem 2 lowers the total by one, to 10 + 7 + 9 + 8 = 34, and stem 6 brings back the 35 of
  // stem 1.
  for (int s = 1; s <= 10; ++s) {
    EXPECT_EQ(ReadLingGui(1, 1, 1, s).total, kDayStemNumber[0] + kDayBranchNumber[0] +
                                                 kHourBranchNumber[0] + kHourStemNumber[s - 1])
        << "hour stem " << s;
  }
}

TEST(LingGuiNumberTables, HourBranch) {
  // The hour branch is the third argument. Branch 6 has the smallest number, 4, and gives 10 + 7 +
  // 4 + 9 = 30.
  for (int b = 1; b <= 12; ++b) {
    EXPECT_EQ(ReadLingGui(1, 1, b, 1).total, kDayStemNumber[0] + kDayBranchNumber[0] +
                                                 kHourBranchNumber[b - 1] + kHourStemNumber[0])
        << "hour branch " << b;
  }
}

// Every combination of the four numbers: the total reduced by 9 on odd day
// stems and by 6 on even ones (a multiple gives the divisor), and the pair
// text of that remainder.
TEST(LingGuiPairTexts, EveryCombination) {
  for (int dayStem = 1; dayStem <= 10; ++dayStem) {
    // Branches and stems are combined freely, including pairs of unequal parity that the sixty-day
    // cycle never produces. The reading is expected to be plain arithmetic on its four arguments,
    // whatever the calendar allows.
    for (int dayBranch = 1; dayBranch <= 12; ++dayBranch) {
      for (int hourStem = 1; hourStem <= 10; ++hourStem) {
        for (int hourBranch = 1; hourBranch <= 12; ++hourBranch) {
          const int total = kDayStemNumber[dayStem - 1] + kDayBranchNumber[dayBranch - 1] +
                            kHourStemNumber[hourStem - 1] + kHourBranchNumber[hourBranch - 1];
          const int divisor = dayStem % 2 == 1 ? 9 : 6;
          // Taking one off before the division and adding it back keeps the result between 1 and
          // the divisor: a total of 36 with divisor 9 gives 9, not 0, and 34 with divisor 6 gives
          // 4.
          const int remainder = (total - 1) % divisor + 1;
          const LingGuiReading r = ReadLingGui(dayBranch, dayStem, hourBranch, hourStem);
          const std::string what = "day branch " + std::to_string(dayBranch) + ", day stem " +
                                   std::to_string(dayStem) + ", hour branch " +
                                   std::to_string(hourBranch) + ", hour stem " +
                                   std::to_string(hourStem);
          // Total, remainder and text are asserted in the order in which they depend on each
          // other, so the first failure names the earliest wrong step and ends the run through the
          // 14400 combinations.
          ASSERT_EQ(r.total, total) << what;
          ASSERT_EQ(r.remainder, remainder) << what;
          ASSERT_EQ(r.pair, kPairs[remainder]) << what;
          // The short form takes the same argument order and must give the same text as the full
          // reading.
          ASSERT_EQ(LingGuiOpening(dayBranch, dayStem, hourBranch, hourStem), kPairs[remainder])
              << what;
        }
      }
    }
  }
}

TEST(IntergenerationGroupsTable, EveryPositionOfTheTenDayCycle) {
  struct Group {
    std::string_view meridian;
    std::array<std::string_view, 5> points;
  };
  // By hour stem 1..10, then P and TW.
  const std::array<Group, 12> kGroups = {{
      {"Gall", {"Gall 44", "SI 2", "St 43 (Gall40)", "LI 5", "B 54"}},
      {"Liv", {"Liv 1", "H 8", "Sp 3 (Liv3)", "Lu 8", "K 10"}},
      {"SI", {"SI 1", "St 44", "LI 3 (SI4)", "B 60", "Gall 34"}},
      {"H", {"H 9", "Sp 2", "Lu 9 (H7)", "K 7", "Liv 8"}},
      {"St", {"St 45", "LI 2", "B 65 (St42)", "Gall 38", "SI 8"}},
      {"Sp", {"Sp 1", "Lu 10", "K 3 (Sp3)", "Liv 4", "H 3"}},
      {"LI", {"LI 1", "B 66", "Gall 41 (LI4)", "SI 5", "St 36"}},
      {"Lu", {"Lu 11", "K 2", "Liv 3 (Lu9)", "H 4", "Sp 9"}},
      {"B", {"B 67", "Gall 43", "SI 3(B64,TW4)", "St 41", "LI 11"}},
      {"K", {"K 1", "Liv 2", "H 7 (K3,K7)", "Sp 5", "Lu 5"}},
      {"P", {"P 9", "P 8", "P 7", "P 5", "P 3"}},
      {"TW", {"TW 1", "TW 2", "TW 3 (TW4)", "TW 6", "TW 10"}},
  }};
  // These positions belong to P whatever their hour stem. They lie 22 apart, which is one day and
  // ten double hours; 32 is day stem 3 at branch 8.
  constexpr std::array<int, 5> kP = {10, 32, 54, 76, 98};
  // The TW positions are also 22 apart, each 11 after one of P. No position is in both lists, so
  // the order of the two loops below does not matter.
  constexpr std::array<int, 5> kTW = {21, 43, 65, 87, 109};
  for (int w = 1; w <= 120; ++w) {
    // The hour stem repeats every ten positions: 11 has stem 1 again and gets the Gall group.
    // Position 21 would get it too, but is then overridden with TW.
    int index = (w - 1) % 10;  // the hour stem's group
    for (int p : kP) {
      if (w == p) index = 10;
    }
    for (int t : kTW) {
      if (w == t) index = 11;
    }
    const IntergenerationGroup group = IntergenerationGroupOf(w);
    EXPECT_EQ(group.meridian, kGroups[index].meridian) << "position " << w;
    EXPECT_EQ(group.points, kGroups[index].points) << "position " << w;
  }
}

TEST(IntergenerationGroupsTable, PositionOfEveryDayStemAndBranch) {
  for (int dayStem = 1; dayStem <= 10; ++dayStem) {
    for (int branch = 1; branch <= 12; ++branch) {
      // Ten days of twelve branches number the positions 1 to 120 without gaps: day stem 2 with
      // branch 9 is 21, and day stem 10 with branch 12 is 120.
      EXPECT_EQ(IntergenerationPosition(DayOfStem(dayStem), branch), 12 * (dayStem - 1) + branch)
          << "day stem " << dayStem << ", branch " << branch;
    }
  }
}

}  // namespace
}  // namespace horalux
