// Tests of the Cuban wall clock: instants to wall times and back.
#include "calendar/cuban_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace horalux {
namespace {

std::int64_t Utc(std::int64_t y, int mo, int d, int h, int mi = 0, int s = 0) {
  return SecondsFromCivil({y, mo, d, h, mi, s});
}

// The system's own database: the tests build and run where tzdata is installed.
const CubanClock& Havana() {
  static const std::optional<CubanClock> clock = [] {
    std::string error;
    std::optional<CubanClock> loaded = CubanClock::FromSystemDatabase(&error);
    if (!loaded) {
      ADD_FAILURE() << error;
      std::abort();
    }
    return loaded;
  }();
  return *clock;
}

TEST(CubanClock, WallClockOfInstants) {
  // The changes as the system's own zdump lists them.
  struct Case {
    std::int64_t instant;
    CivilDateTime wall;
    bool dst;
  };
  for (const Case& c : {
           Case{Utc(2026, 1, 15, 17), {2026, 1, 15, 12, 0, 0}, false},
           Case{Utc(2026, 7, 15, 16), {2026, 7, 15, 12, 0, 0}, true},
           Case{Utc(2026, 3, 8, 4, 59, 59), {2026, 3, 7, 23, 59, 59}, false},
           Case{Utc(2026, 3, 8, 5), {2026, 3, 8, 1, 0, 0}, true},
           Case{Utc(2026, 11, 1, 4, 59, 59), {2026, 11, 1, 0, 59, 59}, true},
           Case{Utc(2026, 11, 1, 5), {2026, 11, 1, 0, 0, 0}, false},
           Case{Utc(2012, 4, 1, 5), {2012, 4, 1, 1, 0, 0}, true},  // that year from April
           Case{Utc(2012, 3, 20, 12), {2012, 3, 20, 7, 0, 0}, false},
           // Past the last transition the zone file lists (the rule string).
           Case{Utc(2050, 3, 13, 5), {2050, 3, 13, 1, 0, 0}, true},
           Case{Utc(2050, 3, 13, 4, 59), {2050, 3, 12, 23, 59, 0}, false},
           // Havana mean time before standard time came in 1925.
           Case{Utc(1900, 1, 1, 12), {1900, 1, 1, 6, 30, 24}, false},
       }) {
    const CubanWallTime wall = Havana().At(c.instant);
    EXPECT_EQ(wall.wall, c.wall) << c.instant;
    EXPECT_EQ(wall.offset.daylightSaving, c.dst) << c.instant;
  }
}

TEST(CubanClock, StandardTimeIsFiveHoursBehindUtcAllYear) {
  for (const std::int64_t instant :
       {Utc(2026, 1, 15, 17), Utc(2026, 7, 15, 16), Utc(1900, 1, 1, 0)}) {
    EXPECT_EQ(SecondsFromCivil(ZoneStandardTime(instant)), instant - 5 * 3600);
    EXPECT_EQ(InstantOfZoneStandardTime(ZoneStandardTime(instant)), instant);
  }
  EXPECT_EQ(ZoneStandardTime(Utc(2026, 7, 15, 16)), (CivilDateTime{2026, 7, 15, 11, 0, 0}));
}

TEST(CubanClock, ReadingWallTimesBack) {
  // 8 March 2026: 00:00 jumps to 01:00. 1 November 2026: 00:00 to 00:59
  // show twice, first in summer time.
  const CubanClock& clock = Havana();
  struct Case {
    CivilDateTime wall;
    WallTimeKind kind;
    std::int64_t first, second;
  };
  for (const Case& c : {
           Case{{2026, 3, 7, 23, 59, 0}, WallTimeKind::kUnique, Utc(2026, 3, 8, 4, 59), 0},
           Case{{2026, 3, 8, 0, 0, 0}, WallTimeKind::kSkipped, 0, 0},
           Case{{2026, 3, 8, 0, 59, 0}, WallTimeKind::kSkipped, 0, 0},
           Case{{2026, 3, 8, 1, 0, 0}, WallTimeKind::kUnique, Utc(2026, 3, 8, 5), 0},
           Case{{2026, 10, 31, 23, 59, 0}, WallTimeKind::kUnique, Utc(2026, 11, 1, 3, 59), 0},
           Case{{2026, 11, 1, 0, 0, 0},
                WallTimeKind::kRepeated,
                Utc(2026, 11, 1, 4),
                Utc(2026, 11, 1, 5)},
           Case{{2026, 11, 1, 0, 59, 0},
                WallTimeKind::kRepeated,
                Utc(2026, 11, 1, 4, 59),
                Utc(2026, 11, 1, 5, 59)},
           Case{{2026, 11, 1, 1, 0, 0}, WallTimeKind::kUnique, Utc(2026, 11, 1, 6), 0},
           Case{{2026, 7, 15, 12, 0, 0}, WallTimeKind::kUnique, Utc(2026, 7, 15, 16), 0},
       }) {
    const WallTimeReading r = clock.Read(c.wall);
    EXPECT_EQ(r.kind, c.kind) << c.wall.month << "/" << c.wall.day << " " << c.wall.hour << ":"
                              << c.wall.minute;
    if (r.kind == WallTimeKind::kSkipped || r.kind != c.kind) continue;
    EXPECT_EQ(r.first, c.first) << c.wall.hour << ":" << c.wall.minute;
    if (c.kind == WallTimeKind::kRepeated) {
      EXPECT_EQ(r.second, c.second);
      EXPECT_TRUE(r.firstOffset.daylightSaving);
      EXPECT_FALSE(r.secondOffset.daylightSaving);
    }
  }
  const WallTimeReading skipped = clock.Read({2026, 3, 8, 0, 30, 0});
  EXPECT_EQ(skipped.change, Utc(2026, 3, 8, 5));
  EXPECT_EQ(skipped.clockBefore, (CivilDateTime{2026, 3, 8, 0, 0, 0}));
  EXPECT_EQ(skipped.clockAfter, (CivilDateTime{2026, 3, 8, 1, 0, 0}));
  // In 1925 the clock moved from 12:00 mean time to 12:29:36 standard time.
  const WallTimeReading noon = clock.Read({1925, 7, 19, 12, 15, 0});
  EXPECT_EQ(noon.kind, WallTimeKind::kSkipped);
  EXPECT_EQ(noon.clockBefore, (CivilDateTime{1925, 7, 19, 12, 0, 0}));
  EXPECT_EQ(noon.clockAfter, (CivilDateTime{1925, 7, 19, 12, 29, 36}));
}

// TZDIR names another copy of the database; without one the error says what
// to install.
class TzDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZDIR");
    if (old) saved_ = old;
    hadOld_ = old != nullptr;
    dir_ = std::filesystem::temp_directory_path() /
           ("horalux_tzdir_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "America");
  }
  void TearDown() override {
    if (hadOld_) {
      setenv("TZDIR", saved_.c_str(), 1);
    } else {
      unsetenv("TZDIR");
    }
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::string saved_;
  bool hadOld_ = false;
};

TEST_F(TzDirTest, ReadsTheZoneFromTzdir) {
  std::ifstream system("/usr/share/zoneinfo/America/Havana", std::ios::binary);
  ASSERT_TRUE(system);
  std::string bytes((std::istreambuf_iterator<char>(system)), std::istreambuf_iterator<char>());
  std::ofstream(dir_ / "America" / "Havana", std::ios::binary) << bytes;
  setenv("TZDIR", dir_.c_str(), 1);
  std::string error;
  const std::optional<CubanClock> clock = CubanClock::FromSystemDatabase(&error);
  ASSERT_TRUE(clock) << error;
  EXPECT_TRUE(clock->At(Utc(2026, 7, 15, 16)).offset.daylightSaving);
}

TEST_F(TzDirTest, MissingOrDamagedZoneIsAnError) {
  setenv("TZDIR", dir_.c_str(), 1);
  std::string error;
  EXPECT_FALSE(CubanClock::FromSystemDatabase(&error));
  EXPECT_NE(error.find("tzdata"), std::string::npos) << error;
  EXPECT_NE(error.find("America/Havana"), std::string::npos) << error;
  std::ofstream(dir_ / "America" / "Havana", std::ios::binary) << "not a zone file";
  error.clear();
  EXPECT_FALSE(CubanClock::FromSystemDatabase(&error));
  EXPECT_NE(error.find("TZif"), std::string::npos) << error;
}

// A zone file of up to 1 MiB is read (what follows the footer is not
// looked at); one byte more is refused before it is parsed.
TEST_F(TzDirTest, AZoneFileUpToOneMebibyteIsRead) {
  std::ifstream system("/usr/share/zoneinfo/America/Havana", std::ios::binary);
  ASSERT_TRUE(system);
  std::string bytes((std::istreambuf_iterator<char>(system)), std::istreambuf_iterator<char>());
  ASSERT_LT(bytes.size(), std::size_t{1} << 20);
  setenv("TZDIR", dir_.c_str(), 1);
  for (const std::size_t size : {std::size_t{1} << 20, (std::size_t{1} << 20) + 1}) {
    std::string padded = bytes;
    padded.resize(size, '\n');
    std::ofstream(dir_ / "America" / "Havana", std::ios::binary | std::ios::trunc) << padded;
    std::string error;
    const std::optional<CubanClock> clock = CubanClock::FromSystemDatabase(&error);
    if (size == std::size_t{1} << 20) {
      ASSERT_TRUE(clock) << error;
      EXPECT_TRUE(clock->At(Utc(2026, 7, 15, 16)).offset.daylightSaving);
    } else {
      EXPECT_FALSE(clock);
      EXPECT_NE(error.find("fichero demasiado grande"), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace horalux
