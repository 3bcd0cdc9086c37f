// Tests of the method menu and its confirmation.
#include "shell/menu.h"

#include <gtest/gtest.h>

#include "platform/scripted_terminal.h"
#include "screen_test.h"

namespace horalux {
namespace {

using testing::AttrsAre;
using testing::ShowsAt;

struct MenuRun {
  explicit MenuRun(std::string_view keys) : term(keys), kit(term) {
    state.currentDate = {1, 1, 2000};
    state.localTimeCorrection = 29;
  }
  bool Run() {
    try {
      MethodMenu(kit, state);
      return true;
    } catch (const InputExhausted&) {
      return false;
    }
  }
  ScriptedTerminal term;
  ScreenKit kit;
  RunState state;
};

TEST(MethodMenu, ShowsItsSevenTextsAndHidesTheCursor) {
  MenuRun run{""};
  EXPECT_FALSE(run.Run());
  const TextScreen& s = run.kit.Screen();
  EXPECT_TRUE(ShowsAt(s, 22, 19, " Method Menu "));
  EXPECT_TRUE(ShowsAt(s, 14, 21, "Escoja el metodo a visualizar"));
  EXPECT_TRUE(AttrsAre(s, 14, 42, 21, 30));
  const char* lines[] = {"(R) Metodo de las Ramas      ", "(T) Metodo de los Troncos    ",
                         "(F) Metodo Fei Teng Ba Fa    ", "(L) Metodo Ling Gui Ba Fa    ",
                         "(O) Calcular otra fecha      ", "(S) Salir del Programa       "};
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(ShowsAt(s, 14, 23 + i, lines[i]));
    EXPECT_TRUE(AttrsAre(s, 14, 42, 23 + i, 31));
  }
  EXPECT_FALSE(run.term.CursorVisible());
}

TEST(MethodMenu, ConfirmedChoicesSetExactlyOneAnswer) {
  struct Case {
    const char* keys;
    bool another, quit;
  };
  for (Case c : {Case{"Ss", false, true}, Case{"sS", false, true}, Case{"Os", true, false},
                 Case{"oS", true, false},
                 Case{"On"
                      "Sn"
                      "9\r\x1b"
                      "Ss",
                      false, true},
                 Case{"Sx1\rNSs", false, true}}) {
    MenuRun run{c.keys};
    ASSERT_TRUE(run.Run()) << c.keys;
    EXPECT_EQ(run.state.anotherDate, c.another) << c.keys;
    EXPECT_EQ(run.state.quitProgram, c.quit) << c.keys;
    EXPECT_EQ(run.term.KeysLeft(), 0u) << c.keys;
    EXPECT_FALSE(run.state.methodMenuWindow.Empty());
    EXPECT_EQ(run.kit.OpenWindowCount(), 1);
    EXPECT_TRUE(run.kit.CursorVisible());
  }
}

TEST(MethodMenu, OtherKeysDoNothing) {
  MenuRun run{"9\r\x1bxZ\n 0"};
  EXPECT_FALSE(run.Run());
  EXPECT_EQ(run.kit.OpenWindowCount(), 1);
  EXPECT_EQ(run.term.KeysLeft(), 0u);  // each was read and dropped
  EXPECT_FALSE(run.state.anotherDate);
  EXPECT_FALSE(run.state.quitProgram);
  // The screen is the menu's own, as before any key.
  MenuRun plain{""};
  EXPECT_FALSE(plain.Run());
  EXPECT_EQ(run.kit.Screen(), plain.kit.Screen()) << run.kit.Screen().Dump();
  EXPECT_FALSE(run.term.CursorVisible());
}

TEST(Confirm, ShowsTheQuestionAndRestoresWhatItCovered) {
  MenuRun run{"O"};
  EXPECT_FALSE(run.Run());
  const TextScreen& s = run.kit.Screen();
  EXPECT_TRUE(ShowsAt(s, 33, 30, " Verification "));
  EXPECT_TRUE(ShowsAt(s, 21, 31, "Seguro desea calcular otra fecha (s/n)"));
  EXPECT_TRUE(AttrsAre(s, 20, 60, 31, 79));

  MenuRun answered{"On"};
  EXPECT_FALSE(answered.Run());
  MenuRun plain{""};
  EXPECT_FALSE(plain.Run());
  EXPECT_EQ(answered.kit.Screen(), plain.kit.Screen()) << answered.kit.Screen().Dump();
  EXPECT_FALSE(answered.state.anotherDate);
  EXPECT_FALSE(answered.state.quitProgram);
}

TEST(Confirm, OnlySOrNEndsTheWait) {
  ScriptedTerminal term{"yY1\r\x1b n"};
  ScreenKit kit{term};
  EXPECT_FALSE(Confirm(kit, kQuitQuestion));
  EXPECT_EQ(term.KeysLeft(), 0u);
  EXPECT_EQ(kit.OpenWindowCount(), 0);
}

}  // namespace
}  // namespace horalux
