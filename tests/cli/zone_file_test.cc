// Hostile zone files in TZDIR's America/Havana, met by ahora and cuando: a
// FIFO, a directory or a device in its place (refused at once, never waited
// on), a footer of escapes or of 1 MB, an offset of -2^31 s or just past 16
// hours: exit 72 and one line of plain text; an offset of 16 hours exactly
// is read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "run_cli.h"
#include "tzif_fixture.h"

namespace horalux::cli {
namespace {

namespace fs = std::filesystem;
using cli_testing::Outcome;
using cli_testing::RunCli;
using testing::Tzif;

class ZoneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("TZDIR")) saved_ = old;
    std::string pattern = (fs::temp_directory_path() / "horalux-zones-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directory(dir_ / "America");
    setenv("TZDIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZDIR", saved_->c_str(), 1);
    } else {
      unsetenv("TZDIR");
    }
    fs::remove_all(dir_);
  }
  fs::path Havana() const { return dir_ / "America" / "Havana"; }
  fs::path Table() const { return dir_ / "zone1970.tab"; }
  void Write(const std::string& bytes) const { std::ofstream(Havana(), std::ios::binary) << bytes; }

 private:
  fs::path dir_;
  std::optional<std::string> saved_;
};

TEST_F(ZoneFileTest, AHostileZoneFileIs72AndOneLineOfPlainText) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* says;
  };
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(Havana().c_str(), 0600), 0); }, "no es un fichero regular"},
      {"a directory", [&] { fs::create_directory(Havana()); }, "no es un fichero regular"},
      {"a device", [&] { fs::create_symlink("/dev/zero", Havana()); }, "no es un fichero regular"},
      {"a footer of escapes",
       [&] {
         Write(Tzif({}, {{-18000, false, "CST"}}, "\x1b[2J\a\xff\xfe"));
       },
       "regla TZ no admitida"},
      {"a footer of 1 MB",
       [&] {
         Write(Tzif({}, {{-18000, false, "CST"}}, std::string(1 << 20, 'x')));
       },
       "fichero demasiado grande"},
      {"a footer of 1000 characters",
       [&] {
         Write(Tzif({}, {{-18000, false, "CST"}}, std::string(1000, 'x')));
       },
       "regla TZ no admitida"},
      {"an offset of -2^31 s",
       [&] {
         Write(Tzif({}, {{INT32_MIN, false, "CST"}}, ""));
       },
       "más de 16 horas"},
      {"an offset just past 16 hours",
       [&] {
         Write(Tzif({}, {{-57601, false, "CST"}}, ""));
       },
       "más de 16 horas"},
  };
  for (const Case& c : cases) {
    for (const auto& words :
         {std::vector<std::string>{"ahora", "4"}, std::vector<std::string>{"cuando", "Lu7", "4"}}) {
      SCOPED_TRACE(std::string(c.what) + ", " + words[0]);
      fs::remove_all(Havana());
      c.make();
      const Outcome outcome = RunCli(words);
      EXPECT_EQ(outcome.code, 72);
      EXPECT_EQ(outcome.out, "");
      EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
      EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
      EXPECT_LT(outcome.err.size(), 600u);
      EXPECT_TRUE(std::none_of(outcome.err.begin(), outcome.err.end() - 1, [](char ch) {
        return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f;
      })) << outcome.err;
      EXPECT_EQ(outcome.err.find("\xff"), std::string::npos);
    }
  }
  // 16 hours west exactly is a clock, however odd.
  fs::remove_all(Havana());
  Write(Tzif({}, {{-57600, false, "XST"}}, "XST16"));
  const Outcome inside = RunCli({"ahora", "4"});
  EXPECT_EQ(inside.code, 0) << inside.err;
  EXPECT_NE(inside.out.find("(UTC-16"), std::string::npos) << inside.out;
}

// --zona alone reads the zone's principal city from zone1970.tab in the same
// directory: what stands in its place is refused at once, as the database's
// fault (72); a table that lacks the zone is the user's (64).
TEST_F(ZoneFileTest, TheZoneTableIsReadOnlyAsARegularFile) {
  struct Case {
    const char* what;
    std::function<void()> make;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(Table().c_str(), 0600), 0); }, 72,
       "no es un fichero regular"},
      {"a directory", [&] { fs::create_directory(Table()); }, 72, "no es un fichero regular"},
      {"a device", [&] { fs::create_symlink("/dev/zero", Table()); }, 72,
       "no es un fichero regular"},
      {"no table", [] {}, 72, "no se puede leer la tabla de zonas"},
      {"a table without the zone",
       [&] { std::ofstream(Table()) << "ES\t+4024-00341\tEurope/Madrid\tSpain (mainland)\n"; }, 64,
       "no figura en"},
  };
  Write(Tzif({}, {{-18000, false, "CST"}}, "CST5"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Table());
    c.make();
    const Outcome outcome = RunCli({"informe", "1", "1", "2024", "--zona", "America/Havana"});
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
  }
  fs::remove_all(Table());
  std::ofstream(Table()) << "CU\t+2308-08222\tAmerica/Havana\n";
  const Outcome listed = RunCli({"informe", "1", "1", "2024", "--zona", "America/Havana"});
  EXPECT_EQ(listed.code, 0) << listed.err;
}

}  // namespace
}  // namespace horalux::cli
