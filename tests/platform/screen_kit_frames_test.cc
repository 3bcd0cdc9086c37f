// The frames the kit presents, pinned as a whole: the order of presents and
// sleeps, every cell and attribute of every frame, and the cursor. Each case
// is a short run of window work; its record is reduced to a digest that was
// taken from the kit as it drew before its drawing was made cheaper.
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/screen_kit.h"
#include "platform/scripted_terminal.h"

namespace horalux {
namespace {

// Folds everything the device is shown, in order, into one FNV-1a digest.
class RecordingTerminal : public ScriptedTerminal {
 public:
  void Present(const TextScreen& screen, int cursorColumn, int cursorRow,
               bool cursorVisible) override {
    ScriptedTerminal::Present(screen, cursorColumn, cursorRow, cursorVisible);
    ++presents_;
    Add('P');
    for (int r = 1; r <= TextScreen::kRows; ++r) {
      for (int c = 1; c <= TextScreen::kColumns; ++c) {
        Add(screen.CharAt(c, r));
        Add(screen.AttrAt(c, r));
      }
    }
    Add(static_cast<std::uint8_t>(cursorColumn));
    Add(static_cast<std::uint8_t>(cursorRow));
    Add(cursorVisible ? 1 : 0);
  }
  void Sleep(int milliseconds) override {
    ScriptedTerminal::Sleep(milliseconds);
    Add('S');
    Add(static_cast<std::uint8_t>(milliseconds));
  }
  int Presents() const { return presents_; }
  std::uint64_t Digest() const { return digest_; }

 private:
  void Add(std::uint8_t byte) {
    digest_ ^= byte;
    digest_ *= 0x100000001b3ULL;
  }
  std::uint64_t digest_ = 0xcbf29ce484222325ULL;
  int presents_ = 0;
};

// The start-up screen: 178 in attribute 31, with a few marks so that a cell
// put back in the wrong place shows.
void Background(ScreenKit& kit) {
  kit.SetTextAttribute(31);
  kit.SetNextClearFill(178);
  kit.ClearWindow();
  for (int r = 1; r <= TextScreen::kRows; r += 3) {
    kit.MoveCursorOnScreen((r * 7) % 80 + 1, r);
    kit.SetTextAttribute(static_cast<std::uint8_t>(16 + r));
    kit.Write("#" + std::to_string(r));
  }
  kit.SetTextAttribute(31);
  kit.Refresh();
}

void OpenCloseWithAnimationAndShadow(ScreenKit& kit) {
  Background(kit);
  kit.SetWindowShadows(true);
  kit.SetExplodingWindows(true);
  kit.SetExplodeStepDelay(1);
  WindowHandle w;
  kit.OpenWindow(w, 9, 15, 74, 32, 31, 30, 79, " Solar ");
  kit.WriteCentered("EJECUCION", 11, 158);
  kit.Refresh();
  kit.CloseWindow(w);
  kit.Refresh();
}

void AnimationsOfOddShapesAndAtTheEdges(ScreenKit& kit) {
  Background(kit);
  kit.SetWindowShadows(true);
  kit.SetExplodingWindows(true);
  struct Box {
    int l, t, r, b;
  };
  const Box boxes[] = {{30, 2, 34, 40}, {2, 20, 79, 23}, {10, 10, 12, 12}, {60, 5, 80, 12},
                       {5, 38, 30, 43}, {1, 1, 80, 43},  {40, 30, 78, 42}, {7, 3, 11, 8}};
  WindowHandle handles[std::size(boxes)];
  for (std::size_t i = 0; i < std::size(boxes); ++i) {
    const Box& b = boxes[i];
    kit.OpenWindow(handles[i], b.l, b.t, b.r, b.b, static_cast<std::uint8_t>(17 + i),
                   static_cast<std::uint8_t>(30 + i), 79, i % 2 == 0 ? " odd one out " : "");
    kit.Refresh();
  }
  for (std::size_t i = std::size(boxes); i-- > 0;) {
    kit.CloseWindow(handles[i]);
    kit.Refresh();
  }
}

void ClosingWindowsBelowOthers(ScreenKit& kit) {
  Background(kit);
  kit.SetWindowShadows(true);
  WindowHandle a, b, c, d, e;
  kit.OpenWindow(a, 5, 5, 40, 20, 31, 31, 31, " A ");
  kit.Write("first window's text, long enough to wrap at its right edge");
  kit.OpenWindow(b, 30, 15, 60, 25, 79, 78, 77, " B ");
  kit.Write("second");
  kit.OpenWindow(c, 35, 3, 70, 18, 47, 46, 45, " C ");
  kit.MoveCursor(4, 3);
  kit.OpenWindow(d, 10, 18, 50, 30, 95, 94, 93, " D ");
  kit.Write("fourth");
  kit.Refresh();
  kit.CloseWindow(b);  // below c and d, each covering part of it
  kit.Refresh();
  kit.Write(" more");
  kit.CloseWindow(a);
  kit.Refresh();
  kit.OpenWindow(e, 1, 1, 20, 10, 112, 112, 112, "");
  kit.ReleaseWindow(e);  // stays drawn over c's saved cells
  kit.Refresh();
  kit.CloseWindow(d);
  kit.Refresh();
  kit.Write("back in c");
  kit.CloseWindow(c);
  kit.Refresh();
}

void ProgressMarksAndClippedCentredText(ScreenKit& kit) {
  Background(kit);
  kit.HideCursor();
  WindowHandle w;
  kit.OpenWindow(w, 9, 15, 74, 32, 31, 31, 31, " Progress ");
  for (int i = 0; i < 60; ++i) {
    const char bar = "|/-\\"[i % 4];
    kit.WriteCentered(std::string_view(&bar, 1), 13, 31);
    kit.Refresh();
  }
  kit.WriteCentered(std::string(100, 'x') + "centre" + std::string(20, 'y'), 2, 30);
  kit.WriteCentered("under the screen", 40, 30);
  kit.WriteCentered("", 3, 30);
  kit.ShowCursor();
  kit.Refresh();
  kit.CloseWindow(w);
  kit.Refresh();
}

void ConsoleScrollingAndClears(ScreenKit& kit) {
  Background(kit);
  WindowHandle w;
  kit.OpenWindow(w, 20, 10, 45, 16, 31, 31, 31, " Console ");
  for (int i = 0; i < 9; ++i) {
    kit.SetTextAttribute(static_cast<std::uint8_t>(31 + i));
    kit.WriteLine("line " + std::to_string(i) + " of a console that scrolls");
    kit.Refresh();
  }
  kit.MoveCursor(5, 2);
  kit.SetTextAttribute(112);
  kit.ClearToLineEnd();
  kit.Refresh();
  kit.SetNextClearFill(176);
  kit.ClearWindow();
  kit.Refresh();
  kit.CloseWindow(w);
  kit.Refresh();
}

struct FramesCase {
  const char* name;
  std::function<void(ScreenKit&)> run;
  int presents;
  int sleeps;
  std::uint64_t digest;
};

TEST(ScreenKitFramesTest, EveryPresentedFrameIsAsPinned) {
  const FramesCase cases[] = {
      {"open and close with animation and shadow", OpenCloseWithAnimationAndShadow, 34, 31,
       0x29cf8d265a491ce3},
      {"animations of odd shapes and at the edges", AnimationsOfOddShapesAndAtTheEdges, 149, 132,
       0x117f7a05da8595d5},
      {"closing windows below others", ClosingWindowsBelowOthers, 7, 0, 0xd2fdcea47a141150},
      {"progress marks and clipped centred text", ProgressMarksAndClippedCentredText, 63, 0,
       0xb1cf61ada2bf69d7},
      {"console scrolling and clears", ConsoleScrollingAndClears, 13, 0, 0xb7e0af47ac48625c},
  };
  for (const FramesCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTerminal term;
    ScreenKit kit{term};
    c.run(kit);
    EXPECT_EQ(term.Presents(), c.presents);
    EXPECT_EQ(term.Sleeps(), c.sleeps);
    EXPECT_EQ(term.Digest(), c.digest) << std::hex << "0x" << term.Digest() << "\n"
                                       << term.Last().Dump();
  }
}

}  // namespace
}  // namespace horalux
