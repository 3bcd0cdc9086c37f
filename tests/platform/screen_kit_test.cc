// Tests of the screen kit's windows, shadows, cursor and console text.
#include "platform/screen_kit.h"

#include <gtest/gtest.h>

#include "platform/halt.h"
#include "platform/scripted_terminal.h"
#include "screen_test.h"

namespace horalux {
namespace {

using testing::AttrsAre;
using testing::ShowsAt;

class ScreenKitTest : public ::testing::Test {
 protected:
  // The start-up screen: background of 178 in attribute 31.
  void Background() {
    kit.SetTextAttribute(31);
    kit.SetNextClearFill(178);
    kit.ClearWindow();
  }
  ScriptedTerminal term;
  ScreenKit kit{term};
};

TEST_F(ScreenKitTest, OpenWindowDrawsFrameTitleAndClearedInside) {
  Background();
  WindowHandle w;
  kit.OpenWindow(w, 5, 5, 70, 20, 31, 30, 79, " Basic Data ");
  const TextScreen& s = kit.Screen();
  EXPECT_EQ(s.CharAt(5, 5), 213);
  EXPECT_EQ(s.CharAt(70, 5), 184);
  EXPECT_EQ(s.CharAt(5, 20), 212);
  EXPECT_EQ(s.CharAt(70, 20), 190);
  EXPECT_EQ(s.CharAt(5, 12), 179);
  EXPECT_EQ(s.CharAt(40, 20), 205);
  EXPECT_EQ(s.AttrAt(5, 12), 30);
  // Title centred by the window's edge columns: (5 + 70 - 1) div 2 - 12 div 2 + 1 = 32.
  EXPECT_TRUE(ShowsAt(s, 32, 5, " Basic Data "));
  EXPECT_TRUE(AttrsAre(s, 32, 43, 5, 79));
  EXPECT_TRUE(ShowsAt(s, 6, 6, std::string(64, ' ')));
  EXPECT_TRUE(AttrsAre(s, 6, 69, 19, 31));
  EXPECT_EQ(kit.TextAttribute(), 31);
  EXPECT_EQ(kit.CursorScreenColumn(), 6);
  EXPECT_EQ(kit.CursorScreenRow(), 6);
}

TEST_F(ScreenKitTest, ShadowDarkensTwoColumnsRightAndTheRowBelow) {
  Background();
  kit.SetWindowShadows(true);
  WindowHandle w;
  kit.OpenWindow(w, 10, 19, 45, 31, 31, 31, 31, "");
  const TextScreen& s = kit.Screen();
  EXPECT_EQ(s.AttrAt(46, 19), 31);  // the frame's first row casts none
  EXPECT_TRUE(AttrsAre(s, 46, 47, 20, 7));
  EXPECT_TRUE(AttrsAre(s, 46, 47, 32, 7));
  EXPECT_EQ(s.AttrAt(48, 25), 31);
  EXPECT_EQ(s.AttrAt(11, 32), 31);  // from the third column on
  EXPECT_TRUE(AttrsAre(s, 12, 47, 32, 7));
  EXPECT_EQ(s.CharAt(46, 25), 178);  // characters kept
  kit.CloseWindow(w);
  EXPECT_TRUE(AttrsAre(s, 1, 80, 32, 31));
}

TEST_F(ScreenKitTest, NoShadowAtTheRightOrBottomEdge) {
  Background();
  kit.SetWindowShadows(true);
  WindowHandle w;
  kit.OpenWindow(w, 1, 2, 80, 17, 31, 31, 31, "");
  EXPECT_TRUE(AttrsAre(kit.Screen(), 1, 80, 18, 31));
  WindowHandle v;
  kit.OpenWindow(v, 1, 37, 79, 43, 31, 31, 31, "");  // bottom on the last row
  EXPECT_EQ(kit.Screen().AttrAt(80, 40), 31);
}

TEST_F(ScreenKitTest, ClosingRestoresScreenWindowCursorAndAttribute) {
  Background();
  const TextScreen before = kit.Screen();
  WindowHandle outer, inner;
  kit.OpenWindow(outer, 5, 5, 40, 20, 31, 31, 31, " A ");
  kit.MoveCursor(3, 4);
  kit.SetTextAttribute(30);
  const TextScreen withOuter = kit.Screen();
  kit.OpenWindow(inner, 20, 10, 60, 25, 79, 79, 79, " B ");
  kit.Write("hello");
  kit.CloseWindow(inner);
  EXPECT_TRUE(inner.Empty());
  EXPECT_EQ(kit.Screen(), withOuter) << kit.Screen().Dump();
  EXPECT_EQ(kit.CursorColumn(), 3);
  EXPECT_EQ(kit.CursorRow(), 4);
  EXPECT_EQ(kit.TextAttribute(), 30);
  EXPECT_EQ(kit.CurrentArea().left, 6);
  kit.CloseWindow(outer);
  EXPECT_EQ(kit.Screen(), before);
  kit.CloseWindow(outer);  // an empty handle: nothing
  EXPECT_EQ(kit.Screen(), before);
}

TEST_F(ScreenKitTest, ClosingALowerWindowKeepsTheLaterOnes) {
  Background();
  const TextScreen before = kit.Screen();
  WindowHandle lower, upper;
  kit.OpenWindow(lower, 5, 5, 40, 20, 31, 31, 31, " A ");
  kit.OpenWindow(upper, 30, 15, 60, 25, 79, 79, 79, " B ");
  const TextScreen both = kit.Screen();
  kit.CloseWindow(lower);
  // Where the upper window lies, it stays; elsewhere the background is back.
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    for (int c = 1; c <= TextScreen::kColumns; ++c) {
      const bool inUpper = c >= 30 && c <= 60 && r >= 15 && r <= 25;
      ASSERT_EQ(kit.Screen().At(c, r), inUpper ? both.At(c, r) : before.At(c, r))
          << c << "," << r << "\n"
          << kit.Screen().Dump();
    }
  }
  // Closing the upper one now shows the background, not the closed window.
  kit.CloseWindow(upper);
  EXPECT_EQ(kit.Screen(), before) << kit.Screen().Dump();
}

TEST_F(ScreenKitTest, ReleasedWindowStaysOnScreen) {
  Background();
  WindowHandle w;
  kit.OpenWindow(w, 11, 1, 70, 4, 7, 7, 7, "");
  kit.ReleaseWindow(w);
  EXPECT_TRUE(w.Empty());
  EXPECT_EQ(kit.OpenWindowCount(), 0);
  EXPECT_EQ(kit.Screen().CharAt(11, 1), 213);
}

TEST_F(ScreenKitTest, WindowOffTheScreenEndsTheProgramWithCodeTwo) {
  struct Box {
    int l, t, r, b;
  };
  for (Box box : {Box{0, 5, 10, 10}, Box{5, 5, 81, 10}, Box{5, 40, 10, 44}, Box{10, 5, 5, 10},
                  Box{5, 5, 6, 10}}) {
    WindowHandle w;
    try {
      kit.OpenWindow(w, box.l, box.t, box.r, box.b, 31, 31, 31, "");
      ADD_FAILURE() << box.l << "," << box.t << "," << box.r << "," << box.b;
    } catch (const ProgramHalt& halt) {
      EXPECT_EQ(halt.code, 2);
    }
    EXPECT_TRUE(w.Empty());
  }
}

TEST_F(ScreenKitTest, ExplodingWindowGrowsInStepsOfTheDelay) {
  kit.SetExplodingWindows(true);
  kit.SetExplodeStepDelay(1);
  WindowHandle w;
  kit.OpenWindow(w, 5, 5, 70, 20, 31, 31, 31, " T ");
  EXPECT_GT(term.Sleeps(), 5);
  EXPECT_EQ(term.Clock(), term.Sleeps());
  // The first step is small and centred.
  const TextScreen& first = term.Frames().front();
  EXPECT_EQ(first.CharAt(5, 5), ' ');
  EXPECT_NE(first.CharAt(37, 12), ' ');
}

TEST_F(ScreenKitTest, WriteCenteredUsesTheColumnRuleAndKeepsCursorAndAttribute) {
  WindowHandle w;
  kit.OpenWindow(w, 10, 19, 45, 31, 31, 31, 31, "");
  kit.MoveCursor(2, 2);
  kit.WriteCentered("(R) Metodo de las Ramas      ", 4, 30);
  // (11 + 44 - 1) div 2 - 29 div 2 + 1 = 14.
  EXPECT_TRUE(ShowsAt(kit.Screen(), 14, 23, "(R) Metodo de las Ramas      "));
  EXPECT_TRUE(AttrsAre(kit.Screen(), 14, 42, 23, 30));
  EXPECT_EQ(kit.CursorColumn(), 2);
  EXPECT_EQ(kit.TextAttribute(), 31);
}

TEST_F(ScreenKitTest, ConsoleWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  WindowHandle w;
  kit.OpenWindow(w, 1, 1, 12, 5, 31, 31, 31, "");  // 10 x 3 inside
  kit.Write("abcdefghijKLM");
  EXPECT_TRUE(ShowsAt(kit.Screen(), 2, 2, "abcdefghij"));
  EXPECT_TRUE(ShowsAt(kit.Screen(), 2, 3, "KLM       "));
  kit.WriteLine();
  kit.WriteLine("row3");  // its line end scrolls: the first row is gone
  EXPECT_TRUE(ShowsAt(kit.Screen(), 2, 3, "row3"));
  kit.Write("row4");
  EXPECT_TRUE(ShowsAt(kit.Screen(), 2, 2, "KLM       "));
  EXPECT_TRUE(ShowsAt(kit.Screen(), 2, 3, "row3      "));
  EXPECT_TRUE(ShowsAt(kit.Screen(), 2, 4, "row4      "));
  EXPECT_EQ(kit.Screen().CharAt(1, 3), 179);  // the frame does not scroll
}

TEST_F(ScreenKitTest, BackspaceStepsLeftWithoutErasingAndBellRings) {
  WindowHandle w;
  kit.OpenWindow(w, 1, 1, 20, 5, 31, 31, 31, "");
  kit.Write("abc\b\bX\a");
  EXPECT_TRUE(ShowsAt(kit.Screen(), 2, 2, "aXc"));
  EXPECT_EQ(term.Bells(), 1);
  kit.Write("\r\b\b\bZ");  // not past the window edge
  EXPECT_TRUE(ShowsAt(kit.Screen(), 2, 2, "ZXc"));
}

TEST_F(ScreenKitTest, CursorMovesInsideOrOnTheScreen) {
  WindowHandle w;
  kit.OpenWindow(w, 5, 5, 70, 20, 31, 31, 31, "");
  kit.MoveCursor(28, 7);
  EXPECT_EQ(kit.CursorScreenColumn(), 33);
  EXPECT_EQ(kit.CursorScreenRow(), 12);
  kit.MoveCursor(65, 1);  // outside the 64 columns: ignored
  EXPECT_EQ(kit.CursorScreenColumn(), 33);
  kit.MoveCursorOnScreen(3, 43);
  EXPECT_EQ(kit.CursorScreenRow(), 43);
  // ClearToLineEnd stops at the window's right edge even outside the window.
  kit.SetTextAttribute(119);
  kit.ClearToLineEnd();
  EXPECT_TRUE(AttrsAre(kit.Screen(), 3, 69, 43, 119));
  EXPECT_EQ(kit.Screen().AttrAt(70, 43), 7);
}

TEST_F(ScreenKitTest, NextClearFillServesOneClearOnly) {
  kit.SetTextAttribute(31);
  kit.SetNextClearFill(178);
  kit.ClearWindow();
  EXPECT_EQ(kit.Screen().CharAt(40, 20), 178);
  kit.ClearWindow();
  EXPECT_EQ(kit.Screen().CharAt(40, 20), ' ');
}

TEST_F(ScreenKitTest, SetBackgroundChangesOnlyTheBackgroundBits) {
  kit.SetTextAttribute(31);
  kit.SetBackground(7);
  EXPECT_EQ(kit.TextAttribute(), 127);
  kit.SetTextAttribute(158);
  kit.SetBackground(0);
  EXPECT_EQ(kit.TextAttribute(), 142);
}

TEST_F(ScreenKitTest, SetWindowAreaIgnoresAreasOffTheScreen) {
  kit.SetWindowArea(10, 10, 20, 20);
  kit.SetWindowArea(0, 1, 80, 43);
  kit.SetWindowArea(1, 1, 80, 44);
  EXPECT_EQ(kit.CurrentArea().left, 10);
  EXPECT_EQ(kit.CurrentArea().bottom, 20);
}

TEST_F(ScreenKitTest, SetTextModeClearsAndSwitchesTheDevice) {
  kit.SetTextAttribute(31);
  kit.Write("x");
  kit.SetTextMode(true);
  EXPECT_TRUE(term.FullScreen());
  EXPECT_EQ(kit.Screen().At(1, 1), (Cell{' ', 7}));
  EXPECT_EQ(kit.TextAttribute(), 31);  // kept for the next clear
  kit.SetTextMode(false);
  EXPECT_FALSE(term.FullScreen());
}

class LineInputTest : public ::testing::Test {
 protected:
  void Open(std::string_view keys) {
    term.AddKeys(keys);
    kit.OpenWindow(w, 1, 1, 40, 10, 31, 31, 31, "");
  }
  ScriptedTerminal term;
  ScreenKit kit{term};
  WindowHandle w;
};

TEST_F(LineInputTest, EchoesAndEditsWithBackspace) {
  Open("12x\b3\x7f\b9\n");
  EXPECT_EQ(kit.ReadLine(), "19");
  EXPECT_TRUE(ShowsAt(kit.Screen(), 2, 2, "19   "));
  EXPECT_EQ(kit.CursorRow(), 2);  // Enter moved to the next row
  EXPECT_EQ(kit.CursorColumn(), 1);
}

TEST_F(LineInputTest, ControlKeysAreNotTyped) {
  Open(
      "\x1b[A\x04"
      "5\n");
  EXPECT_EQ(kit.ReadLine(), "[A5");
}

TEST_F(LineInputTest, NumberSkipsEmptyLinesAndDropsTheRest) {
  Open("\n  \n 12 abc\n7\n");
  EXPECT_EQ(kit.ReadNumber(), 12);
  EXPECT_TRUE(ShowsAt(kit.Screen(), 2, 4, " 12 abc"));  // the empty lines stayed on screen
  EXPECT_EQ(kit.ReadNumber(), 7);
}

TEST_F(LineInputTest, NumberFormsAndRange) {
  struct Case {
    const char* line;
    std::optional<int> value;
  };
  for (Case c :
       {Case{"-3\n", -3}, Case{"+15\n", 15}, Case{"32767\n", 32767}, Case{"-32768\n", -32768},
        Case{"32768\n", std::nullopt}, Case{"99999999999999999999\n", std::nullopt},
        Case{"1a\n", std::nullopt}, Case{"abc\n", std::nullopt}, Case{"-\n", std::nullopt},
        Case{"1.5\n", std::nullopt}}) {
    term.AddKeys(c.line);
    EXPECT_EQ(kit.ReadNumber(), c.value) << c.line;
  }
}

TEST_F(LineInputTest, KeepRestTakesTheNextNumberFromTheSameLine) {
  Open("3 5\nx 7\n");
  EXPECT_EQ(kit.ReadNumberKeepRest(), 3);
  EXPECT_EQ(kit.ReadNumberKeepRest(), 5);
  EXPECT_EQ(term.KeysLeft(), 4u);  // the second line is not read yet
  EXPECT_EQ(kit.ReadNumberKeepRest(), std::nullopt);
  EXPECT_EQ(kit.ReadNumberKeepRest(), 7);
  EXPECT_THROW(kit.ReadNumberKeepRest(), InputExhausted);
}

TEST_F(LineInputTest, AFieldDoesNotTakeWhatAnotherScreenLeftTyped) {
  Open("0 7\n5\n");
  EXPECT_EQ(kit.ReadNumberKeepRest(), 0);
  EXPECT_EQ(kit.ReadNumber(), 5);
}

TEST_F(LineInputTest, KeysArePeekedWithoutTakingThem) {
  Open("r");
  EXPECT_TRUE(kit.KeyWaiting());
  kit.WaitUntilKeyWaiting();
  EXPECT_EQ(kit.ReadKeyChar(), 'r');
  EXPECT_FALSE(kit.KeyWaiting());
  EXPECT_THROW(kit.WaitUntilKeyWaiting(), InputExhausted);
}

TEST_F(LineInputTest, PauseSleepsOnTheDevice) {
  Open("");
  kit.Pause(500);
  EXPECT_EQ(term.Clock(), 500);
}

}  // namespace
}  // namespace horalux
