// Tests of the date and locality entry screens.
#include "shell/entry.h"

#include <gtest/gtest.h>

#include "platform/scripted_terminal.h"
#include "screen_test.h"

namespace horalux {
namespace {

using testing::AttrsAre;
using testing::ShowsAt;

// The date window lies at columns 5-70, rows 5-20: window (c, r) is screen (c + 5, r + 5).
class EnterDateTest : public ::testing::Test {
 protected:
  void SetUp() {
    kit.SetTextAttribute(127);
    kit.MoveCursorOnScreen(1, 43);
    kit.ClearToLineEnd();
  }
  void Type(std::string_view keys) { term.AddKeys(keys); }
  bool Run() {
    try {
      EnterDate(kit, date);
      return true;
    } catch (const InputExhausted&) {
      return false;
    }
  }
  const TextScreen& Screen() { return kit.Screen(); }
  ScriptedTerminal term;
  ScreenKit kit{term};
  CalendarDate date;
};

TEST_F(EnterDateTest, ShowsItsTextsAndWaitsOnTheFirstDayCell) {
  EXPECT_FALSE(Run());
  EXPECT_TRUE(ShowsAt(Screen(), 32, 5, " Basic Data "));
  EXPECT_TRUE(ShowsAt(Screen(), 16, 7, " La fecha ha calcular ha de ser posterior al "));
  EXPECT_TRUE(ShowsAt(Screen(), 26, 9, " 31 de diciembre de 1863 "));
  EXPECT_TRUE(ShowsAt(Screen(), 33, 12, "dia:=       "));
  EXPECT_TRUE(ShowsAt(Screen(), 33, 14, "mes:= "));
  EXPECT_TRUE(ShowsAt(Screen(), 33, 16, "año:= "));
  EXPECT_EQ(term.CursorColumn(), 39);
  EXPECT_EQ(term.CursorRow(), 12);
}

TEST_F(EnterDateTest, LettersGiveTheMessageAndAskTheDayAgain) {
  Type("ab\n");
  EXPECT_FALSE(Run());
  EXPECT_TRUE(ShowsAt(Screen(), 3, 43, "Error: Wrong data please retry"));
  EXPECT_TRUE(AttrsAre(Screen(), 3, 32, 43, 116));
  EXPECT_EQ(term.Bells(), 1);
  // Asked again on the day, whose cells are blanked again.
  EXPECT_TRUE(ShowsAt(Screen(), 33, 12, "dia:=       "));
  EXPECT_EQ(term.CursorRow(), 12);
  EXPECT_EQ(term.CursorColumn(), 39);
  EXPECT_EQ(kit.TextAttribute(), 31);
}

TEST_F(EnterDateTest, AGoodReadRemovesTheMessageUpToTheWindowEdge) {
  Type("ab\n5\n");
  EXPECT_FALSE(Run());
  EXPECT_TRUE(ShowsAt(Screen(), 1, 43, std::string(80, ' ')));
  EXPECT_TRUE(AttrsAre(Screen(), 3, 69, 43, 119));
  EXPECT_TRUE(AttrsAre(Screen(), 70, 80, 43, 127));
  EXPECT_EQ(term.CursorRow(), 14);  // on the month
  EXPECT_EQ(date.day, 5);
}

TEST_F(EnterDateTest, ANumberFollowedByTextIsTakenAlone) {
  Type("12 de marzo\n");
  EXPECT_FALSE(Run());
  EXPECT_EQ(date.day, 12);
  EXPECT_EQ(term.Bells(), 0);
  EXPECT_EQ(term.CursorRow(), 14);  // the month is asked
}

TEST_F(EnterDateTest, EnterOnAnEmptyFieldDropsToTheNextRow) {
  Type("\n");
  EXPECT_FALSE(Run());
  EXPECT_EQ(term.Bells(), 0);
  EXPECT_EQ(term.CursorRow(), 13);
  EXPECT_EQ(term.CursorColumn(), 6);
}

TEST_F(EnterDateTest, ANumberTypedOnTheNextRowStaysThere) {
  Type("\n7\n");
  EXPECT_FALSE(Run());
  EXPECT_TRUE(ShowsAt(Screen(), 6, 13, "7"));
  EXPECT_EQ(date.day, 7);
  EXPECT_EQ(term.CursorRow(), 14);
}

TEST_F(EnterDateTest, NumbersBeyondSixteenBitsAreWrongData) {
  Type("40000\n");
  EXPECT_FALSE(Run());
  EXPECT_EQ(term.Bells(), 1);
  EXPECT_TRUE(ShowsAt(Screen(), 3, 43, "Error: Wrong data please retry"));
}

TEST_F(EnterDateTest, TheBoundRefusesThirtiethOfDecember1863Silently) {
  Type("30\n12\n1863\n");
  EXPECT_FALSE(Run());
  EXPECT_EQ(term.Bells(), 0);
  EXPECT_EQ(term.CursorRow(), 12);                     // back on the day
  EXPECT_TRUE(ShowsAt(Screen(), 33, 14, "mes:= 12"));  // old values stay until blanked
}

TEST_F(EnterDateTest, ThirtyFirstOfDecember1863IsAccepted) {
  Type("30\n12\n1863\n31\n12\n1863\n");
  EXPECT_TRUE(Run());
  EXPECT_EQ(date.day, 31);
  EXPECT_EQ(date.month, 12);
  EXPECT_EQ(date.year, 1863);
  EXPECT_EQ(kit.OpenWindowCount(), 0);
}

TEST(EnterDate, ADateThatDoesNotExistIsWrongDataAndTheDayIsAskedAgain) {
  for (const char* impossible :
       {"0\n1\n2026\n", "32\n1\n2026\n", "29\n2\n1900\n", "29\n2\n2023\n", "29\n2\n2100\n",
        "31\n4\n2026\n", "1\n13\n2026\n", "1\n0\n2026\n", "1\n120\n2026\n"}) {
    SCOPED_TRACE(impossible);
    ScriptedTerminal term{impossible};
    ScreenKit kit{term};
    CalendarDate date;
    EXPECT_THROW(EnterDate(kit, date), InputExhausted);
    EXPECT_TRUE(ShowsAt(kit.Screen(), 3, 43, "Error: Wrong data please retry"));
    EXPECT_TRUE(AttrsAre(kit.Screen(), 3, 32, 43, 116));
    EXPECT_EQ(term.Bells(), 1);
    EXPECT_EQ(term.CursorRow(), 12);  // on the day
    EXPECT_EQ(term.CursorColumn(), 39);
    EXPECT_EQ(kit.OpenWindowCount(), 1);
    // The next date that exists is taken; the message goes with its day.
    ScriptedTerminal again{std::string(impossible) + "29\n2\n2024\n"};
    ScreenKit againKit{again};
    EnterDate(againKit, date);
    EXPECT_EQ(date, (CalendarDate{29, 2, 2024}));
    EXPECT_EQ(again.Bells(), 1);
    EXPECT_FALSE(ShowsAt(againKit.Screen(), 3, 43, "Error"));
  }
  for (const char* leapDay : {"29\n2\n2000\n", "29\n2\n2024\n"}) {
    ScriptedTerminal term{leapDay};
    ScreenKit kit{term};
    CalendarDate date;
    EnterDate(kit, date);
    EXPECT_EQ(date.day, 29);
    EXPECT_EQ(term.Bells(), 0);
  }
}

TEST(EnterLocality, RefusesOutsideOneToFifteenAndSetsTheCorrection) {
  struct Case {
    const char* keys;
    double correction;
    int bells;
  };
  for (Case c : {Case{"4\n", 29, 0}, Case{"16\n0\n-3\n13\n", 5, 3}, Case{"15\n", 0, 0},
                 Case{"1\n", 35, 0}, Case{"x\n12\n", 5, 1}}) {
    ScriptedTerminal term{c.keys};
    ScreenKit kit{term};
    double correction = -1;
    EnterLocality(kit, correction);
    EXPECT_EQ(correction, c.correction) << c.keys;
    EXPECT_EQ(term.Bells(), c.bells) << c.keys;
    EXPECT_EQ(kit.OpenWindowCount(), 0);
  }
}

TEST(EnterLocality, ShowsTheListAndTheField) {
  ScriptedTerminal term{"16\n"};
  ScreenKit kit{term};
  double correction = 0;
  EXPECT_THROW(EnterLocality(kit, correction), InputExhausted);
  const TextScreen& s = kit.Screen();
  EXPECT_TRUE(ShowsAt(s, 34, 10, " Approximate Location "));
  EXPECT_TRUE(ShowsAt(s, 26, 12, " Lugar donde se ejecuta el tratamiento "));
  EXPECT_TRUE(ShowsAt(s, 17, 14, "1 -Pinar del Rio        6 -Santa Clara     11 -Holguin   "));
  EXPECT_TRUE(ShowsAt(s, 17, 18, "5 -Matanzas            10 -Camaguey        15 -Guantanamo"));
  EXPECT_TRUE(ShowsAt(s, 17, 20, "Localidad No.=         "));
  EXPECT_EQ(term.CursorColumn(), 32);
  EXPECT_EQ(term.CursorRow(), 20);
  // The message is cleared only up to the locality window's edge, column 74.
  EXPECT_TRUE(ShowsAt(s, 3, 43, "Error: Wrong data please retry"));
}

}  // namespace
}  // namespace horalux
