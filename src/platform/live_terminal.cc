// The live screen's terminal: raw keys, the alternate screen, a sleeping wait.
#include "platform/live_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace horalux {
namespace {

// Alternate screen and hidden cursor in; cursor shown and normal screen out.
constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?25l\x1b[H\x1b[2J";
constexpr std::string_view kLeave = "\x1b[0m\x1b[?25h\x1b[?1049l";
// A moment past the minute, so that the clock read on waking is in it.
constexpr long kPastTheMinuteMs = 5;

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // a terminal gone: nothing more to show
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Milliseconds until the system clock's next whole minute.
int UntilNextMinuteMs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long intoMinuteMs = static_cast<long>(now.tv_sec % 60) * 1000 + now.tv_nsec / 1000000;
  return static_cast<int>(60000 - intoMinuteMs + kPastTheMinuteMs);
}

long MinuteNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<long>(now.tv_sec / 60);
}

}  // namespace

bool BothAreTerminals() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

std::string SgrOf(std::uint8_t attribute) {
  // The PC's colour order to the terminal's.
  static constexpr int kSgrOfPc[] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  return std::string("\x1b[0;") + (foreground >= 8 ? "1;" : "") + "3" +
         std::to_string(kSgrOfPc[foreground & 7]) + ";4" + std::to_string(kSgrOfPc[background]) +
         "m";
}

LiveTerminal::LiveTerminal() {
  if (tcgetattr(STDIN_FILENO, &saved_) != 0) {
    throw std::runtime_error(std::string("no se puede leer el modo del terminal: ") +
                             std::strerror(errno));
  }
  // Signals read from a descriptor, so that the wait sees them with the keys.
  sigset_t mask;
  sigemptyset(&mask);
  for (int s : {SIGWINCH, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&mask, s);
  pthread_sigmask(SIG_BLOCK, &mask, &savedMask_);
  signalFd_ = signalfd(-1, &mask, SFD_CLOEXEC);
  if (signalFd_ < 0) {
    const int error = errno;
    pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
    throw std::runtime_error(std::string("signalfd: ") + std::strerror(error));
  }
  termios raw = saved_;
  // Keys one by one, unechoed; Ctrl-C comes as a key.
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
  raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  WriteAll(kEnter);
}

LiveTerminal::~LiveTerminal() {
  WriteAll(kLeave);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  close(signalFd_);
  pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
}

LiveTerminal::Size LiveTerminal::GetSize() const {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return {};
  }
  return {size.ws_col, size.ws_row};
}

void LiveTerminal::Show(std::string_view frame) { WriteAll(frame); }

LiveTerminal::Wake LiveTerminal::Wait() {
  const long minute = MinuteNow();
  for (;;) {
    pollfd fds[] = {{STDIN_FILENO, POLLIN, 0}, {signalFd_, POLLIN, 0}};
    const int ready = poll(fds, 2, UntilNextMinuteMs());
    if (ready < 0 && errno != EINTR) throw std::runtime_error(std::strerror(errno));
    if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
      signalfd_siginfo info{};
      if (read(signalFd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        ++wakes_;
        if (info.ssi_signo == SIGWINCH) return Wake::kResize;
        if (info.ssi_signo == SIGINT) return Wake::kLeave;
        lastSignal_ = static_cast<int>(info.ssi_signo);
        return Wake::kSignal;
      }
    }
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      char keys[64];
      const ssize_t n = read(STDIN_FILENO, keys, sizeof keys);
      ++wakes_;
      // The terminal gone is a leave too.
      if (n <= 0) return Wake::kLeave;
      // A lone Esc is the key; Esc followed by more is a key's sequence.
      if (n == 1 && keys[0] == '\x1b') return Wake::kLeave;
      for (ssize_t k = 0; k < n; ++k) {
        if (keys[k] == 'q' || keys[k] == 'Q' || keys[k] == '\x03') return Wake::kLeave;
      }
      continue;
    }
    if (MinuteNow() != minute) {
      ++wakes_;
      return Wake::kMinute;
    }
  }
}

}  // namespace horalux
