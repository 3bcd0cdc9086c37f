// The ncursesw device for real terminals: the kit's cells are the truth and
// are copied to stdscr, which sends only the difference. Every signal whose
// default action ends the process (SIGINT, SIGTERM, SIGHUP and the twenty-odd
// others) becomes a ProgramHalt (128 + signal), so that the program unwinds
// and the terminal is restored on every path; a fault puts the tty back at
// once and lets the signal's own action follow.
#pragma once

#include <termios.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/terminal.h"

struct screen;  // ncurses' SCREEN, kept out of this header

namespace horalux {

// Empty when stdin and stdout are a terminal that curses can drive;
// otherwise a one-line reason (in Spanish) to print before giving up.
std::string TerminalProblem();

class CursesTerminal : public Terminal {
 public:
  CursesTerminal();            // the terminal stays untouched until SetFullScreen(true)
  ~CursesTerminal() override;  // leaves curses mode if still in it
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Present(const TextScreen& screen, int cursorColumn, int cursorRow,
               bool cursorVisible) override;
  std::uint8_t ReadKey() override;
  bool KeyAvailable() override;
  void WaitForKey() override;
  void Bell() override;
  void Sleep(int milliseconds) override;
  void SetFullScreen(bool on) override;
  void WriteConsoleLine(std::string_view utf8) override;
  bool ShowImage(const graphics::Image& image) override;
  void HideImage() override;
  void Finish(const TextScreen& screen, int cursorColumn, int cursorRow) override;

 private:
  enum class Colours { kNone, kEight, kSixteen };

  void EnterCurses();
  void LeaveCurses();
  // Curses ended, the picture taken away, the tty modes as at start.
  void ReleaseTerminal();
  void InitColours();
  // Whether the terminal has an alternate screen, and how it is cleared.
  void NoteScreenCapabilities();
  // Curses attribute and colour pair of a PC attribute byte.
  void StyleOf(std::uint8_t attr, unsigned& cursesAttr, short& pair) const;
  void PutCell(int column, int row, const Cell& cell);
  void PlaceCursor();
  // What curses sends between the two goes to the terminal in one write
  // (for frames that may not fit in curses' own buffer).
  void BeginFrame();
  void EndFrame();
  void OpenCursesOutput();
  void OpenFramePipe();
  void LeaveFirstState();
  void CloseFrameFiles();
  void RedrawAll();
  void DrawNotice();
  // Reads the terminal's size, tells curses, and redraws or shows the notice.
  void HandleResize();
  // The terminal's size from its answer to a cursor-position query.
  bool AskTerminalSize(int& rows, int& columns);
  void WaitUntilLargeEnough();

  // Console key mode: the tty in non-canonical mode without echo while keys
  // are read outside curses mode.
  void EnterConsoleKeys();
  void RestoreTty();

  // Signals and input.
  void ProcessSignals();  // throws the pending halt, handles a resize
  void Halt(int code);    // throws ProgramHalt once
  [[noreturn]] void HangUp();
  // Waits up to timeoutMs (-1: forever) for a signal or, if wantInput, for
  // input bytes, which are appended to input_. True when bytes came.
  bool WaitEvent(int timeoutMs, bool wantInput);
  // One key from input_ (waiting briefly for the rest of a sequence);
  // empty when the bytes make no key the program uses.
  std::optional<std::uint8_t> TakeKey();
  // Fills pendingKey_ from what is already there; never waits for a key.
  bool FetchKey();
  void PrepareForKeys();

  termios startTty_{};
  bool haveStartTty_ = false;
  bool consoleKeys_ = false;

  struct screen* curses_ = nullptr;
  // Curses writes through a descriptor of its own; during a large frame it
  // is pointed at a pipe, whose bytes then go out at once.
  std::FILE* cursesOut_ = nullptr;
  int cursesFd_ = -1;
  int frameRead_ = -1;
  int frameWrite_ = -1;
  bool inFrame_ = false;
  std::string frame_;
  bool inCurses_ = false;
  bool tooSmall_ = false;
  bool sizeReported_ = true;  // the tty driver gave a size (not 0 x 0)
  bool sizeKnown_ = true;     // from the driver, LINES/COLUMNS or the terminal's answer
  int lines_ = 0, columns_ = 0;
  Colours colours_ = Colours::kNone;

  TextScreen model_;  // the latest screen the kit presented
  TextScreen shown_;  // what stdscr holds
  bool shownValid_ = false;
  int cursorColumn_ = 1, cursorRow_ = 1;
  bool cursorVisible_ = true;
  int cursorState_ = -1;  // the last curs_set value

  std::string input_;  // bytes read from the tty, not yet made keys
  std::optional<std::uint8_t> pendingKey_;
  bool halted_ = false;
  bool hungUp_ = false;
  bool imageShown_ = false;
  bool finished_ = false;
  bool hasAlternateScreen_ = true;
  std::string clearScreen_;
};

}  // namespace horalux
