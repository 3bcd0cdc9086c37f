// The default place: HORALUX_LOCALIDAD, else the settings file; the operand
// always wins; a broken file is named with its line and ignored; without a
// default the message says how to set one.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/common/settings.h"
#include "run_cli.h"

namespace horalux {
namespace {

using cli_testing::Outcome;
using cli_testing::RunCli;

TEST(SettingsText, LinesAreReadOrTheFirstBadOneNamed) {
  struct Case {
    std::string text;
    std::string locality;  // the value read, or empty
    std::string error;     // the start of the message, or empty
  };
  const std::vector<Case> kCases = {
      {"", "", ""},
      {"# solo un comentario\n\n   \n", "", ""},
      {"localidad = 4\n", "4", ""},
      {"localidad=pinar", "pinar", ""},
      {"  localidad   =   Ciudad de La Habana  \r\n", "Ciudad de La Habana", ""},
      {"# consulta\nlocalidad = 1\nlocalidad = 15\n", "15", ""},  // the last counts
      {"localidad = 4\nfoo\n", "", "línea 2: «foo» no es «clave = valor»"},
      {"\n\nzona = UTC-5\n", "", "línea 3: clave desconocida «zona»"},
      {"localidad =\n", "", "línea 1: «localidad» sin valor"},
      {"localidad = 16\n", "", "línea 1: LOCALIDAD 16 fuera de rango"},
      // The candidates stay, on the one line.
      {"localidad = habana\n", "",
       "línea 1: LOCALIDAD «habana» es ambigua; puede ser: 3 Provincia Habana, 4 Ciudad de La "
       "Habana"},
      {"localidad = Santiago de Cuba\n", "Santiago de Cuba", ""},
      {"localidad = Las Tunas\n", "",
       "línea 1: LOCALIDAD «Las Tunas» no está entre las localidades"},
      {"localidad = \x1b[31m\n", "", "línea 1: LOCALIDAD «?[31m»"},
  };
  for (const Case& c : kCases) {
    const auto read = cli::ReadSettingsText(c.text);
    if (c.error.empty()) {
      ASSERT_TRUE(std::holds_alternative<cli::Settings>(read))
          << c.text << std::get<std::string>(read);
      const cli::Settings& settings = std::get<cli::Settings>(read);
      EXPECT_EQ(settings.locality.value_or(""), c.locality) << c.text;
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
      EXPECT_TRUE(std::get<std::string>(read).starts_with(c.error)) << std::get<std::string>(read);
      EXPECT_EQ(std::get<std::string>(read).find('\n'), std::string::npos);
    }
  }
}

// Each test in a fresh XDG_CONFIG_HOME, HORALUX_LOCALIDAD unset.
class DefaultLocality : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/horalux-settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    unsetenv("HORALUX_LOCALIDAD");
  }
  void TearDown() override {
    std::filesystem::remove_all(home_);
    setenv("XDG_CONFIG_HOME", "/nonexistent/horalux-tests", 1);
    unsetenv("HORALUX_LOCALIDAD");
  }
  std::string File(const std::string& text) {
    std::filesystem::create_directories(home_ + "/horalux");
    const std::string path = home_ + "/horalux/horalux.conf";
    std::ofstream(path) << text;
    return path;
  }
  std::string home_;
};

// Each subcommand with and without its locality operand.
struct Words {
  std::vector<std::string> without, with4;
};
const Words kSubcommands[] = {
    {{"informe", "4", "8", "2026", "--metodos", "F"},
     {"informe", "4", "8", "2026", "4", "--metodos", "F"}},
    {{"ahora", "--fecha", "4", "8", "2026", "--hora", "14:50"},
     {"ahora", "4", "--fecha", "4", "8", "2026", "--hora", "14:50"}},
    {{"cuando", "LI4", "--desde", "1", "3", "2026", "--hora", "10:00"},
     {"cuando", "LI4", "4", "--desde", "1", "3", "2026", "--hora", "10:00"}},
    {{"calendario", "2026", "--sin-efemerides"}, {"calendario", "2026", "4", "--sin-efemerides"}},
};

TEST_F(DefaultLocality, WithoutOneTheMessageSaysHowToSetIt) {
  for (const Words& words : kSubcommands) {
    const Outcome outcome = RunCli(words.without);
    EXPECT_EQ(outcome.code, 64) << words.without[0];
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("falta LOCALIDAD"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("HORALUX_LOCALIDAD=4"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find(home_ + "/horalux/horalux.conf"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("--lugar LONGITUD o --zona ZONA"), std::string::npos) << outcome.err;
  }
  // A date in one argument leaves LOCALIDAD out too.
  EXPECT_NE(RunCli({"informe", "1/1/2000"}).err.find("falta LOCALIDAD"), std::string::npos);
}

TEST_F(DefaultLocality, TheVariableOrTheFileGivesItAndTheAnswerNamesIt) {
  const std::string path = File("# mi consulta\nlocalidad = la habana\n");
  for (const std::string& source : {path, std::string("HORALUX_LOCALIDAD")}) {
    if (source == "HORALUX_LOCALIDAD") setenv("HORALUX_LOCALIDAD", "4", 1);
    for (const Words& words : kSubcommands) {
      const Outcome defaulted = RunCli(words.without);
      const Outcome given = RunCli(words.with4);
      ASSERT_EQ(defaulted.code, 0) << defaulted.err;
      EXPECT_EQ(defaulted.err, "");
      const std::string named = "Localidad por omisión (" + source + "): 4 Ciudad de La Habana\n";
      EXPECT_TRUE(defaulted.out.starts_with(named)) << defaulted.out;
      // Past that line, the answer is the one for the locality given.
      EXPECT_TRUE(defaulted.out.ends_with(given.out)) << words.without[0];
      EXPECT_EQ(given.out.find("por omisión"), std::string::npos);
      // JSON says where the default came from.
      std::vector<std::string> json = words.without;
      json.insert(json.end(), {"--formato", "json"});
      const Outcome asJson = RunCli(json);
      ASSERT_EQ(asJson.code, 0) << asJson.err;
      EXPECT_NE(asJson.out.find("\"default\": \"" + source + "\""), std::string::npos)
          << words.without[0] << asJson.out.substr(0, 400);
    }
  }
}

TEST_F(DefaultLocality, TheOperandWinsOverTheVariableAndTheVariableOverTheFile) {
  File("localidad = 1\n");
  setenv("HORALUX_LOCALIDAD", "santiago", 1);
  const Outcome byVariable = RunCli({"calendario", "2026", "--sin-efemerides"});
  EXPECT_NE(byVariable.out.find("(HORALUX_LOCALIDAD): 14 Santiago"), std::string::npos)
      << byVariable.out;
  const Outcome given = RunCli({"calendario", "2026", "guantanamo", "--sin-efemerides"});
  EXPECT_TRUE(given.out.starts_with("Energías de 2026 - 15 Guantanamo")) << given.out;
  // A wrong variable is refused when it is used, naming it.
  setenv("HORALUX_LOCALIDAD", "habana", 1);
  const Outcome wrong = RunCli({"calendario", "2026"});
  EXPECT_EQ(wrong.code, 64);
  EXPECT_TRUE(
      wrong.err.starts_with("horalux calendario: HORALUX_LOCALIDAD: LOCALIDAD «habana» es ambigua"))
      << wrong.err;
  EXPECT_EQ(RunCli({"calendario", "2026", "4", "--sin-efemerides"}).code, 0);
}

TEST_F(DefaultLocality, ABrokenFileIsNamedWithItsLineAndIgnored) {
  const std::string path = File("localidad = 4\nlocalidad 5\n");
  const Outcome outcome = RunCli({"ahora", "--fecha", "4", "8", "2026", "--hora", "14:50"});
  EXPECT_EQ(outcome.code, 64);
  EXPECT_TRUE(outcome.err.starts_with("horalux ahora: " + path +
                                      ", línea 2: «localidad 5» no es «clave = valor»; "
                                      "se ignora el archivo\n  falta LOCALIDAD"))
      << outcome.err;
  // Neither a directory nor a FIFO in its place is read, nor does it hang.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_NE(RunCli({"calendario", "2026"}).err.find("no es un archivo regular"), std::string::npos);
  std::filesystem::remove(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_NE(RunCli({"calendario", "2026"}).err.find("no es un archivo regular"), std::string::npos);
}

// semana, which takes locality 4 when no default is set, takes the default
// that is set, and refuses one that is set but wrong, as every subcommand does.
TEST_F(DefaultLocality, SemanaTakesTheDefaultSetAndRefusesAWrongOne) {
  struct Case {
    const char* variable;  // HORALUX_LOCALIDAD, or none
    const char* file;      // the settings file's text, or none
    int code;
    const char* says;  // in the answer, or in the refusal
  };
  const Case cases[] = {
      {nullptr, nullptr, 0, "Localidad 4, Ciudad de La Habana"},
      {"9", nullptr, 0, "Localidad 9, Ciego de Avila"},
      {nullptr, "localidad = guantanamo\n", 0, "Localidad 15, Guantanamo"},
      {"99", nullptr, 64, "HORALUX_LOCALIDAD: LOCALIDAD 99 fuera de rango"},
      {"habana", nullptr, 64, "HORALUX_LOCALIDAD: LOCALIDAD «habana» es ambigua"},
      {nullptr, "localidad 5\n", 64, "línea 1: «localidad 5» no es «clave = valor»"},
      {nullptr, "localidad = 16\n", 64, "línea 1: LOCALIDAD 16 fuera de rango"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable ? c.variable : "-") + " / " + (c.file ? c.file : "-"));
    unsetenv("HORALUX_LOCALIDAD");
    std::filesystem::remove_all(home_ + "/horalux");
    if (c.variable) setenv("HORALUX_LOCALIDAD", c.variable, 1);
    if (c.file) File(c.file);
    const Outcome outcome = RunCli({"semana", "25/12/2026", "--metodos", "R"});
    EXPECT_EQ(outcome.code, c.code) << outcome.err;
    EXPECT_NE((c.code == 0 ? outcome.out : outcome.err).find(c.says), std::string::npos)
        << outcome.out << outcome.err;
    if (c.code != 0) {
      EXPECT_EQ(outcome.out, "");
    }
  }
}

// A file of up to 64 KiB is read; one byte more is refused and ignored.
TEST_F(DefaultLocality, AFileUpToItsSizeLimitIsRead) {
  const std::string line = "localidad = 4\n";
  for (const std::size_t size : {std::size_t{64 * 1024}, std::size_t{64 * 1024 + 1}}) {
    SCOPED_TRACE(size);
    // A comment pads the file to its size; the setting is its last line.
    std::string text = "#" + std::string(size - 2 - line.size(), 'x') + "\n" + line;
    ASSERT_EQ(text.size(), size);
    File(text);
    const Outcome outcome = RunCli({"calendario", "2026", "--sin-efemerides"});
    if (size == 64 * 1024) {
      EXPECT_EQ(outcome.code, 0) << outcome.err;
      EXPECT_NE(outcome.out.find("\nEnergías de 2026 - 4 Ciudad de La Habana"), std::string::npos)
          << outcome.out;
    } else {
      EXPECT_EQ(outcome.code, 64);
      EXPECT_NE(outcome.err.find("tiene más de 65536 bytes"), std::string::npos) << outcome.err;
    }
  }
}

TEST_F(DefaultLocality, TheFileIsUnderHomeWithoutXdgConfigHome) {
  unsetenv("XDG_CONFIG_HOME");
  const char* home = getenv("HOME");
  setenv("HOME", home_.c_str(), 1);
  EXPECT_EQ(cli::SettingsPath().value_or(""), home_ + "/.config/horalux/horalux.conf");
  // A relative XDG_CONFIG_HOME is not used, as the convention says.
  setenv("XDG_CONFIG_HOME", "relativo", 1);
  EXPECT_EQ(cli::SettingsPath().value_or(""), home_ + "/.config/horalux/horalux.conf");
  // Nor a relative HOME: the file would be looked for under the current folder.
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "relativo", 1);
  EXPECT_EQ(cli::SettingsPath(), std::nullopt);
  if (home != nullptr) setenv("HOME", home, 1);
}

// A settings path that is not UTF-8 reaches every JSON answer that names it
// with replacement characters, never an abort.
TEST_F(DefaultLocality, ASettingsPathThatIsNotUtf8IsReplacedInJson) {
  const std::string folder = home_ + "/mal\xff";
  std::filesystem::create_directories(folder + "/horalux");
  std::ofstream(folder + "/horalux/horalux.conf") << "localidad = 4\n";
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  for (const Words& words : kSubcommands) {
    std::vector<std::string> json = words.without;
    json.insert(json.end(), {"--formato", "json"});
    const Outcome outcome = RunCli(json);
    ASSERT_EQ(outcome.code, 0) << words.without[0] << outcome.err;
    EXPECT_NE(
        outcome.out.find("\"default\": \"" + home_ + "/mal\xef\xbf\xbd/horalux/horalux.conf\""),
        std::string::npos)
        << words.without[0] << outcome.out.substr(0, 400);
  }
}

}  // namespace
}  // namespace horalux
