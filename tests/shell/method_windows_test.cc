// The four method tables on the scripted terminal's screen.
#include <gtest/gtest.h>

#include <functional>

#include "methods/branch_method.h"
#include "methods/fei_teng_ba_fa.h"
#include "methods/ling_gui_ba_fa.h"
#include "methods/stem_method.h"
#include "platform/scripted_terminal.h"
#include "screen_test.h"
#include "shell/method_windows.h"

namespace horalux {
namespace {

using testing::AttrsAre;
using testing::ShowsAt;

constexpr CalendarDate kJan1_1864{1, 1, 1864};
constexpr CalendarDate kJan5_1864{5, 1, 1864};
constexpr CalendarDate kFeb29_1864{29, 2, 1864};
constexpr CalendarDate kJan1_2000{1, 1, 2000};
constexpr CalendarDate kJan6_2000{6, 1, 2000};

using ShowFunction = std::function<void(ScreenKit&, CalendarDate, WindowHandle&)>;

// A table shown with one key waiting: the key that ends it.
struct Shown {
  Shown(const ShowFunction& show, CalendarDate date) : term("x"), kit(term) {
    show(kit, date, window);
  }
  const TextScreen& Screen() const { return kit.Screen(); }
  ScriptedTerminal term;
  ScreenKit kit;
  WindowHandle window;
};

// Screen column of column `column` of a table line: the windows start at
// column 1, so their interior starts at column 2.
constexpr int Col(int column) { return column + 1; }

struct TableCase {
  const char* name;
  ShowFunction show;
  std::function<std::vector<std::string>(CalendarDate)> lines;
  int top, bottom;
  const char* title;
  bool lastLineEnded;
};

const std::vector<TableCase>& Tables() {
  static const std::vector<TableCase> tables = {
      {"Branches", ShowBranchMethod, [](CalendarDate) { return BranchMethodLines(); }, 13, 29,
       " Metodo de las Ramas ", true},
      {"Stems", ShowStemMethod, StemMethodLines, 11, 30, " Metodo de los Troncos ", false},
      {"FeiTeng", ShowFeiTengBaFa, FeiTengBaFaLines, 13, 29, " Metodo Fei Teng Ba Fa ", true},
      {"LingGui", ShowLingGuiBaFa, LingGuiBaFaLines, 13, 29, " Metodo Ling Gui Ba Fa ", true},
  };
  return tables;
}

// Each window holds its lines from its first interior line, unscrolled, and
// nothing else; the key that ended the table is still there to be read.
TEST(MethodTables, WindowHoldsExactlyItsLinesAndLeavesTheKey) {
  for (const TableCase& table : Tables()) {
    for (CalendarDate date : {kJan1_1864, kJan5_1864, kFeb29_1864, kJan1_2000, kJan6_2000}) {
      SCOPED_TRACE(std::string(table.name) + " " + std::to_string(date.day) + "/" +
                   std::to_string(date.month) + "/" + std::to_string(date.year));
      Shown shown(table.show, date);
      const TextScreen& s = shown.Screen();
      EXPECT_FALSE(shown.window.Empty());
      EXPECT_EQ(shown.kit.OpenWindowCount(), 1);
      const int titleColumn = 41 - static_cast<int>(std::string_view(table.title).size()) / 2;
      EXPECT_TRUE(ShowsAt(s, titleColumn, table.top, table.title));
      EXPECT_EQ(s.CharAt(1, table.top), 213);
      EXPECT_EQ(s.CharAt(80, table.bottom), 190);

      const std::vector<std::string> lines = table.lines(date);
      const int interior = table.bottom - table.top - 1;
      ASSERT_LT(static_cast<int>(lines.size()), interior + 1);
      for (int i = 0; i < interior; ++i) {
        std::string expected = i < static_cast<int>(lines.size()) ? lines[i] : "";
        ASSERT_LE(expected.size(), 78u);
        expected.resize(78, ' ');
        EXPECT_EQ(s.Cp437Text(table.top + 1 + i).substr(1, 78), expected)
            << "line " << i + 1 << "\n"
            << s.Dump();
      }
      EXPECT_TRUE(AttrsAre(s, 2, 79, table.top + 1, 31));
      EXPECT_TRUE(AttrsAre(s, 2, 79, table.bottom - 1, 31));
      // Where the next console write would go: below the last ended line.
      const int lastRow = table.top + static_cast<int>(lines.size());
      if (table.lastLineEnded) {
        EXPECT_EQ(shown.kit.CursorScreenRow(), lastRow + 1);
        EXPECT_EQ(shown.kit.CursorScreenColumn(), 2);
      } else {
        EXPECT_EQ(shown.kit.CursorScreenRow(), lastRow);
        EXPECT_EQ(shown.kit.CursorScreenColumn(), 2 + static_cast<int>(lines.back().size()));
      }
      EXPECT_EQ(shown.term.KeysLeft(), 1u);
      EXPECT_EQ(shown.kit.ReadKeyChar(), 'x');
    }
  }
}

TEST(MethodTables, WaitForAKeyBeforeReturning) {
  for (const TableCase& table : Tables()) {
    ScriptedTerminal term;
    ScreenKit kit{term};
    WindowHandle window;
    EXPECT_THROW(table.show(kit, kJan1_2000, window), InputExhausted) << table.name;
    EXPECT_TRUE(ShowsAt(kit.Screen(),
                        41 - static_cast<int>(std::string_view(table.title).size()) / 2, table.top,
                        table.title));
  }
}

// Whole rows of the four tables for dates of the worked examples, written
// out independently of the sources from the tables and the field widths.
TEST(MethodTables, RowsOfTheExamplesAsWrittenOut) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"Branches",
       BranchMethodLines(),
       {"     23- 1     1   Zi          Gall             Gall 38        TW 3   ",
        "      1- 3     2 Chou          Liv              Liv 2          Gall 43",
        "      3- 5     3  Yin          Lu               Lu 5           Liv 8  ",
        "      5- 7     4  Mao          LI               LI 2           Lu 9   ",
        "      7- 9     5 Chen          St               St 45          LI 11  ",
        "      9-11     6   Si          Sp               Sp 5           St 41  ",
        "     11-13     7   Wu          H                H 7            Sp 2   ",
        "     13-15     8  Wei          SI               SI 8           H 9    ",
        "     15-17     9 Shen          B                B 65           SI 3   ",
        "     17-19    10  You          K                K 1            B 67   ",
        "     19-21    11   Xu          P                P 7            K 7    ",
        "     21-23    12  Hai          TW               TW 10          P 9    "}},
      {"Fei Teng 1/1/1864",
       FeiTengBaFaLines(kJan1_1864),
       {"          23- 1           1   Zi        3 Bing         P 6    ",
        "           1- 3           2 Chou        4 Ding         K 6    ",
        "           3- 5           3  Yin        5   Wu         Gall 41",
        "           5- 7           4  Mao        6   Ji         Lu 7   ",
        "           7- 9           5 Chen        7 Geng         TW 5   ",
        "           9-11           6   Si        8  Xin         SI 3   ",
        "          11-13           7   Wu        9  Ren         Sp 4   ",
        "          13-15           8  Wei       10  Gui         B 62   ",
        "          15-17           9 Shen        1  Xia         Sp 4   ",
        "          17-19          10  You        2   Yi         B 62   ",
        "          19-21          11   Xu        3 Bing         P 6    ",
        "          21-23          12  Hai        4 Ding         K 6    "}},
      {"Ling Gui 29/2/1864",
       LingGuiBaFaLines(kFeb29_1864),
       {"     23- 1    1   Zi   1  Xia      P6                    Sp4 ",
        "      1- 3    2 Chou   2   Yi      Sp4                   P6  ",
        "      3- 5    3  Yin   3 Bing      GB41                  TW5 ",
        "      5- 7    4  Mao   4 Ding      K6                    Lu7 ",
        "      7- 9    5 Chen   5   Wu      Lu7                   K6  ",
        "      9-11    6   Si   6   Ji      TW5                   GB41",
        "     11-13    7   Wu   7 Geng      SI3                   UB62",
        "     13-15    8  Wei   8  Xin      K6                    Lu7 ",
        "     15-17    9 Shen   9  Ren      TW5                   GB41",
        "     17-19   10  You  10  Gui      UB62                  SI3 ",
        "     19-21   11   Xu   1  Xia      GB41                  TW5 ",
        "     21-23   12  Hai   2   Yi      K6                    Lu7 "}},
      {"Stems 1/1/2000",
       StemMethodLines(kJan1_2000),
       {"     23- 1    1   Zi   9  Ren                               TW 1       ",
        "      1- 3    2 Chou  10  Gui     K 7                       < P 9>     ",
        "      3- 5    3  Yin   1  Xia                               <TW 2>     ",
        "      5- 7    4  Mao   2   Yi     Liv 8                     < P 8>     ",
        "      7- 9    5 Chen   3 Bing                               <TW 3>     ",
        "      9-11    6   Si   4 Ding     P 7                       <TW 4>     ",
        "     11-13    7   Wu   5   Wu     St 45                     < P 7>     ",
        "     13-15    8  Wei   6   Ji                               <TW 6>     ",
        "     15-17    9 Shen   7 Geng     LI 2                      < P 5>     ",
        "     17-19   10  You   8  Xin                               <TW10>     ",
        "     19-21   11   Xu   9  Ren     B 65 (St 42)              < P 3>     ",
        "     21-23   12  Hai  10  Gui                               K 1        "}},
  };
  for (const Case& c : cases) {
    ASSERT_GE(c.lines.size(), 14u) << c.name;
    EXPECT_EQ(c.lines[0], "") << c.name;
    for (int j = 0; j < 12; ++j) EXPECT_EQ(c.lines[2 + j], c.rows[j]) << c.name << " row " << j + 1;
  }
}

TEST(BranchMethod, HeaderAndRowsAtTheirColumns) {
  Shown shown(ShowBranchMethod, kJan1_2000);
  const TextScreen& s = shown.Screen();
  EXPECT_TRUE(ShowsAt(s, Col(1), 14, std::string(70, ' ')));
  EXPECT_TRUE(ShowsAt(s, Col(1), 15,
                      "  Hora civil     Rama    Merid.Principal     Merid.Madre    Merid.Hijo"));
  // Row 1 on screen row 16, row r on 15 + r.
  EXPECT_TRUE(ShowsAt(s, Col(1), 16, "     23- 1     1   Zi     "));
  EXPECT_TRUE(ShowsAt(s, Col(20), 16, "Zi"));
  EXPECT_TRUE(ShowsAt(s, Col(27), 16, "     Gall             Gall 38        TW 3   "));
  EXPECT_TRUE(ShowsAt(s, Col(1), 17, "      1- 3     2 Chou          Liv              Liv 2"));
  EXPECT_TRUE(ShowsAt(s, Col(64), 17, "Gall 43"));
  EXPECT_TRUE(ShowsAt(s, Col(1), 21, "      9-11     6   Si"));
  EXPECT_TRUE(ShowsAt(s, Col(1), 27, "     21-23    12  Hai          TW               TW 10"));
  EXPECT_TRUE(ShowsAt(s, Col(64), 27, "P 9    "));
  EXPECT_TRUE(ShowsAt(s, Col(49), 26, "P 7       "));
  EXPECT_TRUE(ShowsAt(s, Col(64), 26, "K 7    "));
}

TEST(BranchMethod, TheSameForEveryDate) {
  Shown a(ShowBranchMethod, kJan1_1864);
  Shown b(ShowBranchMethod, kJan6_2000);
  EXPECT_EQ(a.Screen(), b.Screen());
}

TEST(StemMethod, HeaderNotesAndRowsOfTheExamples) {
  struct Case {
    CalendarDate date;
    int row;  // table row, Zi = 1
    std::string text;
    int column;  // of the line
  };
  const std::vector<Case> cases = {
      {kJan1_1864, 1, "     23- 1    1   Zi   3 Bing", 1},
      {kJan1_1864, 1, "     SI 2                       ", 30},  // principal from 35, no alternative
      {kJan1_1864, 11, "     19-21   11   Xu   3 Bing", 1},
      {kJan1_1864, 11, std::string(20, ' '), 30},  // empty principal
      {kJan1_1864, 11, "SI 5       ", 61},
      {kJan5_1864, 1, "         Gall 38    ", 30},  // swapped: from column 39
      {kJan5_1864, 1, std::string(22, ' '), 50},    // empty alternative
      {kJan5_1864, 4, "H 7 (K 3, P 7) ", 57},
      {kJan1_2000, 1, "     23- 1    1   Zi   9  Ren", 1},
      {kJan1_2000, 1, std::string(22, ' '), 30},
      {kJan1_2000, 1, "TW 1       ", 61},
      {kJan1_2000, 2, "K 7            ", 35},
      {kJan1_2000, 2, "< P 9>     ", 61},
      {kJan1_2000, 10, "<TW10>     ", 61},
      {kJan1_2000, 12, "     21-23   12  Hai  10  Gui", 1},
      {kJan6_2000, 2, "< P 9>     ", 39},
      {kJan6_2000, 2, "K 7            ", 57},
      {kJan6_2000, 11, "B 65 (St 42)   ", 57},
      {kFeb29_1864, 9, "     15-17    9 Shen   9  Ren", 1},
  };
  for (const Case& c : cases) {
    Shown shown(ShowStemMethod, c.date);
    // Row j on screen row 13 + j.
    EXPECT_TRUE(ShowsAt(shown.Screen(), Col(c.column), 13 + c.row, c.text))
        << c.date.day << "/" << c.date.year << " row " << c.row;
  }
  Shown shown(ShowStemMethod, kJan1_2000);
  const TextScreen& s = shown.Screen();
  const std::string header =
      "  Hora civil    Rama   Tronco    Merid.Principal     Merid.Alternativo";
  EXPECT_TRUE(ShowsAt(s, Col(1), 13, header));
  for (auto [column, heading] :
       {std::pair{17, "Rama"}, std::pair{24, "Tronco"}, std::pair{34, "Merid.Principal"},
        std::pair{54, "Merid.Alternativo"}}) {
    EXPECT_TRUE(ShowsAt(s, Col(column), 13, heading));
  }
  EXPECT_TRUE(ShowsAt(s, Col(1), 26, std::string(78, ' ')));
  EXPECT_TRUE(ShowsAt(s, Col(1), 27,
                      "  Los puntos entre parentesis deben ser punzados de forma complementaria"));
  EXPECT_TRUE(ShowsAt(s, Col(1), 28, "  Los puntos entre < > son propuestos por el Orvantel"));
  EXPECT_TRUE(ShowsAt(s, Col(1), 29, std::string(78, ' ')));
}

// Positions blank in both lists show no point at all, whichever list leads.
TEST(StemMethod, BlankRowsShowNoPoint) {
  struct Case {
    CalendarDate date;
    std::vector<int> rows;
  };
  for (const Case& c :
       {Case{kFeb29_1864, {7, 9}}, Case{{5, 1, 1864}, {7, 9}}, Case{kJan1_1864, {6, 8}},
        Case{{2, 1, 1864}, {5, 7}}, Case{{7, 1, 1864}, {5, 7}}, Case{{3, 1, 1864}, {4, 6}},
        Case{{8, 1, 1864}, {4, 6}}}) {
    Shown shown(ShowStemMethod, c.date);
    for (int row = 1; row <= 12; ++row) {
      const std::string points = shown.Screen().Cp437Text(13 + row).substr(Col(30) - 1, 42);
      const bool blank = points.find_first_not_of(' ') == std::string::npos;
      const bool expected = std::find(c.rows.begin(), c.rows.end(), row) != c.rows.end();
      EXPECT_EQ(blank, expected) << c.date.day << "/" << c.date.month << " row " << row << "\n"
                                 << shown.Screen().Dump();
    }
  }
}

TEST(FeiTengBaFa, HeaderAndRowsOfTheExamples) {
  Shown jan1(ShowFeiTengBaFa, kJan1_1864);
  const TextScreen& s = jan1.Screen();
  EXPECT_TRUE(ShowsAt(s, Col(1), 15,
                      "        Hora civil         Rama         Tronco    Merid.Principal     "));
  for (auto [column, heading] : {std::pair{9, "Hora civil"}, std::pair{28, "Rama"},
                                 std::pair{41, "Tronco"}, std::pair{51, "Merid.Principal"}}) {
    EXPECT_TRUE(ShowsAt(s, Col(column), 15, heading));
  }
  // Row j on screen row 15 + j.
  EXPECT_TRUE(
      ShowsAt(s, Col(1), 16, "          23- 1           1   Zi        3 Bing         P 6       "));
  EXPECT_TRUE(
      ShowsAt(s, Col(1), 20, "           7- 9           5 Chen        7 Geng         TW 5      "));
  EXPECT_TRUE(
      ShowsAt(s, Col(1), 27, "          21-23          12  Hai        4 Ding         K 6       "));
  Shown jan5(ShowFeiTengBaFa, kJan5_1864);
  EXPECT_TRUE(ShowsAt(jan5.Screen(), Col(38), 16, "   1  Xia         Sp 4"));
  EXPECT_TRUE(ShowsAt(jan5.Screen(), Col(38), 26, "   1  Xia         Sp 4"));
  EXPECT_TRUE(ShowsAt(jan5.Screen(), Col(38), 25, "  10  Gui         B 62"));
  Shown y2000(ShowFeiTengBaFa, kJan1_2000);
  EXPECT_TRUE(ShowsAt(y2000.Screen(), Col(38), 16, "   9  Ren         Sp 4"));
  EXPECT_TRUE(ShowsAt(y2000.Screen(), Col(38), 20, "   3 Bing         P 6 "));
  EXPECT_TRUE(ShowsAt(y2000.Screen(), Col(56), 22, "Gall 41"));
}

TEST(LingGuiBaFa, HeaderAndRowsOfTheExamples) {
  struct Case {
    CalendarDate date;
    int row;
    const char* text;  // from column 1 of the line
  };
  for (const Case& c : {
           Case{kFeb29_1864, 1, "     23- 1    1   Zi   1  Xia      P6                    Sp4 "},
           Case{kFeb29_1864, 5, "      7- 9    5 Chen   5   Wu      Lu7                   K6  "},
           Case{kJan1_1864, 1, "     23- 1    1   Zi   3 Bing      K6                    Lu7 "},
           Case{kJan1_1864, 6, "      9-11    6   Si   8  Xin      Sp4                   P6  "},
           Case{kJan1_2000, 12, "     21-23   12  Hai  10  Gui      K6                    Lu7 "},
       }) {
    Shown shown(ShowLingGuiBaFa, c.date);
    EXPECT_TRUE(ShowsAt(shown.Screen(), Col(1), 15 + c.row, c.text))
        << c.date.day << "/" << c.date.year << " row " << c.row;
  }
  Shown shown(ShowLingGuiBaFa, kFeb29_1864);
  const TextScreen& s = shown.Screen();
  EXPECT_TRUE(ShowsAt(s, Col(1), 15,
                      "  Hora civil    Rama   Tronco    Vaso Maravilloso     Vaso Complementario"));
  for (auto [column, heading] :
       {std::pair{17, "Rama"}, std::pair{24, "Tronco"}, std::pair{34, "Vaso Maravilloso"},
        std::pair{55, "Vaso Complementario"}}) {
    EXPECT_TRUE(ShowsAt(s, Col(column), 15, heading));
  }
  EXPECT_TRUE(ShowsAt(s, Col(36), 16, "P6"));
  EXPECT_TRUE(ShowsAt(s, Col(58), 16, "Sp4"));
}

}  // namespace
}  // namespace horalux
