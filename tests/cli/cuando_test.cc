// `horalux cuando`: the point's next openings as the command answers them,
// in text and JSON, with the wall clock of Cuba around them.
#include "cli/cuando/cuando.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/common/arguments.h"
#include "run_cli.h"

namespace horalux::cli {
namespace {

using Json = nlohmann::json;

using cli_testing::Outcome;

// Runs the subcommand with the clock reading `now` (seconds since 1970, UTC).
Outcome Cuando(std::vector<std::string> words, UtcSeconds now = 1798000000) {
  words.insert(words.begin(), "cuando");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::ostringstream out, err;
  Output io(out, err, "horalux cuando: ");
  Outcome outcome;
  const Parsed parsed = ParseArguments(kCuando, static_cast<int>(words.size()), argv.data());
  if (parsed.error) {
    outcome.code = io.Refuse(*parsed.error);
  } else {
    outcome.code = RunCuandoAt(parsed.args, io, now);
  }
  outcome.out = out.str();
  outcome.shownErr = err.str();
  outcome.err = cli_testing::JoinedAnswer(outcome.shownErr);
  return outcome;
}

Json CuandoJson(std::vector<std::string> words, UtcSeconds now = 1798000000) {
  words.insert(words.end(), {"--formato", "json"});
  const Outcome outcome = Cuando(words, now);
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  return Json::parse(outcome.out);
}

// Minutes since 1970 of an ISO 8601 date-time; its offset, if any, applied.
long long Minutes(const std::string& iso) {
  int y, mo, d, h, mi, s;
  EXPECT_EQ(std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &s), 6) << iso;
  long long minutes = SecondsFromCivil({y, mo, d, h, mi, s}) / 60;
  if (iso.size() > 19) {
    int oh, om;
    EXPECT_EQ(std::sscanf(iso.c_str() + 20, "%d:%d", &oh, &om), 2) << iso;
    minutes -= (iso[19] == '-' ? -1 : 1) * (oh * 60 + om);
  }
  return minutes;
}

TEST(Cuando, EveryWayOfWritingAPointGivesTheSameAnswer) {
  struct Case {
    std::vector<std::string> forms;
  };
  for (const Case& c :
       {Case{{"Lu7", "lu 7", "LU07", "LU7", "pulmón 7", "Lieque", "el Pulmon 7", "lung 7", "Lung7",
              "列缺"}},
        Case{{"B 62", "UB62", "bl 062", "V62", "vejiga 62", "Shenmai", "bladder 62", "申脉"}},
        Case{{"Gall 41", "GB41", "gb 41", "VB41", "vesícula 41", "Zulinqi", "Gallbladder 41",
              "足临泣"}},
        Case{{"TW 4", "te04", "TR 4", "triple recalentador 4", "Yangchi", "triple energizer 4",
              "阳池"}},
        Case{{"LI4", "IG 4", "intestino grueso 4", "Hegu", "hégu", "large intestine 4",
              "LARGE INTESTINE 4", "合谷"}},
        Case{{"P 6", "PC6", "MC6", "pericardio 6", "Neiguan", "pericardium 6", "内关"}},
        Case{{"Liv 3", "LR3", "hígado 3", "Taichong", "liver 3", "太冲"}},
        // The tables' B 54 is the WHO's BL40.
        Case{{"B 54", "UB54", "BL40", "bl 40", "V 54", "Weizhong", "委中"}}}) {
    Json first;
    for (const std::string& form : c.forms) {
      Json answer = CuandoJson({form, "4", "--desde", "1", "3", "2026", "--hora", "08:00",
                                "--intergeneracion", "--cantidad", "20"});
      ASSERT_FALSE(answer["openings"].empty()) << form;
      EXPECT_EQ(answer["point"]["typed"], form);
      answer["point"].erase("typed");
      answer["point"].erase("reading");  // pinned by the reading's own test
      answer["point"].erase("readingNote");
      if (first.is_null()) {
        first = answer;
      } else {
        EXPECT_EQ(answer, first) << form;
      }
    }
  }
}

TEST(Cuando, WeizhongIsAnsweredInBothNumberings) {
  const std::vector<std::string> at = {"4", "--desde", "1", "3", "2026", "--hora", "08:00"};
  for (const std::string form : {"BL40", "Weizhong", "B 54"}) {
    std::vector<std::string> words = {form};
    words.insert(words.end(), at.begin(), at.end());
    const Outcome outcome = Cuando(words);
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_TRUE(outcome.out.starts_with(
        "Punto BL40 Weizhong 委中 (Vejiga 40 en la numeración de la OMS; B 54 en la\n"
        "  numeración antigua de las tablas)"))
        << outcome.out;
    EXPECT_NE(outcome.out.find(": B 54\n"), std::string::npos) << outcome.out;
    const Json point = CuandoJson(words)["point"];
    EXPECT_EQ(point["code"], "BL40");
    EXPECT_EQ(point["number"], 40);
    EXPECT_EQ(point["tablesNumber"], 54);
    EXPECT_EQ(point["pinyin"], "Weizhong");
  }
  // The WHO's BL54 (Zhibian) is the tables' B 49, which no table shows.
  const Outcome zhibian = Cuando({"BL54", "4", "--desde", "1", "3", "2026", "--hora", "08:00"});
  EXPECT_EQ(zhibian.code, 0);
  EXPECT_NE(zhibian.out.find("BL54 no aparece en esas tablas"), std::string::npos) << zhibian.out;
}

// The heading names the point by its code, pinyin and characters, then its
// meridian, then the form typed; a point without names has its code alone.
TEST(Cuando, TheHeadingNamesThePointInFull) {
  const struct {
    const char* typed;
    const char* heading;
  } kCases[] = {
      {"IG 4", "Punto LI4 Hegu 合谷 (Intestino grueso 4), escrito «IG 4»\n"},
      {"合谷", "Punto LI4 Hegu 合谷 (Intestino grueso 4), escrito «合谷»\n"},
      {"lung 7", "Punto LU7 Lieque 列缺 (Pulmón 7), escrito «lung 7»\n"},
      {"LU7", "Punto LU7 Lieque 列缺 (Pulmón 7)\n"},
      {"Lu1", "Punto LU1 (Pulmón 1), escrito «Lu1»\n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome =
        Cuando({c.typed, "4", "--desde", "1", "3", "2026", "--hora", "08:00", "--cantidad", "1"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_TRUE(outcome.out.starts_with(c.heading)) << outcome.out;
  }
}

// The JSON names the reading taken and the point's characters.
TEST(Cuando, TheJsonSaysHowThePointWasReadAndItsCharacters) {
  const struct {
    const char* typed;
    const char* reading;
    Json hanzi;
  } kCases[] = {
      {"LI4", "who", "合谷"},          {"IG 4", "spanish", "合谷"},
      {"Gall 41", "tables", "足临泣"}, {"pulmón 7", "meridianName", "列缺"},
      {"Hegu", "pinyin", "合谷"},      {"large intestine 4", "english", "合谷"},
      {"合谷", "hanzi", "合谷"},       {"Lu1", "who", nullptr},
  };
  for (const auto& c : kCases) {
    const Json answer = CuandoJson(
        {c.typed, "4", "--desde", "1", "3", "2026", "--hora", "08:00", "--cantidad", "1"});
    EXPECT_EQ(answer["point"]["reading"], c.reading) << c.typed;
    EXPECT_EQ(answer["point"]["hanzi"], c.hanzi) << c.typed;
  }
}

TEST(Cuando, AnUnknownPointIsRefusedWithTheClosestFormsInShortLines) {
  struct Case {
    std::string typed;
    std::vector<std::string> shown;  // each on a line of its own
  };
  const std::vector<Case> cases = {
      {"Xy 3", {}},
      {"Lu 12", {"  Lu (Pulmón, 1-11)"}},
      {"IG 40", {"  IG (Intestino grueso, 1-20)"}},
      {"VB 45", {"  VB (Vesícula biliar, 1-44)"}},
      {"Hegi", {"  Hegu (LI4)"}},
      {"Lieke", {"  Lieque (LU7)"}},
      {"7", {}},
      {"Lu", {}},
      {"7 Lu", {}},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Cuando({c.typed, "4"});
    EXPECT_EQ(outcome.code, 64) << c.typed;
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.starts_with("horalux cuando: punto desconocido: «" + c.typed + "»"))
        << outcome.err;
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = outcome.err.find('\n', at)) != std::string::npos;
         at = end + 1) {
      lines.push_back(outcome.err.substr(at, end - at));
    }
    EXPECT_LE(lines.size(), 8u) << outcome.err;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      EXPECT_LE(Utf8Columns(lines[k]), 80u) << lines[k];
      if (k > 0) {
        EXPECT_TRUE(lines[k].starts_with("  ")) << lines[k];
      }
    }
    for (const std::string& line : c.shown) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n"
                                                                          << outcome.err;
    }
    EXPECT_NE(outcome.err.find("horalux cuando --ayuda"), std::string::npos);
  }
  // The help lists every accepted form.
  const auto help = cli_testing::RunCli({"cuando", "--ayuda"});
  for (std::string_view form :
       {"  LU  Lu        (P)*    pulmón (1-11)\n", "  BL  B, UB     V       vejiga (1-67)\n",
        "  GB  Gall, GB  VB      vesícula biliar, vesícula (1-44)\n",
        "  TE  TW        TR      triple recalentador, triple calentador (1-23)\n",
        "  LR  Liv       (H)*    hígado (1-14)\n",
        "  PC  P         MC, PC  pericardio, maestro del corazón (1-9)\n",
        "  * P y H son, como en las tablas, Pericardio y Corazón.\n"}) {
    EXPECT_NE(help.out.find(form), std::string::npos) << form << "\n" << help.out;
  }
}

TEST(Cuando, RefusesWrongArguments) {
  const std::vector<std::vector<std::string>> cases = {
      {"Lu7", "16"},
      {"Lu7", "cuatro"},
      {"Lu7", "4", "--metodos", "RX"},
      {"Lu7", "4", "--metodos", ""},
      {"Lu7", "4", "--cantidad", "0"},
      {"Lu7", "4", "--cantidad", "101"},
      {"Lu7", "4", "--cantidad", "5x"},
      {"Lu7", "4", "--formato", "xml"},
      {"Lu7", "4", "--desde", "31", "2", "2026"},
      {"Lu7", "4", "--desde", "30", "12", "1863"},
      {"Lu7", "4", "--desde", "1", "1"},
      {"Lu7", "4", "--hora", "24:00"},
      {"Lu7", "4", "--hora", "9.3"},  // 9.30 is read; minutes take two figures
      {"Lu7", "4", "--hora", "12:60"},
      {"Lu7", "4", "--hora", "10:00-05:00"},
      {"Lu7", "4", "--desde", "x", "7", "2026"},
      // --segunda only for a time that shows twice.
      {"Lu7", "4", "--desde", "1", "7", "2026", "--hora", "10:00", "--segunda"},
      // Summer time begins at 0:00 on 8 March 2026: 0:30 never shows.
      {"Lu7", "4", "--desde", "8", "3", "2026", "--hora", "00:30"},
  };
  for (const std::vector<std::string>& args : cases) {
    const Outcome outcome = Cuando(args);
    std::string shown;
    for (const std::string& arg : args) shown += arg + " ";
    EXPECT_EQ(outcome.code, 64) << shown;
    EXPECT_EQ(outcome.out, "") << shown;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << shown << outcome.err;
  }
  EXPECT_NE(Cuando({"Lu7", "4", "--desde", "8", "3", "2026", "--hora", "00:30"})
                .err.find("el reloj pasó de las 00:00 a las 01:00"),
            std::string::npos);
}

TEST(Cuando, APointNeverInTheChosenTablesIsSaidAndIsNoError) {
  // Lu 7 stands only in Fei Teng Ba Fa and Ling Gui Ba Fa.
  const Outcome text =
      Cuando({"Lu7", "4", "--metodos", "RT", "--desde", "1", "3", "2026", "--hora", "08:00"});
  EXPECT_EQ(text.code, 0) << text.err;
  EXPECT_EQ(text.err, "");
  EXPECT_NE(text.out.find("LU7 no aparece en esas tablas en los 120 días buscados"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("Tablas: R Ramas y T Troncos"), std::string::npos) << text.out;
  const Json json = CuandoJson({"Lu 1", "4", "--intergeneracion"});
  EXPECT_TRUE(json["openings"].empty());
  EXPECT_EQ(json["found"], 0);
  EXPECT_EQ(json["methods"], Json::parse(R"(["R","T","F","L"])"));
  EXPECT_EQ(json["intergeneration"], true);
}

TEST(Cuando, TheOneInForceComesFirstAndSaysSo) {
  // 1 March 2026 in Havana (δt 29, winter): Fei Teng Ba Fa gives Lu 7 to
  // the Si row, 9-11 h tabulated, 09:29-11:29 on the wall.
  const Json at10 =
      CuandoJson({"Lu7", "4", "--desde", "1", "3", "2026", "--hora", "10:00", "--cantidad", "2"});
  EXPECT_TRUE(at10["openings"][0]["inForce"]);
  EXPECT_EQ(at10["openings"][0]["method"], "F");
  EXPECT_EQ(at10["openings"][0]["clockStart"]["iso"], "2026-03-01T09:29:00-05:00");
  EXPECT_FALSE(at10["openings"][1]["inForce"]);
  // At its end it is over: the next one comes first, not in force.
  const Json atEnd =
      CuandoJson({"Lu7", "4", "--desde", "1", "3", "2026", "--hora", "11:29", "--cantidad", "1"});
  EXPECT_FALSE(atEnd["openings"][0]["inForce"]);
  EXPECT_EQ(atEnd["openings"][0]["clockStart"]["iso"], "2026-03-01T21:29:00-05:00");
  // The Zi row of the branches (Gall 38) is in force from 23:00 tabulated of
  // the evening before: at 23:40 on the wall at Pinar del Rio (δt 35,
  // winter) the tabulated time is 23:05, so 2 March's tables hold.
  const Outcome outcome =
      Cuando({"Gall 38", "1", "--metodos", "R", "--desde", "1", "3", "2026", "--hora", "23:40"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const std::string heading = "Aperturas en el reloj de Cuba:\n";
  const std::string first = outcome.out.substr(outcome.out.find(heading) + heading.size());
  EXPECT_TRUE(
      first.starts_with("01/03/2026 23:35-01:35  hora tabulada 23:00-01:00  "
                        "<- en vigor ahora\n"
                        "  tablas del 02/03/2026, 1 Zi, Ramas, Merid.Madre: Gall 38\n"))
      << outcome.out;
  const Json json = CuandoJson(
      {"Gall 38", "1", "--metodos", "R", "--desde", "1", "3", "2026", "--hora", "23:40"});
  EXPECT_TRUE(json["openings"][0]["inForce"]);
  EXPECT_FALSE(json["openings"][1]["inForce"]);
  EXPECT_EQ(json["openings"][1]["tablesDate"], Json::parse(R"({"day":3,"month":3,"year":2026})"));
}

TEST(Cuando, WithoutAMomentItSearchesFromTheClock) {
  // 2026-12-22 14:00 UTC is 09:00 in Havana.
  const UtcSeconds now = SecondsFromCivil({2026, 12, 22, 14, 0, 0});
  const Json json = CuandoJson({"Gall 38", "15", "--metodos", "R"}, now);
  EXPECT_EQ(json["from"]["clock"]["iso"], "2026-12-22T09:00:00-05:00");
  EXPECT_EQ(json["openings"][0]["tablesDate"], Json::parse(R"({"day":23,"month":12,"year":2026})"));
  // --hora alone takes the clock's date, --desde alone the clock's time.
  EXPECT_EQ(CuandoJson({"Gall 38", "15", "--hora", "17:15"}, now)["from"]["clock"]["iso"],
            "2026-12-22T17:15:00-05:00");
  EXPECT_EQ(CuandoJson({"Gall 38", "15", "--desde", "2", "1", "2027"}, now)["from"]["clock"]["iso"],
            "2027-01-02T09:00:00-05:00");
}

// Wall clock = tabulated time + δt, one hour more in summer time, with the
// offset of the moment; the tabulated hours are the row's.
TEST(Cuando, TheWallClockAddsTheCorrectionAndSummerTime) {
  for (const auto& [locality, correction] : {std::pair{"1", 35}, {"4", 29}, {"15", 0}}) {
    for (const auto& [day, month] : {std::pair{"5", "1"}, {"1", "7"}, {"6", "3"}, {"30", "10"}}) {
      const Json json = CuandoJson({"K 3", locality, "--desde", day, month, "2026", "--hora",
                                    "12:00", "--intergeneracion", "--cantidad", "40"});
      ASSERT_EQ(json["found"], 40);
      for (const Json& o : json["openings"]) {
        for (const auto& [clock, tabulated] :
             {std::pair{"clockStart", "tabulatedStart"}, {"clockEnd", "tabulatedEnd"}}) {
          const Json& wall = o[clock];
          const bool summer = wall["daylightSaving"];
          EXPECT_EQ(wall["utcOffset"], summer ? "-04:00" : "-05:00");
          EXPECT_EQ(Minutes(wall["iso"]), Minutes(o[tabulated]) + correction + 5 * 60)
              << wall["iso"] << " " << o[tabulated];
          const std::string iso = wall["iso"];
          EXPECT_EQ(iso.substr(19), wall["utcOffset"]);
        }
        const std::string hours = o["tabulatedHours"];
        EXPECT_EQ(hours, std::string(o["tabulatedStart"]).substr(11, 5) + "-" +
                             std::string(o["tabulatedEnd"]).substr(11, 5));
      }
    }
  }
}

TEST(Cuando, AcrossTheNightSummerTimeBegins) {
  // 8 March 2026: the wall clock jumps from 0:00 to 1:00. At Guantanamo
  // (δt 0) the Zi row, 23:00-01:00 tabulated, runs 23:00 standard time to
  // 02:00 summer time on the wall.
  const Json json = CuandoJson(
      {"Gall 38", "15", "--metodos", "R", "--desde", "7", "3", "2026", "--hora", "12:00"});
  const Json& zi = json["openings"][0];
  EXPECT_EQ(zi["tablesDate"], Json::parse(R"({"day":8,"month":3,"year":2026})"));
  EXPECT_EQ(zi["clockStart"]["iso"], "2026-03-07T23:00:00-05:00");
  EXPECT_EQ(zi["clockEnd"]["iso"], "2026-03-08T02:00:00-04:00");
  const Outcome text =
      Cuando({"Gall 38", "15", "--metodos", "R", "--desde", "7", "3", "2026", "--hora", "12:00"});
  EXPECT_NE(text.out.find("07/03/2026 23:00-02:00 (normal, luego verano)"), std::string::npos)
      << text.out;
}

TEST(Cuando, TheDoubledHourTakesTheFirstReadingUnlessTheSecondIsAsked) {
  // 1 November 2026: 0:00-0:59 shows first in summer time, then again.
  const std::vector<std::string> args = {"Gall 38", "15",   "--desde", "1",
                                         "11",      "2026", "--hora",  "00:30"};
  const Json first = CuandoJson(args);
  EXPECT_EQ(first["from"]["clock"]["iso"], "2026-11-01T00:30:00-04:00");
  EXPECT_EQ(first["from"]["clockReading"], "first");
  EXPECT_EQ(first["from"]["tabulatedTime"], "2026-10-31T23:30:00");
  const std::string note = first["from"]["note"];
  EXPECT_NE(note.find("añada --segunda"), std::string::npos) << note;
  std::vector<std::string> secondArgs = args;
  secondArgs.push_back("--segunda");
  const Json second = CuandoJson(secondArgs);
  EXPECT_EQ(second["from"]["clock"]["iso"], "2026-11-01T00:30:00-05:00");
  EXPECT_EQ(second["from"]["clockReading"], "second");
  EXPECT_EQ(second["from"]["tabulatedTime"], "2026-11-01T00:30:00");
  // The text says it too, before the table.
  const Outcome text = Cuando(args);
  EXPECT_LT(text.out.find("se marcan dos veces"), text.out.find("Aperturas en el reloj"))
      << text.out;
  EXPECT_TRUE(
      CuandoJson({"Gall 38", "15", "--desde", "2", "11", "2026", "--hora", "00:30"})["from"]["note"]
          .is_null());
}

TEST(Cuando, SaysWhenTheWindowHoldsFewerThanAsked) {
  // BL64 stands in the stems, in parentheses, on two days in ten.
  const Outcome outcome = Cuando({"BL64", "4", "--metodos", "T", "--cantidad", "100", "--desde",
                                  "1", "1", "2027", "--hora", "00:00"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("Solo 24 aperturas en los 120 días buscados."), std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("SI 3 (B 64,TW4) [1]"), std::string::npos);
  EXPECT_NE(outcome.out.find("[1] Los puntos entre parentesis deben ser punzados de forma "
                             "complementaria"),
            std::string::npos);
  const Json json = CuandoJson({"BL64", "4", "--metodos", "T", "--cantidad", "100", "--desde", "1",
                                "1", "2027", "--hora", "00:00"});
  EXPECT_EQ(json["found"], 24);
  const std::string last = json["openings"].back()["tabulatedStart"];
  EXPECT_LT(last, std::string(json["searchedUntilTabulated"]));
  for (const Json& o : json["openings"]) {
    EXPECT_EQ(o["mark"], "parentheses");
    EXPECT_EQ(o["markNote"],
              "Los puntos entre parentesis deben ser punzados de forma complementaria");
  }
  // The angle brackets have their own note.
  // TE10 stands plainly at position 27 and between angle brackets at 58.
  const Json te10 =
      CuandoJson({"TE10", "4", "--metodos", "T", "--desde", "1", "1", "2027", "--cantidad", "10"});
  int angle = 0;
  for (const Json& o : te10["openings"]) {
    if (o["text"] == "TW 10") {
      EXPECT_TRUE(o["mark"].is_null());
      EXPECT_TRUE(o["markNote"].is_null());
    } else {
      ++angle;
      EXPECT_EQ(o["text"], "<TW10>");
      EXPECT_EQ(o["mark"], "angleBrackets");
      EXPECT_EQ(o["markNote"], "Los puntos entre < > son propuestos por el Orvantel");
    }
  }
  EXPECT_GT(angle, 0);
}

TEST(Cuando, SaysWhereTheTablesEnd) {
  const Outcome late = Cuando({"Lu7", "4", "--desde", "31", "12", "32767", "--hora", "12:00"});
  ASSERT_EQ(late.code, 0) << late.err;
  EXPECT_NE(late.out.find("Solo 2 aperturas antes del fin de las tablas, el 31/12/32767 a las "
                          "23:00 en hora\n  tabulada (no hay tablas después del año 32767).\n"),
            std::string::npos)
      << late.out;
  const Outcome past = Cuando({"Lu7", "4", "--desde", "31", "12", "32767", "--hora", "23:50"});
  ASSERT_EQ(past.code, 0) << past.err;
  EXPECT_NE(past.out.find("LU7 no aparece en esas tablas antes del fin de las tablas"),
            std::string::npos)
      << past.out;
  const Json json = CuandoJson({"Lu7", "4", "--desde", "31", "12", "32767", "--hora", "12:00"});
  EXPECT_EQ(json["tablesEnded"], true);
  EXPECT_EQ(json["searchedUntilTabulated"], "32767-12-31T23:00:00");
  EXPECT_EQ(CuandoJson({"Lu7", "4", "--desde", "1", "1", "2000"})["tablesEnded"], false);
}

// Before 1925 Havana's clock kept its mean time, UTC-05:29:36: the seconds
// of the offset show in the text, in `utcOffset` and in `iso`. Tabulated
// 15:00 at δt 29 is 15:29 standard time, 20:29:00 UTC, 14:59:24 on that clock.
TEST(Cuando, AnOffsetOfMinutesAndSecondsIsWrittenWhole) {
  const std::vector<std::string> args = {"Lu7", "4",    "--metodos", "L",     "--desde",    "1",
                                         "1",   "1920", "--hora",    "10:00", "--cantidad", "1"};
  const Outcome text = Cuando(args);
  ASSERT_EQ(text.code, 0) << text.err;
  // 10:00 on that clock is 15:29:36 UTC, 10:29:36 standard, 10:00:36 tabulated.
  EXPECT_NE(text.out.find("Desde el 01/01/1920 a las 10:00 en Cuba (UTC-5:29:36),\n"
                          "  10:00:36 del 01/01/1920 en hora tabulada\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("\n01/01/1920 14:59:24-16:59:24  hora tabulada 15:00-17:00\n"
                          "  tablas del 01/01/1920, 9 Shen, Ling Gui Ba Fa, Vaso Complementario: "
                          "Lu7\n"),
            std::string::npos)
      << text.out;
  const Json json = CuandoJson(args);
  EXPECT_EQ(json["from"]["clock"],
            Json::parse(R"({"iso":"1920-01-01T10:00:00-05:29:36","utcOffset":"-05:29:36",)"
                        R"("daylightSaving":false})"));
  EXPECT_EQ(json["from"]["tabulatedTime"], "1920-01-01T10:00:36");
  const Json& o = json["openings"].at(0);
  EXPECT_EQ(o["tabulatedStart"], "1920-01-01T15:00:00");
  EXPECT_EQ(o["clockStart"]["iso"], "1920-01-01T14:59:24-05:29:36");
  EXPECT_EQ(o["clockStart"]["utcOffset"], "-05:29:36");
  EXPECT_EQ(o["clockEnd"]["iso"], "1920-01-01T16:59:24-05:29:36");
  // The text's span is the JSON's two clock readings.
  const std::string start = o["clockStart"]["iso"], end = o["clockEnd"]["iso"];
  EXPECT_NE(text.out.find("01/01/1920 " + start.substr(11, 8) + "-" + end.substr(11, 8)),
            std::string::npos);
}

// The text's rows and the JSON's openings say the same, row by row: the wall
// clock's span (with the seconds of an offset that has them), the tabulated
// hours, the date of the tables, the branch, the table's text and the mark
// of the one in force; across the night summer time begins, too.
TEST(Cuando, TextRowsAreTheJsonOpenings) {
  const auto clock = [](const std::string& iso) {
    return iso.substr(11, iso.substr(17, 2) == "00" ? 5 : 8);
  };
  const auto date = [](const Json& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", d["day"].get<int>(), d["month"].get<int>(),
                  d["year"].get<int>());
    return std::string(text);
  };
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"K 3", "15", "--desde", "7", "3", "2026", "--hora", "20:00", "--intergeneracion",
            "--cantidad", "12"},
           {"Gall 38", "15", "--metodos", "R", "--desde", "7", "3", "2026", "--hora", "12:00"},
           {"Gall 38", "1", "--metodos", "R", "--desde", "1", "3", "2026", "--hora", "23:40"},
           {"Lu7", "4", "--metodos", "L", "--desde", "1", "1", "1920", "--hora", "10:00"},
       }) {
    SCOPED_TRACE(args[0] + " " + args[1] + " " + args[args.size() - 1]);
    const Outcome text = Cuando(args);
    ASSERT_EQ(text.code, 0) << text.err;
    const Json json = CuandoJson(args);
    const std::string heading = "\nAperturas en el reloj de Cuba:\n";
    std::istringstream lines(text.out.substr(text.out.find(heading) + heading.size()));
    // A block: the times, then where the tables hold it (its continuation
    // lines, if any, indented further).
    std::string times, where;
    std::size_t k = 0;
    for (; std::getline(lines, times) && !times.empty(); ++k) {
      ASSERT_LT(k, json["openings"].size()) << times;
      ASSERT_TRUE(std::getline(lines, where)) << times;
      ASSERT_TRUE(where.starts_with("  ") && !where.starts_with("   ")) << where;
      while (lines.peek() == ' ') {
        std::string more;
        std::getline(lines, more);
        ASSERT_TRUE(more.starts_with("    ")) << more;
        where += more.substr(3);
      }
      const Json& o = json["openings"][k];
      const std::string start = o["clockStart"]["iso"], end = o["clockEnd"]["iso"];
      const std::string span = start.substr(8, 2) + "/" + start.substr(5, 2) + "/" +
                               start.substr(0, 4) + " " + clock(start) + "-" + clock(end);
      EXPECT_TRUE(times.starts_with(span)) << span << "\n" << times;
      EXPECT_NE(times.find("  hora tabulada " + o["tabulatedHours"].get<std::string>()),
                std::string::npos)
          << times;
      EXPECT_EQ(times.ends_with("<- en vigor ahora"), o["inForce"].get<bool>()) << times;
      const std::string branch = std::to_string(o["branch"]["number"].get<int>()) + " " +
                                 o["branch"]["name"].get<std::string>();
      EXPECT_TRUE(where.starts_with("  tablas del " + date(o["tablesDate"]) + ", " + branch + ", "))
          << where;
      const std::string cell = ": " + o["text"].get<std::string>();
      const std::size_t at = where.rfind(cell);
      ASSERT_NE(at, std::string::npos) << where;
      const std::string rest = where.substr(at + cell.size());
      EXPECT_TRUE(rest.empty() || rest == " [1]" || rest == " [2]") << where;
    }
    EXPECT_EQ(k, json["openings"].size());
  }
}

TEST(Cuando, WithoutTheZoneDatabaseItSaysSoAndEnds72) {
  const char* before = std::getenv("TZDIR");
  const std::string saved = before ? before : "";
  char directory[] = "/tmp/horalux-no-zones-XXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  setenv("TZDIR", directory, 1);
  const Outcome outcome = Cuando({"Lu7", "4", "--desde", "1", "3", "2026", "--hora", "10:00"});
  if (before) {
    setenv("TZDIR", saved.c_str(), 1);
  } else {
    unsetenv("TZDIR");
  }
  rmdir(directory);
  EXPECT_EQ(outcome.code, 72);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  EXPECT_NE(outcome.err.find("tzdata"), std::string::npos) << outcome.err;
}

TEST(Cuando, TheSystemClockInsideADoubledHourSaysWhichTimeItIs) {
  // 3 November 2024 at 00:30 on the wall clock, in summer time and then again.
  const UtcSeconds first = SecondsFromCivil({2024, 11, 3, 4, 30, 0});
  EXPECT_EQ(CuandoJson({"Lu7", "4"}, first)["from"]["clockReading"], "first");
  EXPECT_EQ(CuandoJson({"Lu7", "4"}, first + 3600)["from"]["clockReading"], "second");
  EXPECT_EQ(CuandoJson({"Lu7", "4"}, first + 7200)["from"]["clockReading"], "only");
}

}  // namespace
}  // namespace horalux::cli
