// The hour in force: fixed instants (the clock replaced by a fixed `now`) and
// wall-clock dates and times, winter and summer, at the edges of the double
// hours, at 22:59/23:00 and around midnight, for δt 0 and 35; the text and
// JSON views against what informe prints for the same dates; the wall-clock
// times that do not exist or show twice; refused arguments.
#include "cli/ahora/ahora.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/informe/informe.h"
#include "run_cli.h"

namespace horalux::cli {
namespace {

using cli_testing::Informe;
using cli_testing::Outcome;

using nlohmann::json;

std::vector<char*> Argv(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

const CubanClock& Havana() {
  static const std::optional<CubanClock> clock = CubanClock::FromSystemDatabase(nullptr);
  if (!clock) std::abort();  // the build installs tzdata
  return *clock;
}

UtcSeconds Utc(std::int64_t y, int mo, int d, int h, int mi = 0, int s = 0) {
  return SecondsFromCivil({y, mo, d, h, mi, s});
}

// `horalux ahora ARGS` with the system clock replaced by `now`.
Outcome AhoraAt(std::vector<std::string> args, UtcSeconds now) {
  args.insert(args.begin(), "ahora");
  std::vector<char*> argv = Argv(args);
  const cli::Parsed parsed = ParseArguments(kAhora, static_cast<int>(args.size()), argv.data());
  std::ostringstream out, err;
  Output io(out, err, "horalux ahora: ");
  Outcome outcome;
  if (parsed.error) {
    outcome.code = io.Refuse(*parsed.error);
  } else {
    const std::variant<AhoraRequest, std::string> request = ReadAhoraRequest(parsed.args);
    if (const std::string* error = std::get_if<std::string>(&request)) {
      outcome.code = io.Refuse(*error);
    } else {
      outcome.code = RunAhoraAt(std::get<AhoraRequest>(request), now, Havana(), io);
    }
  }
  outcome.out = out.str();
  outcome.shownErr = err.str();
  outcome.err = cli_testing::JoinedAnswer(outcome.shownErr);
  return outcome;
}

// A `now` far from every case, to show that --fecha and --hora decide.
const UtcSeconds kElsewhen = Utc(2031, 5, 5, 5, 5, 5);

json AhoraJson(std::vector<std::string> args, UtcSeconds now = kElsewhen) {
  args.insert(args.end(), {"--formato", "json"});
  const Outcome outcome = AhoraAt(args, now);
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  return outcome.code == 0 ? json::parse(outcome.out) : json::object();
}

struct EdgeCase {
  const char* what;
  const char* locality;  // 15: δt 0, 1: δt 35
  int day, month;        // of 2026, on the wall clock
  const char* time;
  bool summer;
  const char* tabulated;
  int tablesDay, tablesMonth;
  int row, minutes, fifth;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.what; }

class HourEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(HourEdges, RowFifthAndTablesDate) {
  const EdgeCase& c = GetParam();
  const json j = AhoraJson({c.locality, "--fecha", std::to_string(c.day), std::to_string(c.month),
                            "2026", "--hora", c.time});
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j["daylightSaving"], c.summer);
  EXPECT_EQ(j["tabulatedTime"], c.tabulated);
  EXPECT_EQ(j["tablesDate"],
            (json{{"day", c.tablesDay}, {"month", c.tablesMonth}, {"year", 2026}}));
  EXPECT_EQ(j["doubleHour"]["row"], c.row);
  EXPECT_EQ(j["doubleHour"]["branch"]["number"], c.row);
  EXPECT_EQ(j["doubleHour"]["minutesSinceStart"], c.minutes);
  EXPECT_EQ(j["intergeneration"]["fifth"], c.fifth);
  EXPECT_EQ(j["civilDate"], (json{{"day", c.day}, {"month", c.month}, {"year", 2026}}));
}

INSTANTIATE_TEST_SUITE_P(
    WinterAndSummer, HourEdges,
    ::testing::Values(
        // Winter: the wall clock shows standard time.
        EdgeCase{"w0_2259", "15", 15, 1, "22:59", false, "2026-01-15T22:59:00", 15, 1, 12, 119, 5},
        EdgeCase{"w0_2300", "15", 15, 1, "23:00", false, "2026-01-15T23:00:00", 16, 1, 1, 0, 1},
        EdgeCase{"w0_0000", "15", 16, 1, "00:00", false, "2026-01-16T00:00:00", 16, 1, 1, 60, 3},
        EdgeCase{"w0_0059", "15", 16, 1, "00:59", false, "2026-01-16T00:59:00", 16, 1, 1, 119, 5},
        EdgeCase{"w0_0100", "15", 16, 1, "01:00", false, "2026-01-16T01:00:00", 16, 1, 2, 0, 1},
        EdgeCase{"w0_1259", "15", 16, 1, "12:59", false, "2026-01-16T12:59:00", 16, 1, 7, 119, 5},
        EdgeCase{"w0_1300", "15", 16, 1, "13:00", false, "2026-01-16T13:00:00", 16, 1, 8, 0, 1},
        EdgeCase{"w35_2334", "1", 15, 1, "23:34", false, "2026-01-15T22:59:00", 15, 1, 12, 119, 5},
        EdgeCase{"w35_2335", "1", 15, 1, "23:35", false, "2026-01-15T23:00:00", 16, 1, 1, 0, 1},
        // After midnight on the clock, before midnight tabulated: the Zi row
        // of the clock's date.
        EdgeCase{"w35_0010", "1", 16, 1, "00:10", false, "2026-01-15T23:35:00", 16, 1, 1, 35, 2},
        EdgeCase{"w35_0134", "1", 16, 1, "01:34", false, "2026-01-16T00:59:00", 16, 1, 1, 119, 5},
        EdgeCase{"w35_0135", "1", 16, 1, "01:35", false, "2026-01-16T01:00:00", 16, 1, 2, 0, 1},
        // Summer: standard time is an hour behind the wall clock.
        EdgeCase{"s0_2359", "15", 15, 7, "23:59", true, "2026-07-15T22:59:00", 15, 7, 12, 119, 5},
        EdgeCase{"s0_0000", "15", 16, 7, "00:00", true, "2026-07-15T23:00:00", 16, 7, 1, 0, 1},
        EdgeCase{"s0_0159", "15", 16, 7, "01:59", true, "2026-07-16T00:59:00", 16, 7, 1, 119, 5},
        EdgeCase{"s0_0200", "15", 16, 7, "02:00", true, "2026-07-16T01:00:00", 16, 7, 2, 0, 1},
        EdgeCase{"s0_1159", "15", 16, 7, "11:59", true, "2026-07-16T10:59:00", 16, 7, 6, 119, 5},
        EdgeCase{"s0_1200", "15", 16, 7, "12:00", true, "2026-07-16T11:00:00", 16, 7, 7, 0, 1},
        // After midnight on the clock, still the evening before tabulated:
        // the tables of the day before the clock's date.
        EdgeCase{"s35_0034", "1", 16, 7, "00:34", true, "2026-07-15T22:59:00", 15, 7, 12, 119, 5},
        EdgeCase{"s35_0035", "1", 16, 7, "00:35", true, "2026-07-15T23:00:00", 16, 7, 1, 0, 1},
        EdgeCase{"s35_0159", "1", 16, 7, "01:59", true, "2026-07-16T00:24:00", 16, 7, 1, 84, 4}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Ahora, TheClockGivesWhatTheOptionsLeaveOut) {
  // 16 July 2026 02:00:30 UTC is 15 July 22:00:30 on the wall in Havana.
  const UtcSeconds now = Utc(2026, 7, 16, 2, 0, 30);
  const json bare = AhoraJson({"4"}, now);
  EXPECT_EQ(bare["instant"], "2026-07-16T02:00:30Z");
  EXPECT_EQ(bare["clock"], "2026-07-15T22:00:30-04:00");
  EXPECT_EQ(bare["standardTime"], "2026-07-15T21:00:30-05:00");
  EXPECT_EQ(bare["clockReading"], "only");
  // The same wall-clock date and time given as options: the same report,
  // but for the seconds the clock had.
  json given = AhoraJson({"4", "--fecha", "15", "7", "2026", "--hora", "22:00"}, now);
  EXPECT_EQ(given["clock"], "2026-07-15T22:00:00-04:00");
  for (const char* field : {"tablesDate", "doubleHour", "rows", "intergeneration", "basicData"}) {
    EXPECT_EQ(given[field], bare[field]) << field;
  }
  // Only the time: the date is the Cuban wall clock's, not UTC's.
  EXPECT_EQ(AhoraJson({"4", "--hora", "08:00"}, now)["clock"], "2026-07-15T08:00:00-04:00");
  // Only the date: the wall-clock time of now, in that date's own offset.
  EXPECT_EQ(AhoraJson({"4", "--fecha", "1", "1", "2026"}, now)["clock"],
            "2026-01-01T22:00:30-05:00");
}

TEST(Ahora, JsonRowsAndBasicDataAreInformes) {
  // 23:10 in winter at Guantanamo (δt 0): the tables of 1 January 2027, the
  // Basic Data of 31 December 2026.
  const json j = AhoraJson({"15", "--fecha", "31", "12", "2026", "--hora", "23:10"});
  ASSERT_FALSE(j.empty());
  for (const char* field : {"instant", "locality", "clock", "clockReading", "standardTime",
                            "daylightSaving", "tabulatedTime", "tablesDate", "doubleHour", "rows",
                            "intergeneration", "civilDate", "basicData"}) {
    EXPECT_TRUE(j.contains(field)) << field;
  }
  EXPECT_EQ(j["tablesDate"], (json{{"day", 1}, {"month", 1}, {"year", 2027}}));
  EXPECT_EQ(j["doubleHour"]["civilHours"], "23- 1");
  EXPECT_EQ(j["doubleHour"]["branch"], (json{{"number", 1}, {"name", "Zi"}, {"hanzi", "子"}}));
  EXPECT_EQ(j["locality"],
            (json{{"number", 15}, {"name", "Guantanamo"}, {"correctionMinutes", 0}}));

  const Outcome tables = Informe(
      {"1", "1", "2027", "15", "--metodos", "RTFL", "--intergeneracion", "1", "--formato", "json"});
  ASSERT_EQ(tables.code, 0) << tables.err;
  const json informe = json::parse(tables.out);
  ASSERT_EQ(j["rows"].size(), 4u);
  for (const json& table : informe["tables"]) {
    json row = table["rows"][0];
    row.erase("clock");  // informe's span of the row on the clock
    EXPECT_EQ(j["rows"][table["method"].get<std::string>()], row) << table["method"];
  }
  // 10 minutes into Zi: the first fifth.
  EXPECT_EQ(j["intergeneration"]["interval"],
            informe["intergeneration"][0]["intervals"][0]["minutes"]);
  EXPECT_EQ(j["intergeneration"]["point"], informe["intergeneration"][0]["intervals"][0]["point"]);
  EXPECT_EQ(j["intergeneration"]["branch"], informe["intergeneration"][0]["branch"]);

  const Outcome civil = Informe({"31", "12", "2026", "15", "--formato", "json"});
  ASSERT_EQ(civil.code, 0) << civil.err;
  EXPECT_EQ(j["basicData"], json::parse(civil.out)["basicData"]);

  // --metodos limits the rows.
  const json some =
      AhoraJson({"15", "--fecha", "31", "12", "2026", "--hora", "23:10", "--metodos", "lr"});
  EXPECT_EQ(some["rows"].size(), 2u);
  EXPECT_TRUE(some["rows"].contains("L") && some["rows"].contains("R"));
}

TEST(Ahora, TextShowsTheRowsAsTheTablesPrintThem) {
  // 14:50 in summer at Pinar del Rio (δt 35): standard 13:50, tabulated
  // 13:15, the Wei row (13-15), minute 15, first fifth.
  const Outcome ahora =
      AhoraAt({"1", "--fecha", "4", "8", "2026", "--hora", "14:50", "--metodos", "FT"}, kElsewhen);
  ASSERT_EQ(ahora.code, 0) << ahora.err;
  for (const char* line : {
           "  Reloj en Cuba:        04/08/2026 14:50 (UTC-4, horario de verano)\n",
           "  Hora estándar UTC-5:  04/08/2026 13:50 (una hora menos: horario de verano)\n",
           "  Hora tabulada:        04/08/2026 13:15 (hora estándar - δt)\n",
           "  Tablas del día:       04/08/2026\n",
           "  Hora doble en vigor:  13-15, rama 8 Wei, minuto 15 de 120\n",
       }) {
    EXPECT_NE(ahora.out.find(line), std::string::npos) << line << ahora.out;
  }
  const Outcome informe =
      Informe({"4", "8", "2026", "1", "--metodos", "TF", "--intergeneracion", "8"});
  ASSERT_EQ(informe.code, 0) << informe.err;
  // The row of each table: its heading and the Wei row, taken from informe's text.
  std::istringstream lines(informe.out);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  for (const char* title : {"Metodo de los Troncos", "Metodo Fei Teng Ba Fa"}) {
    const auto at = std::find(all.begin(), all.end(), title);
    ASSERT_NE(at, all.end()) << title;
    const std::size_t k = static_cast<std::size_t>(at - all.begin());
    // Title, underline, empty line, header, then the rows from Zi.
    const std::string expected = std::string(title) + " - 04/08/2026\n" +
                                 std::string(std::string(title).size() + 13, '=') + "\n" +
                                 all[k + 3] + "\n" + all[k + 3 + 8] + "\n";
    EXPECT_NE(ahora.out.find(expected), std::string::npos) << expected << ahora.out;
  }
  // The fifth's point is the intergeneration table's first interval.
  const std::size_t inter = informe.out.find("Intergeneracion - Rama 8");
  ASSERT_NE(inter, std::string::npos);
  const std::string points =
      informe.out.substr(informe.out.rfind('\n', informe.out.size() - 2) + 1);
  std::istringstream firstPoint(points);
  std::string point, number;
  firstPoint >> point >> number;
  EXPECT_NE(
      ahora.out.find("  Intergeneración:      intervalo 0 -24 min., punto " + point + " " + number),
      std::string::npos)
      << points << ahora.out;
  // The Basic Data of the civil date, as informe prints it, closes the report.
  const Outcome basic = Informe({"4", "8", "2026", "1"});
  EXPECT_TRUE(ahora.out.ends_with("\n" + basic.out)) << ahora.out;
  // Rows R and L left out.
  EXPECT_EQ(ahora.out.find("Metodo de las Ramas"), std::string::npos);
  EXPECT_EQ(ahora.out.find("Ling Gui"), std::string::npos);
}

// The intergeneration's point with its characters after it, or under it
// from column 25 where the line would pass 80 columns.
TEST(Ahora, TheFifthsPointIsNamedInCharactersToo) {
  const struct {
    const char* time;
    const char* lines;
  } kCases[] = {
      {"10:30", "  Intergeneración:      intervalo 48-72 min., punto Liv 3 (Lu9) 太冲 (太渊)\n"},
      {"11:00", "  Intergeneración:      intervalo 72-96 min., punto H 4 灵道\n"},
      // 81 columns on one line: the characters go under it.
      {"14:30",
       "  Intergeneración:      intervalo 48-72 min., punto H 7 (K3,K7)\n"
       "                        神门 (太溪, 复溜)\n"},
  };
  for (const auto& c : kCases) {
    const Outcome ahora =
        AhoraAt({"4", "--fecha", "1", "1", "2027", "--hora", c.time, "--metodos", "F"}, kElsewhen);
    ASSERT_EQ(ahora.code, 0) << ahora.err;
    EXPECT_NE(ahora.out.find(c.lines), std::string::npos) << c.time << "\n" << ahora.out;
  }
}

// The sheet's fonts have no Chinese characters: its text names the point as
// the tables do, and nothing else.
TEST(Ahora, TheSheetNamesTheFifthsPointWithoutCharacters) {
  const Outcome sheet = AhoraAt(
      {"4", "--fecha", "1", "1", "2027", "--hora", "10:30", "--metodos", "F", "--formato", "svg"},
      kElsewhen);
  ASSERT_EQ(sheet.code, 0) << sheet.err;
  EXPECT_NE(sheet.out.find("punto Liv 3 (Lu9)"), std::string::npos);
  EXPECT_EQ(sheet.out.find("太冲"), std::string::npos);
}

TEST(Ahora, DaylightSavingChangeDays) {
  // 1 November 2026: 00:00 to 00:59 show twice; the first, in summer time,
  // unless --segunda.
  const json first = AhoraJson({"15", "--fecha", "1", "11", "2026", "--hora", "00:30"});
  EXPECT_EQ(first["clockReading"], "first");
  EXPECT_EQ(first["daylightSaving"], true);
  EXPECT_EQ(first["standardTime"], "2026-10-31T23:30:00-05:00");
  EXPECT_EQ(first["tablesDate"]["day"], 1);  // 23:30 tabulated: the next date's Zi
  const json second =
      AhoraJson({"15", "--fecha", "1", "11", "2026", "--hora", "00:30", "--segunda"});
  EXPECT_EQ(second["clockReading"], "second");
  EXPECT_EQ(second["daylightSaving"], false);
  EXPECT_EQ(second["standardTime"], "2026-11-01T00:30:00-05:00");
  EXPECT_EQ(second["doubleHour"]["minutesSinceStart"], 90);

  // The note, wherever its lines break.
  const auto note = [](std::vector<std::string> args) {
    std::istringstream words(AhoraAt(args, kElsewhen).out);
    std::string flat;
    for (std::string word; words >> word;) flat += word + " ";
    return flat;
  };
  const std::string text = note({"15", "--fecha", "1", "11", "2026", "--hora", "00:30"});
  EXPECT_NE(text.find("Aviso: el 01/11/2026 las 00:30 se marcan dos veces"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Se tomó la primera, en horario de verano (UTC-4); para la segunda, en "
                      "hora normal (UTC-5), añada --segunda."),
            std::string::npos)
      << text;
  const std::string other =
      note({"15", "--fecha", "1", "11", "2026", "--hora", "00:30", "--segunda"});
  EXPECT_NE(other.find("Se tomó la segunda, en hora normal (UTC-5); para la primera, en horario "
                       "de verano (UTC-4), quite --segunda."),
            std::string::npos)
      << other;
  EXPECT_EQ(note({"15", "--fecha", "2", "11", "2026", "--hora", "00:30"}).find("Aviso"),
            std::string::npos);

  // 8 March 2026: the clock jumps from 00:00 to 01:00.
  const Outcome skipped =
      AhoraAt({"15", "--fecha", "8", "3", "2026", "--hora", "00:30"}, kElsewhen);
  EXPECT_EQ(skipped.code, kUsageError);
  EXPECT_EQ(skipped.out, "");
  EXPECT_EQ(
      skipped.err,
      "horalux ahora: las 00:30 del 08/03/2026 no existen en Cuba: ese día el reloj pasó de "
      "las 00:00 a las 01:00 (comienzo del horario de verano); dé una hora desde las 01:00\n");
  EXPECT_EQ(AhoraAt({"15", "--fecha", "8", "3", "2026", "--hora", "01:00"}, kElsewhen).code, 0);
  EXPECT_EQ(AhoraAt({"15", "--fecha", "7", "3", "2026", "--hora", "23:59"}, kElsewhen).code, 0);
  // --segunda where the time shows once.
  const Outcome once =
      AhoraAt({"15", "--fecha", "2", "11", "2026", "--hora", "00:30", "--segunda"}, kElsewhen);
  EXPECT_EQ(once.code, kUsageError);
  EXPECT_NE(once.err.find("--segunda"), std::string::npos);
}

TEST(Ahora, TheSystemClockInsideADoubledHourSaysWhichTimeItIs) {
  // 3 November 2024: 04:30 UTC is 00:30 in summer time, 05:30 UTC 00:30 again
  // in standard time; 06:30 UTC, 01:30, shows once.
  struct Case {
    UtcSeconds now;
    const char* reading;
    bool summer;
    const char* clock;
  };
  for (const Case& c :
       {Case{Utc(2024, 11, 3, 4, 30), "first", true, "2024-11-03T00:30:00-04:00"},
        Case{Utc(2024, 11, 3, 5, 30), "second", false, "2024-11-03T00:30:00-05:00"},
        Case{Utc(2024, 11, 3, 6, 30), "only", false, "2024-11-03T01:30:00-05:00"}}) {
    SCOPED_TRACE(c.clock);
    const json j = AhoraJson({"15"}, c.now);
    EXPECT_EQ(j["clockReading"], c.reading);
    EXPECT_EQ(j["daylightSaving"], c.summer);
    EXPECT_EQ(j["clock"], c.clock);
    EXPECT_EQ(j["wallClock"]["iso"], c.clock);
  }
  std::istringstream words(AhoraAt({"15"}, Utc(2024, 11, 3, 5, 30)).out);
  std::string flat;
  for (std::string word; words >> word;) flat += word + " ";
  EXPECT_NE(flat.find("Aviso: el 03/11/2024 las 00:30 se marcan dos veces (el reloj retrasa una "
                      "hora al acabar el horario de verano). El reloj del sistema está en la "
                      "segunda, en hora normal (UTC-5)."),
            std::string::npos)
      << flat;
  // --segunda needs a time: the system clock's is what it is.
  const Outcome second = AhoraAt({"15", "--segunda"}, Utc(2024, 11, 3, 4, 30));
  EXPECT_EQ(second.code, kUsageError);
  EXPECT_EQ(second.err,
            "horalux ahora: --segunda vale solo con una hora dada: sin ella se toma la del reloj "
            "del sistema\n");
}

TEST(Ahora, ASkippedTimeNamesTheFirstMinuteThatExists) {
  // 19 July 1925: the clock went from mean time (UTC-5:29:36) to UTC-5,
  // from 12:00:00 straight to 12:29:36; 12:29 never showed, 12:30 did.
  const Outcome skipped =
      AhoraAt({"4", "--fecha", "19", "7", "1925", "--hora", "12:29"}, kElsewhen);
  EXPECT_EQ(skipped.code, kUsageError);
  EXPECT_EQ(skipped.err,
            "horalux ahora: las 12:29 del 19/07/1925 no existen en Cuba: ese día el reloj pasó de "
            "las 12:00 a las 12:29:36 (cambio de hora); dé una hora desde las 12:30\n");
  EXPECT_EQ(AhoraAt({"4", "--fecha", "19", "7", "1925", "--hora", "12:30"}, kElsewhen).code, 0);
}

TEST(Ahora, WrongArgumentsAreOneLineWithStatus64) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"4", "--hora", "24:00"}, "«24:00» no es una hora válida"},
      {{"4", "--hora", "12:60"}, "«12:60» no es una hora válida"},
      {{"4", "--hora", "7:5"}, "«7:5» no es una hora válida"},
      {{"4", "--hora", "123:00"}, "«123:00» no es una hora válida"},
      {{"4", "--hora", "12:00:00"}, "«12:00:00» no es una hora válida"},
      {{"4", "--hora", "12:000"}, "«12:000» no es una hora válida"},
      {{"4", "--hora", "012:00"}, "«012:00» no es una hora válida"},
      {{"4", "--hora", ":00"}, "«:00» no es una hora válida"},
      {{"4", "--hora", "-1:00"}, "«-1:00» no es una hora válida"},
      {{"4", "--hora", "ab:cd"}, "«ab:cd» no es una hora válida"},
      {{"4", "--hora", ""}, "«» no es una hora válida"},
      {{"4", "--fecha", "31", "2", "2026"},
       "--fecha: no existe el 31/02/2026: febrero de 2026 tiene 28 días"},
      {{"4", "--fecha", "1", "13", "2026"}, "--fecha: no existe el 01/13/2026"},
      {{"4", "--fecha", "30", "12", "1863"}, "--fecha: el 30/12/1863 es anterior al 31/12/1863"},
      {{"4", "--fecha", "x", "1", "2026"}, "--fecha: DÍA «x» no es un número entero"},
      {{"4", "--fecha", "1", "1"}, "--fecha necesita una fecha: D M A, D/M/A"},
      {{"4", "--fecha", "1.1.2026"}, "--fecha: «1.1.2026» no es una fecha"},
      {{"0"}, "LOCALIDAD 0 fuera de rango"},
      {{"16"}, "LOCALIDAD 16 fuera de rango"},
      {{"4", "--formato", "xml"}, "--formato «xml» no válido"},
      {{"4", "--metodos", "Q"}, "«Q» no es un método"},
  };
  for (const auto& [args, message] : cases) {
    const Outcome outcome = AhoraAt(args, kElsewhen);
    EXPECT_EQ(outcome.code, kUsageError) << message;
    EXPECT_EQ(outcome.out, "") << message;
    EXPECT_TRUE(outcome.err.starts_with("horalux ahora: ")) << outcome.err;
    EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  }
  // The first and last minutes of the day are times.
  EXPECT_EQ(AhoraAt({"4", "--hora", "00:00"}, kElsewhen).code, 0);
  EXPECT_EQ(AhoraAt({"4", "--hora", "23:59"}, kElsewhen).code, 0);
  EXPECT_EQ(AhoraAt({"4", "--hora", "9:05"}, kElsewhen).code, 0);
  // The first date is one, on Havana's mean-time clock of then.
  EXPECT_EQ(AhoraAt({"15", "--fecha", "31", "12", "1863", "--hora", "00:00"}, kElsewhen).code, 0);
}

TEST(Ahora, WithoutTheZoneDatabaseSaysWhatToInstall) {
  const char* old = std::getenv("TZDIR");
  const std::string saved = old ? old : "";
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("horalux_no_zones_" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  setenv("TZDIR", empty.c_str(), 1);
  std::vector<std::string> words{"ahora", "4"};
  std::vector<char*> argv = Argv(words);
  std::ostringstream out, err;
  const int code = RunSubcommand(kAhora, 2, argv.data(), out, err);
  if (old) {
    setenv("TZDIR", saved.c_str(), 1);
  } else {
    unsetenv("TZDIR");
  }
  std::filesystem::remove_all(empty);
  EXPECT_EQ(code, kZoneDatabaseUnreadable);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("tzdata"), std::string::npos) << err.str();
}

// The "Tablas del día" line names the Zi row from 23:00 tabulated time on,
// and only then: not while the standard time is 23:xx but the tabulated time
// (standard - δt) is still 22:xx, nor from midnight on.
TEST(Ahora, TheZiRemarkFollowsTabulatedTimeNotTheClock) {
  const std::string remark = " (su fila 23- 1 empieza a las 23:00 tabuladas)";
  struct Case {
    const char* locality;
    const char* date;  // day month, of 2026
    const char* time;
    const char* tablesLine;
  };
  for (const Case& c : {
           // δt 35, winter: standard 23:34 is tabulated 22:59.
           Case{"1", "15 1", "23:34", "  Tablas del día:       15/01/2026"},
           Case{"1", "15 1", "23:35",
                "  Tablas del día:       16/01/2026 (su fila 23- 1 empieza a las 23:00 tabuladas)"},
           Case{"1", "16 1", "00:34",
                "  Tablas del día:       16/01/2026 (su fila 23- 1 empieza a las 23:00 tabuladas)"},
           Case{"1", "16 1", "00:35", "  Tablas del día:       16/01/2026"},
           // δt 0: the clock and the tabulated time agree in winter.
           Case{"15", "15 1", "22:59", "  Tablas del día:       15/01/2026"},
           Case{"15", "15 1", "23:00",
                "  Tablas del día:       16/01/2026 (su fila 23- 1 empieza a las 23:00 tabuladas)"},
           Case{"15", "16 1", "00:00", "  Tablas del día:       16/01/2026"},
           // Summer: the clock's 23:59 is 22:59 standard; its 00:00 is 23:00.
           Case{"15", "15 7", "23:59", "  Tablas del día:       15/07/2026"},
           Case{"15", "16 7", "00:00",
                "  Tablas del día:       16/07/2026 (su fila 23- 1 empieza a las 23:00 tabuladas)"},
       }) {
    std::istringstream date(c.date);
    std::string day, month;
    date >> day >> month;
    const Outcome outcome = AhoraAt(
        {c.locality, "--fecha", day, month, "2026", "--hora", c.time, "--metodos", "R"}, kElsewhen);
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("\n" + std::string(c.tablesLine) + "\n"), std::string::npos)
        << c.locality << " " << c.date << " " << c.time << "\n"
        << outcome.out;
    EXPECT_EQ(outcome.out.find(remark) != std::string::npos,
              std::string(c.tablesLine).ends_with(remark))
        << outcome.out;
  }
}

// Havana's mean-time clock before 1925, UTC-05:29:36: its seconds in the
// text's offset and in the JSON's, and the instant they give.
TEST(Ahora, AClockOffsetWithSecondsIsWrittenWhole) {
  const std::vector<std::string> args = {"4", "--fecha", "1", "1", "1920", "--hora", "10:00"};
  const Outcome text = AhoraAt(args, kElsewhen);
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_NE(text.out.find("\n  Reloj en Cuba:        01/01/1920 10:00 (UTC-5:29:36, hora normal)\n"
                          "  Hora estándar UTC-5:  01/01/1920 10:29\n"),
            std::string::npos)
      << text.out;
  const json j = AhoraJson(args);
  EXPECT_EQ(j["instant"], "1920-01-01T15:29:36Z");
  EXPECT_EQ(j["clock"], "1920-01-01T10:00:00-05:29:36");
  EXPECT_EQ(j["standardTime"], "1920-01-01T10:29:36-05:00");
  EXPECT_EQ(j["tabulatedTime"], "1920-01-01T10:00:36");
}

// The text's lines and the JSON's fields say the same for a sample of
// moments: winter and summer, the doubled hour, Havana's mean time.
TEST(Ahora, TextLinesAreTheJsonFields) {
  // "2026-08-04T13:15:00" as the text writes it: "04/08/2026 13:15".
  const auto shown = [](const std::string& iso) {
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4) + " " +
           iso.substr(11, 5);
  };
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"1", "--fecha", "4", "8", "2026", "--hora", "14:50"},
           {"1", "--fecha", "16", "1", "2026", "--hora", "00:10"},
           {"15", "--fecha", "1", "11", "2026", "--hora", "00:30"},
           {"15", "--fecha", "1", "11", "2026", "--hora", "00:30", "--segunda"},
           {"4", "--fecha", "1", "1", "1920", "--hora", "10:00"},
       }) {
    SCOPED_TRACE(args[0] + " " + args[2] + "/" + args[3] + " " + args[6]);
    const Outcome text = AhoraAt(args, kElsewhen);
    ASSERT_EQ(text.code, 0) << text.err;
    const json j = AhoraJson(args);
    const json& d = j["tablesDate"];
    const std::string tablesDate =
        std::string(d["day"] < 10 ? "0" : "") + std::to_string(d["day"].get<int>()) + "/" +
        (d["month"] < 10 ? "0" : "") + std::to_string(d["month"].get<int>()) + "/" +
        std::to_string(d["year"].get<int>());
    const json& hour = j["doubleHour"];
    std::string civil = hour["civilHours"];
    civil.erase(0, civil.find_first_not_of(' '));
    for (const std::string& line : {
             "\n  Reloj en Cuba:        " + shown(j["clock"]) + " (",
             "\n  Hora estándar UTC-5:  " + shown(j["standardTime"]),
             "\n  Hora tabulada:        " + shown(j["tabulatedTime"]) + " (hora estándar - δt)\n",
             "\n  Tablas del día:       " + tablesDate,
             "\n  Hora doble en vigor:  " + civil + ", rama " +
                 std::to_string(hour["branch"]["number"].get<int>()) + " " +
                 hour["branch"]["name"].get<std::string>() + ", minuto " +
                 std::to_string(hour["minutesSinceStart"].get<int>()) + " de 120\n",
             "\n  Intergeneración:      intervalo " +
                 j["intergeneration"]["interval"].get<std::string>() + " min., punto " +
                 j["intergeneration"]["point"].get<std::string>() + " " +
                 j["intergeneration"]["hanzi"].get<std::string>() + "\n",
         }) {
      EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;
    }
    const std::size_t clockLine = text.out.find("\n  Reloj en Cuba:");
    ASSERT_NE(clockLine, std::string::npos);
    const std::string clock =
        text.out.substr(clockLine, text.out.find('\n', clockLine + 1) - clockLine);
    EXPECT_EQ(clock.ends_with(", horario de verano)"), j["daylightSaving"].get<bool>()) << clock;
    EXPECT_EQ(clock.ends_with(", hora normal)"), !j["daylightSaving"].get<bool>()) << clock;
  }
}

// The far end of the calendar: year 32767's solar terms do not settle (65);
// from 23:00 tabulated time on 31 December 32767 the tables would be of the
// year after (64), and a clock in 32768 is out of the years (64).
TEST(Ahora, TheLastMomentsOfTheCalendar) {
  struct Case {
    std::vector<std::string> args;
    UtcSeconds now;
    int code;
    const char* message;
  };
  const char* unsettled =
      "horalux ahora: el cálculo de las 24 energías no converge para el año 32767\n";
  const char* after = "horalux ahora: las tablas en vigor serían las de un año después de 32767\n";
  for (const Case& c : {
           Case{{"15", "--fecha", "1", "1", "32767", "--hora", "12:00"}, kElsewhen, 65, unsettled},
           Case{
               {"15", "--fecha", "31", "12", "32767", "--hora", "22:59"}, kElsewhen, 65, unsettled},
           Case{{"15", "--fecha", "31", "12", "32767", "--hora", "23:00"}, kElsewhen, 64, after},
           Case{{"15", "--fecha", "31", "12", "32767", "--hora", "23:59"}, kElsewhen, 64, after},
           // δt 35: tabulated 23:00 is the clock's 23:35.
           Case{{"1", "--fecha", "31", "12", "32767", "--hora", "23:34"}, kElsewhen, 65, unsettled},
           Case{{"1", "--fecha", "31", "12", "32767", "--hora", "23:35"}, kElsewhen, 64, after},
           // The system clock: 04:00 UTC on 1 January 32768 is 23:00 on the wall (UTC-5).
           Case{{"15"}, Utc(32768, 1, 1, 3, 59, 59), 65, unsettled},
           Case{{"15"}, Utc(32768, 1, 1, 4), 64, after},
           Case{{"15"},
                Utc(32768, 1, 1, 5),
                64,
                "horalux ahora: el año 32768 queda fuera de 1 a 32767\n"},
       }) {
    const Outcome outcome = AhoraAt(c.args, c.now);
    EXPECT_EQ(outcome.code, c.code) << c.message;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.message);
  }
}

}  // namespace
}  // namespace horalux::cli
