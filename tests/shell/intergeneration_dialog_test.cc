// The intergeneration question, the branch entry and the branch windows on
// the scripted terminal's screen.
#include <gtest/gtest.h>

#include "methods/intergeneration.h"
#include "methods/stem_method.h"
#include "platform/scripted_terminal.h"
#include "screen_test.h"
#include "shell/intergeneration_dialog.h"
#include "shell/method_windows.h"

namespace horalux {
namespace {

using testing::AttrsAre;
using testing::ShowsAt;

constexpr CalendarDate kJan1_2000{1, 1, 2000};  // day stem 5: positions 48 + branch

// The points line of each branch window in the order they were shown (a new
// entry whenever the window appears or its points change).
std::vector<std::string> BranchWindowsShown(const ScriptedTerminal& term) {
  std::vector<std::string> shown;
  bool before = false;
  for (const TextScreen& frame : term.Frames()) {
    const bool open = frame.Text(37).find(" Intergeneracion ") != std::string::npos;
    if (open && (!before || shown.back() != frame.Text(40))) shown.push_back(frame.Text(40));
    before = open;
  }
  return shown;
}

// The points line of a branch window for 1 January 2000.
std::string PointsOf(int branch) {
  std::string line = "│" + IntergenerationLines(kJan1_2000, branch, 0)[2];
  line.resize(line.size() + 78 - IntergenerationLines(kJan1_2000, branch, 0)[2].size(), ' ');
  return line + "│";
}

// The stems table on the screen with the keys after it waiting, as the menu
// leaves things when it asks the question.
struct AfterStemsTable {
  explicit AfterStemsTable(std::string_view keys) : term(keys), kit(term) {
    kit.SetExplodingWindows(true);
    kit.SetExplodeStepDelay(10);
    ShowStemMethod(kit, kJan1_2000, stems);
    tableScreen = kit.Screen();
  }
  ScriptedTerminal term;
  ScreenKit kit;
  WindowHandle stems;
  TextScreen tableScreen;
};

TEST(AskIntergeneration, AsksInItsRedWindow) {
  AfterStemsTable run{"x"};  // the key that ended the table, dropped by the question
  EXPECT_THROW(AskIntergeneration(run.kit, kJan1_2000, 29), InputExhausted);
  EXPECT_EQ(run.term.KeysLeft(), 0u);
  const TextScreen& s = run.kit.Screen();
  EXPECT_TRUE(ShowsAt(s, 14, 31, "╒══════════════ Asking ═══════════════╕"));
  EXPECT_TRUE(ShowsAt(s, 18, 32, "Desea ver los meridianos segun"));
  EXPECT_TRUE(ShowsAt(s, 15, 33, " el metodo de Intergeneración (s/n) "));
  EXPECT_TRUE(AttrsAre(s, 14, 52, 31, 79));
  EXPECT_TRUE(AttrsAre(s, 15, 51, 34, 79));
  EXPECT_FALSE(run.term.CursorVisible());
  EXPECT_TRUE(run.kit.ExplodingWindows());  // on again though the question was cut short
}

TEST(AskIntergeneration, NoClosesTheQuestionAndLeavesTheTable) {
  for (const char* keys : {"n", "N", "xQ\x1b\r5N"}) {
    AfterStemsTable run{keys};
    AskIntergeneration(run.kit, kJan1_2000, 29);
    EXPECT_EQ(run.kit.Screen(), run.tableScreen) << keys;
    EXPECT_EQ(run.kit.OpenWindowCount(), 1) << keys;
    EXPECT_EQ(run.term.KeysLeft(), 0u) << keys;
    EXPECT_TRUE(run.kit.CursorVisible()) << keys;
    EXPECT_TRUE(run.kit.ExplodingWindows()) << keys;
    EXPECT_TRUE(BranchWindowsShown(run.term).empty()) << keys;
  }
}

TEST(AskIntergeneration, DataWindowAsksAtColumn23) {
  AfterStemsTable run{"S"};
  EXPECT_THROW(AskIntergeneration(run.kit, kJan1_2000, 29), InputExhausted);
  const TextScreen& s = run.kit.Screen();
  EXPECT_TRUE(ShowsAt(s, 13, 31, "╒════════════════ Data ═════════════════╕"));
  EXPECT_TRUE(ShowsAt(s, 15, 32, "De la Rama escogida [0 para terminar]"));
  EXPECT_TRUE(ShowsAt(s, 30, 33, "Rama= "));
  EXPECT_TRUE(AttrsAre(s, 13, 53, 33, 31));
  // The question window's bottom frame is gone.
  EXPECT_TRUE(ShowsAt(s, 13, 35, "│" + std::string(39, ' ') + "│"));
  EXPECT_EQ(run.kit.CursorScreenColumn(), 13 + 23);
  EXPECT_EQ(run.kit.CursorScreenRow(), 31 + 2);
  EXPECT_TRUE(run.term.CursorVisible());
}

TEST(AskIntergeneration, ZeroFirstShowsNoBranch) {
  AfterStemsTable run{"s0\n"};
  AskIntergeneration(run.kit, kJan1_2000, 29);
  EXPECT_EQ(run.kit.Screen(), run.tableScreen);
  EXPECT_EQ(run.kit.OpenWindowCount(), 1);
  EXPECT_TRUE(BranchWindowsShown(run.term).empty());
  EXPECT_TRUE(run.kit.CursorVisible());
}

TEST(AskIntergeneration, BranchesOneAfterAnotherEachClosedWithEnter) {
  // Keys other than Enter in a branch window are dropped.
  AfterStemsTable run{"s12\nxy 0\n1\n\n0\n"};
  AskIntergeneration(run.kit, kJan1_2000, 29);
  EXPECT_EQ(BranchWindowsShown(run.term), (std::vector<std::string>{PointsOf(12), PointsOf(1)}));
  // Written out independently of the sources: w = 60, the K group, then w = 49, the B group.
  EXPECT_EQ(PointsOf(12),
            "│            K 1          Liv 2    H 7 (K3,K7)           Sp 5           Lu 5   │");
  EXPECT_EQ(PointsOf(1),
            "│           B 67        Gall 43  SI 3(B64,TW4)          St 41          LI 11   │");
  EXPECT_EQ(run.kit.Screen(), run.tableScreen);
  EXPECT_EQ(run.kit.OpenWindowCount(), 1);
  EXPECT_EQ(run.term.KeysLeft(), 0u);
  EXPECT_TRUE(run.kit.CursorVisible());
  EXPECT_TRUE(run.kit.ExplodingWindows());
}

TEST(AskIntergeneration, TwoNumbersOnOneLineAreTakenInTurn) {
  // Branch 3 is w = 51 (Gall), branch 5 is w = 53 (SI): 5 needs no new typing.
  AfterStemsTable run{"s3 5\n\n\n0\n"};
  AskIntergeneration(run.kit, kJan1_2000, 29);
  EXPECT_EQ(BranchWindowsShown(run.term), (std::vector<std::string>{PointsOf(3), PointsOf(5)}));
  EXPECT_EQ(run.term.KeysLeft(), 0u);
  EXPECT_EQ(run.kit.Screen(), run.tableScreen);
}

TEST(AskIntergeneration, RefusedEntriesAreAskedAgainInPlace) {
  for (const char* entry : {"13", "-1", "abc", "99999", "3x", "+", "12.5"}) {
    {
      AfterStemsTable run{std::string("s") + entry + "\n"};
      EXPECT_THROW(AskIntergeneration(run.kit, kJan1_2000, 29), InputExhausted) << entry;
      const TextScreen& s = run.kit.Screen();
      // Blanked for the next read: only what is read stands on the screen.
      EXPECT_TRUE(ShowsAt(s, 30, 33, "Rama=" + std::string(18, ' ') + "│")) << entry;
      EXPECT_EQ(run.kit.CursorScreenColumn(), 36) << entry;
      EXPECT_EQ(run.kit.CursorScreenRow(), 33) << entry;
      EXPECT_TRUE(BranchWindowsShown(run.term).empty()) << entry;
    }
    AfterStemsTable run{std::string("s") + entry + "\n7\n\n0\n"};
    AskIntergeneration(run.kit, kJan1_2000, 29);
    EXPECT_EQ(BranchWindowsShown(run.term), std::vector<std::string>{PointsOf(7)}) << entry;
    EXPECT_EQ(run.term.KeysLeft(), 0u) << entry;
  }
}

TEST(AskIntergeneration, TheScreenShowsTheBranchThatIsRead) {
  // 13 refused, then 3: the field shows "3", never "33" (the refused digits
  // overtyped); an entry typed on the row below after an empty line goes too.
  for (const char* keys : {"s13\n3\n", "s\n13\n3\n"}) {
    AfterStemsTable run{keys};
    EXPECT_THROW(AskIntergeneration(run.kit, kJan1_2000, 29), InputExhausted) << keys;
    ASSERT_EQ(BranchWindowsShown(run.term), std::vector<std::string>{PointsOf(3)}) << keys;
    // The frame shown with branch 3's window: the data window's entry row.
    const TextScreen* shown = nullptr;
    for (const TextScreen& frame : run.term.Frames()) {
      if (frame.Text(33).find("Rama=") != std::string::npos) shown = &frame;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(ShowsAt(*shown, 30, 33, "Rama= 3" + std::string(16, ' ') + "│")) << keys;
    EXPECT_TRUE(ShowsAt(*shown, 14, 34, std::string(39, ' '))) << keys;
  }
}

TEST(AskIntergeneration, AnEmptyLineGoesOnReadingOnTheNextLine) {
  {
    AfterStemsTable run{"s\n"};
    EXPECT_THROW(AskIntergeneration(run.kit, kJan1_2000, 29), InputExhausted);
    EXPECT_EQ(run.kit.CursorScreenColumn(), 14);
    EXPECT_EQ(run.kit.CursorScreenRow(), 34);
  }
  AfterStemsTable run{"s\n  \n4\n\n0\n"};
  AskIntergeneration(run.kit, kJan1_2000, 29);
  EXPECT_EQ(BranchWindowsShown(run.term), std::vector<std::string>{PointsOf(4)});
  EXPECT_EQ(run.kit.Screen(), run.tableScreen);
}

TEST(AskIntergeneration, NoWindowExplodesAndExplodingIsOnAfterwards) {
  for (bool explodingBefore : {true, false}) {
    ScriptedTerminal term{"s2\n\n0\n"};
    ScreenKit kit{term};
    kit.SetExplodeStepDelay(10);
    kit.SetExplodingWindows(explodingBefore);
    AskIntergeneration(kit, kJan1_2000, 29);
    EXPECT_EQ(term.Clock(), 0) << explodingBefore;
    EXPECT_EQ(BranchWindowsShown(term).size(), 1u);
    EXPECT_TRUE(kit.ExplodingWindows()) << explodingBefore;
    EXPECT_EQ(kit.OpenWindowCount(), 0);
  }
}

TEST(ShowIntergeneration, LinesUnderTheirIntervals) {
  ScriptedTerminal term;
  ScreenKit kit{term};
  EXPECT_THROW(ShowIntergeneration(kit, kJan1_2000, 1, 5), InputExhausted);
  const TextScreen& s = kit.Screen();
  EXPECT_TRUE(ShowsAt(s, 33, 37, " Intergeneracion "));
  EXPECT_TRUE(
      ShowsAt(s, 2, 38, "Meridianos activos en la rama [intervalos en min.]  Correción  5 min."));
  EXPECT_TRUE(ShowsAt(
      s, 2, 39, "          0 -24          24-48          48-72          72-96         96-120"));
  EXPECT_TRUE(ShowsAt(
      s, 2, 40, "           B 67        Gall 43  SI 3(B64,TW4)          St 41          LI 11"));
  EXPECT_TRUE(ShowsAt(s, 2, 41, std::string(78, ' ')));
  EXPECT_TRUE(AttrsAre(s, 1, 80, 38, 31));
  EXPECT_FALSE(term.CursorVisible());

  ScriptedTerminal term35;
  ScreenKit kit35{term35};
  EXPECT_THROW(ShowIntergeneration(kit35, kJan1_2000, 6, 35), InputExhausted);
  EXPECT_TRUE(ShowsAt(kit35.Screen(), 52, 38, "  Correción 35 min."));
  EXPECT_TRUE(
      ShowsAt(kit35.Screen(), 2, 40,
              "            P 9            P 8            P 7            P 5            P 3"));
}

TEST(ShowIntergeneration, OnlyEnterClosesTheWindow) {
  ScriptedTerminal term{"a 0\x1b\n"};
  ScreenKit kit{term};
  const TextScreen before = kit.Screen();
  kit.HideCursor();
  ShowIntergeneration(kit, kJan1_2000, 1, 5);
  EXPECT_EQ(term.KeysLeft(), 0u);
  EXPECT_EQ(kit.Screen(), before);
  EXPECT_EQ(kit.OpenWindowCount(), 0);
  EXPECT_TRUE(kit.CursorVisible());
}

}  // namespace
}  // namespace horalux
