// A picture on a real terminal: sixel where supported, else half-block cells.
#include "platform/graphics/terminal_display.h"
#include "platform/fd_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/graphics/logo/logo_module.h"
#include "platform/module_loader.h"

namespace horalux::graphics {
namespace {

// Black under the picture, as on a graphics screen, whatever the terminal's colours.
constexpr std::string_view kEnterPicture = "\x1b[?1049h\x1b[?25l\x1b[0;40m\x1b[H\x1b[2J\x1b[0m";
constexpr std::string_view kEnterMonochrome = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view kLeavePicture = "\x1b[0m\x1b[H\x1b[2J\x1b[?25h\x1b[?1049l";
constexpr int kFallbackColumns = 80;
constexpr int kFallbackRows = 24;

// The palette's colours as shades, by brightness; blue stays below red, so
// that the two halves of the emblem differ.
constexpr std::array<std::string_view, 16> kShadeOfColour{" ", "░", "▒", "▒", "▒", "▒", "▒", "▓",
                                                          "░", "▒", "▓", "▓", "▓", "▓", "█", "█"};

// PC colour order to ANSI's (red and blue, cyan and brown swap places).
constexpr std::array<int, 8> kAnsiOfPc{0, 4, 2, 6, 1, 5, 3, 7};

void AppendColours(std::string& out, int fg, int bg) {
  const int fgCode = (fg < 8 ? 30 : 90) + kAnsiOfPc[fg & 7];
  const int bgCode = (bg < 8 ? 40 : 100) + kAnsiOfPc[bg & 7];
  out += "\x1b[";
  out += std::to_string(fgCode);
  out += ';';
  out += std::to_string(bgCode);
  out += 'm';
}

// The sixel answer must not wait on a terminal left in line mode, nor echo.
class QuietInput {
 public:
  explicit QuietInput(int fd) : fd_(fd) {
    if (::tcgetattr(fd_, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    quiet.c_cc[VMIN] = 0;
    quiet.c_cc[VTIME] = 0;
    active_ = ::tcsetattr(fd_, TCSANOW, &quiet) == 0;
  }
  ~QuietInput() {
    if (active_) ::tcsetattr(fd_, TCSANOW, &saved_);
  }
  QuietInput(const QuietInput&) = delete;
  QuietInput& operator=(const QuietInput&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

// The answer is complete at the final 'c' after "ESC [ ?".
bool AnswerComplete(std::string_view bytes) {
  const auto start = bytes.find("\x1b[?");
  return start != std::string_view::npos && bytes.find('c', start) != std::string_view::npos;
}

struct PixelSize {
  int width, height;
};

// The largest 4:3 picture that fits the terminal's pixels above its last
// row (a sixel reaching the bottom row would scroll the screen).
PixelSize SixelSize(const winsize* size) {
  if (size == nullptr || size->ws_xpixel == 0 || size->ws_ypixel == 0 || size->ws_row == 0) {
    return {640, 480};
  }
  const int width = size->ws_xpixel;
  const int height = size->ws_ypixel - size->ws_ypixel / size->ws_row;
  const int fitWidth = std::min(width, height * 4 / 3);
  return {std::max(fitWidth, 4), std::max(fitWidth * 3 / 4, 3)};
}

}  // namespace

bool AnswerSaysSixel(std::string_view answer) {
  const auto start = answer.find("\x1b[?");
  if (start == std::string_view::npos) return false;
  const auto end = answer.find('c', start);
  if (end == std::string_view::npos) return false;
  // The first parameter is the terminal's class; the rest are attributes.
  const std::string_view params = answer.substr(start + 3, end - start - 3);
  std::size_t from = params.find(';');
  while (from != std::string_view::npos) {
    const std::size_t next = params.find(';', from + 1);
    const std::string_view param = params.substr(
        from + 1, next == std::string_view::npos ? std::string_view::npos : next - from - 1);
    if (param == "4") return true;
    from = next;
  }
  return false;
}

bool TerminalSupportsSixel(int inFd, int outFd, int timeoutMs) {
  QuietInput quiet{inFd};
  if (!WriteAll(outFd, "\x1b[c")) return false;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string answer;
  while (!AnswerComplete(answer)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{inFd, POLLIN, 0};
    const int n = ::poll(&ready, 1, static_cast<int>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (ready.revents & POLLIN) {
      char buffer[256];
      const ssize_t got = ::read(inFd, buffer, sizeof buffer);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) return false;  // end of input or an error: no answer will come
      answer.append(buffer, static_cast<std::size_t>(got));
    } else {
      return false;  // hung up or invalid
    }
  }
  return AnswerSaysSixel(answer);
}

Image Resample(const Image& image, int width, int height) {
  Image result{width, height, {}};
  if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0) {
    result.width = std::max(width, 0);
    result.height = std::max(height, 0);
    result.pixels.assign(static_cast<std::size_t>(result.width) * result.height, 0);
    return result;
  }
  std::array<long long, 16> overall{};
  for (std::uint8_t p : image.pixels) ++overall[p & 15];

  result.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const int top = static_cast<int>(static_cast<long long>(y) * image.height / height);
    const int bottom =
        std::max(top + 1, static_cast<int>(static_cast<long long>(y + 1) * image.height / height));
    for (int x = 0; x < width; ++x) {
      const int left = static_cast<int>(static_cast<long long>(x) * image.width / width);
      const int right =
          std::max(left + 1, static_cast<int>(static_cast<long long>(x + 1) * image.width / width));
      std::array<long long, 16> count{};
      for (int sy = top; sy < bottom; ++sy) {
        for (int sx = left; sx < right; ++sx) ++count[image.At(sx, sy) & 15];
      }
      // Highest count / overall: compare the cross products to stay exact.
      int best = -1;
      for (int c = 0; c < 16; ++c) {
        if (count[c] == 0) continue;
        if (best < 0 || count[c] * overall[best] > count[best] * overall[c]) best = c;
      }
      result.pixels[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(best);
    }
  }
  return result;
}

std::string RenderHalfBlocks(const Image& image, int columns, int rows) {
  std::string out;
  if (columns <= 0 || rows <= 0) return out;
  const Image cells = (image.width == columns && image.height == 2 * rows)
                          ? image
                          : Resample(image, columns, 2 * rows);
  int fg = -1;
  int bg = -1;
  for (int row = 0; row < rows; ++row) {
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ";1H";
    for (int column = 0; column < columns; ++column) {
      const int upper = cells.At(column, 2 * row) & 15;
      const int lower = cells.At(column, 2 * row + 1) & 15;
      if (upper != fg || lower != bg) {
        AppendColours(out, upper, lower);
        fg = upper;
        bg = lower;
      }
      out += "\u2580";
    }
  }
  out += "\x1b[0m";
  return out;
}

std::string RenderShades(const Image& image, int columns, int rows) {
  std::string out;
  if (columns <= 0 || rows <= 0) return out;
  const Image cells =
      (image.width == columns && image.height == rows) ? image : Resample(image, columns, rows);
  for (int row = 0; row < rows; ++row) {
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ";1H";
    for (int column = 0; column < columns; ++column)
      out += kShadeOfColour[cells.At(column, row) & 15];
  }
  return out;
}

std::string EncodeSixel(const Image& image) {
  if (image.width <= 0 || image.height <= 0) return {};
  // libsixel is in the logo's module; without it the picture is shown in
  // half blocks.
  try {
    return LoadModule<LogoModule>("horalux-logo").encodeSixel(image);
  } catch (const ModuleMissing&) {
    return {};
  }
}

bool PresentOnTerminal(const Image& image, int inFd, int outFd, bool monochrome) {
  if (image.width <= 0 || image.height <= 0) return false;
  winsize size{};
  const bool known = ::ioctl(outFd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
  if (monochrome) {
    std::string out{kEnterMonochrome};
    out += RenderShades(image, known ? size.ws_col : kFallbackColumns,
                        known ? size.ws_row : kFallbackRows);
    return WriteAll(outFd, out);
  }
  const bool sixel = TerminalSupportsSixel(inFd, outFd);

  std::string body;
  if (sixel) {
    const PixelSize fit = SixelSize(known ? &size : nullptr);
    body = EncodeSixel(Resample(image, fit.width, fit.height));
  }
  if (body.empty()) {
    body = RenderHalfBlocks(image, known ? size.ws_col : kFallbackColumns,
                            known ? size.ws_row : kFallbackRows);
  }
  std::string out{kEnterPicture};
  out += body;
  return WriteAll(outFd, out);
}

void RemoveFromTerminal(int outFd) { WriteAll(outFd, kLeavePicture); }

}  // namespace horalux::graphics
