// Placeholder until the curses device lands.
#include "platform/curses_terminal.h"

#include <cstdio>
#include <string>

namespace horalux {
CursesTerminal::CursesTerminal() = default;
CursesTerminal::~CursesTerminal() = default;
void CursesTerminal::Present(const TextScreen&, int, int, bool) {}
std::uint8_t CursesTerminal::ReadKey() { return static_cast<std::uint8_t>(std::getchar()); }
bool CursesTerminal::KeyAvailable() { return false; }
void CursesTerminal::WaitForKey() {}
void CursesTerminal::Bell() {}
void CursesTerminal::Sleep(int) {}
void CursesTerminal::SetFullScreen(bool) {}
void CursesTerminal::WriteConsoleLine(std::string_view utf8) { std::puts(std::string(utf8).c_str()); }
bool CursesTerminal::ShowImage(const graphics::Image&) { return false; }
void CursesTerminal::HideImage() {}
void CursesTerminal::Finish(const TextScreen&, int, int) {}
}  // namespace horalux
