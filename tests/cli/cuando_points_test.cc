// `horalux cuando` with several points, no point, and clinic hours, as the
// command line reads them: which operand is the locality, the refusals, and
// the hours of the settings file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/common/arguments.h"
#include "cli/cuando/cuando.h"
#include "run_cli.h"

namespace horalux::cli {
namespace {

using cli_testing::Outcome;

// Each run reads the same fixed clock, 1798000000, which is 2026-12-23 04:26:40 UTC. The words
// come by value because argv needs writable strings that outlive the parse.
Outcome Cuando(std::vector<std::string> words) {
  words.insert(words.begin(), "cuando");
  std::vector<char*> argv;
  // The pointers are taken after the insertion above: inserting moves the strings and would leave
  // earlier pointers dangling.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::ostringstream out, err;
  Output io(out, err, "horalux cuando: ");
  Outcome outcome;
  const Parsed parsed = ParseArguments(kCuando, static_cast<int>(words.size()), argv.data());
  // A parse error and a refusal from RunCuandoAt both end as outcome.code, so a test expecting 64
  // need not know which of the two stages refused.
  outcome.code = parsed.error ? io.Refuse(*parsed.error) : RunCuandoAt(parsed.args, io, 1798000000);
  outcome.out = out.str();
  outcome.shownErr = err.str();
  outcome.err = cli_testing::JoinedAnswer(outcome.shownErr);
  return outcome;
}

// A date and an hour together fix the start of the search, so the answers do not hang on the clock
// passed to RunCuandoAt.
const std::vector<std::string> kFrom{"--desde", "11/1/2027", "--hora", "0:00"};

// The start goes after the case's own words, so the operands keep their places and the last of
// them can still be read as the locality.
std::vector<std::string> With(std::vector<std::string> words) {
  words.insert(words.end(), kFrom.begin(), kFrom.end());
  return words;
}

TEST(CuandoPoints, TheLastOperandIsTheLocalityWhenItNamesOne) {
  struct Case {
    std::vector<std::string> operands;
    std::string points;  // the answer's "Puntos:" line
    std::string place;
  };
  // With "4" or "Pinar del Río" last, that operand is the locality and the others are points. With
  // --lugar and --zona the place comes from the options, so E36, though last, stays a point.
  for (const Case& c : {
           Case{{"IG 4", "E36", "bazo 6", "4"},
                "Puntos: LI4 (Intestino grueso 4), ST36 (Estómago 36), SP6 (Bazo-páncreas 6)",
                "Localidad 4,"},
           Case{{"IG 4", "E36", "Pinar del Río"},
                "Puntos: LI4 (Intestino grueso 4), ST36 (Estómago 36)",
                "Localidad 1,"},
           Case{{"IG 4", "E36", "--lugar", "-3.70", "--zona", "Europe/Madrid"},
                "Puntos: LI4 (Intestino grueso 4), ST36 (Estómago 36)",
                "Lugar -3.70"},
           // The tables number the bladder as the older books did: both numbers.
           Case{{"B 54", "SP4", "4"},
                "Puntos: BL40 (Vejiga 40, en las tablas B 54), SP4 (Bazo-páncreas 4)",
                "Localidad 4,"},
       }) {
    const Outcome o = Cuando(With(c.operands));
    ASSERT_EQ(o.code, 0) << o.err;
    // The newline closes the list: a locality wrongly taken as one more point would lengthen the
    // line and fail here. The comma in "Localidad 1," likewise keeps 1 from matching 15.
    EXPECT_NE(o.out.find(c.points + "\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find(c.place), std::string::npos) << o.out;
  }
}

TEST(CuandoPoints, WrongArgumentsAreOneLineAnd64) {
  struct Case {
    std::vector<std::string> words;
    std::string said;
  };
  // Each text is what the refusal must name: the faulty piece of the hours, the argument that is
  // lacking, or the option that does not go with a locality and no point.
  for (const Case& c : {
           Case{{"Lu7", "4", "--horario", "lu-vi 8:00-12:00; sabadi 8-12"}, "«sabadi»"},
           Case{{"Lu7", "4", "--horario", "lu-vi 8:00-12:00 14:00"}, "«14:00»"},
           Case{{"Lu7", "4", "--horario", "lu-vi 25:00-26:00"}, "«25:00»"},
           Case{{"--horario", "8-12"}, "falta el argumento PUNTO"},
           Case{{"--metodos", "R", "4", "--cantidad", "3"}, "--cantidad"},
       }) {
    const Outcome o = Cuando(With(c.words));
    EXPECT_EQ(o.code, 64) << c.said;
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    // The first newline is the last character, so there is exactly one line. An empty err would
    // pass this check, since npos equals size() - 1 there; the search for c.said above catches
    // that.
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
  }
  // Any of the points, with the forms it may have meant.
  const Outcome o = Cuando(With({"Lu7", "Xx9", "4"}));
  EXPECT_EQ(o.code, 64);
  // Only the start is compared, because lines with suggestions may follow.
  EXPECT_TRUE(o.err.starts_with("horalux cuando: punto desconocido: «Xx9»\n")) << o.err;
}

TEST(CuandoPoints, JsonHoldsTheTextsOpenings) {
  // The same words run twice, once as text and once as JSON, so both answers cover the same
  // search.
  const std::vector<std::string> words =
      With({"IG 4", "Lu7", "4", "--horario", "lu-vi 8:00-12:00 14:00-18:00", "--cantidad", "4"});
  const Outcome text = Cuando(words);
  std::vector<std::string> withJson = words;
  withJson.insert(withJson.end(), {"--formato", "json"});
  const Outcome json = Cuando(withJson);
  ASSERT_EQ(json.code, 0) << json.err;
  const nlohmann::json answer = nlohmann::json::parse(json.out);
  EXPECT_EQ(answer["hours"], "lu-vi 8:00-12:00 14:00-18:00");
  // Two points with --cantidad 4 must give at least 8 openings, so the count is not shared between
  // the points. It also keeps the loop below from passing on an empty list.
  ASSERT_GE(answer["openings"].size(), 8u);
  for (const auto& o : answer["openings"]) {
    // "…11:29 (89 min.) LI4:" in the text for each.
    const std::string iso = o["clockEnd"]["iso"];
    // Characters 11 to 15 of an ISO date-time are its hours and minutes:
    // "2027-01-11T11:29:00-05:00" gives "11:29".
    const std::string said = iso.substr(11, 5) + " (" +
                             std::to_string(o["minutesInside"].get<int>()) + " min.) " +
                             o["point"].get<std::string>() + ":";
    EXPECT_NE(text.out.find(said), std::string::npos) << said;
  }
}

// The hours of the settings file stand when --horario is not given.
class SettingsHours : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes running at once out of each other's settings.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("horalux-hours-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "horalux");
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The value is copied before setenv, which may invalidate the pointer getenv returned.
    if (old) old_ = old;
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  // An unset variable and an empty one differ, so old_ without a value leads to unsetenv.
  void TearDown() override {
    if (old_)
      setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir_);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next run reads it. Opening truncates, so a second Write replaces the first.
  void Write(const std::string& text) { std::ofstream(dir_ / "horalux" / "horalux.conf") << text; }
  std::filesystem::path dir_;
  std::optional<std::string> old_;
};

TEST_F(SettingsHours, UsedWhenNotGivenAndNamedWhenWrong) {
  Write("# consulta\nlocalidad = 4\nhorario = lu-vi 8:00-12:00\n");
  Outcome o = Cuando(With({"Lu7"}));
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find("Horario por omisión (" + (dir_ / "horalux" / "horalux.conf").string() +
                       ", línea 3): lu-vi 8:00-12:00\n"),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("Aperturas dentro del horario"), std::string::npos);
  // --horario wins.
  o = Cuando(With({"Lu7", "--horario", "sá 9:00-10:00"}));
  EXPECT_NE(o.out.find("Horario: sá 9:00-10:00\n"), std::string::npos) << o.out;
  Write("localidad = 4\nhorario = lu-vi 8:00-12:00 y sabadi\n");
  o = Cuando(With({"Lu7"}));
  EXPECT_EQ(o.code, 64);
  EXPECT_NE(o.err.find("horalux.conf, línea 2: horario: «sabadi»"), std::string::npos) << o.err;
}

}  // namespace
}  // namespace horalux::cli
