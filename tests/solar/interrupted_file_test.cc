// A halting signal that cuts a file operation short ends the program as the
// signal asks (128 + signal), not as a disk error; another signal is retried.
#include <gtest/gtest.h>
#include <pthread.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "platform/halt.h"
#include "solar/solver_files.h"
#include "temp_dir.h"

namespace horalux {
namespace {

using InterruptedFileTest = testing::TempDirTest;

// Handlers without SA_RESTART, as the terminal device installs them: SIGUSR1
// notes a halting SIGTERM, SIGUSR2 notes nothing (like a resize).
extern "C" void NoteTerm(int) { NoteHaltSignal(SIGTERM); }
extern "C" void NoteNothing(int) {}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Opens a FIFO nobody reads (the open blocks) and sends `signal` to this
// thread meanwhile; with `reader`, a reader comes after the signal.
int OpenBlockedFifo(int signal, bool reader) {
  if (mkfifo("data24", 0600) != 0) return 90;
  const pthread_t self = pthread_self();
  std::atomic<bool> returned{false};
  // Signals again and again until the open returns: one that lands just
  // before the call would not interrupt it.
  std::thread other([self, signal, reader, &returned] {
    for (int round = 0; !returned; ++round) {
      usleep(50 * 1000);
      pthread_kill(self, signal);
      if (reader && round == 2) {
        [[maybe_unused]] const int fd = open("data24", O_RDONLY | O_NONBLOCK);
      }
    }
  });
  int code = 0;
  try {
    TextFileWriter writer("data24");
  } catch (const ProgramHalt& halt) {
    code = halt.code;
  } catch (const RunTimeError& error) {
    code = error.code;
  }
  returned = true;
  other.join();
  return code;
}

TEST_F(InterruptedFileTest, AHaltingSignalDuringABlockedOpenIsThatSignalsEnd) {
  // In a child process: the noted signal stays noted for the whole process.
  EXPECT_EXIT(
      {
        Install(SIGUSR1, NoteTerm);
        _exit(OpenBlockedFifo(SIGUSR1, false));
      },
      ::testing::ExitedWithCode(143), "");
}

TEST_F(InterruptedFileTest, AnotherSignalDuringABlockedOpenIsRetried) {
  EXPECT_EXIT(
      {
        Install(SIGUSR2, NoteNothing);
        _exit(OpenBlockedFifo(SIGUSR2, true));
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace horalux
