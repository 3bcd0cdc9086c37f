// The real sky's columns in the calendar of a year: beside each term the
// accurate instant, its difference to the model and a mark where the two
// begin it on different local days, the same days informe's note names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/calendario/calendario.h"
#include "cli/informe/informe.h"
#include "run_cli.h"

namespace horalux::cli {
namespace {

using cli_testing::Outcome;
using cli_testing::RunCli;

using nlohmann::json;

using Date = std::tuple<int, int, int>;  // day, month, year

Date DateOf(const json& d) { return {d["day"], d["month"], d["year"]}; }

// 2016 at Ciudad de La Habana (29 min): "Agua de lluvia" begins at 23:55 on
// 18 February by the model and at 00:04 on the 19th by the real sky; no
// other term of the year changes its day there.
TEST(CalendarioSky, TheMarkedTermIsTheOneWhoseDayTheSkyMoves) {
  const Outcome outcome = RunCli({"calendario", "2016", "4", "--formato", "json"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const json terms = json::parse(outcome.out)["terms"];
  ASSERT_EQ(terms.size(), 24u);
  for (const json& term : terms) {
    SCOPED_TRACE(term["name"].get<std::string>());
    const json& accurate = term["accurate"];
    // The model leaves out aberration and nutation: in 2016 it runs about
    // ten minutes early.
    EXPECT_GT(term["differenceMinutes"].get<double>(), 5);
    EXPECT_LT(term["differenceMinutes"].get<double>(), 15);
    EXPECT_FALSE(accurate["lessCertain"]);
    const bool moved = term["number"] == 2;
    EXPECT_EQ(term["dayDiffers"], moved);
    EXPECT_EQ(DateOf(accurate["changeDay"]) != DateOf(term["changeDay"]), moved);
    if (moved) {
      EXPECT_EQ(accurate["standardTime"], "2016-02-19T00:33");
      EXPECT_EQ(accurate["tabulatedTime"], "2016-02-19T00:04");
      EXPECT_EQ(DateOf(accurate["changeDay"]), (Date{19, 2, 2016}));
    }
  }
}

// Each marked term is exactly a pair of days on which informe's note speaks.
TEST(CalendarioSky, MarkedDaysAreTheDaysInformesNoteNames) {
  for (const char* locality : {"1", "5"}) {
    SCOPED_TRACE(std::string("locality ") + locality);
    const Outcome calendar = RunCli({"calendario", "2017", locality, "--formato", "json"});
    ASSERT_EQ(calendar.code, 0) << calendar.err;
    std::set<Date> fromCalendar;
    const json document = json::parse(calendar.out);
    for (const json& term : document["terms"]) {
      if (!term["dayDiffers"].get<bool>()) continue;
      fromCalendar.insert(DateOf(term["changeDay"]));
      fromCalendar.insert(DateOf(term["accurate"]["changeDay"]));
    }
    // The sky moves a term's day at both localities in 2017 (October and
    // November); informe is asked around those months, day by day.
    EXPECT_FALSE(fromCalendar.empty());
    std::set<Date> fromInforme;
    for (int month = 10; month <= 11; ++month) {
      for (int day = 1; day <= 31; ++day) {
        if (month == 11 && day == 31) continue;
        const Outcome outcome = RunCli({"informe", std::to_string(day), std::to_string(month),
                                        "2017", locality, "--formato", "json"});
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        if (!json::parse(outcome.out)["basicData"]["sky"]["agrees"].get<bool>()) {
          fromInforme.insert({day, month, 2017});
        }
      }
    }
    EXPECT_EQ(fromCalendar, fromInforme);
  }
}

TEST(CalendarioSky, TextShowsTheSkysLineAndMarksTheMovedDay) {
  const Outcome outcome = RunCli({"calendario", "2016", "4"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_NE(
      outcome.out.find(
          "    2  Agua de lluvia            19/02/2016 00:24  18/02/2016 23:55  18/02/2016\n"
          "       cielo real +9.7 min       19/02/2016 00:33  19/02/2016 00:04  19/02/2016*\n"),
      std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("\n* El cielo real (efemérides del IAU) pone el comienzo en otro día"),
            std::string::npos);
  // One sky line a term.
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = outcome.out.find("\n       cielo real ", at)) != std::string::npos;
       ++at) {
    ++lines;
  }
  EXPECT_EQ(lines, 24u);
}

// The difference to the model, to a tenth of a minute: the JSON's number is
// the text's figure, both the difference of the two Julian days rounded to
// nearest. 1878 at La Habana has one that rounds to zero from below (Gran
// calor, -0.04 min): "+0.0" and 0.0, not a negative zero.
TEST(CalendarioSky, TheDifferenceIsTheSameTenthInTextAndJson) {
  for (const char* year : {"2026", "1878"}) {
    SCOPED_TRACE(year);
    const Outcome text = RunCli({"calendario", year, "4"});
    const Outcome json = RunCli({"calendario", year, "4", "--formato", "json"});
    ASSERT_EQ(text.code, 0) << text.err;
    ASSERT_EQ(json.code, 0) << json.err;
    std::vector<std::string> printed;  // "+5.5", in the order of the terms
    for (std::size_t at = 0;
         (at = text.out.find("\n       cielo real ", at)) != std::string::npos;) {
      at += 19;
      printed.push_back(text.out.substr(at, text.out.find(' ', at) - at));
    }
    const nlohmann::json terms = nlohmann::json::parse(json.out)["terms"];
    ASSERT_EQ(printed.size(), terms.size());
    for (std::size_t k = 0; k < terms.size(); ++k) {
      const double difference = terms[k]["differenceMinutes"];
      const double days =
          terms[k]["accurate"]["julianDay"].get<double>() - terms[k]["julianDay"].get<double>();
      EXPECT_EQ(difference, std::round(days * 1440 * 10) / 10) << terms[k]["name"];
      if (difference == 0) {
        EXPECT_FALSE(std::signbit(difference)) << terms[k]["name"];
      }
      char tenth[16];
      std::snprintf(tenth, sizeof tenth, "%+.1f", difference);
      if (difference == 0) tenth[0] = '+';
      EXPECT_EQ(printed[k], tenth) << terms[k]["name"];
    }
    if (std::string(year) == "2026") {
      // Written out from the README's example: Frio ligero +5.5, Frio severo +4.9.
      EXPECT_EQ(printed[0], "+5.5");
      EXPECT_EQ(printed[1], "+4.9");
      EXPECT_EQ(terms[0]["differenceMinutes"], 5.5);
      EXPECT_EQ(terms[1]["differenceMinutes"], 4.9);
    } else {
      EXPECT_EQ(printed[13], "+0.0");  // Gran calor, the 14th from Frio ligero
      EXPECT_EQ(terms[13]["number"], 12);
    }
  }
}

TEST(CalendarioSky, WithoutEphemeridesTheModelStandsAlone) {
  const Outcome text = RunCli({"calendario", "2016", "4", "--sin-efemerides"});
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_EQ(text.out.find("cielo real"), std::string::npos);
  const Outcome withSky = RunCli({"calendario", "2016", "4"});
  // The model's lines are the same with and without.
  std::istringstream lines(text.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(withSky.out.find(line + "\n"), std::string::npos) << line;
  }
  const json document =
      json::parse(RunCli({"calendario", "2016", "4", "--sin-efemerides", "--formato", "json"}).out);
  for (const json& term : document["terms"]) {
    EXPECT_FALSE(term.contains("accurate"));
    EXPECT_FALSE(term.contains("dayDiffers"));
  }
  const Outcome ics = RunCli({"calendario", "2016", "4", "--sin-efemerides", "--formato", "ics"});
  EXPECT_EQ(ics.out.find("cielo real"), std::string::npos);
  EXPECT_NE(RunCli({"calendario", "2016", "4", "--formato", "ics"}).out.find("cielo real"),
            std::string::npos);
}

TEST(CalendarioSky, FarYearsSayTheInstantsAreLessCertain) {
  const Outcome outcome = RunCli({"calendario", "2200", "4"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("se extrapola: los instantes del cielo real son menos seguros."),
            std::string::npos);
  const json document = json::parse(RunCli({"calendario", "2200", "4", "--formato", "json"}).out);
  EXPECT_TRUE(document["terms"][0]["accurate"]["lessCertain"].get<bool>());
  // Beyond the years the sky is offered for, the model alone.
  const Outcome beyond = RunCli({"calendario", "3001", "4"});
  ASSERT_EQ(beyond.code, 0) << beyond.err;
  EXPECT_EQ(beyond.out.find("cielo real"), std::string::npos);
}

}  // namespace
}  // namespace horalux::cli
