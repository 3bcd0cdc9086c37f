// The logo as drawn on its page, and the logo screen on the scripted terminal.
#include "shell/logo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

#include "platform/graphics/terminal_display.h"
#include "platform/scripted_terminal.h"

namespace horalux {
namespace {

using graphics::Image;

struct Box {
  int left, top, right, bottom;  // inclusive
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Where the texts may put ink: right of and below their top-left corners.
constexpr Box kNameBox{50, 20, 260, 39};
constexpr Box kVersionBox{60, 40, 260, 70};
constexpr Box kReleaseBox{520, 320, 639, 349};

class DrawnLogo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string missing;
    const auto fonts = LoadLogoFonts(LogoFontDirectories(), missing);
    ASSERT_TRUE(fonts) << "font file missing: " << missing;
    const graphics::Surface surface = DrawLogo(*fonts);
    page_ = new Image(surface.Shown());
    other_ = new Image(surface.Page(1 - surface.VisualPage()));
  }
  static void TearDownTestSuite() {
    delete page_;
    delete other_;
  }
  static const Image& Page() { return *page_; }

  // Some pixel within one step of (x, y) has the colour: outlines are
  // drawn on whole pixels, the ideal point need not be one.
  static ::testing::AssertionResult ColourNear(double x, double y, int colour) {
    const int cx = static_cast<int>(std::lround(x));
    const int cy = static_cast<int>(std::lround(y));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Page().At(cx + dx, cy + dy) == colour) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no colour " << colour << " near (" << cx << "," << cy
                                         << "), found " << int(Page().At(cx, cy));
  }

  static Image* page_;
  static Image* other_;
};
Image* DrawnLogo::page_ = nullptr;
Image* DrawnLogo::other_ = nullptr;

TEST_F(DrawnLogo, IsDrawnOnTheHiddenPageWhichIsThenShown) {
  ASSERT_EQ(Page().width, 640);
  ASSERT_EQ(Page().height, 350);
  for (std::uint8_t p : other_->pixels)
    ASSERT_EQ(p, 0) << "drawing reached the page first on display";
}

TEST_F(DrawnLogo, OutlinesAreLightGreyOnTheCircumferences) {
  struct Circle {
    double x, y, radius, verticalRadius;
    int from, to;  // degrees drawn
  };
  const Circle circles[] = {
      {320, 175, 140, 102, 0, 360},                                // the emblem
      {250, 175, 25, 18, 0, 360},                                  // the two dots
      {390, 175, 25, 18, 0, 360},   {250, 175, 70, 51, 180, 360},  // the S: lower half on the left
      {390, 175, 70, 51, 0, 180},                                  //        upper half on the right
  };
  for (const Circle& c : circles) {
    for (int degrees = c.from; degrees <= c.to; degrees += 15) {
      const double t = degrees * std::numbers::pi / 180.0;
      EXPECT_TRUE(ColourNear(c.x + c.radius * std::cos(t), c.y - c.verticalRadius * std::sin(t), 7))
          << "circle at " << c.x << " radius " << c.radius << ", " << degrees << " degrees";
    }
  }
  // The other halves of the S are not drawn.
  EXPECT_FALSE(ColourNear(250, 175 - 51, 7));
  EXPECT_FALSE(ColourNear(390, 175 + 51, 7));
}

TEST_F(DrawnLogo, PartsAndDotsAreCheckerboardsOfTheirColourAndBlack) {
  struct Region {
    const char* what;
    Box box;
    int colour;
  };
  const Region regions[] = {
      {"upper part, left", {240, 95, 260, 115}, 4},
      {"upper part, top", {300, 85, 340, 100}, 4},
      {"upper part, over the right half circle", {380, 100, 400, 115}, 4},
      {"lower part, right", {380, 205, 400, 225}, 1},
      {"lower part, under the left half circle", {240, 235, 260, 255}, 1},
      {"lower part, bottom", {300, 250, 340, 265}, 1},
      {"blue dot in the upper part", {240, 168, 260, 182}, 1},
      {"red dot in the lower part", {380, 168, 400, 182}, 4},
  };
  for (const Region& r : regions) {
    for (int y = r.box.top; y <= r.box.bottom; ++y) {
      for (int x = r.box.left; x <= r.box.right; ++x) {
        const int expected = (x + y) % 2 == 0 ? r.colour : 0;
        ASSERT_EQ(Page().At(x, y), expected) << r.what << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(DrawnLogo, TextsAreWhiteInTheirCornersAndBlackIsEverywhereElseOutsideTheEmblem) {
  struct Ink {
    int count = 0, left = 640, top = 350, right = -1;
  };
  Ink name, version, release;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int p = Page().At(x, y);
      Ink* ink = kNameBox.Holds(x, y)      ? &name
                 : kVersionBox.Holds(x, y) ? &version
                 : kReleaseBox.Holds(x, y) ? &release
                                           : nullptr;
      if (p == 15) {
        ASSERT_NE(ink, nullptr) << "white outside the texts at " << x << "," << y;
        ++ink->count;
        ink->left = std::min(ink->left, x);
        ink->top = std::min(ink->top, y);
        ink->right = std::max(ink->right, x);
        continue;
      }
      const double ex = (x - 320) / 142.0;
      const double ey = (y - 175) / 104.0;
      if (ex * ex + ey * ey > 1.0) {
        ASSERT_EQ(p, 0) << "outside the emblem at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(name.count, 100);
  EXPECT_GT(version.count, 100);
  EXPECT_GT(release.count, 50);
  // Placed by their top-left corners: the tallest letters reach near the top.
  EXPECT_LE(name.top, 24);
  EXPECT_LE(version.top, 44);
  EXPECT_LE(release.top, 324);
  // The release line fits the width left of the edge.
  EXPECT_LT(release.right, 639);
}

TEST_F(DrawnLogo, HalfBlockSamplingOnA80x43TerminalKeepsEmblemDotsAndName) {
  const Image cells = graphics::Resample(Page(), 80, 86);
  auto at = [&](int x, int y) {  // surface coordinates to the sampled picture
    return int(cells.At(x * 80 / 640, y * 86 / 350));
  };
  EXPECT_EQ(at(300, 100), 4);  // upper part
  EXPECT_EQ(at(320, 250), 1);  // lower part
  EXPECT_EQ(at(250, 175), 1);  // blue dot
  EXPECT_EQ(at(390, 175), 4);  // red dot
  EXPECT_EQ(at(181, 175), 7);  // outline
  EXPECT_EQ(at(100, 100), 0);
  int white = 0;
  for (int y = 20; y < 60; ++y)
    for (int x = 50; x < 200; ++x) white += at(x, y) == 15;
  EXPECT_GT(white, 0);
}

// Records the order of showing, hiding and reading keys.
class RecordingTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  bool ShowImage(const graphics::Image& image) override {
    events += 'S';
    keysLeftWhenShown = KeysLeft();
    shown = image;
    return showsPictures && ScriptedTerminal::ShowImage(image);
  }
  void HideImage() override {
    events += 'H';
    keysLeftWhenHidden = KeysLeft();
    ScriptedTerminal::HideImage();
  }
  bool showsPictures = true;
  std::string events;
  std::size_t keysLeftWhenShown = 0, keysLeftWhenHidden = 0;
  graphics::Image shown;
};

TEST(LogoScreen, StaysThroughOtherKeysAndEndsWithEnter) {
  RecordingTerminal term{
      "ab \x1b"
      "5\nZ"};
  ScreenKit kit{term};
  ShowLogo(kit);
  EXPECT_EQ(term.events, "SH");
  EXPECT_EQ(term.keysLeftWhenShown, 7u);   // shown before any key is read
  EXPECT_EQ(term.keysLeftWhenHidden, 1u);  // hidden right after Enter
  EXPECT_EQ(term.KeysLeft(), 1u);          // the key after Enter is left alone
  EXPECT_FALSE(term.ShownImage());
  EXPECT_TRUE(term.ConsoleLines().empty());

  std::string missing;
  const auto fonts = LoadLogoFonts(LogoFontDirectories(), missing);
  ASSERT_TRUE(fonts);
  EXPECT_EQ(term.shown.pixels, DrawLogo(*fonts).Shown().pixels);
}

TEST(LogoScreen, WithoutEnterItWaitsAndGivesTheTerminalBackOnTheWayOut) {
  RecordingTerminal term{"abc"};
  ScreenKit kit{term};
  EXPECT_THROW(ShowLogo(kit), InputExhausted);
  EXPECT_EQ(term.events, "SH");
  EXPECT_EQ(term.keysLeftWhenHidden, 0u);
}

TEST(LogoScreen, ADeviceWithoutPicturesDoesNotWaitForEnter) {
  RecordingTerminal term{""};
  term.showsPictures = false;
  ScreenKit kit{term};
  ShowLogo(kit);  // reading a key would throw InputExhausted
  EXPECT_EQ(term.events, "S");
  EXPECT_EQ(term.KeyQueries(), 0);
}

TEST(LogoScreen, AMissingFontFileSkipsTheLogoWithOneNotice) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/horalux-logo-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  // Removed however the test ends, a failed assertion included.
  const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removal(
      &dir, [](const fs::path* p) {
        std::error_code ignored;
        fs::remove_all(*p, ignored);
      });
  struct Case {
    const char* what;
    bool gothicPresent;
    bool gothicBroken;
    const char* named;
  };
  for (const Case c : {Case{"no fonts", false, false, "gothiceng.jhf"},
                       Case{"gothic unreadable", true, true, "gothiceng.jhf"},
                       Case{"simplex missing", true, false, "rowmans.jhf"}}) {
    fs::remove_all(dir / "fonts");
    fs::create_directory(dir / "fonts");
    if (c.gothicPresent) {
      if (c.gothicBroken) {
        std::ofstream(dir / "fonts" / "gothiceng.jhf") << "not a font\n";
      } else {
        fs::copy_file("/usr/share/hershey-fonts/gothiceng.jhf", dir / "fonts" / "gothiceng.jhf");
      }
    }
    RecordingTerminal term{""};
    ScreenKit kit{term};
    ShowLogo(kit, {dir / "fonts"});
    ASSERT_EQ(term.ConsoleLines().size(), 1u) << c.what;
    EXPECT_NE(term.ConsoleLines()[0].find(c.named), std::string::npos)
        << c.what << ": " << term.ConsoleLines()[0];
    EXPECT_EQ(term.events, "") << c.what;
    EXPECT_EQ(term.KeyQueries(), 0) << c.what;
  }
}

// With no descriptor left: the font is there, its open fails; exit 0 when
// the one notice names the file and the system's reason.
[[noreturn]] void ShowLogoWithoutDescriptors() {
  RecordingTerminal term{""};
  ScreenKit kit{term};
  // The device and a file stream met once before: a sanitizer's first check
  // of an object's type needs descriptors of its own.
  kit.Device().WriteConsoleLine("before");
  [[maybe_unused]] const bool opened =
      std::ifstream("/usr/share/hershey-fonts/gothiceng.jhf").good();
  const rlimit limit{64, 64};
  setrlimit(RLIMIT_NOFILE, &limit);
  std::vector<int> filler;
  for (int fd; (fd = open("/", O_PATH)) >= 0;) filler.push_back(fd);
  ShowLogo(kit, {"/usr/share/hershey-fonts"});
  for (const int fd : filler) close(fd);
  const std::vector<std::string>& lines = term.ConsoleLines();
  const std::string expected =
      "No se muestra el logotipo: no se puede abrir el archivo de fuente "
      "/usr/share/hershey-fonts/gothiceng.jhf: " +
      std::string(std::strerror(EMFILE));
  _exit(lines.size() == 2 && lines[1] == expected ? 0 : 1);
}

TEST(LogoScreen, AFontThatCannotBeOpenedIsNamedWithTheSystemsReason) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' run-time checks open a pipe of their own to probe memory:
  // short of descriptors they report a false fault. The default build runs
  // this case.
  GTEST_SKIP() << "needs descriptors the sanitizer run-time takes";
#endif
  EXPECT_EXIT(ShowLogoWithoutDescriptors(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace horalux
