// ahora says until when, on the wall clock, the double hour in force lasts
// and which row follows, with the next row of each table under the row in
// force. The clock times are worked out by hand from the zone's rules
// (America/Havana: summer time from 8 March 2026 00:00, to 1 November 2026
// 01:00, UTC-4 then UTC-5).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_cli.h"

namespace horalux {
namespace {

TEST(AhoraUntil, TheClockEndOfTheDoubleHourAndTheRowThatFollows) {
  struct Case {
    std::string locality, date, time;
    std::string until;  // the whole line
    std::string iso;    // doubleHourEnds in JSON
  };
  const std::vector<Case> kCases = {
      // Summer: 14:50 UTC-4 is 13:15 tabulated at Pinar (35 min.); 15:00 tabulated is 16:35.
      {"1", "4/8/2026", "14:50",
       "  Hasta:                04/08/2026 16:35 en el reloj; luego 15-17, rama 9 Shen",
       "2026-08-04T16:35:00-04:00"},
      // Winter: 10:00 UTC-5 is 09:31 at La Habana; 11:00 tabulated is 11:29.
      {"4", "15/1/2026", "10:00",
       "  Hasta:                15/01/2026 11:29 en el reloj; luego 11-13, rama 7 Wu",
       "2026-01-15T11:29:00-05:00"},
      // 21-23 is followed by the next date's 23- 1.
      {"1", "4/8/2026", "22:50",
       "  Hasta:                05/08/2026 00:35 en el reloj; luego 23- 1, rama 1 Zi",
       "2026-08-05T00:35:00-04:00"},
      // Summer time begins inside the row: 01:10 UTC-4 is 23:41 tabulated of the
      // 7th; its end, 01:00 tabulated, is 01:29 standard, 02:29 on the clock.
      {"4", "8/3/2026", "01:10",
       "  Hasta:                08/03/2026 02:29 en el reloj; luego 1- 3, rama 2 Chou",
       "2026-03-08T02:29:00-04:00"},
      // Summer time ends inside the row: 00:30 read first (UTC-4) is 23:01
      // tabulated of 31 October; 01:00 tabulated is 01:29 standard, on the clock too.
      {"4", "1/11/2026", "00:30",
       "  Hasta:                01/11/2026 01:29 en el reloj; luego 1- 3, rama 2 Chou",
       "2026-11-01T01:29:00-05:00"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.date + " " + c.time);
    const auto text = cli_testing::RunCli(
        {"ahora", c.locality, "--fecha", c.date, "--hora", c.time, "--metodos", "F"});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find(c.until + "\n"), std::string::npos) << text.out;
    const auto json = cli_testing::RunCli(
        {"ahora", c.locality, "--fecha", c.date, "--hora", c.time, "--formato", "json"});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_NE(json.out.find("\"doubleHourEnds\": \"" + c.iso + "\""), std::string::npos);
    // The same moment with the members of every wall-clock moment, as the
    // next double hour's start.
    const nlohmann::json start = nlohmann::json::parse(json.out)["nextDoubleHour"]["clockStart"];
    EXPECT_EQ(start.value("iso", ""), c.iso);
    EXPECT_EQ(start.value("utcOffset", ""), c.iso.substr(19));
    EXPECT_EQ(start.value("daylightSaving", false), c.iso.ends_with("-04:00"));
  }
}

TEST(AhoraUntil, TheNextRowStandsUnderTheRowInForce) {
  // Fei Teng Ba Fa on 4 August 2026 at Pinar: rows 21-23 and the next
  // date's 23- 1, as informe prints them.
  const auto now = cli_testing::RunCli(
      {"ahora", "1", "--fecha", "4/8/2026", "--hora", "22:50", "--metodos", "F"});
  const auto today = cli_testing::RunCli({"informe", "4/8/2026", "1", "--metodos", "F"});
  const auto tomorrow = cli_testing::RunCli({"informe", "5/8/2026", "1", "--metodos", "F"});
  const auto row = [](const std::string& report, const std::string& hours) {
    const std::size_t at = report.find("          " + hours + "  ");
    return at == std::string::npos ? std::string("none")
                                   : report.substr(at, report.find('\n', at) - at);
  };
  const std::string inForce = row(today.out, "21-23");
  const std::string next = row(tomorrow.out, "23- 1");
  EXPECT_NE(now.out.find(inForce + "\n" + next + "\n"), std::string::npos) << now.out << "\n"
                                                                           << inForce << "\n"
                                                                           << next;
}

}  // namespace
}  // namespace horalux
