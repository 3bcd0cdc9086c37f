// Showing a picture on a terminal: the sixel question, the resampling, the
// half-block and sixel encodings, and the whole exchange over a pty.
#include "platform/graphics/terminal_display.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

extern "C" {
#include <sixel.h>
}

namespace horalux::graphics {
namespace {

Image MakeImage(int width, int height, std::vector<std::uint8_t> pixels) {
  return Image{width, height, std::move(pixels)};
}

TEST(SixelAnswer, OnlyAnAttributeFourAfterTheClassMeansSixel) {
  struct Case {
    const char* answer;
    bool sixel;
  };
  const Case cases[] = {
      {"\x1b[?63;1;2;4;6;9;15;22c", true},                // VT340-like
      {"\x1b[?62;22;4c", true},                           // last attribute
      {"typed\x1b[?65;4c", true},                         // keys before the answer
      {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", false},  // xterm without sixel
      {"\x1b[?1;2c", false},                              // VT100
      {"\x1b[?4;6c", false},                              // 4 is the class here
      {"\x1b[?62;14;44c", false},
      {"\x1b[?62;4;6", false},  // not finished
      {"62;4;c", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnswerSaysSixel(c.answer), c.sixel) << testing::PrintToString(std::string(c.answer));
  }
}

TEST(Resample, KeepsThinLinesAndShowsPatternsByTheirColour) {
  // 16 x 8: a grey line at x = 5, a red/black checkerboard right of x = 8.
  std::vector<std::uint8_t> pixels(16 * 8, 0);
  for (int y = 0; y < 8; ++y) {
    pixels[y * 16 + 5] = 7;
    for (int x = 8; x < 16; ++x) pixels[y * 16 + x] = (x + y) % 2 ? 4 : 0;
  }
  const Image small = Resample(MakeImage(16, 8, pixels), 4, 2);
  EXPECT_EQ(small.pixels, (std::vector<std::uint8_t>{0, 7, 4, 4, 0, 7, 4, 4}));

  // The same size is the same picture; a larger one repeats pixels.
  EXPECT_EQ(Resample(MakeImage(16, 8, pixels), 16, 8).pixels, pixels);
  EXPECT_EQ(Resample(MakeImage(2, 1, {3, 9}), 4, 2).pixels,
            (std::vector<std::uint8_t>{3, 3, 9, 9, 3, 3, 9, 9}));
}

TEST(HalfBlocks, UpperPixelIsTheForegroundLowerTheBackground) {
  // Rows: (1 4) (15 0) (7 7) (2 12) -> two rows of two cells.
  const Image tiny = MakeImage(2, 4, {1, 4, 15, 0, 7, 7, 2, 12});
  EXPECT_EQ(RenderHalfBlocks(tiny, 2, 2),
            "\x1b[1;1H\x1b[34;107m▀\x1b[31;40m▀"
            "\x1b[2;1H\x1b[37;42m▀\x1b[37;101m▀\x1b[0m");
  // Colours are sent only when they change.
  EXPECT_EQ(RenderHalfBlocks(MakeImage(3, 2, {6, 6, 6, 14, 14, 14}), 3, 1),
            "\x1b[1;1H\x1b[33;103m▀▀▀\x1b[0m");
  // A larger picture is sampled down to the cells.
  EXPECT_EQ(RenderHalfBlocks(MakeImage(2, 4, {9, 9, 9, 9, 5, 5, 5, 5}), 1, 1),
            "\x1b[1;1H\x1b[94;45m▀\x1b[0m");
}

TEST(Sixel, EncodesThePaletteColoursOfEveryPixel) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < 5 * 7; ++i) pixels.push_back(static_cast<std::uint8_t>((i * 7) % 16));
  const Image image = MakeImage(5, 7, pixels);
  const std::string sixel = EncodeSixel(image);
  ASSERT_GE(sixel.size(), 4u);
  EXPECT_EQ(sixel.substr(0, 2), "\x1bP");
  EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");

  unsigned char* decoded = nullptr;
  unsigned char* palette = nullptr;
  int width = 0, height = 0, colours = 0;
  ASSERT_FALSE(SIXEL_FAILED(sixel_decode_raw(
      reinterpret_cast<unsigned char*>(const_cast<char*>(sixel.data())),
      static_cast<int>(sixel.size()), &decoded, &width, &height, &palette, &colours, nullptr)));
  ASSERT_EQ(width, 5);
  ASSERT_EQ(height, 7);
  for (int i = 0; i < width * height; ++i) {
    const Rgb want = kPalette[pixels[i]];
    const unsigned char* got = palette + 3 * decoded[i];
    // Sixel colours are percentages: a step of up to 3 in 255.
    EXPECT_NEAR(got[0], want.red, 3) << i;
    EXPECT_NEAR(got[1], want.green, 3) << i;
    EXPECT_NEAR(got[2], want.blue, 3) << i;
  }
  std::free(decoded);
  std::free(palette);
}

// A pseudo-terminal: the code under test holds the slave side, the test
// plays the terminal on the master side.
class Pty : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
  }
  void TearDown() override {
    if (slave_ >= 0) close(slave_);
    if (player_.joinable()) player_.join();
    close(master_);
  }
  // Plays the terminal: collects what the program writes; answers the
  // first query with `answer` unless it is empty. Ends when the slave closes
  // (or, as a safety net only, after a long silence).
  void Play(std::string answer) {
    player_ = std::thread([this, answer] {
      bool answered = answer.empty();
      for (;;) {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, 10000) <= 0) return;
        char buffer[4096];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        written_.append(buffer, static_cast<std::size_t>(n));
        if (!answered && written_.find("\x1b[c") != std::string::npos) {
          answered = true;
          ASSERT_EQ(write(master_, answer.data(), answer.size()), ssize_t(answer.size()));
        }
      }
    });
  }
  // Closes the program's side and waits for the player to see everything.
  std::string Finish() {
    close(slave_);
    slave_ = -1;
    player_.join();
    return written_;
  }
  void SetSize(unsigned short columns, unsigned short rows) {
    winsize size{};
    size.ws_col = columns;
    size.ws_row = rows;
    ASSERT_EQ(ioctl(slave_, TIOCSWINSZ, &size), 0);
  }

  int master_ = -1, slave_ = -1;
  std::thread player_;
  std::string written_;
};

TEST_F(Pty, TheAnswerDecidesAndTheTerminalModeIsRestored) {
  termios before{};
  ASSERT_EQ(tcgetattr(slave_, &before), 0);
  ASSERT_TRUE(before.c_lflag & ICANON);
  Play("\x1b[?63;1;2;4;6;9;15;22c");
  // A generous limit: the answer ends the wait, not the clock.
  EXPECT_TRUE(TerminalSupportsSixel(slave_, slave_, 10000));
  termios after{};
  ASSERT_EQ(tcgetattr(slave_, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(Finish(), "\x1b[c");
}

TEST_F(Pty, AnAnswerWithoutSixelIsNoSixel) {
  Play("\x1b[?64;1;2;6;22c");
  EXPECT_FALSE(TerminalSupportsSixel(slave_, slave_, 10000));
}

TEST_F(Pty, ASilentTerminalIsNoSixel) {
  termios before{};
  ASSERT_EQ(tcgetattr(slave_, &before), 0);
  Play("");
  EXPECT_FALSE(TerminalSupportsSixel(slave_, slave_, 50));
  termios after{};
  ASSERT_EQ(tcgetattr(slave_, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(Finish(), "\x1b[c");
}

TEST(Shades, EachColourByItsBrightnessWithoutAnyColourEscape) {
  // The sixteen colours in palette order, one cell each.
  std::vector<std::uint8_t> all(16);
  for (std::uint8_t c = 0; c < 16; ++c) all[c] = c;
  EXPECT_EQ(RenderShades(MakeImage(16, 1, all), 16, 1), "\x1b[1;1H ░▒▒▒▒▒▓░▒▓▓▓▓██");
  // The emblem's red and blue halves, outline and text stay apart.
  const std::string emblem = RenderShades(MakeImage(4, 1, {4, 1, 7, 15}), 4, 1);
  EXPECT_EQ(emblem, "\x1b[1;1H▒░▓█");
  // Rows are placed one by one; a larger picture is sampled down.
  EXPECT_EQ(RenderShades(MakeImage(2, 4, {1, 1, 1, 1, 15, 15, 15, 15}), 1, 2),
            "\x1b[1;1H░\x1b[2;1H█");
}

TEST(SilentPipe, IsNoSixel) {
  int input[2], output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  EXPECT_FALSE(TerminalSupportsSixel(input[0], output[1], 50));
  char buffer[16] = {};
  ASSERT_EQ(read(output[0], buffer, sizeof buffer), 3);
  EXPECT_EQ(std::string(buffer, 3), "\x1b[c");
  for (int fd : {input[0], input[1], output[0], output[1]}) close(fd);
}

Image Stripes() {
  std::vector<std::uint8_t> pixels(64 * 48);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint8_t>((i % 64) / 4);
  return Image{64, 48, pixels};
}

TEST_F(Pty, WithoutSixelThePictureFillsTheTerminalInHalfBlocks) {
  SetSize(40, 12);
  Play("");
  const Image image = Stripes();
  ASSERT_TRUE(PresentOnTerminal(image, slave_, slave_));
  RemoveFromTerminal(slave_);
  const std::string out = Finish();
  ASSERT_EQ(out.substr(0, 3), "\x1b[c");
  const auto enter = out.find("\x1b[?1049h");
  const auto picture = out.find(RenderHalfBlocks(image, 40, 12));
  const auto leave = out.rfind("\x1b[?1049l");
  ASSERT_NE(enter, std::string::npos);
  ASSERT_NE(picture, std::string::npos);
  ASSERT_NE(leave, std::string::npos);
  EXPECT_LT(enter, picture);
  EXPECT_LT(picture, leave);
  EXPECT_EQ(out.find("\x1bP"), std::string::npos);
}

TEST_F(Pty, InMonochromeNoQueryNoSixelNoColourOnlyShades) {
  SetSize(40, 12);
  Play("\x1b[?62;4;22c");  // a sixel terminal, were it asked
  const Image image = Stripes();
  ASSERT_TRUE(PresentOnTerminal(image, slave_, slave_, /*monochrome=*/true));
  RemoveFromTerminal(slave_);
  const std::string out = Finish();
  EXPECT_EQ(out.find("\x1b[c"), std::string::npos);
  EXPECT_EQ(out.find("\x1bP"), std::string::npos);
  EXPECT_NE(out.find(RenderShades(image, 40, 12)), std::string::npos);
  // Only the reset, cursor, screen and erase sequences: no colour at all.
  for (std::size_t at = out.find("\x1b["); at != std::string::npos;
       at = out.find("\x1b[", at + 1)) {
    const std::size_t end = out.find_first_of("mHJlh", at + 2);
    ASSERT_NE(end, std::string::npos);
    if (out[end] == 'm') {
      EXPECT_EQ(out.substr(at, end + 1 - at), "\x1b[0m");
    }
  }
}

TEST_F(Pty, WithSixelThePictureIsSentAsA4By3Image) {
  SetSize(80, 24);  // no pixel size known: 640 x 480
  Play("\x1b[?62;4;22c");
  ASSERT_TRUE(PresentOnTerminal(Stripes(), slave_, slave_));
  RemoveFromTerminal(slave_);
  const std::string out = Finish();
  const auto start = out.find("\x1bP");
  const auto end = out.find("\x1b\\", start);
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(out.find("▀"), std::string::npos);
  std::string sixel = out.substr(start, end + 2 - start);
  unsigned char* decoded = nullptr;
  unsigned char* palette = nullptr;
  int width = 0, height = 0, colours = 0;
  ASSERT_FALSE(SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(sixel.data()),
                                             static_cast<int>(sixel.size()), &decoded, &width,
                                             &height, &palette, &colours, nullptr)));
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  std::free(decoded);
  std::free(palette);
}

TEST(PresentOnTerminal, WritesHalfBlocksForAnUnknownSizeAndNothingForAnEmptyPicture) {
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  char path[] = "/tmp/horalux-display-XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  EXPECT_FALSE(PresentOnTerminal(Image{}, input[0], file));
  const Image image = Stripes();
  ASSERT_TRUE(PresentOnTerminal(image, input[0], file));
  std::string out;
  lseek(file, 0, SEEK_SET);
  char buffer[4096];
  for (ssize_t n; (n = read(file, buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(n));
  EXPECT_NE(out.find(RenderHalfBlocks(image, 80, 24)), std::string::npos);
  close(file);
  unlink(path);
  close(input[0]);
  close(input[1]);
}

}  // namespace
}  // namespace horalux::graphics
