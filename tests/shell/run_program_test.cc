// Tests of the interactive program's start-up, main loop and ends.
#include "shell/run_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "screen_test.h"
#include "shell_fixture.h"
#include "solar/solar_terms.h"

namespace horalux {
namespace {

using testing::AttrsAre;
using testing::InTempDir;
using testing::kPastLogo;
using testing::kVerify;
using testing::Session;
using testing::ShowsAt;

std::string Keys(std::initializer_list<const char*> parts) {
  std::string keys;
  for (const char* p : parts) keys += p;
  return keys;
}

// The screen the session shows when its keys run out.
TextScreen ScreenAfter(const std::string& keys) {
  Session session{keys};
  EXPECT_FALSE(session.Run()) << "the program ended early";
  return session.kit.Screen();
}

class RunProgramTest : public InTempDir {};

TEST_F(RunProgramTest, StartUpLaysOutTitleBarBackgroundAndStatusLine) {
  Session session{kPastLogo};
  EXPECT_FALSE(session.Run());
  ASSERT_FALSE(session.term.ConsoleLines().empty());
  EXPECT_EQ(session.term.ConsoleLines().front(), kBanner);
  EXPECT_GE(session.term.Clock(), 1500);  // 1000 ms after the banner, 500 at the end
  EXPECT_TRUE(session.term.FullScreen());

  // Start-up as it stands before the first window opens.
  const std::vector<TextScreen>& frames = session.term.Frames();
  const auto first = std::find_if(frames.begin(), frames.end(),
                                  [](const TextScreen& f) { return f.CharAt(40, 30) == 178; });
  ASSERT_NE(first, frames.end());
  const TextScreen& s = *first;
  const std::string banner = kBanner;
  const int column =
      40 - static_cast<int>(banner.size()) / 2 + 1;  // (1 + 80 - 1) div 2 - len div 2 + 1
  EXPECT_TRUE(ShowsAt(s, column, 1, banner));
  EXPECT_TRUE(AttrsAre(s, column, column + static_cast<int>(banner.size()) - 1, 1, 112));
  EXPECT_TRUE(AttrsAre(s, 1, column - 1, 1, 127));
  EXPECT_EQ(s.CharAt(1, 1), ' ');
  for (int r = 2; r <= 42; ++r) {
    for (int c = 1; c <= 80; ++c) {
      ASSERT_EQ(s.At(c, r), (Cell{178, 31})) << c << "," << r << "\n" << s.Dump();
    }
  }
  EXPECT_TRUE(ShowsAt(s, 1, 43, std::string(80, ' ')));
  EXPECT_TRUE(AttrsAre(s, 1, 80, 43, 127));
}

TEST_F(RunProgramTest, AWholeSessionEndsWithTheFarewell) {
  const std::string keys = Keys({kPastLogo, "ab\n", "30\n12\n1863\n", "1\n1\n2000\n", "4\n",
                                 kVerify, "On", "Os", "15\n3\n2000\n", "6\n", "Sn", "Ss"});
  Session session{keys};
  ASSERT_TRUE(session.Run());
  EXPECT_EQ(session.end.code, 0);
  EXPECT_TRUE(session.end.report.empty());
  EXPECT_TRUE(session.term.Finished());
  EXPECT_FALSE(session.term.FullScreen());
  EXPECT_EQ(session.term.KeysLeft(), 0u);
  EXPECT_EQ(session.state.currentDate.day, 15);
  EXPECT_EQ(session.state.localTimeCorrection, 20);

  const TextScreen& s = session.term.Last();
  EXPECT_EQ(s.CharAt(11, 1), 213);
  EXPECT_EQ(s.CharAt(70, 4), 190);
  EXPECT_NE(s.Text(2, 12, 69).find("contacte"), std::string::npos) << s.Dump();
  EXPECT_NE(s.Text(3, 12, 69).find("Gracias"), std::string::npos) << s.Dump();
  EXPECT_TRUE(AttrsAre(s, 1, 80, 2, 7));
  EXPECT_TRUE(ShowsAt(s, 1, 5, std::string(80, ' ')));
  EXPECT_EQ(session.term.CursorColumn(), 1);
  EXPECT_EQ(session.term.CursorRow(), 6);
}

TEST_F(RunProgramTest, TheBasicDataAndMenuWindowsStayWhileTheMenuWaits) {
  const TextScreen s = ScreenAfter(Keys({kPastLogo, "1\n1\n2000\n", "4\n", kVerify}));
  EXPECT_TRUE(ShowsAt(s, 35, 2, " Basic Data "));
  EXPECT_EQ(s.CharAt(1, 2), 213);
  EXPECT_EQ(s.CharAt(80, 17), 190);
  EXPECT_TRUE(ShowsAt(s, 22, 19, " Method Menu "));
  // The title bar and the status line are kept whole under the windows.
  const std::string banner = kBanner;
  const int column = 40 - static_cast<int>(banner.size()) / 2 + 1;
  EXPECT_TRUE(ShowsAt(s, 1, 1, std::string(column - 1, ' ') + banner));
  EXPECT_TRUE(ShowsAt(s, column + static_cast<int>(banner.size()), 1,
                      std::string(81 - column - banner.size(), ' ')));
  EXPECT_TRUE(AttrsAre(s, 1, column - 1, 1, 127));
  EXPECT_TRUE(AttrsAre(s, column, column + static_cast<int>(banner.size()) - 1, 1, 112));
  EXPECT_TRUE(AttrsAre(s, column + static_cast<int>(banner.size()), 80, 1, 127));
  EXPECT_TRUE(ShowsAt(s, 1, 43, std::string(80, ' ')));
  EXPECT_EQ(s.CharAt(60, 40), 178);
}

TEST_F(RunProgramTest, AnotherDateClearsBothWindowsBeforeTheDateWindow) {
  const std::string prefix = Keys({kPastLogo, "1\n1\n2000\n", "4\n", kVerify, "Os"});
  Session session{prefix};
  EXPECT_FALSE(session.Run());
  const TextScreen& s = session.kit.Screen();
  EXPECT_TRUE(session.state.basicDataWindow.Empty());
  EXPECT_TRUE(session.state.methodMenuWindow.Empty());
  EXPECT_EQ(session.kit.OpenWindowCount(), 1);  // the date window alone
  EXPECT_EQ(s.At(2, 3), (Cell{178, 31})) << s.Dump();
  EXPECT_EQ(s.At(12, 25), (Cell{178, 31})) << s.Dump();
  EXPECT_TRUE(ShowsAt(s, 32, 5, " Basic Data "));
}

TEST_F(RunProgramTest, FailedMemoryTestEndsWithCodeTwoAndTheMemoryLine) {
  Session session{kPastLogo};
  session.state.memoryTest = [] { return false; };
  ASSERT_TRUE(session.Run());
  EXPECT_EQ(session.end.code, 2);
  const TextScreen& s = session.term.Last();
  EXPECT_TRUE(ShowsAt(s, 1, 1, "Not Enought Memory "));
  for (int r = 2; r <= 43; ++r) EXPECT_TRUE(ShowsAt(s, 1, r, std::string(80, ' '))) << r;
  EXPECT_TRUE(AttrsAre(s, 1, 80, 1, 7));
  EXPECT_EQ(session.term.CursorRow(), 6);
  EXPECT_EQ(session.term.CursorColumn(), 1);
}

TEST_F(RunProgramTest, AWindowThatCannotOpenEndsWithCodeTwo) {
  // Two windows fit (Basic Data, menu): the confirmation cannot open.
  Session session{Keys({kPastLogo, "1\n1\n2000\n", "4\n", kVerify, "S"})};
  session.kit.SetWindowLimit(2);
  ASSERT_TRUE(session.Run());
  EXPECT_EQ(session.end.code, 2);
  EXPECT_TRUE(session.state.basicDataWindow.Empty());
  EXPECT_TRUE(session.state.methodMenuWindow.Empty());
  EXPECT_TRUE(ShowsAt(session.term.Last(), 1, 1, "Not Enought Memory"));
  EXPECT_NE(session.term.Last().CharAt(11, 1), 213);  // no farewell window
  EXPECT_TRUE(session.term.Finished());
}

TEST_F(RunProgramTest, FileNotFoundIsNotReportedAsNoMemory) {
  // The run-time error stop numbers "file not found" 2, like the program's
  // own "no memory": only the latter shows the memory line.
  for (bool runTimeError : {false, true}) {
    ScriptedTerminal term;
    ScreenKit kit{term};
    RunState state;
    state.runTimeError = runTimeError;
    OnProgramExit(kit, state, 2);
    EXPECT_EQ(kit.Screen().Text(1).find("Not Enought Memory") != std::string::npos, !runTimeError);
    EXPECT_EQ(kit.CursorScreenRow(), 6);
  }
}

TEST_F(RunProgramTest, ExitHandlerRunsOnceBeforeTheEarlierOnes) {
  Session session{Keys({kPastLogo, "1\n1\n2000\n", "4\n", kVerify, "Ss"})};
  // RunMain installs the device's handler first; the farewell on the screen
  // the device was handed shows that the exit handler ran before it.
  ASSERT_TRUE(session.Run());
  EXPECT_FALSE(session.state.exitHandler);
  EXPECT_FALSE(session.state.previousExitHandler);
  EXPECT_EQ(session.term.Last().CharAt(11, 1), 213);  // the farewell reached the device
}

// How many times the solver's progress window came up during the session.
int SolarComputations(const ScriptedTerminal& term) {
  int runs = 0;
  bool shown = false;
  for (const TextScreen& frame : term.Frames()) {
    const bool now = frame.Text(15).find(" Solar Vital Energy ") != std::string::npos;
    if (now && !shown) ++runs;
    shown = now;
  }
  return runs;
}

TEST_F(RunProgramTest, SolarTermsAreRecomputedOnlyWhenTheYearChanges) {
  // 2000, then 2000 again with another locality, then 1996.
  Session session{Keys({kPastLogo, "1\n1\n2000\n", "4\n", kVerify, "Os", "15\n3\n2000\n", "15\n",
                        "Os", "15\n3\n1996\n", "4\n", kVerify, "Ss"})};
  ASSERT_TRUE(session.Run());
  EXPECT_EQ(session.end.code, 0);
  EXPECT_EQ(SolarComputations(session.term), 2);
  EXPECT_EQ(session.state.lastSolarYear, 1996);
  EXPECT_EQ(session.term.KeysLeft(), 0u);
}

TEST_F(RunProgramTest, ADateThatDoesNotExistIsAskedAgainBeforeAnythingIsComputed) {
  // 32/13/2024 once spilled into 1 February 2025; now it is wrong data, and
  // the Basic Data shown is that of the date typed next, as a session that
  // typed it alone shows it.
  const TextScreen normal = ScreenAfter(Keys({kPastLogo, "1\n2\n2025\n", "4\n", kVerify}));
  Session session{Keys({kPastLogo, "32\n13\n2024\n", "1\n2\n2025\n", "4\n", kVerify})};
  EXPECT_FALSE(session.Run());
  EXPECT_EQ(session.term.Bells(), 1);
  EXPECT_EQ(SolarComputations(session.term), 1);
  EXPECT_EQ(session.state.lastSolarYear, 2025);
  EXPECT_EQ(session.state.currentDate, (CalendarDate{1, 2, 2025}));
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    EXPECT_EQ(session.kit.Screen().Text(row), normal.Text(row)) << "row " << row;
  }
}

TEST_F(RunProgramTest, AYearTheSolverCannotSettleIsWrongDataAndKeepsTheTable) {
  Session session{
      Keys({kPastLogo, "1\n1\n2000\n", "4\n", kVerify, "Os", "1\n1\n7697\n", "4\n", kVerify})};
  EXPECT_FALSE(session.Run());
  const SolarTermTable table2000 = *SolarTermsInMemory(2000);
  EXPECT_EQ(session.state.lastSolarYear, 2000);
  EXPECT_EQ(session.state.solarTermTable, table2000);
  const TextScreen& s = session.kit.Screen();
  EXPECT_TRUE(ShowsAt(s, 3, 43, "Error: Wrong data please retry"));
  EXPECT_TRUE(ShowsAt(s, 33, 12, "dia:=       "));  // the date is asked again
  EXPECT_EQ(session.kit.OpenWindowCount(), 1);
  EXPECT_GE(session.term.Bells(), 1);
}

}  // namespace
}  // namespace horalux
