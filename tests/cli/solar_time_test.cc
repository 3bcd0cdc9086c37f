// The true Sun beside the mean one in `ahora`: the note where it puts another
// double hour or fifth in force, none where it agrees, the JSON of both, and
// --hora-solar verdadera making it the basis.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_cli.h"

namespace horalux::cli {
namespace {

using cli_testing::Outcome;
using cli_testing::RunCli;

// Ciudad de La Habana on 3 November 2026, winter time (UTC-5), when the true
// Sun runs 16.4 minutes ahead: the tabulated time is the clock less 29 min.
Outcome Havana(const char* clock, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"ahora", "4",      "--fecha", "3",         "11",
                                   "2026",  "--hora", clock,     "--metodos", "F"};
  args.insert(args.end(), more.begin(), more.end());
  return RunCli(args);
}

TEST(TrueSun, SaysWhereItPutsAnotherHourInForce) {
  struct Case {
    const char* clock;
    const char* note;  // empty: the two Suns agree, no note
  };
  // 15:20 is 14:51 tabulated, 15:07 by the true Sun: another double hour.
  // 16:10 is 15:41 tabulated, 15:57 true: the same hour, another fifth.
  // 15:31 is 15:02 tabulated, 15:18 true: the same fifth.
  for (const Case& c :
       {Case{"15:20", "rige otra hora doble"},
        Case{"16:10", "rige otro quinto de la intergeneración"}, Case{"15:31", ""}}) {
    const Outcome outcome = Havana(c.clock);
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const bool noted = outcome.out.find("\nSol verdadero\n=============\n") != std::string::npos;
    EXPECT_EQ(noted, *c.note != '\0') << c.clock << "\n" << outcome.out;
    if (*c.note) {
      EXPECT_NE(outcome.out.find("  Ecuación del tiempo:  +16.4 min. (el sol verdadero va por "
                                 "delante del medio)\n"),
                std::string::npos)
          << outcome.out;
      EXPECT_NE(outcome.out.find(c.note), std::string::npos) << outcome.out;
    }
  }
  const Outcome other = Havana("15:20");
  EXPECT_NE(
      other.out.find("  Hora solar verdadera: 03/11/2026 15:07 (hora tabulada + ecuación del "
                     "tiempo)\n  Hora doble en vigor:  15-17, rama 9 Shen, minuto 7 de 120\n"),
      std::string::npos)
      << other.out;
  // The rows stay the mean Sun's: 13-15.
  EXPECT_NE(other.out.find("  Hora doble en vigor:  13-15, rama 8 Wei, minuto 111 de 120\n"),
            std::string::npos);
}

TEST(TrueSun, JsonCarriesBothSuns) {
  const Outcome mean = Havana("15:20", {"--formato", "json"});
  ASSERT_EQ(mean.code, 0) << mean.err;
  const nlohmann::json a = nlohmann::json::parse(mean.out);
  EXPECT_EQ(a["solarTime"], "media");
  EXPECT_NEAR(a["equationOfTimeMinutes"].get<double>(), 16.44, 0.01);
  EXPECT_EQ(a["doubleHour"]["row"], 8);
  EXPECT_EQ(a["trueSun"]["doubleHour"]["row"], 9);
  EXPECT_EQ(a["trueSun"]["solarTime"], "2026-11-03T15:07:27");
  EXPECT_FALSE(a["trueSun"]["sameDoubleHour"]);

  const Outcome basis = Havana("15:20", {"--formato", "json", "--hora-solar", "verdadera"});
  ASSERT_EQ(basis.code, 0) << basis.err;
  const nlohmann::json b = nlohmann::json::parse(basis.out);
  EXPECT_EQ(b["solarTime"], "verdadera");
  EXPECT_EQ(b["trueSolarTime"], "2026-11-03T15:07:27");
  EXPECT_EQ(b["tabulatedTime"], "2026-11-03T14:51:00");
  EXPECT_EQ(b["doubleHour"]["row"], 9);
  EXPECT_EQ(b["rows"]["F"]["branch"]["number"], 9);
  EXPECT_EQ(b["meanSun"]["doubleHour"]["row"], 8);
  EXPECT_FALSE(b.contains("trueSun"));
}

TEST(TrueSun, AsTheBasisItIsSaidFirst) {
  const Outcome outcome = Havana("15:20", {"--hora-solar", "verdadera"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_TRUE(outcome.out.starts_with("Hora en vigor por el sol verdadero\n")) << outcome.out;
  // How it is reckoned goes under the time, in 80 columns.
  EXPECT_NE(outcome.out.find("  Hora solar verdadera: 03/11/2026 15:07\n"
                             "                        (hora tabulada + ecuación del tiempo, "
                             "+16.4 min.)\n"),
            std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("\nSol medio\n=========\n"), std::string::npos);
  EXPECT_NE(outcome.out.find("Metodo Fei Teng Ba Fa - 03/11/2026\n"), std::string::npos);
  EXPECT_NE(outcome.out.find("          15-17           9 Shen"), std::string::npos) << outcome.out;
  // The default is the mean Sun, as the tables are.
  EXPECT_EQ(Havana("15:20", {"--hora-solar", "media"}).out, Havana("15:20").out);
}

TEST(TrueSun, WrongSolarTimesAreRefused) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"ahora", "4", "--hora-solar", "aparente"},
                                             {"ahora", "4", "--hora-solar", "verdadera", "--fecha",
                                              "1", "1", "3001", "--hora", "12:00"}}) {
    const Outcome outcome = RunCli(args);
    EXPECT_EQ(outcome.code, 64) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("--hora-solar"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  }
  // Beyond the years of the equation, the mean Sun alone, and JSON says so.
  const Outcome far =
      RunCli({"ahora", "4", "--fecha", "1", "1", "3001", "--hora", "12:00", "--formato", "json"});
  ASSERT_EQ(far.code, 0) << far.err;
  EXPECT_TRUE(nlohmann::json::parse(far.out)["equationOfTimeMinutes"].is_null());
}

}  // namespace
}  // namespace horalux::cli

namespace horalux::cli {
namespace {

// cuando: the true Sun's hours come 16.4 min sooner on the clock; with
// --hora-solar verdadera the search runs on them.
TEST(TrueSun, CuandoBesideAndOnTheTrueSun) {
  const std::vector<std::string> base = {"cuando",  "Lu7",        "4",  "--metodos", "L",
                                         "--desde", "3",          "11", "2026",      "--hora",
                                         "15:20",   "--cantidad", "1"};
  const Outcome text = RunCli(base);
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_NE(text.out.find("Ecuación del tiempo: +16.4 min. el 03/11/2026\n"
                          "  (el sol verdadero va por delante del medio):\n"
                          "  por el sol verdadero cada hora empieza 16.4 min. antes en el reloj\n"
                          "A esa hora el sol verdadero pone en vigor otra hora doble (15-17, "
                          "rama 9 Shen)\n  que el medio (13-15, rama 8 Wei)\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("03/11/2026 17:29-19:29  hora tabulada 17:00-19:00"), std::string::npos)
      << text.out;

  std::vector<std::string> json = base;
  json.insert(json.end(), {"--formato", "json"});
  const nlohmann::json mean = nlohmann::json::parse(RunCli(json).out);
  EXPECT_EQ(mean["from"]["solarTime"], "media");
  EXPECT_EQ(mean["openings"][0]["clockStart"]["iso"], "2026-11-03T17:29:00-05:00");
  EXPECT_EQ(mean["openings"][0]["trueSunClockStart"]["iso"], "2026-11-03T17:12:33-05:00");

  std::vector<std::string> onTrue = base;
  onTrue.insert(onTrue.end(), {"--hora-solar", "verdadera"});
  const Outcome truly = RunCli(onTrue);
  ASSERT_EQ(truly.code, 0) << truly.err;
  EXPECT_TRUE(truly.out.starts_with("Por el sol verdadero (--hora-solar verdadera)")) << truly.out;
  EXPECT_NE(truly.out.find("03/11/2026 17:12:33-19:12:33  sol verdadero 17:00-19:00"),
            std::string::npos)
      << truly.out;
  EXPECT_TRUE(
      truly.out.ends_with("La fila 23- 1 de las tablas de una fecha empieza a las 23:00\n"
                          "  (hora solar verdadera) de la víspera.\n"))
      << truly.out;
  onTrue.insert(onTrue.end(), {"--formato", "json"});
  const nlohmann::json onTrueJson = nlohmann::json::parse(RunCli(onTrue).out);
  EXPECT_EQ(onTrueJson["from"]["solarTime"], "verdadera");
  EXPECT_EQ(onTrueJson["openings"][0]["meanSunClockStart"]["iso"], "2026-11-03T17:29:00-05:00");
}

}  // namespace
}  // namespace horalux::cli

#include "calendar/cuban_clock.h"
#include "calendar/tabulated_time.h"
#include "cli/ahora/ahora.h"
#include "cli/common/solar_time.h"

namespace horalux::cli {
namespace {

// By the true Sun a double hour ends when the true solar time, the tabulated
// time plus the equation of time of that moment, reaches the next row: the
// equation at the end, not at the moment asked (late December it moves by
// half a minute a day, some 2.5 s over a row).
TEST(TrueSun, TheDoubleHourEndsByTheEquationAtItsEnd) {
  std::string error;
  const std::optional<CubanClock> clock = CubanClock::FromSystemDatabase(&error);
  ASSERT_TRUE(clock) << error;
  struct Case {
    CalendarDate date;
    int hour, minute;
  };
  for (const Case& c :
       {Case{{22, 12, 2026}, 10, 31}, Case{{22, 12, 2026}, 22, 40}, Case{{25, 12, 2026}, 0, 5},
        Case{{15, 9, 2026}, 14, 0}, Case{{31, 12, 3000}, 20, 0}}) {
    AhoraRequest request;
    request.locality = 4;
    request.trueSun = true;
    request.date = c.date;
    request.time = WallTime{c.hour, c.minute};
    const auto computed = ComputeHourNow(request, 0, *clock);
    ASSERT_TRUE(std::holds_alternative<HourNow>(computed)) << std::get<std::string>(computed);
    const HourNow& h = std::get<HourNow>(computed);
    const UtcSeconds end = SecondsFromCivil(h.rowEnds.wall) - h.rowEnds.offset.utcOffsetSeconds;
    const std::optional<double> eot = EquationOfTimeAt(end, h.rowEnds.wall.year);
    ASSERT_TRUE(eot);
    const CivilDateTime solar = TrueSolarTime(TabulatedTime(end, 29), *eot);
    SCOPED_TRACE(DateText(c.date) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
    // The next row starts on an odd hour of true solar time (23- 1 at 23).
    EXPECT_EQ(solar.hour % 2, 1);
    EXPECT_EQ(solar.hour, (h.nextRow * 2 + 21) % 24);
    EXPECT_EQ(solar.minute, 0);
    EXPECT_EQ(solar.second, 0);
  }
}

// The clock's years are the equation's: 31/12/3000 at 23:30 in Cuba is
// 04:30 UT on 1/1/3001, and still taken by the true Sun; 1/1/3001 is not.
TEST(TrueSun, TheLastEveningOf3000IsTheTrueSuns) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"ahora", "4", "--fecha", "31", "12", "3000", "--hora", "23:30", "--hora-solar",
            "verdadera", "--formato", "json"},
           {"cuando", "K 1", "4", "--metodos", "R", "--desde", "31", "12", "3000", "--hora",
            "23:30", "--hora-solar", "verdadera", "--cantidad", "1", "--formato", "json"}}) {
    const Outcome outcome = RunCli(args);
    ASSERT_EQ(outcome.code, 0) << args[0] << ": " << outcome.err;
    const nlohmann::json json = nlohmann::json::parse(outcome.out);
    const nlohmann::json& eot =
        args[0] == "ahora" ? json["equationOfTimeMinutes"] : json["from"]["equationOfTimeMinutes"];
    EXPECT_TRUE(eot.is_number()) << args[0];
  }
}

// cuando by the true Sun from 31/12/3000: each opening's start and end come
// from the same Sun. The Kidney's row (17-19) of 31/12/3000 ends at 00:29 UT
// on 1/1/3001, within the clock's year 3000: the true Sun's, 2 hours long on
// the clock; the openings of 3001 the mean Sun's, said so.
TEST(TrueSun, CuandoAcross3000TakesOneSunAnOpening) {
  const std::vector<std::string> args = {
      "cuando", "K 1",    "4",     "--metodos",    "R",         "--desde",    "31", "12",
      "3000",   "--hora", "08:00", "--hora-solar", "verdadera", "--cantidad", "3"};
  std::vector<std::string> json = args;
  json.insert(json.end(), {"--formato", "json"});
  const Outcome outcome = RunCli(json);
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const nlohmann::json openings = nlohmann::json::parse(outcome.out)["openings"];
  ASSERT_EQ(openings.size(), 3u);
  const auto seconds = [](const nlohmann::json& wall) {
    const std::string iso = wall["iso"];
    return std::stoll(iso.substr(8, 2)) * 86400 + std::stoll(iso.substr(11, 2)) * 3600 +
           std::stoll(iso.substr(14, 2)) * 60 + std::stoll(iso.substr(17, 2));
  };
  const char* suns[] = {"verdadera", "media", "media"};
  for (std::size_t k = 0; k < openings.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(openings[k]["solarTime"], suns[k]);
    // Two hours on the clock, but for the few seconds the equation moves in
    // them; one end by the other Sun would be 1.2 min off.
    const long long length = seconds(openings[k]["clockEnd"]) - seconds(openings[k]["clockStart"]);
    EXPECT_LE(std::abs(length - 7200), 5) << openings[k]["clockStart"] << openings[k]["clockEnd"];
  }
  EXPECT_EQ(openings[0]["clockStart"]["iso"].get<std::string>().substr(0, 16), "3000-12-31T17:30");
  EXPECT_EQ(openings[1]["clockStart"]["iso"], "3001-01-01T17:29:00-05:00");
  const Outcome text = RunCli(args);
  EXPECT_NE(text.out.find("01/01/3001 17:29-19:29  sol medio 17:00-19:00"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("Sol medio: la ecuación del tiempo se da para los años 1000 a 3000"),
            std::string::npos)
      << text.out;
}

// The night the clock goes back in Cuba (1/11/2026, 01:00 summer time is
// 00:00 standard time): row 23- 1 runs 23:29 summer time to 01:29 standard
// time; the true Sun, 16.4 min ahead, takes its last 16.4 min, from 06:12:36
// UT, which is 01:12 on the clock gone back.
TEST(TrueSun, TheNightTheClockGoesBackReadsTheTrueSunsPartOnTheNewClock) {
  const Outcome outcome = RunCli({"informe", "1", "11", "2026", "4", "--reloj"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("(en la fila 23- 1, 01:12-01:29)"), std::string::npos) << outcome.out;
}

}  // namespace
}  // namespace horalux::cli
