// The ncursesw device. Input is read from the tty by the device itself (in
// curses mode and outside it alike), through poll on the tty and on a pipe
// the signal handler writes to, so waiting never spins and every signal
// wakes a wait at once.
#include "platform/curses_terminal.h"
#include "platform/fd_io.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

#include "platform/cp437.h"
#include "platform/graphics/terminal_display.h"
#include "platform/halt.h"
#include "platform/key_decoder.h"
#include "platform/quoting.h"

// Last: term.h defines macros (columns, lines, ...) over the terminfo entry.
#include <term.h>
#undef columns
#undef lines

namespace horalux {
namespace {

// ncurses reads the terminal's description without checking its mallocs
// (a failed one is a crash): with this much address space free just before,
// they cannot fail; without it, the way out for no memory.
constexpr std::size_t kDescriptionHeadroomBytes = std::size_t{1} << 20;

void EnsureHeadroomForCurses() {
  void* headroom = std::malloc(kDescriptionHeadroomBytes);
  if (headroom == nullptr) throw std::bad_alloc();
  std::free(headroom);
}

constexpr int kNeedColumns = TextScreen::kColumns;
constexpr int kNeedRows = TextScreen::kRows;
// Curses' output buffer holds (2 + rows) x (6 + columns) bytes, some 3,900
// on the smallest screen the program runs on; a changed cell costs at most
// some 45 (its character, colours and a cursor move).
constexpr int kCellsInOneBuffer = 64;
// Room for the largest frame (every cell with its colours and a cursor
// move, some 160 kB), so that curses never waits on the pipe that gathers it.
constexpr int kFrameRoom = 1 << 18;
// A terminal asked for its cursor position answers within this time.
constexpr int kSizeAnswerMs = 300;

// Signal state shared with the handler.
volatile std::sig_atomic_t gResized = 0;
int gWakeRead = -1;
int gWakeWrite = -1;

// Every signal whose default action ends the process ends it here too, but
// only after the terminal is given back. The asynchronous ones are noted and
// turned into the unwinding halt; the faults of the program itself (and
// abort) cannot wait for that: their handler puts the tty modes and the
// normal screen back at once and lets the default action follow. SIGPIPE is
// left out: a failed write says what failed. A signal ignored at start stays
// ignored, and one that already has a handler (a sanitizer's) keeps it.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int kAsyncSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                 SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPWR,  SIGIO,   SIGSTKFLT};

struct Installed {
  int signal;
  struct sigaction previous;
};
Installed gInstalled[64];
int gInstalledCount = 0;

// What the fault handler sends and sets: filled in curses mode.
termios gStartTty{};
volatile std::sig_atomic_t gHaveStartTty = 0;
volatile std::sig_atomic_t gInCurses = 0;
char gLeaveBytes[256];
std::size_t gLeaveLength = 0;

extern "C" void OnSignal(int sig) {
  const int saved = errno;
  if (sig == SIGWINCH) {
    gResized = 1;
  } else {
    NoteHaltSignal(sig);
  }
  if (gWakeWrite >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = write(gWakeWrite, &byte, 1);
  }
  errno = saved;
}

extern "C" void OnFault(int sig) {
  // Only async-signal-safe calls: the program's state cannot be trusted.
  if (gInCurses != 0 && gLeaveLength > 0) {
    [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, gLeaveBytes, gLeaveLength);
  }
  if (gHaveStartTty != 0) tcsetattr(STDIN_FILENO, TCSANOW, &gStartTty);
  signal(sig, SIG_DFL);
  raise(sig);  // delivered on return; a real fault also repeats at once
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction found {};
  if (sigaction(sig, nullptr, &found) != 0) return;
  const bool isDefault = (found.sa_flags & SA_SIGINFO) == 0 && found.sa_handler == SIG_DFL;
  if (!isDefault && sig != SIGWINCH) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking call returns with EINTR
  if (sigaction(sig, &action, &gInstalled[gInstalledCount].previous) == 0) {
    gInstalled[gInstalledCount++].signal = sig;
  }
}

void InstallSignals() {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    gWakeRead = fds[0];
    gWakeWrite = fds[1];
  }
  for (const int sig : kAsyncSignals) Install(sig, OnSignal);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Install(sig, OnSignal);
  for (const int sig : kFaultSignals) Install(sig, OnFault);
  Install(SIGWINCH, OnSignal);
}

void RemoveSignals() {
  for (int i = gInstalledCount - 1; i >= 0; --i) {
    sigaction(gInstalled[i].signal, &gInstalled[i].previous, nullptr);
  }
  gInstalledCount = 0;
  if (gWakeRead >= 0) close(gWakeRead);
  if (gWakeWrite >= 0) close(gWakeWrite);
  gWakeRead = gWakeWrite = -1;
}

// The bytes that take the terminal out of curses mode (normal screen, keypad
// and cursor as they were, plain attributes), for the fault handler.
void NoteLeaveBytes() {
  gLeaveLength = 0;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* text = tigetstr(const_cast<char*>(cap));
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) continue;
    const std::size_t length = std::strlen(text);
    if (gLeaveLength + length > sizeof gLeaveBytes) break;
    std::memcpy(gLeaveBytes + gLeaveLength, text, length);
    gLeaveLength += length;
  }
}

void DrainWakePipe() {
  char buffer[64];
  while (gWakeRead >= 0 && read(gWakeRead, buffer, sizeof buffer) > 0) {
  }
}

bool CodesetIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// ncursesw drops every character beyond ASCII without a UTF-8 locale.
void ChooseLocale() {
  std::setlocale(LC_ALL, "");
  if (!CodesetIsUtf8()) {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr && CodesetIsUtf8()) break;
    }
  }
  std::setlocale(LC_NUMERIC, "C");  // numbers print and read with a point
}

// The no-color.org convention: set and not empty.
bool NoColourAsked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

// Before curses starts (the logo): whether the terminal's description gives
// it colours.
bool DescriptionHasColours() {
  int error = 0;
  EnsureHeadroomForCurses();
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  const int colours = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
  return colours >= 8;
}

long long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// PC colour order (black, blue, green, cyan, red, magenta, brown, light grey)
// in curses' numbering.
constexpr short kCursesOfPc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short CursesColour(int pc) {
  return static_cast<short>(kCursesOfPc[pc & 7] + ((pc & 8) != 0 ? 8 : 0));
}

// 8-colour terminals have only 64 pairs: pair 0 (light grey on black, set
// with assume_default_colors) must take the place of one combination.
short EightColourPair(int fg, int bg) {
  const int k = bg * 8 + fg;
  if (k == 7) return 0;
  if (k == 0) return 7;
  return static_cast<short>(k);
}

}  // namespace

std::string TerminalProblem() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return "horalux: la entrada y la salida deben ser un terminal";
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    return "horalux: la variable TERM no indica el tipo de terminal";
  }
  int error = 0;
  EnsureHeadroomForCurses();
  if (setupterm(term, STDOUT_FILENO, &error) != OK) {
    return std::string("horalux: el terminal \"") + SafeText(term) + "\" no se conoce";
  }
  // Without cursor addressing (TERM=dumb and the like) no screen can be drawn.
  char* cup = tigetstr(const_cast<char*>("cup"));
  const bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!addressable) {
    return std::string("horalux: el terminal \"") + SafeText(term) + "\" no puede situar el cursor";
  }
  return {};
}

CursesTerminal::CursesTerminal() {
  ChooseLocale();
  haveStartTty_ = tcgetattr(STDIN_FILENO, &startTty_) == 0;
  if (haveStartTty_) {
    gStartTty = startTty_;
    gHaveStartTty = 1;
  }
  InstallSignals();
}

CursesTerminal::~CursesTerminal() {
  ReleaseTerminal();
  RemoveSignals();
  gHaveStartTty = 0;
}

void CursesTerminal::ReleaseTerminal() {
  if (inCurses_) LeaveCurses();
  if (curses_ != nullptr) {
    delscreen(curses_);
    curses_ = nullptr;
  }
  CloseFrameFiles();
  if (imageShown_) {
    graphics::RemoveFromTerminal(STDOUT_FILENO);
    imageShown_ = false;
  }
  RestoreTty();
}

// ---- signals and input ------------------------------------------------

void CursesTerminal::Halt(int code) {
  if (halted_) return;
  halted_ = true;
  throw ProgramHalt{code};
}

void CursesTerminal::HangUp() {
  hungUp_ = true;
  halted_ = true;
  // A terminal gone without its signal (not our controlling one) ends the
  // program as its hangup would: by SIGHUP, unless another came first.
  NoteHaltSignal(SIGHUP);
  throw ProgramHalt{128 + PendingHaltSignal()};
}

void CursesTerminal::ProcessSignals() {
  DrainWakePipe();
  if (const int sig = PendingHaltSignal(); sig != 0) Halt(128 + sig);
  if (gResized != 0) {
    gResized = 0;
    if (inCurses_) HandleResize();
  }
}

bool CursesTerminal::WaitEvent(int timeoutMs, bool wantInput) {
  pollfd fds[2] = {{gWakeRead, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  const int r = poll(fds, wantInput ? 2 : 1, timeoutMs);
  if (r < 0) {
    const int error = errno;
    ProcessSignals();
    if (error != EINTR) HangUp();  // a poll that fails for good would spin
    return false;
  }
  if (fds[0].revents != 0) ProcessSignals();
  if (!wantInput || fds[1].revents == 0) return false;
  if ((fds[1].revents & POLLIN) != 0) {
    char buffer[256];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) {
      input_.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      ProcessSignals();
      return false;
    }
  }
  HangUp();  // end of file, a read error or a hung-up line
}

std::optional<std::uint8_t> CursesTerminal::TakeKey() {
  // The decoder says when a sequence needs more bytes; the line's quiet time
  // counts from the last byte that came (or from here).
  long long lastByteAt = NowMs();
  for (;;) {
    const DecodedKey decoded = DecodeKey(input_, static_cast<int>(NowMs() - lastByteAt));
    if (decoded.kind == DecodedKey::Kind::kIncomplete) {
      const std::size_t held = input_.size();
      WaitEvent(decoded.waitMs, true);
      if (input_.size() != held) lastByteAt = NowMs();
      continue;
    }
    input_.erase(0, decoded.length);
    switch (decoded.kind) {
      case DecodedKey::Kind::kKey:
        return decoded.key;
      case DecodedKey::Kind::kInterrupt:
        Halt(128 + SIGINT);
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }
}

bool CursesTerminal::FetchKey() {
  while (!pendingKey_) {
    if (input_.empty() && !WaitEvent(0, true)) return false;
    if (input_.empty()) continue;
    const std::optional<std::uint8_t> key = TakeKey();
    // Keys typed while the size notice shows are not meant for the program.
    if (inCurses_ && tooSmall_) continue;
    pendingKey_ = key;
  }
  return true;
}

void CursesTerminal::PrepareForKeys() {
  ProcessSignals();
  if (hungUp_) HangUp();
  if (!inCurses_) EnterConsoleKeys();
}

std::uint8_t CursesTerminal::ReadKey() {
  WaitForKey();
  const std::uint8_t key = *pendingKey_;
  pendingKey_.reset();
  return key;
}

bool CursesTerminal::KeyAvailable() {
  PrepareForKeys();
  return FetchKey();
}

void CursesTerminal::WaitForKey() {
  PrepareForKeys();
  while (!FetchKey()) WaitEvent(-1, true);
}

void CursesTerminal::Sleep(int milliseconds) {
  ProcessSignals();
  const long long deadline = NowMs() + (milliseconds > 0 ? milliseconds : 0);
  for (;;) {
    const long long left = deadline - NowMs();
    if (left <= 0) break;
    WaitEvent(static_cast<int>(left), false);
  }
}

void CursesTerminal::Bell() {
  if (inCurses_) {
    beep();
  } else {
    WriteAll(STDOUT_FILENO, "\a");
  }
}

// ---- the tty outside curses mode --------------------------------------

void CursesTerminal::EnterConsoleKeys() {
  if (consoleKeys_ || !haveStartTty_) return;
  termios keys = startTty_;
  // One key at a time, no echo; Ctrl-C arrives as a key, as in curses mode.
  keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
  keys.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL));
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &keys) == 0) consoleKeys_ = true;
}

void CursesTerminal::RestoreTty() {
  if (!haveStartTty_) return;
  // A signal may interrupt the wait for output to drain; the modes must come back.
  while (tcsetattr(STDIN_FILENO, TCSADRAIN, &startTty_) != 0 && errno == EINTR) {
  }
  consoleKeys_ = false;
}

// ---- curses mode ---------------------------------------------------------

void CursesTerminal::SetFullScreen(bool on) {
  if (on == inCurses_) return;
  if (on) {
    EnterCurses();
  } else {
    LeaveCurses();
  }
}

void CursesTerminal::EnterCurses() {
  std::fflush(stdout);
  // curses keeps the tty modes it finds for endwin: give it those of the start.
  if (consoleKeys_) RestoreTty();
  if (curses_ == nullptr) {
    OpenCursesOutput();
    // The size is the terminal's own (TIOCGWINSZ): LINES and COLUMNS do not
    // override it (curses would allocate whatever they say); they serve only
    // where the terminal reports 0 x 0 (HandleResize).
    use_env(FALSE);
    use_tioctl(TRUE);
    EnsureHeadroomForCurses();
    errno = 0;
    curses_ = newterm(nullptr, cursesOut_ != nullptr ? cursesOut_ : stdout, stdin);
    if (curses_ == nullptr && cursesOut_ != nullptr) {
      // Its own descriptor may have been the one curses then lacked.
      CloseFrameFiles();
      errno = 0;
      curses_ = newterm(nullptr, stdout, stdin);
    }
    if (curses_ == nullptr) {
      // With the system's reason; too few descriptors is 4 as for a file.
      const int error = errno;
      std::string report = "horalux: no se puede preparar el terminal";
      if (error != 0) report += std::string(": ") + std::strerror(error);
      throw ProgramHalt{error == EMFILE || error == ENFILE ? 4 : 1, report};
    }
    set_term(curses_);
    raw();
    noecho();
    nonl();
    // Keys are decoded here (key_decoder.h), not by getch; keypad() still
    // puts the terminal's keypad in the transmit mode curses programs use,
    // and the decoder knows what that mode sends.
    keypad(stdscr, TRUE);
    set_escdelay(kSequenceMs);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    // Every frame is sent whole: no pause halfway to look for typed keys
    // (the keys are read here anyway, not by curses).
    typeahead(-1);
    OpenFramePipe();
    if (cursesFd_ >= 0) LeaveFirstState();
    InitColours();
    NoteLeaveBytes();
    NoteScreenCapabilities();
  }
  // (After an endwin, the next refresh puts the terminal back in curses mode.)
  inCurses_ = true;
  gInCurses = 1;
  cursorState_ = -1;
  shownValid_ = false;
  gResized = 0;
  HandleResize();
  if (tooSmall_) {
    // Ask the terminal to grow (xterm and its kin honour this), and give it
    // a moment to answer with a resize before the notice stays.
    WriteAll(STDOUT_FILENO, "\033[8;43;80t");
    const long long deadline = NowMs() + 300;
    for (long long left = 300; tooSmall_ && left > 0; left = deadline - NowMs()) {
      WaitEvent(static_cast<int>(left), false);
    }
  }
}

void CursesTerminal::LeaveCurses() {
  if (!inCurses_) return;
  curs_set(1);
  endwin();
  inCurses_ = false;
  gInCurses = 0;
  tooSmall_ = false;
}

void CursesTerminal::InitColours() {
  colours_ = Colours::kNone;
  if (NoColourAsked() || !has_colors() || start_color() == ERR) return;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  if (COLORS >= 16 && COLOR_PAIRS > 128) {
    colours_ = Colours::kSixteen;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        init_pair(static_cast<short>(1 + bg * 16 + fg), CursesColour(fg), CursesColour(bg));
      }
    }
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    colours_ = Colours::kEight;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 8; ++fg) {
        const short pair = EightColourPair(fg, bg);
        if (pair != 0) init_pair(pair, CursesColour(fg), CursesColour(bg));
      }
    }
  }
}

void CursesTerminal::StyleOf(std::uint8_t attr, unsigned& cursesAttr, short& pair) const {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  attr_t a = (attr & 0x80) != 0 ? A_BLINK : A_NORMAL;
  switch (colours_) {
    case Colours::kSixteen:
      pair = static_cast<short>(1 + bg * 16 + fg);
      break;
    case Colours::kEight:
      pair = EightColourPair(fg & 7, bg);
      if ((fg & 8) != 0) a |= A_BOLD;
      break;
    case Colours::kNone:
      pair = 0;
      if ((fg & 8) != 0) a |= A_BOLD;
      if (bg != 0) a |= A_REVERSE;
      break;
  }
  cursesAttr = static_cast<unsigned>(a);
}

void CursesTerminal::PutCell(int column, int row, const Cell& cell) {
  wchar_t text[2] = {static_cast<wchar_t>(UnicodeOfCp437(cell.ch)), L'\0'};
  if (wcwidth(text[0]) != 1) text[0] = L'?';  // a cell is one column wide
  unsigned a = 0;
  short pair = 0;
  StyleOf(cell.attr, a, pair);
  cchar_t c;
  setcchar(&c, text, static_cast<attr_t>(a), pair, nullptr);
  mvadd_wch(row - 1, column - 1, &c);
}

// ---- one write per frame --------------------------------------------------

void CursesTerminal::OpenCursesOutput() {
  // Without a descriptor to spare (a low limit), curses writes to standard
  // output itself, as it goes.
  const int fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (fd < 0) return;
  // One must stay for the files the program opens (data24, sali24).
  if (!DescriptorShortage(1).empty()) {
    close(fd);
    return;
  }
  cursesOut_ = fdopen(fd, "w");
  if (cursesOut_ == nullptr) {
    close(fd);
    return;
  }
  cursesFd_ = fd;
}

void CursesTerminal::OpenFramePipe() {
  // A pipe, not a file: a limit on file sizes must not touch the screen.
  // Without it, or without room for the largest frame, frames that do not
  // fit in curses' buffer go out in pieces.
  if (cursesFd_ < 0) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  int room = fcntl(ends[1], F_SETPIPE_SZ, kFrameRoom);
  if (room < 0) room = fcntl(ends[1], F_GETPIPE_SZ);
  if (room < kFrameRoom || fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0 ||
      !DescriptorShortage(1).empty()) {  // (one stays for the files)
    close(ends[0]);
    close(ends[1]);
    return;
  }
  frameRead_ = ends[0];
  frameWrite_ = ends[1];
}

void CursesTerminal::CloseFrameFiles() {
  if (cursesOut_ != nullptr) std::fclose(cursesOut_);
  if (frameRead_ >= 0) close(frameRead_);
  if (frameWrite_ >= 0) close(frameWrite_);
  cursesOut_ = nullptr;
  cursesFd_ = frameRead_ = frameWrite_ = -1;
}

void CursesTerminal::LeaveFirstState() {
  // Until its first endwin, curses sends every cursor move out at once (it
  // takes itself for a low-level terminfo user), so no frame could gather
  // in its buffer. An endwin and a refresh right away, sent nowhere, end
  // that state and leave the terminal as curses set it up (the tty modes
  // are not touched either: they are set through the same descriptor).
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  if (dup3(null, cursesFd_, O_CLOEXEC) >= 0) {
    endwin();
    refresh();
    while (dup3(STDOUT_FILENO, cursesFd_, O_CLOEXEC) < 0 && errno == EINTR) {
    }
  }
  close(null);
}

void CursesTerminal::BeginFrame() {
  if (frameWrite_ < 0 || inFrame_) return;
  inFrame_ = dup3(frameWrite_, cursesFd_, O_CLOEXEC) >= 0;
}

void CursesTerminal::EndFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  // Curses writes to the terminal again, whatever happens to this frame.
  while (dup3(STDOUT_FILENO, cursesFd_, O_CLOEXEC) < 0 && errno == EINTR) {
  }
  frame_.clear();
  char buffer[16384];
  for (;;) {
    const ssize_t n = read(frameRead_, buffer, sizeof buffer);
    if (n > 0) {
      frame_.append(buffer, static_cast<std::size_t>(n));
    } else if (!(n < 0 && errno == EINTR)) {
      break;  // empty (EAGAIN)
    }
  }
  if (!frame_.empty()) WriteAll(STDOUT_FILENO, frame_);
}

void CursesTerminal::PlaceCursor() {
  int column = cursorColumn_, row = cursorRow_;
  if (column < 1) column = 1;
  if (column > kNeedColumns) column = kNeedColumns;
  if (row < 1) row = 1;
  if (row > kNeedRows) row = kNeedRows;
  move(row - 1, column - 1);
  const int state = cursorVisible_ ? 1 : 0;
  if (state != cursorState_) {
    curs_set(state);  // sent out at once: a frame that changes it is gathered
    cursorState_ = state;
  }
}

void CursesTerminal::RedrawAll() {
  erase();
  for (int r = 1; r <= kNeedRows; ++r) {
    for (int c = 1; c <= kNeedColumns; ++c) PutCell(c, r, model_.At(c, r));
  }
  shown_ = model_;
  shownValid_ = true;
  BeginFrame();
  PlaceCursor();
  clearok(curscr, TRUE);  // what the terminal shows after a resize is unknown
  refresh();
  EndFrame();
}

void CursesTerminal::DrawNotice() {
  erase();
  attrset(A_NORMAL);
  const std::wstring lines[] = {
      L"Agrande la ventana a 80 x 43 como mínimo",
      sizeKnown_ ? L"(ahora " + std::to_wstring(columns_) + L" x " + std::to_wstring(lines_) + L")"
                 : std::wstring(L"(el terminal no dice su tamaño)"),
      // Where the terminal driver gives no size, how to give it one.
      L"Indique el tamaño: stty rows 43 cols 80, o LINES=43 COLUMNS=80",
  };
  const int count = sizeReported_ ? 2 : 3;
  for (int i = 0; i < count && i < lines_; ++i) {
    mvaddnwstr(i, 0, lines[i].c_str(), columns_);
  }
  BeginFrame();
  if (cursorState_ != 0) {
    curs_set(0);
    cursorState_ = 0;
  }
  shownValid_ = false;
  clearok(curscr, TRUE);
  refresh();
  EndFrame();
}

namespace {
constexpr int kMaxCursesSide = 512;  // rows or columns curses is given at most

// A positive whole number from the environment variable, or 0.
int EnvironmentSize(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // A size beyond what curses is given is no terminal's: not believed.
  return *end == '\0' && value > 0 && value <= kMaxCursesSide ? static_cast<int>(value) : 0;
}
}  // namespace

bool CursesTerminal::AskTerminalSize(int& rows, int& columns) {
  // The cursor sent as far as it goes, then its position asked for (the
  // answer is ESC [ row ; column R), and put back.
  if (!WriteAll(STDOUT_FILENO, "\0337\033[999;999H\033[6n\0338")) return false;
  const long long deadline = NowMs() + kSizeAnswerMs;
  for (;;) {
    for (std::size_t at = input_.find("\033["); at != std::string::npos;
         at = input_.find("\033[", at + 1)) {
      int r = 0, c = 0, used = 0;
      if (std::sscanf(input_.c_str() + at, "\033[%d;%dR%n", &r, &c, &used) == 2 && used > 0 &&
          r > 0 && c > 0) {
        input_.erase(at, static_cast<std::size_t>(used));  // keys typed meanwhile stay
        rows = r;
        columns = c;
        return true;
      }
    }
    const long long left = deadline - NowMs();
    if (left <= 0) return false;
    WaitEvent(static_cast<int>(left), true);
  }
}

void CursesTerminal::HandleResize() {
  winsize ws{};
  sizeReported_ = ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0;
  sizeKnown_ = true;
  if (sizeReported_) {
    lines_ = ws.ws_row;
    columns_ = ws.ws_col;
  } else if (const int rows = EnvironmentSize("LINES"), cols = EnvironmentSize("COLUMNS");
             rows > 0 && cols > 0) {
    // (stty rows 0 cols 0): the user's LINES and COLUMNS, else the
    // terminal's own answer.
    lines_ = rows;
    columns_ = cols;
  } else if (!AskTerminalSize(lines_, columns_)) {
    sizeKnown_ = false;
    lines_ = LINES > 0 ? LINES : 1;
    columns_ = COLS > 0 ? COLS : 1;
  }
  // curses keeps cells for at most kMaxCursesSide rows and columns: the
  // screens use the top-left 80 x 43, and memory stays bounded whatever
  // size is given.
  const int cursesLines = std::min(lines_, kMaxCursesSide);
  const int cursesColumns = std::min(columns_, kMaxCursesSide);
  if (cursesLines != LINES || cursesColumns != COLS) resize_term(cursesLines, cursesColumns);
  tooSmall_ = !sizeKnown_ || lines_ < kNeedRows || columns_ < kNeedColumns;
  if (tooSmall_) {
    DrawNotice();
  } else {
    RedrawAll();
  }
}

void CursesTerminal::WaitUntilLargeEnough() {
  while (inCurses_ && tooSmall_) {
    WaitEvent(-1, true);
    // Keys typed meanwhile are dropped; Ctrl-C still leaves.
    while (!input_.empty()) TakeKey();
  }
}

void CursesTerminal::Present(const TextScreen& screen, int cursorColumn, int cursorRow,
                             bool cursorVisible) {
  ProcessSignals();
  model_ = screen;
  cursorColumn_ = cursorColumn;
  cursorRow_ = cursorRow;
  cursorVisible_ = cursorVisible;
  if (!inCurses_) return;
  if (tooSmall_) {
    // Nothing can go on unseen: wait for a terminal of the needed size.
    WaitUntilLargeEnough();
    return;  // HandleResize redrew everything
  }
  if (!shownValid_) {
    RedrawAll();
    return;
  }
  int changed = 0;
  for (int r = 1; r <= kNeedRows; ++r) {
    for (int c = 1; c <= kNeedColumns; ++c) {
      const Cell& cell = model_.At(c, r);
      if (!(cell == shown_.At(c, r))) {
        PutCell(c, r, cell);
        shown_.At(c, r) = cell;
        ++changed;
      }
    }
  }
  // A few cells fit in curses' own buffer, which it sends at the end of the
  // refresh in one write; more may not, and are gathered first, as is a
  // frame that shows or hides the cursor (curs_set sends that at once).
  const bool large = changed > kCellsInOneBuffer || (cursorVisible_ ? 1 : 0) != cursorState_;
  if (large) BeginFrame();
  PlaceCursor();
  refresh();
  if (large) EndFrame();
}

// ---- the normal console ----------------------------------------------------

void CursesTerminal::WriteConsoleLine(std::string_view utf8) {
  if (inCurses_) return;  // the normal console is not on view
  std::fflush(stdout);
  std::string line(utf8);
  line += '\n';
  WriteAll(STDOUT_FILENO, line);
}

bool CursesTerminal::ShowImage(const graphics::Image& image) {
  if (inCurses_) return false;
  std::fflush(stdout);
  // In monochrome as the screens will be (curses, once started, owns the description).
  const bool colours =
      !NoColourAsked() && (curses_ != nullptr ? has_colors() : DescriptionHasColours());
  imageShown_ = graphics::PresentOnTerminal(image, STDIN_FILENO, STDOUT_FILENO, !colours);
  return imageShown_;
}

void CursesTerminal::HideImage() {
  if (!imageShown_) return;
  graphics::RemoveFromTerminal(STDOUT_FILENO);
  imageShown_ = false;
}

void CursesTerminal::NoteScreenCapabilities() {
  const char* enter = tigetstr(const_cast<char*>("smcup"));
  hasAlternateScreen_ = enter != nullptr && enter != reinterpret_cast<char*>(-1) && *enter != '\0';
  const char* clear = tigetstr(const_cast<char*>("clear"));
  clearScreen_.clear();
  if (clear == nullptr || clear == reinterpret_cast<char*>(-1)) return;
  // Without its padding ("$<50>"): the terminal is written to directly.
  for (const char* c = clear; *c != '\0'; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      const char* close = std::strchr(c, '>');
      if (close != nullptr) {
        c = close;
        continue;
      }
    }
    clearScreen_ += *c;
  }
}

void CursesTerminal::Finish(const TextScreen& screen, int /*cursorColumn*/, int cursorRow) {
  if (finished_) return;
  finished_ = true;
  const bool screensShown = curses_ != nullptr;
  ReleaseTerminal();
  std::fflush(stdout);
  // Without an alternate screen (the Linux console, vt100) leaving curses
  // leaves the last screen standing: cleared, so that what follows stands
  // alone as it does where the screens go away.
  if (screensShown && !hasAlternateScreen_) WriteAll(STDOUT_FILENO, clearScreen_);
  // What the exit handler left above the cursor stays on the normal console,
  // with the cursor below it where the handler put it (row 6 under the
  // farewell window). An empty screen prints nothing.
  std::string out;
  bool any = false;
  const int last = cursorRow > kNeedRows ? kNeedRows : cursorRow - 1;
  for (int r = 1; r <= last; ++r) {
    std::string text = screen.Text(r);
    const std::size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos ? 0 : end + 1);
    any = any || !text.empty();
    out += text;
    out += '\n';
  }
  if (any) WriteAll(STDOUT_FILENO, out);
}

}  // namespace horalux
