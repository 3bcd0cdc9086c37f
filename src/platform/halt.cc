// The ways the program ends: halts, run-time errors and the end by a signal.
#include "platform/halt.h"

#include <signal.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace horalux {
namespace {
volatile std::sig_atomic_t gPendingHaltSignal = 0;
}  // namespace

int PendingHaltSignal() { return gPendingHaltSignal; }

void NoteHaltSignal(int signal) {
  if (gPendingHaltSignal == 0) gPendingHaltSignal = signal;
}

void HaltIfSignalled() {
  if (const int signal = gPendingHaltSignal; signal != 0) throw ProgramHalt{128 + signal};
}

void EndAsSignalled(int code) {
  const int signal = gPendingHaltSignal;
  if (signal == 0 || code != 128 + signal) return;
  EndBySignal(signal);
}

void EndBySignal(int signal) {
  std::fflush(nullptr);
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(signal);
}

int FileErrorNumber(int err) {
  switch (err) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return 5;
    default:
      return 101;
  }
}

std::string RunTimeErrorReport(const RunTimeError& error) {
  std::string line = "Runtime error " + std::to_string(error.code);
  if (!error.what.empty()) line += ": " + error.what;
  return line;
}

}  // namespace horalux
