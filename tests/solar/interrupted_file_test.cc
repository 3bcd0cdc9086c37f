// A halting signal met by a file operation ends the program as the signal
// asks (128 + signal), not as a disk error; and a FIFO called data24, where
// the open once waited for a reader, no longer holds the program at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <thread>

#include "platform/halt.h"
#include "solar/solver_files.h"
#include "temp_dir.h"

namespace horalux {
namespace {

using InterruptedFileTest = testing::TempDirTest;

// Handlers without SA_RESTART, as the terminal device installs them: SIGUSR1
// notes a halting SIGTERM, SIGUSR2 notes nothing (like a resize).
std::atomic<int> gSignalsSeen{0};
extern "C" void NoteTerm(int) {
  NoteHaltSignal(SIGTERM);
  ++gSignalsSeen;
}
extern "C" void NoteNothing(int) { ++gSignalsSeen; }

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Creates data24 while another thread sends `signal` to this one again and
// again; the exit status of the attempt (0 when the file was made).
int CreateUnderSignals(int signal) {
  const pthread_t self = pthread_self();
  std::atomic<bool> returned{false};
  std::thread other([self, signal, &returned] {
    while (!returned) {
      pthread_kill(self, signal);
      usleep(1000);
    }
  });
  while (gSignalsSeen == 0) usleep(100);  // at least one signal has come
  int code = 0;
  try {
    TextFileWriter writer("data24");
    writer.WriteLine("5");
    writer.Close();
  } catch (const ProgramHalt& halt) {
    code = halt.code;
  } catch (const RunTimeError& error) {
    code = error.code;
  }
  returned = true;
  other.join();
  return code;
}

TEST_F(InterruptedFileTest, AHaltingSignalBeforeTheOpenIsThatSignalsEnd) {
  // In a child process: the noted signal stays noted for the whole process.
  EXPECT_EXIT(
      {
        Install(SIGUSR1, NoteTerm);
        _exit(CreateUnderSignals(SIGUSR1));
      },
      ::testing::ExitedWithCode(143), "");
}

TEST_F(InterruptedFileTest, AnotherSignalDoesNotStopTheFile) {
  EXPECT_EXIT(
      {
        Install(SIGUSR2, NoteNothing);
        const int code = CreateUnderSignals(SIGUSR2);
        _exit(code == 0 ? (TempDirTest::ReadFile("data24") == "5\r\n" ? 0 : 1) : code);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(InterruptedFileTest, AFifoCalledData24IsReplacedWithoutWaitingForAReader) {
  ASSERT_EQ(mkfifo("data24", 0600), 0);
  {
    TextFileWriter writer("data24");  // once waited here for ever
    writer.WriteLine("5");
    writer.Close();
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("data24")));
  EXPECT_EQ(ReadFile("data24"), "5\r\n");
}

}  // namespace
}  // namespace horalux
