// The clock as a practitioner reads it in the text reports: to the second
// where the clock ran with seconds (Havana's mean time, UTC-5:29:36, until
// 1925), the same in ahora, informe --reloj and cuando; the --reloj headings
// over their columns; every label's value in one column; the
// intergeneration's fifths with their clock spans.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/quoting.h"
#include "run_cli.h"

namespace horalux::cli {
namespace {

using cli_testing::Outcome;
using cli_testing::RunCli;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// On 1/1/1920 in Havana the row 11-13 starts at 11:00 tabulated, 11:29
// standard time (UTC-5, + δt 29 min), which the clock, 29 min 36 s behind
// UTC-5, showed at 10:59:24.
TEST(ClockText, AClockWithSecondsIsReadToTheSecondEverywhere) {
  const Outcome ahora =
      RunCli({"ahora", "4", "--fecha", "1", "1", "1920", "--hora", "10:00", "--metodos", "R"});
  ASSERT_EQ(ahora.code, 0) << ahora.err;
  EXPECT_NE(ahora.out.find("  Hasta:                01/01/1920 10:59:24 en el reloj; luego 11-13"),
            std::string::npos)
      << ahora.out;
  const Outcome informe = RunCli({"informe", "1", "1", "1920", "4", "--reloj", "--metodos", "R"});
  ASSERT_EQ(informe.code, 0) << informe.err;
  EXPECT_NE(informe.out.find("\n10:59:24    11-13     7   Wu"), std::string::npos) << informe.out;
  // Row 23- 1 begins at 23:29 standard time of the eve, 22:59:24 on the clock.
  EXPECT_NE(informe.out.find("\n22:59:24    23- 1     1   Zi"), std::string::npos) << informe.out;
  EXPECT_NE(informe.out.find("(UTC-5:29:36; el comienzo de cada fila)"), std::string::npos);
  // H 7 is the Branches' mother point of row 11-13.
  const Outcome cuando = RunCli({"cuando", "H 7", "4", "--metodos", "R", "--desde", "1", "1",
                                 "1920", "--hora", "10:00", "--cantidad", "1"});
  ASSERT_EQ(cuando.code, 0) << cuando.err;
  EXPECT_NE(cuando.out.find("01/01/1920 10:59:24-12:59:24  hora tabulada 11:00-13:00"),
            std::string::npos)
      << cuando.out;
  // A clock on whole minutes keeps its minutes.
  const Outcome now = RunCli({"informe", "5", "5", "2026", "4", "--reloj", "--metodos", "R"});
  EXPECT_NE(now.out.find("\n00:29-02:29 23- 1     1   Zi"), std::string::npos) << now.out;
}

// Under --reloj "Reloj" heads the spans (columns 1 to 11) and no other
// heading stands over them; every heading keeps its place over its column.
TEST(ClockText, TheHeadingsStandOverTheirColumns) {
  const Outcome plain = RunCli({"informe", "5", "5", "2026", "4", "--metodos", "RTFL"});
  const Outcome clock = RunCli({"informe", "5", "5", "2026", "4", "--metodos", "RTFL", "--reloj"});
  ASSERT_EQ(clock.code, 0) << clock.err;
  const std::vector<std::string> before = Lines(plain.out), after = Lines(clock.out);
  std::vector<std::size_t> headings;
  for (std::size_t k = 0; k < after.size(); ++k) {
    if (after[k].starts_with("Reloj ")) headings.push_back(k);
  }
  ASSERT_EQ(headings.size(), 4u);
  for (const std::size_t& k : headings) {
    const std::string& heading = after[k];
    SCOPED_TRACE(heading);
    EXPECT_LE(Utf8Columns(heading), 80u);
    // After "Reloj", the first heading starts past the spans.
    EXPECT_GE(heading.find_first_not_of(' ', 5), 11u);
    // The hours under "Hora civil".
    const std::size_t hours = heading.find("Hora civil");
    ASSERT_NE(hours, std::string::npos);
    const std::string& row = after[k + 1];
    const std::size_t first = row.find("23- 1");
    EXPECT_GE(first, hours);
    EXPECT_LE(first + 5, hours + 10);
    // Every heading after the first stands where the rows moved it: the
    // plain window's heading, 7 columns on.
    const std::size_t n = static_cast<std::size_t>(&k - headings.data());
    std::vector<std::string> plainHeadings;
    for (const std::string& line : before) {
      if (line.find("Hora civil") != std::string::npos) plainHeadings.push_back(line);
    }
    ASSERT_EQ(plainHeadings.size(), 4u);
    const std::string& was = plainHeadings[n];
    static const std::regex kWord("\\S+( \\S+)*");
    const std::size_t wasAfter = was.find("Hora civil") + 10;
    for (std::sregex_iterator
             w(was.begin() + static_cast<std::ptrdiff_t>(wasAfter), was.end(), kWord),
         end;
         w != end; ++w) {
      const std::size_t at = wasAfter + static_cast<std::size_t>(w->position());
      EXPECT_EQ(heading.find(w->str(), hours + 10), at + 7) << w->str();
    }
  }
}

// The value of every label of ahora's block starts in column 25, a long
// label (a zone's name) with its value on the next line.
TEST(ClockText, EveryLabelsValueStartsInOneColumn) {
  for (const std::vector<std::string>& place :
       std::vector<std::vector<std::string>>{{"4"},
                                             {"--zona", "Europe/Madrid"},
                                             {"--zona", "Pacific/Kiritimati"},
                                             {"--zona", "Pacific/Chatham"},
                                             {"--lugar", "-3.70", "--zona", "Europe/Madrid"}}) {
    std::vector<std::string> args = {"ahora"};
    args.insert(args.end(), place.begin(), place.end());
    args.insert(args.end(), {"--fecha", "5", "1", "2027", "--hora", "10:00", "--metodos", "R"});
    const Outcome outcome = RunCli(args);
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const std::vector<std::string> lines = Lines(outcome.out);
    SCOPED_TRACE(place.back());
    static const std::regex kLabel("^  ([A-ZÁÉÍÓÚ].*?):( +|$)(.*)$");
    for (std::size_t k = 2; k < lines.size() && !lines[k].empty(); ++k) {
      std::smatch m;
      if (!std::regex_match(lines[k], m, kLabel) || lines[k].starts_with("  Aviso")) continue;
      if (m[3].length() == 0) {
        // The value on the next line, in column 25.
        ASSERT_LT(k + 1, lines.size());
        EXPECT_EQ(lines[k + 1].find_first_not_of(' '), 24u) << lines[k + 1];
      } else {
        EXPECT_EQ(Utf8Columns(lines[k].substr(0, static_cast<std::size_t>(m.position(3)))), 24u)
            << lines[k];
      }
    }
  }
}

// Branch 3 (Yin, 3- 5 tabulated) on 5/5/2026 in Havana: 03:29 standard
// time, 04:29 on the summer clock; its fifths 24 minutes each.
TEST(ClockText, TheIntergenerationsFifthsCarryTheirClock) {
  const Outcome text =
      RunCli({"informe", "5", "5", "2026", "4", "--reloj", "--intergeneracion", "3"});
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_NE(
      text.out.find("           SI 1          St 44     LI 3 (SI4)           B 60        Gall 34\n"
                    "    04:29-04:53    04:53-05:17    05:17-05:41    05:41-06:05    06:05-06:29\n"
                    "\n  Reloj: la hora en Cuba (UTC-4, hora de verano)\n"),
      std::string::npos)
      << text.out;
  // Without --reloj the window alone.
  const Outcome plain = RunCli({"informe", "5", "5", "2026", "4", "--intergeneracion", "3"});
  EXPECT_EQ(plain.out.find("04:29-04:53"), std::string::npos);
  const Outcome json = RunCli(
      {"informe", "5", "5", "2026", "4", "--reloj", "--intergeneracion", "3", "--formato", "json"});
  ASSERT_EQ(json.code, 0) << json.err;
  const nlohmann::json intervals =
      nlohmann::json::parse(json.out)["intergeneration"][0]["intervals"];
  const char* starts[] = {"04:29", "04:53", "05:17", "05:41", "06:05", "06:29"};
  ASSERT_EQ(intervals.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(intervals[k]["clock"]["start"]["iso"],
              std::string("2026-05-05T") + starts[k] + ":00-04:00");
    EXPECT_EQ(intervals[k]["clock"]["end"]["iso"],
              std::string("2026-05-05T") + starts[k + 1] + ":00-04:00");
  }
}

}  // namespace
}  // namespace horalux::cli
