// The ncursesw device for real terminals: the kit's cells are the truth and
// are copied to stdscr, which sends only the difference. It also turns
// SIGINT, SIGTERM and SIGHUP into a ProgramHalt (128 + signal) so that the
// program unwinds and the terminal is restored on every path.
#pragma once

#include "platform/terminal.h"

namespace horalux {

class CursesTerminal : public Terminal {
 public:
  CursesTerminal();  // the terminal stays untouched until SetFullScreen(true)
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
};

}  // namespace horalux
