// Zones by name: which names are looked up at all (none that leaves the zone
// directory), the principal city of zone1970.tab, and a zone's standard
// offset through its history and its summers.
#include "calendar/zone_table.h"

#include <gtest/gtest.h>

#include "calendar/cuban_clock.h"

namespace horalux {
namespace {

TEST(ZoneName, OnlyNamesInsideTheDatabase) {
  for (const char* name : {"Europe/Madrid", "America/Argentina/Buenos_Aires", "UTC", "Etc/GMT+5",
                           "America/Port-au-Prince", "right/Europe/Madrid"}) {
    EXPECT_TRUE(IsZoneName(name)) << name;
  }
  for (const char* name :
       {"", "/etc/passwd", "../etc/passwd", "Europe/../../etc/passwd", "..", ".", "Europe//Madrid",
        "Europe/", "/Europe/Madrid", "Europe/./Madrid", "Europe/Madrid\n", "Europe\\Madrid", "-rf",
        "Europa/Córdoba", "Europe/Madrid "}) {
    EXPECT_FALSE(IsZoneName(name)) << name;
  }
}

TEST(ZoneTable, FindsTheRowOfAZone) {
  const char* table =
      "# tzdb timezone descriptions\n"
      "#codes\tcoordinates\tTZ\tcomments\n"
      "ES\t+4024-00341\tEurope/Madrid\tSpain (mainland)\n"
      "CU\t+2308-08222\tAmerica/Havana\n"
      "AR\t-3436-05827\tAmerica/Argentina/Buenos_Aires\tBuenos Aires (BA, CF)\n"
      "RU\t+643337+0341829\tEurope/Kirov\tMR Kirov\n"
      "XX\t+9999-00000\tBad/Latitude\n";
  const auto madrid = FindInZoneTable(table, "Europe/Madrid");
  ASSERT_TRUE(madrid);
  EXPECT_NEAR(madrid->latitude, 40 + 24 / 60.0, 1e-12);
  EXPECT_NEAR(madrid->longitude, -(3 + 41 / 60.0), 1e-12);
  EXPECT_EQ(madrid->comment, "Spain (mainland)");
  const auto havana = FindInZoneTable(table, "America/Havana");
  ASSERT_TRUE(havana);
  EXPECT_NEAR(havana->longitude, -(82 + 22 / 60.0), 1e-12);
  EXPECT_EQ(havana->comment, "");
  EXPECT_NEAR(FindInZoneTable(table, "America/Argentina/Buenos_Aires")->latitude, -(34 + 36 / 60.0),
              1e-12);
  EXPECT_NEAR(FindInZoneTable(table, "Europe/Kirov")->longitude, 34 + 18 / 60.0 + 29 / 3600.0,
              1e-12);
  EXPECT_FALSE(FindInZoneTable(table, "Bad/Latitude"));
  EXPECT_FALSE(FindInZoneTable(table, "Europe/Paris"));
  EXPECT_FALSE(FindInZoneTable(table, "Spain (mainland)"));
}

TEST(ZoneTable, TheSystemsTableListsMadrid) {
  const auto place = ZonePrincipalPlaceOf("Europe/Madrid");
  ASSERT_TRUE(std::holds_alternative<ZonePrincipalPlace>(place)) << std::get<std::string>(place);
  EXPECT_NEAR(std::get<ZonePrincipalPlace>(place).longitude, -3.6833, 1e-3);
  EXPECT_TRUE(std::holds_alternative<std::string>(ZonePrincipalPlaceOf("UTC")));
}

TEST(StandardOffset, ThroughAZonesHistoryAndSummers) {
  struct Case {
    const char* zone;
    CivilDateTime utc;
    int standard;
  };
  for (const Case& c : {
           Case{"Europe/Madrid", {2026, 7, 15, 12}, 3600},  // summer: CEST, standard CET
           Case{"Europe/Madrid", {2026, 1, 15, 12}, 3600},
           Case{"Europe/Madrid", {1930, 1, 15, 12}, 0},  // Greenwich time until 1940
           Case{"Europe/Madrid", {1930, 7, 15, 12}, 0},
           Case{"America/Havana", {2026, 7, 15, 12}, -18000},
           Case{"America/Havana", {1900, 1, 1, 12}, -19776},  // Havana mean time, -5:29:36
           Case{"Asia/Kolkata", {2026, 7, 15, 12}, 19800},
           Case{"Australia/Lord_Howe", {2026, 1, 15, 12}, 37800},  // half an hour of summer
           Case{"Europe/London", {1941, 7, 1, 12}, 0},             // double summer time
       }) {
    std::string error;
    const std::optional<CubanClock> clock = CubanClock::FromSystemDatabase(c.zone, &error);
    ASSERT_TRUE(clock) << error;
    EXPECT_EQ(clock->StandardOffsetAt(SecondsFromCivil(c.utc)), c.standard)
        << c.zone << " " << c.utc.year << "-" << c.utc.month;
  }
}

TEST(ZoneByName, UnknownNamesAreTheUsersAndAMissingDatabaseIsNot) {
  std::string error;
  ZoneProblem problem = ZoneProblem::kUnreadableDatabase;
  EXPECT_FALSE(CubanClock::FromSystemDatabase("Europe/Atlantis", &error, &problem));
  EXPECT_EQ(problem, ZoneProblem::kUnknownZone);
  EXPECT_NE(error.find("Europe/Atlantis"), std::string::npos);
  for (const char* notAZone : {"Europe", "zone1970.tab", "../../etc/passwd"}) {
    problem = ZoneProblem::kUnreadableDatabase;
    EXPECT_FALSE(CubanClock::FromSystemDatabase(notAZone, &error, &problem)) << notAZone;
    EXPECT_EQ(problem, ZoneProblem::kUnknownZone) << notAZone;
  }
}

}  // namespace
}  // namespace horalux
