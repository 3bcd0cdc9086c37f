// The terminal of a screen that keeps itself up to date (`ahora --seguir`):
// raw keys, the alternate screen and a hidden cursor while it lives, all
// restored as they were however it ends; and a wait that sleeps until the
// wall clock's next minute, a key, a resize or a signal, whichever comes first.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace horalux {

// Standard input and standard output are both a terminal.
bool BothAreTerminals();

// PC attribute byte (bits 0-3 foreground, 4-6 background) as an SGR sequence
// for a terminal: bright foregrounds in bold, as on 8-colour terminals.
std::string SgrOf(std::uint8_t attribute);

class LiveTerminal {
 public:
  enum class Wake { kMinute, kResize, kLeave, kSignal };

  // Takes the terminal of standard input and output; throws
  // std::runtime_error (a Spanish reason) when it cannot.
  LiveTerminal();
  ~LiveTerminal();
  LiveTerminal(const LiveTerminal&) = delete;
  LiveTerminal& operator=(const LiveTerminal&) = delete;

  struct Size {
    int columns = 80;
    int rows = 24;
  };
  Size GetSize() const;
  // The whole frame in one write.
  void Show(std::string_view frame);
  // Sleeps until the next minute of the system clock begins, `q`, Esc or
  // Ctrl-C is typed (kLeave), the window changes size, or SIGTERM or SIGHUP
  // comes (kSignal, its number in LastSignal()). Other keys are read and
  // ignored without waking.
  Wake Wait();
  int LastSignal() const { return lastSignal_; }
  // How many times Wait has returned (for the benchmarks and tests).
  std::uint64_t Wakes() const { return wakes_; }

 private:
  termios saved_{};
  sigset_t savedMask_{};
  int signalFd_ = -1;
  int lastSignal_ = 0;
  std::uint64_t wakes_ = 0;
};

}  // namespace horalux
