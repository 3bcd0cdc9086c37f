// The drawing primitives of the graphics surface.
#include "platform/graphics/surface.h"

#include <gtest/gtest.h>

namespace horalux::graphics {
namespace {

constexpr FillPattern kSolid{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr FillPattern kCheckerboard{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

TEST(Surface, VerticalRadiusFollowsTheAspectOfA640x350DisplayOn4By3) {
  const Surface surface;
  EXPECT_EQ(surface.VerticalRadius(140), 102);
  EXPECT_EQ(surface.VerticalRadius(70), 51);
  EXPECT_EQ(surface.VerticalRadius(25), 18);
  EXPECT_EQ(Surface(640, 480).VerticalRadius(100), 100);  // square pixels
}

TEST(Surface, CircleIsClosedSoAFillInsideStaysInside) {
  Surface surface;
  surface.SetColor(7);
  surface.Circle(320, 175, 140);
  for (const auto& [x, y] : {std::pair{180, 175}, {460, 175}, {320, 73}, {320, 277}}) {
    EXPECT_EQ(surface.GetPixel(x, y), 7) << x << "," << y;
  }
  surface.SetFillPattern(kSolid, 4);
  surface.FloodFill(320, 175, 7);
  EXPECT_EQ(surface.GetPixel(320, 175), 4);
  EXPECT_EQ(surface.GetPixel(181, 175), 4);
  EXPECT_EQ(surface.GetPixel(320, 74), 4);
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      const double ex = (x - 320) / 141.0;
      const double ey = (y - 175) / 103.0;
      if (ex * ex + ey * ey > 1.0) {
        ASSERT_EQ(surface.GetPixel(x, y), 0) << "leak at " << x << "," << y;
      }
    }
  }
}

TEST(Surface, ArcsDrawTheHalfBetweenTheirAnglesAndMeetAtTheEnds) {
  struct Case {
    int start, end;
    int expectX, expectY;  // the extreme point of the half, from the centre
    bool below;            // the half lies below the centre line
  };
  for (const Case c : {Case{180, 360, 0, 51, true}, Case{0, 180, 0, -51, false}}) {
    Surface surface;
    surface.SetColor(7);
    surface.Arc(250, 175, c.start, c.end, 70);
    EXPECT_EQ(surface.GetPixel(180, 175), 7) << c.start;
    EXPECT_EQ(surface.GetPixel(320, 175), 7) << c.start;
    EXPECT_EQ(surface.GetPixel(250 + c.expectX, 175 + c.expectY), 7) << c.start;
    EXPECT_EQ(surface.GetPixel(250, 175 - c.expectY), 0) << c.start;
    for (int y = 0; y < surface.Height(); ++y) {
      for (int x = 0; x < surface.Width(); ++x) {
        if (surface.GetPixel(x, y) == 0) continue;
        ASSERT_TRUE(c.below ? y >= 175 : y <= 175)
            << "pixel of the other half at " << x << "," << y;
      }
    }
  }
}

TEST(Surface, FloodFillLaysThePatternWithinTheBorderAndOverPaintsOtherColours) {
  Surface surface;
  // Outside painted so that a leak would show.
  surface.SetFillPattern(kSolid, 2);
  surface.FloodFill(0, 0, 7);
  surface.SetColor(7);
  surface.Line(10, 10, 30, 10);
  surface.Line(30, 10, 30, 20);
  surface.Line(30, 20, 10, 20);
  surface.Line(10, 20, 10, 10);
  surface.PutPixel(15, 15, 3);

  surface.FloodFill(10, 10, 7);  // on the border: nothing
  EXPECT_EQ(surface.GetPixel(11, 11), 2);

  surface.SetFillPattern(kCheckerboard, 4);
  surface.FloodFill(20, 15, 7);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool border =
          (y == 10 || y == 20) ? (x >= 10 && x <= 30) : (x == 10 || x == 30) && y > 10 && y < 20;
      const bool inside = x > 10 && x < 30 && y > 10 && y < 20;
      const int expected = border ? 7 : inside ? ((x + y) % 2 == 0 ? 4 : 0) : 2;
      ASSERT_EQ(surface.GetPixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST(Surface, PatternRowsRunFromTheMostSignificantBitOnTheLeft) {
  Surface surface;
  surface.SetFillPattern(FillPattern{0x80, 0x01, 0, 0, 0, 0, 0, 0}, 14);
  surface.FloodFill(0, 0, 15);
  EXPECT_EQ(surface.GetPixel(0, 0), 14);
  EXPECT_EQ(surface.GetPixel(1, 0), 0);
  EXPECT_EQ(surface.GetPixel(8, 0), 14);
  EXPECT_EQ(surface.GetPixel(7, 1), 14);
  EXPECT_EQ(surface.GetPixel(0, 1), 0);
  EXPECT_EQ(surface.GetPixel(0, 8), 14);
}

TEST(Surface, DrawingGoesToTheActivePageAndTheVisualPageIsShown) {
  Surface surface;
  surface.SetActivePage(1);
  surface.PutPixel(5, 6, 12);
  EXPECT_EQ(surface.Shown().At(5, 6), 0);
  EXPECT_EQ(surface.Page(1).At(5, 6), 12);
  surface.SetVisualPage(1);
  EXPECT_EQ(surface.Shown().At(5, 6), 12);
  surface.SetActivePage(0);
  EXPECT_EQ(surface.GetPixel(5, 6), 0);
  surface.PutPixel(-1, 400, 9);  // off the surface: ignored
  EXPECT_EQ(surface.GetPixel(-1, 400), 0);
}

class SurfaceText : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = StrokedFont::Load("/usr/share/hershey-fonts/rowmans.jhf", 0.25);
    if (!font_) GTEST_SKIP() << "no Hershey fonts installed";
  }
  struct Ink {
    int left = 10000, top = 10000, right = -1, bottom = -1;
    int topRowCount = 0, bottomRowCount = 0;
  };
  Ink InkOf(const Surface& s) {
    Ink ink;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x)
        if (s.GetPixel(x, y) == 15) {
          ink.left = std::min(ink.left, x);
          ink.right = std::max(ink.right, x);
          ink.top = std::min(ink.top, y);
          ink.bottom = std::max(ink.bottom, y);
        }
    for (int x = 0; x < s.Width(); ++x) {
      ink.topRowCount += s.GetPixel(x, ink.top) == 15;
      ink.bottomRowCount += s.GetPixel(x, ink.bottom) == 15;
    }
    return ink;
  }
  std::optional<StrokedFont> font_;
};

TEST_F(SurfaceText, TextHangsBelowItsTopLeftCornerTheRightWayUp) {
  for (const char* letter : {"T", "L"}) {
    Surface surface;
    surface.SetColor(15);
    surface.SetTextStyle(*font_, 4);
    surface.OutTextXY(100, 50, letter);
    const auto ink = InkOf(surface);
    ASSERT_GE(ink.right, 0) << letter;
    EXPECT_GE(ink.left, 100);
    EXPECT_GE(ink.top, 50);
    EXPECT_LE(ink.bottom, 50 + surface.TextHeight());
    EXPECT_LE(ink.right, 100 + surface.TextWidth(letter));
    // T has its bar on top, L at the bottom: a flipped font swaps them.
    if (letter[0] == 'T') {
      EXPECT_GT(ink.topRowCount, 3 * ink.bottomRowCount);
    } else {
      EXPECT_GT(ink.bottomRowCount, 3 * ink.topRowCount);
    }
  }
}

TEST_F(SurfaceText, MagnificationScalesTheText) {
  Surface small, large;
  for (auto* s : {&small, &large}) s->SetColor(15);
  small.SetTextStyle(*font_, 2);
  large.SetTextStyle(*font_, 4);
  small.OutTextXY(0, 0, "HH");
  large.OutTextXY(0, 0, "HH");
  const auto a = InkOf(small);
  const auto b = InkOf(large);
  EXPECT_NEAR(b.right - b.left, 2 * (a.right - a.left), 2);
  EXPECT_NEAR(b.bottom - b.top, 2 * (a.bottom - a.top), 2);
  EXPECT_EQ(large.TextWidth("HH"), 2 * small.TextWidth("HH"));
}

TEST(StrokedFont, MissingOrUnreadableFilesGiveNoFont) {
  EXPECT_FALSE(StrokedFont::Load("/nonexistent/rowmans.jhf", 1.0));
  EXPECT_FALSE(StrokedFont::Load("/usr/share/hershey-fonts", 1.0));  // a directory
}

}  // namespace
}  // namespace horalux::graphics
