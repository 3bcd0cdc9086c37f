// How the program's failures map to exit codes: the system errors of its
// file operations, the run-time error numbers, and two real faults through
// the whole program. The expected values are written out independently of
// the sources.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "calendar/reals.h"
#include "platform/halt.h"
#include "shell_fixture.h"
#include "solar/interpolation.h"
#include "solar/solver_files.h"

namespace horalux {
namespace {

using testing::InTempDir;
using testing::kPastLogo;
using testing::Session;
namespace fs = std::filesystem;

TEST(FileErrorNumbers, EverySystemErrorTheProgramMaps) {
  struct Case {
    int err;
    const char* name;
    int code;
  };
  const Case cases[] = {
      {ENOENT, "ENOENT", 2},
      {ENOTDIR, "ENOTDIR", 3},
      {ENAMETOOLONG, "ENAMETOOLONG", 3},
      {ELOOP, "ELOOP", 3},
      {EMFILE, "EMFILE", 4},
      {ENFILE, "ENFILE", 4},
      {EACCES, "EACCES", 5},
      {EPERM, "EPERM", 5},
      {EROFS, "EROFS", 5},
      {EISDIR, "EISDIR", 5},
      {ETXTBSY, "ETXTBSY", 5},
      // Anything else a file operation meets is a disk error.
      {ENOSPC, "ENOSPC", 101},
      {EIO, "EIO", 101},
      {EDQUOT, "EDQUOT", 101},
      {EFBIG, "EFBIG", 101},
  };
  for (const Case& c : cases) EXPECT_EQ(FileErrorNumber(c.err), c.code) << c.name;
}

TEST(RunTimeErrorReports, EveryNumberHasItsText) {
  struct Case {
    int code;
    const char* text;
  };
  for (Case c :
       {Case{2, "file not found"}, Case{3, "path not found"}, Case{4, "too many open files"},
        Case{5, "file access denied"}, Case{100, "disk read error"}, Case{101, "disk write error"},
        Case{106, "invalid numeric format"}}) {
    EXPECT_EQ(FileErrorText(c.code), c.text) << c.code;
    EXPECT_EQ(RunTimeErrorReport({c.code, std::string(c.text) + " (data24)"}),
              "Runtime error " + std::to_string(c.code) + ": " + c.text + " (data24)");
  }
}

// The code a failing call stops with; -1 when it does not stop.
int StopCode(const std::function<void()>& call) {
  try {
    call();
  } catch (const RunTimeError& error) {
    return error.code;
  }
  return -1;
}

class FileFaultsTest : public InTempDir {};

// A file may hold `bytes` at most while it lives; SIGXFSZ is ignored
// meanwhile, so that a write past it fails (EFBIG) as on a full disk.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previous_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*previous_)(int) = SIG_DFL;
};

// Real faults of the file system, each with the number it must give.
TEST_F(FileFaultsTest, EachFaultGivesItsNumber) {
  fs::create_directory("adir");
  std::ofstream("regular") << "x";
  fs::create_symlink("loop", "loop");
  struct Case {
    const char* what;
    std::function<void()> call;
    int code;
  };
  const std::vector<Case> cases = {
      {"create in a missing directory", [] { TextFileWriter("missing/data24"); }, 2},
      {"open a missing file", [] { ReadTextFile("missing"); }, 2},
      {"create under a regular file", [] { TextFileWriter("regular/data24"); }, 3},
      {"a name too long", [] { TextFileWriter(std::string(300, 'n')); }, 3},
      {"a symbolic link to itself", [] { ReadTextFile("loop"); }, 3},
      {"create over a directory", [] { TextFileWriter("adir"); }, 5},
      {"read a directory", [] { ReadTextFile("adir"); }, 5},  // only a regular file is read
      {"write past the file-size limit, as to a full disk",
       [] {
         const ScopedFileSizeLimit limit(1);
         TextFileWriter file("data24");
         file.WriteLine(std::string(100, 'x'));
         file.Close();
       },
       101},
      {"a line without a number", [] { Data24Reader("x\r\n").ReadReal(); }, 106},
      {"a read past the end", [] { Data24Reader("").ReadInteger(); }, 106},
      {"a zero divisor",
       [] {
         const double y[] = {1, 1, 1, 1, 1};
         InterpolationOffset(y, 1e-6);
       },
       200},
      {"a truncation out of 32 bits", [] { Trunc(3e9); }, 207},
      {"a truncation of no number", [] { Trunc(std::nan("")); }, 207},
  };
  for (const Case& c : cases) EXPECT_EQ(StopCode(c.call), c.code) << c.what;
}

// Keys that take the program to the solar-term computation of 2000.
const std::string kToTheSolver = std::string(kPastLogo) + "1\n1\n2000\n4\n";

class ExitCodeTest : public InTempDir {};

// Runs the program up to the solver in a fresh directory with the
// descriptor limit lowered to the descriptors already open, and exits with
// its code (meant for a child process).
[[noreturn]] void RunWithNoDescriptorLeft() {
  char pattern[] = "/tmp/horalux-fds-XXXXXX";
  if (mkdtemp(pattern) == nullptr || ::chdir(pattern) != 0) std::_Exit(99);
  const int next = ::open("/dev/null", O_RDONLY);
  if (next < 0) std::_Exit(99);
  ::close(next);
  rlimit before{};
  if (::getrlimit(RLIMIT_NOFILE, &before) != 0) std::_Exit(99);
  rlimit limit = before;
  limit.rlim_cur = static_cast<rlim_t>(next);
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) std::_Exit(99);
  int code = 98;
  {
    Session session{kToTheSolver};
    if (session.Run()) code = session.end.code;
    std::fprintf(stderr, "%s\n", session.end.report.c_str());
  }
  ::setrlimit(RLIMIT_NOFILE, &before);  // removing the directory needs descriptors
  std::error_code ignored;
  fs::remove_all(pattern, ignored);
  std::_Exit(code);
}

// Creating data24 fails with too many open files.
TEST(ExitCode, TooManyOpenFilesEndsWithCodeFour) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' run-time checks open a pipe of their own to probe memory:
  // with no descriptor left they report a false fault. The default build
  // runs this case.
  GTEST_SKIP() << "needs descriptors the sanitizer run-time takes";
#endif
  EXPECT_EXIT(RunWithNoDescriptorLeft(), ::testing::ExitedWithCode(4),
              "Runtime error 4: too many open files \\(data24\\)");
}

// The working directory is removed under the program: data24 cannot be
// created there, a file-not-found stop, not the program's "no memory".
TEST_F(ExitCodeTest, ARemovedWorkingDirectoryEndsWithCodeTwo) {
  const fs::path gone = dir_ / "gone";
  fs::create_directory(gone);
  fs::current_path(gone);
  fs::remove(gone);
  Session session{kToTheSolver};
  ASSERT_TRUE(session.Run());
  fs::current_path(dir_);
  EXPECT_EQ(session.end.code, 2);
  EXPECT_EQ(session.end.report, "Runtime error 2: file not found (data24)");
  EXPECT_TRUE(session.state.runTimeError);
  EXPECT_EQ(session.term.Last().Text(1).find("Not Enought Memory"), std::string::npos);
}

}  // namespace
}  // namespace horalux
