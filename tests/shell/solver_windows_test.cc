// Tests of the solver's windows and the files they write, data24 and sali24.
#include "shell/solver_windows.h"
#include "solar/solar_terms.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/halt.h"
#include "platform/scripted_terminal.h"
#include "solar/temp_dir.h"
#include "support/screen_test.h"

namespace horalux {
namespace {

using testing::AttrsAre;
using testing::ShowsAt;
namespace fs = std::filesystem;

constexpr CalendarDate k1996{15, 3, 1996};

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Text centred by WriteCentered in a window whose frame runs from column
// `left` to `right`, on window row `row` below the frame's top `top`.
::testing::AssertionResult CentredAt(const TextScreen& screen, int left, int right, int top,
                                     int row, const std::string& utf8) {
  const int length = static_cast<int>(Cp437(utf8).size());
  const int column = (left + 1 + right - 1 - 1) / 2 - length / 2 + 1;
  return ShowsAt(screen, column, top + row, utf8);
}

class ComputeSolarTermsTest : public testing::TempDirTest {};

TEST_F(ComputeSolarTermsTest, WritesBothFilesAndFillsTheTable) {
  // Files left by an earlier, longer computation leave nothing behind.
  WriteFile("data24", std::string(40000, 'z'));
  WriteFile("sali24", std::string(9000, 'z'));
  ScriptedTerminal term{"x"};
  ScreenKit kit{term};
  SolarTermTable table{};
  ASSERT_TRUE(ComputeSolarTerms(kit, k1996, table));

  const SolarComputation memory = ComputeSolarTermsInMemory(1996);
  ASSERT_TRUE(memory.table);
  EXPECT_EQ(table, *memory.table);  // the same printed forms read back
  EXPECT_NEAR(table[0], 2450088.5630, 0.0001);
  EXPECT_NEAR(table[24], 2450453.8038, 0.0001);

  const std::string data24 = ReadFile("data24");
  const std::string sali24 = ReadFile("sali24");
  EXPECT_EQ(data24, Join(memory.data24));
  EXPECT_EQ(sali24, Join(memory.sali24));
  std::size_t lines = 0;
  for (std::size_t i = 0; i < data24.size(); ++i) {
    if (data24[i] == '\n') {
      ++lines;
      EXPECT_TRUE(i > 0 && data24[i - 1] == '\r') << "line " << lines;
    }
  }
  EXPECT_EQ(lines, 528u);
  EXPECT_EQ(data24.substr(0, 45), "5\r\n 1.0000000000E-06\r\n12\r\n 2.8500000000E+02\r\n");
  EXPECT_EQ(sali24.substr(0, sali24.find('\n') + 1),
            "Valor  2.8500000000E+02 en grados   d\xa1"
            "a  2450088.50  1 horas 30.75 minutos\r\n");

  EXPECT_EQ(term.KeysLeft(), 0u);
  EXPECT_EQ(kit.OpenWindowCount(), 0);
  EXPECT_TRUE(kit.CursorVisible());
}

TEST_F(ComputeSolarTermsTest, ProgressWindowAndTurningBar) {
  ScriptedTerminal term{"x"};
  ScreenKit kit{term};
  SolarTermTable table{};
  ASSERT_TRUE(ComputeSolarTerms(kit, k1996, table));

  // Every frame with the progress window showing; the bar is at column 42 of row 28.
  std::string bar;
  const TextScreen* progress = nullptr;
  for (const TextScreen& frame : term.Frames()) {
    if (frame.Text(15).find(" Solar Vital Energy ") == std::string::npos) continue;
    progress = &frame;
    const char c = static_cast<char>(frame.CharAt(42, 28));
    if (c != ' ' && (bar.empty() || bar.back() != c)) bar += c;
  }
  ASSERT_NE(progress, nullptr);
  std::string expected;
  for (int i = 0; i < 125; ++i) expected += "|/-\\";
  EXPECT_EQ(bar, expected);

  const TextScreen& s = *progress;
  EXPECT_TRUE(CentredAt(s, 9, 74, 15, 2, " Para el calculo de las 24 Energias "));
  EXPECT_TRUE(CentredAt(s, 9, 74, 15, 4, " Se estan utilizando 5 terminos "));
  EXPECT_TRUE(
      CentredAt(s, 9, 74, 15, 6, " Con una aproximacion final de 0.000001 [en fracción de día] "));
  EXPECT_TRUE(CentredAt(s, 9, 74, 15, 9, " Calculo de las 24 energias en "));
  EXPECT_TRUE(CentredAt(s, 9, 74, 15, 11, "EJECUCION"));
  EXPECT_TRUE(AttrsAre(s, 38, 46, 26, 158));
  EXPECT_TRUE(AttrsAre(s, 10, 73, 28, 31));
}

TEST_F(ComputeSolarTermsTest, VerificationWindowWaitsForAKey) {
  ScriptedTerminal term{""};  // no key: the wait is where the script runs out
  ScreenKit kit{term};
  SolarTermTable table{};
  table.fill(1);
  EXPECT_THROW(ComputeSolarTerms(kit, k1996, table), InputExhausted);
  const TextScreen& s = kit.Screen();
  EXPECT_TRUE(CentredAt(s, 15, 70, 5, 0, " Basic Data Verification "));
  EXPECT_TRUE(CentredAt(s, 15, 70, 5, 2, " Programa de interpolación "));
  EXPECT_TRUE(CentredAt(s, 15, 70, 5, 4, " Numero de terminos que se empleo = 5"));
  EXPECT_TRUE(CentredAt(s, 15, 70, 5, 6, " Aproximado final deseado = 0.000001"));
  EXPECT_TRUE(CentredAt(s, 15, 70, 5, 8, "Desplazamiento entre los sistemas de tiempo = 12 h "));
  EXPECT_TRUE(CentredAt(s, 15, 70, 5, 11, "Presione una tecla para continuar."));
  EXPECT_TRUE(AttrsAre(s, 26, 59, 16, 158));
  // The progress window is gone, the cursor hidden, data24 complete, sali24
  // created and still empty, the table untouched.
  EXPECT_EQ(kit.OpenWindowCount(), 1);
  EXPECT_NE(s.CharAt(42, 28), '\\');
  EXPECT_FALSE(kit.CursorVisible());
  EXPECT_EQ(ReadFile("data24"), Join(ComputeSolarTermsInMemory(1996).data24));
  EXPECT_TRUE(fs::exists("sali24"));
  EXPECT_EQ(fs::file_size("sali24"), 0u);
  EXPECT_EQ(table[0], 1);
}

TEST_F(ComputeSolarTermsTest, ANonSettlingYearLeavesTheTableAndClosesItsWindows) {
  ScriptedTerminal term{"x"};
  ScreenKit kit{term};
  SolarTermTable table{};
  for (int e = 0; e < 25; ++e) table[e] = 1000 + e;
  const SolarTermTable before = table;
  EXPECT_FALSE(ComputeSolarTerms(kit, {1, 6, 7697}, table));
  EXPECT_EQ(table, before);
  EXPECT_EQ(kit.OpenWindowCount(), 0);
  EXPECT_TRUE(kit.CursorVisible());
  EXPECT_TRUE(fs::exists("data24"));
}

std::optional<RunTimeError> ErrorOf1996Run(ScriptedTerminal& term, ScreenKit& kit) {
  SolarTermTable table{};
  try {
    ComputeSolarTerms(kit, k1996, table);
  } catch (const RunTimeError& error) {
    return error;
  }
  (void)term;
  return std::nullopt;
}

bool ProgressWindowShown(const ScriptedTerminal& term) {
  for (const TextScreen& frame : term.Frames()) {
    if (frame.Text(15).find(" Solar Vital Energy ") != std::string::npos) return true;
  }
  return false;
}

// The names in the directory, sorted.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ComputeSolarTermsTest, ADirectoryNamedData24StopsBeforeAnyBlock) {
  fs::create_directory("data24");
  ScriptedTerminal term{"x"};
  ScreenKit kit{term};
  const std::optional<RunTimeError> error = ErrorOf1996Run(term, kit);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 5);
  EXPECT_EQ(RunTimeErrorReport(*error), "Runtime error 5: file access denied (data24)");
  EXPECT_FALSE(ProgressWindowShown(term));
  EXPECT_FALSE(fs::exists("sali24"));
  EXPECT_TRUE(fs::is_empty("data24"));
  EXPECT_EQ(Listing(Dir()), std::vector<std::string>{"data24"});  // no temporary file left
}

TEST_F(ComputeSolarTermsTest, ADirectoryNamedSali24) {
  fs::create_directory("sali24");
  ScriptedTerminal term{"x"};
  ScreenKit kit{term};
  const std::optional<RunTimeError> error = ErrorOf1996Run(term, kit);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 5);
  EXPECT_EQ(error->what, "file access denied (sali24)");
  EXPECT_EQ(Listing(Dir()), (std::vector<std::string>{"data24", "sali24"}));
  EXPECT_EQ(ReadFile("data24").size(), Join(ComputeSolarTermsInMemory(1996).data24).size());
}

// Lowers the file-size limit to 128 bytes at the verification window's key:
// data24 is then complete, sali24 cannot be (the death test's own capture of
// stderr still has room).
class LimitAtKeyTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  std::uint8_t ReadKey() override {
    const rlimit small{128, 128};
    setrlimit(RLIMIT_FSIZE, &small);
    return ScriptedTerminal::ReadKey();
  }
};

// In a child, with SIGXFSZ ignored so that a write past the file-size limit
// fails with EFBIG as a full disk would: the error number is the exit status.
[[noreturn]] void RunWithFileSizeLimit(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
  LimitAtKeyTerminal term{"x"};
  ScreenKit kit{term};
  const std::optional<RunTimeError> error = ErrorOf1996Run(term, kit);
  if (error) std::fprintf(stderr, "%s\n", error->what.c_str());
  _exit(error ? error->code : 0);
}

TEST_F(ComputeSolarTermsTest, AFailedWriteIs101) {
  // 1 KB: data24 cannot be finished.
  EXPECT_EXIT(RunWithFileSizeLimit(1024), ::testing::ExitedWithCode(101),
              "^disk write error \\(data24\\)\n$");
  // Enough for data24; the limit drops at the key, before sali24's lines.
  EXPECT_EXIT(RunWithFileSizeLimit(1 << 20), ::testing::ExitedWithCode(101),
              "^disk write error \\(sali24\\)\n$");
}

TEST_F(ComputeSolarTermsTest, ALinkIsReplacedNeverWrittenThrough) {
  // data24 and sali24 as links to a file, to nothing, to a directory, to a
  // device: each becomes a regular file, and what it pointed to stays as it was.
  struct Target {
    const char* name;
    void (*make)(const fs::path&);
    bool (*unchanged)(const fs::path&);
  };
  const Target targets[] = {
      {"a file",
       [](const fs::path& p) {
         WriteFile(p, "secret\n");
         fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
       },
       [](const fs::path& p) { return ReadFile(p) == "secret\n"; }},
      {"nothing", [](const fs::path&) {}, [](const fs::path& p) { return !fs::exists(p); }},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); },
       [](const fs::path& p) { return fs::is_directory(p) && fs::is_empty(p); }},
  };
  const SolarComputation memory = ComputeSolarTermsInMemory(1996);
  for (const Target& target : targets) {
    SCOPED_TRACE(target.name);
    const fs::path aside = Dir() / "aside";
    fs::create_directory(aside);
    target.make(aside / "d");
    target.make(aside / "s");
    fs::create_symlink(aside / "d", "data24");
    fs::create_symlink(aside / "s", "sali24");

    ScriptedTerminal term{"x"};
    ScreenKit kit{term};
    SolarTermTable table{};
    ASSERT_TRUE(ComputeSolarTerms(kit, k1996, table));
    EXPECT_EQ(table, *memory.table);
    for (const char* name : {"data24", "sali24"}) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name))) << name;
    }
    EXPECT_EQ(ReadFile("data24"), Join(memory.data24));
    EXPECT_EQ(ReadFile("sali24"), Join(memory.sali24));
    EXPECT_TRUE(target.unchanged(aside / "d"));
    EXPECT_TRUE(target.unchanged(aside / "s"));
    // No temporary file stays beside them.
    EXPECT_EQ(Listing(Dir()), (std::vector<std::string>{"aside", "data24", "sali24"}));
    fs::remove_all(aside);
    fs::remove("data24");
    fs::remove("sali24");
  }
}

// data24 of an earlier run is written over in place; sali24 is a new file,
// empty while the verification key is awaited.
TEST_F(ComputeSolarTermsTest, AnEarlierData24IsWrittenOverAndSali24Replaced) {
  SolarTermTable table{};
  {
    ScriptedTerminal term{"x"};
    ScreenKit kit{term};
    ASSERT_TRUE(ComputeSolarTerms(kit, k1996, table));
  }
  struct stat data24 {};
  struct stat sali24 {};
  ASSERT_EQ(lstat("data24", &data24), 0);
  ASSERT_EQ(lstat("sali24", &sali24), 0);
  const int held = open("sali24", O_RDONLY | O_CLOEXEC);  // its inode is not reused
  ASSERT_GE(held, 0);

  // The key wait of the second run sees both files as they are then.
  class LookAtKey : public ScriptedTerminal {
   public:
    using ScriptedTerminal::ScriptedTerminal;
    std::uint8_t ReadKey() override {
      data24 = ReadFile("data24");
      sali24 = ReadFile("sali24");
      return ScriptedTerminal::ReadKey();
    }
    std::string data24, sali24;
  };
  LookAtKey term{"x"};
  ScreenKit kit{term};
  ASSERT_TRUE(ComputeSolarTerms(kit, {1, 1, 2000}, table));
  const SolarComputation memory = ComputeSolarTermsInMemory(2000);
  EXPECT_EQ(term.data24, Join(memory.data24));
  EXPECT_EQ(term.sali24, "");
  EXPECT_EQ(ReadFile("data24"), Join(memory.data24));
  EXPECT_EQ(ReadFile("sali24"), Join(memory.sali24));
  struct stat after {};
  ASSERT_EQ(lstat("data24", &after), 0);
  EXPECT_EQ(after.st_ino, data24.st_ino);
  ASSERT_EQ(lstat("sali24", &after), 0);
  EXPECT_NE(after.st_ino, sali24.st_ino);
  close(held);
  EXPECT_EQ(Listing(Dir()), (std::vector<std::string>{"data24", "sali24"}));
}

TEST_F(ComputeSolarTermsTest, NewFilesHaveMode0644LessTheUmask) {
  const mode_t previous = umask(027);
  ScriptedTerminal term{"x"};
  ScreenKit kit{term};
  SolarTermTable table{};
  const bool settled = ComputeSolarTerms(kit, k1996, table);
  umask(previous);
  ASSERT_TRUE(settled);
  for (const char* name : {"data24", "sali24"}) {
    struct stat info {};
    ASSERT_EQ(stat(name, &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << name;
  }
}

TEST_F(ComputeSolarTermsTest, AReadOnlyData24ForAnUnprivilegedUser) {
  // For root a read-only file is still writable: the probe runs as nobody.
  ASSERT_EQ(chmod(Dir().c_str(), 0755), 0);
  WriteFile("data24", "kept\r\n");
  ASSERT_EQ(chmod("data24", 0444), 0);
  std::string command;
  if (geteuid() == 0) {
    ASSERT_EQ(access("/usr/bin/setpriv", X_OK), 0)
        << "setpriv is needed to run the probe as an unprivileged user";
    command = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  // A copy in the test's directory: the build tree may lie where nobody cannot enter.
  const fs::path probe = Dir() / "probe";
  fs::copy_file(HORALUX_SOLAR_PROBE, probe);
  fs::permissions(probe, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  command += probe.string() + " " + Dir().string() + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 5) << output;
  EXPECT_NE(output.find("Runtime error 5: file access denied (data24)"), std::string::npos)
      << output;
  EXPECT_NE(output.find("windows=0"), std::string::npos) << output;
  EXPECT_EQ(ReadFile("data24"), "kept\r\n");
}

}  // namespace
}  // namespace horalux
