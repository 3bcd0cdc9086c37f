// The method tables as the menu runs them: the key that ends a table is the
// menu's (or the intergeneration question's) next key.
#include <gtest/gtest.h>

#include "methods/intergeneration.h"
#include "methods/method_registry.h"
#include "platform/scripted_terminal.h"
#include "screen_test.h"
#include "shell/menu.h"

namespace horalux {
namespace {

using testing::ShowsAt;

struct MenuRun {
  explicit MenuRun(std::string_view keys) : term(keys), kit(term) {
    kit.SetExplodingWindows(true);
    state.currentDate = {1, 1, 2000};
    state.localTimeCorrection = 29;
    // A stand-in for the Basic Data window the tables cover.
    kit.OpenWindow(state.basicDataWindow, 1, 2, 80, 17, 31, 31, 31, " Basic Data ");
    for (int row = 1; row <= 14; ++row) {
      kit.MoveCursor(1, row);
      kit.Write(std::string(78, static_cast<char>('a' + row)));
    }
    MethodMenu(kit, state);
  }
  ScriptedTerminal term;
  ScreenKit kit;
  RunState state;
};

// How many times a window with `title` on `row` appeared.
int TimesShown(const ScriptedTerminal& term, int row, const std::string& title) {
  int times = 0;
  bool before = false;
  for (const TextScreen& frame : term.Frames()) {
    const bool open = frame.Text(row).find(title) != std::string::npos;
    if (open && !before) ++times;
    before = open;
  }
  return times;
}

TEST(MenuMethods, TheKeyThatEndsATableIsTheMenusNextChoice) {
  struct Case {
    const char* keys;  // then "Ss" leaves
    const char* title;
    int row, times;
  };
  for (Case c : {
           Case{"Rr9", " Metodo de las Ramas ", 13, 2},  // R again shows it again
           Case{"r\x1b", " Metodo de las Ramas ", 13, 1},
           Case{"RrF\r", " Metodo Fei Teng Ba Fa ", 13, 1},
           Case{"Fl\r", " Metodo Fei Teng Ba Fa ", 13, 1},
           Case{"Fl\r", " Metodo Ling Gui Ba Fa ", 13, 1},
           Case{"LlLx", " Metodo Ling Gui Ba Fa ", 13, 3},
           Case{"Tn", " Metodo de los Troncos ", 11, 1},
           Case{"tRN", " Metodo de los Troncos ", 11, 1},  // R is no answer to the question
           Case{"Tn", " Asking ", 31, 1},
           Case{"TnTn", " Asking ", 31, 2},
       }) {
    MenuRun run{std::string(c.keys) + "Ss"};
    EXPECT_EQ(TimesShown(run.term, c.row, c.title), c.times) << c.keys << " " << c.title;
    EXPECT_EQ(run.term.KeysLeft(), 0u) << c.keys;
    EXPECT_TRUE(run.state.quitProgram);
    EXPECT_EQ(run.kit.OpenWindowCount(), 2) << c.keys;  // Basic Data and the menu
    // Everything the tables covered is back.
    MenuRun plain{"Ss"};
    EXPECT_EQ(run.kit.Screen(), plain.kit.Screen()) << c.keys << "\n" << run.kit.Screen().Dump();
  }
}

// The menu lists the registry's methods in its order, each under its letter,
// and the letter opens that method's window.
TEST(MenuMethods, TheMenuListsTheRegistryAndEachLetterOpensItsTable) {
  MenuRun plain{"Ss"};
  for (std::size_t k = 0; k < kMethods.size(); ++k) {
    const MethodDescriptor& method = *kMethods[k];
    const std::string entry =
        "(" + std::string(1, method.letter) + ") " + std::string(MethodTitle(method));
    EXPECT_NE(plain.kit.Screen().Text(23 + static_cast<int>(k)).find(entry), std::string::npos)
        << entry << "\n"
        << plain.kit.Screen().Dump();
    // The stems' table is followed by the intergeneration question.
    const std::string keys =
        std::string(1, method.letter) + (method.intergenerationFollows ? "n" : "x");
    MenuRun run{keys + "Ss"};
    EXPECT_EQ(TimesShown(run.term, method.window->top, std::string(method.window->title)), 1)
        << keys;
    EXPECT_EQ(TimesShown(run.term, 31, " Asking "), method.intergenerationFollows ? 1 : 0) << keys;
  }
}

TEST(MenuMethods, StemsThenBranchesOfIntergeneration) {
  MenuRun run{"Ts12\n\n1\n\n0\nSs"};
  EXPECT_EQ(TimesShown(run.term, 37, " Intergeneracion "), 2);
  EXPECT_EQ(run.term.KeysLeft(), 0u);
  EXPECT_TRUE(run.kit.ExplodingWindows());
  EXPECT_EQ(run.kit.OpenWindowCount(), 2);
  MenuRun plain{"Ss"};
  EXPECT_EQ(run.kit.Screen(), plain.kit.Screen());
  // The first branch window showed branch 12 of 1 January 2000 (w = 60, K),
  // the stems table still above it.
  bool seen = false;
  for (const TextScreen& frame : run.term.Frames()) {
    if (frame.Text(37).find(" Intergeneracion ") == std::string::npos) continue;
    EXPECT_TRUE(
        ShowsAt(frame, 2, 40, Utf8FromCp437(IntergenerationLines({1, 1, 2000}, 12, 29)[2])));
    // Written out independently of the sources.
    EXPECT_TRUE(
        ShowsAt(frame, 2, 40,
                "            K 1          Liv 2    H 7 (K3,K7)           Sp 5           Lu 5"));
    EXPECT_TRUE(ShowsAt(frame, 30, 11, " Metodo de los Troncos "));
    EXPECT_TRUE(ShowsAt(frame, 52, 38, "  Correción 29 min."));
    seen = true;
    break;
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace horalux
