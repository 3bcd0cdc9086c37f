// The command line's one parser, on a small subcommand of its own that has
// every kind of option, and the program's answers to --ayuda, --version and
// what it does not know.
#include "cli/common/arguments.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>
#include <vector>

#include "cli/informe/informe.h"
#include "report/localities.h"
#include "run_cli.h"

namespace horalux::cli {
namespace {

constexpr std::string_view kOperands[] = {"DÍA", "MES", "AÑO", "LOCALIDAD"};
constexpr Option kOptions[] = {
    {.name = "formato", .takes = Takes::kOneValue, .valueName = "texto|json", .help = "f"},
    {.name = "ramas", .takes = Takes::kValues, .valueName = "RAMA...", .help = "r"},
    {.name = "hasta",
     .takes = Takes::kValues,
     .valueName = "D M A",
     .help = "h",
     .minValues = 3,
     .maxValues = 3},
    {.name = "sin-nota", .help = "s"},
    {.name = "salida", .shortName = 'o', .takes = Takes::kOneValue, .valueName = "F", .help = "o"},
};
constexpr Subcommand kSample{.name = "prueba",
                             .operands = kOperands,
                             .requiredOperands = 3,
                             .options = kOptions,
                             .run = nullptr};

Parsed Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "prueba");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return ParseArguments(kSample, static_cast<int>(words.size()), argv.data());
}

// What the parse gave, in one line: operands, then each use with its values.
std::string Shown(const Parsed& parsed) {
  if (parsed.help) return "help";
  if (parsed.error) return "error: " + *parsed.error;
  std::string shown;
  for (const std::string& operand : parsed.args.operands) shown += "[" + operand + "]";
  for (const OptionUse& use : parsed.args.uses) {
    shown += " " + std::string(use.option->name);
    for (const std::string& value : use.values) shown += "<" + value + ">";
  }
  return shown;
}

struct ParseCase {
  std::vector<std::string> words;
  std::string expected;
};

TEST(ArgumentsTest, ReadsOperandsAndOptionsInTheirOrder) {
  const std::vector<ParseCase> cases = {
      {{"1", "2", "2000"}, "[1][2][2000]"},
      {{"1", "2", "2000", "4"}, "[1][2][2000][4]"},
      {{"--formato", "json", "1", "2", "2000"}, "[1][2][2000] formato<json>"},
      {{"1", "--formato=json", "2", "2000"}, "[1][2][2000] formato<json>"},
      // A value may itself start with "--" when the option needs one.
      {{"1", "2", "2000", "--formato", "--sin-nota"}, "[1][2][2000] formato<--sin-nota>"},
      {{"1", "2", "2000", "--formato="}, "[1][2][2000] formato<>"},
      // Values up to the next option; '=' gives the first.
      {{"1", "2", "2000", "--ramas", "3", "12", "--sin-nota"},
       "[1][2][2000] ramas<3><12> sin-nota"},
      {{"1", "2", "2000", "--ramas=3", "4"}, "[1][2][2000] ramas<3><4>"},
      // "--" ends the values, and the options.
      {{"--ramas", "3", "--ramas", "5", "--", "1", "2", "2000"}, "[1][2][2000] ramas<3> ramas<5>"},
      // Exactly three values: what follows is an operand again.
      {{"1", "2", "2000", "--hasta", "5", "2", "2000", "4"}, "[1][2][2000][4] hasta<5><2><2000>"},
      // Negative numbers are operands and values, never options.
      {{"-5", "1", "2000", "--ramas", "-3", "-1"}, "[-5][1][2000] ramas<-3><-1>"},
      {{"-", "1", "2000"}, "[-][1][2000]"},
      // A lone "-" is a value wherever it stands, never an option, and never
      // ends the values of an option that takes several.
      {{"1", "2", "2000", "--ramas", "3", "-", "4"}, "[1][2][2000] ramas<3><-><4>"},
      {{"1", "2", "2000", "--ramas", "-"}, "[1][2][2000] ramas<->"},
      {{"1", "2", "2000", "--hasta", "-", "2", "2000"}, "[1][2][2000] hasta<-><2><2000>"},
      {{"1", "2", "2000", "--formato", "-"}, "[1][2][2000] formato<->"},
      {{"1", "2", "2000", "-o", "-"}, "[1][2][2000] salida<->"},
      {{"-", "-", "-", "-"}, "[-][-][-][-]"},
      {{"", "1", "2000"}, "[][1][2000]"},
      // After "--", everything is an operand.
      {{"1", "--", "--formato", "2000"}, "[1][--formato][2000]"},
      {{"1", "2", "2000", "-o", "x"}, "[1][2][2000] salida<x>"},
      {{"1", "2", "2000", "-ox"}, "[1][2][2000] salida<x>"},
      // A unique start of a long name is that option, as getopt_long has it.
      {{"1", "2", "2000", "--form", "json"}, "[1][2][2000] formato<json>"},
      // Help wins wherever it stands, even before a wrong argument.
      {{"--ayuda"}, "help"},
      {{"x", "--help", "--desconocida"}, "help"},
      {{"1", "-h"}, "help"},
      {{"1", "2", "2000", "4", "5"}, "error: argumento de más: «5»"},
      {{"1", "2"}, "error: falta el argumento AÑO (uso: horalux prueba --ayuda)"},
      {{"1", "2", "2000", "--fecha"},
       "error: opción desconocida: «--fecha»; pruebe «horalux prueba --ayuda»"},
      {{"1", "2", "2000", "--fecha=3"},
       "error: opción desconocida: «--fecha=3»; pruebe «horalux prueba --ayuda»"},
      {{"1", "2", "2000", "-x"},
       "error: opción desconocida: «-x»; pruebe «horalux prueba --ayuda»"},
      {{"1", "2", "2000", "--s"}, "error: opción ambigua: «--s»"},
      {{"1", "2", "2000", "--formato"}, "error: --formato necesita un valor: texto|json"},
      {{"1", "2", "2000", "-o"}, "error: --salida necesita un valor: F"},
      {{"1", "2", "2000", "--sin-nota=si"}, "error: la opción --sin-nota no lleva valor"},
      {{"1", "2", "2000", "--ramas"}, "error: --ramas necesita al menos un valor: RAMA..."},
      {{"1", "2", "2000", "--ramas", "--sin-nota"},
       "error: --ramas necesita al menos un valor: RAMA..."},
      {{"1", "2", "2000", "--hasta", "5", "2"}, "error: --hasta necesita 3 valores: D M A"},
      {{"1", "2", "2000", "--hasta", "5", "2", "--sin-nota", "1"},
       "error: --hasta necesita 3 valores: D M A"},
  };
  for (const ParseCase& c : cases) {
    std::string words;
    for (const std::string& word : c.words) words += "[" + word + "]";
    EXPECT_EQ(Shown(Parse(c.words)), c.expected) << words;
  }
}

// getopt keeps its place between calls: a parse cut short inside a group of
// short options must not leak into the next one.
TEST(ArgumentsTest, EachParseStartsAfresh) {
  EXPECT_EQ(Shown(Parse({"1", "2", "2000", "-hx"})), "help");
  EXPECT_EQ(Shown(Parse({"1", "2", "2000"})), "[1][2][2000]");
  EXPECT_EQ(Shown(Parse({"-x", "1"})),
            "error: opción desconocida: «-x»; pruebe «horalux prueba --ayuda»");
  EXPECT_EQ(Shown(Parse({"-5", "2", "2000"})), "[-5][2][2000]");
}

TEST(ArgumentsTest, LastAndAllReadTheUses) {
  const Parsed parsed = Parse(
      {"1", "2", "2000", "--formato", "texto", "--ramas", "3", "--formato=json", "--ramas", "7"});
  ASSERT_FALSE(parsed.error) << *parsed.error;
  EXPECT_EQ(parsed.args.Last("formato"), "json");
  EXPECT_EQ(parsed.args.All("ramas"), (std::vector<std::string>{"3", "7"}));
  EXPECT_TRUE(parsed.args.Has("ramas"));
  EXPECT_FALSE(parsed.args.Has("sin-nota"));
  EXPECT_EQ(parsed.args.Last("sin-nota"), std::nullopt);
}

// --- The whole command line ------------------------------------------------

using Outcome = cli_testing::BasicOutcome<std::optional<int>>;

Outcome CommandLine(std::vector<std::string> words) {
  words.insert(words.begin(), "horalux");
  return cli_testing::RunCaptured(std::move(words),
                                  [](int argc, char** argv, std::ostream& out, std::ostream& err) {
                                    return RunCommandLine(argc, argv, out, err);
                                  });
}

TEST(CommandLineTest, WithoutArgumentsTheInteractiveProgramStarts) {
  EXPECT_EQ(CommandLine({}).code, std::nullopt);
}

// The help with its wrapped usage lines joined again, as Usage gives them.
std::string Unwrapped(std::string text) {
  for (std::size_t at; (at = text.find("\n     ")) != std::string::npos;) {
    std::size_t end = at + 1;
    while (end < text.size() && text[end] == ' ') ++end;
    if (end >= text.size() || text[end] != '[') {
      text[at] = '\x01';  // not a continuation: kept, marked so as not to loop
      continue;
    }
    text.replace(at, end - at, " ");
  }
  std::replace(text.begin(), text.end(), '\x01', '\n');
  return text;
}

TEST(CommandLineTest, HelpListsEverySubcommandOptionLocalityAndTheManual) {
  const Outcome help = CommandLine({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(CommandLine({"-h"}).out, help.out);
  EXPECT_EQ(CommandLine({"--ayuda"}).out, help.out);
  EXPECT_NE(help.out.find("man horalux"), std::string::npos);
  for (const Subcommand* subcommand : Subcommands()) {
    EXPECT_NE(Unwrapped(help.out).find(Usage(*subcommand)), std::string::npos) << subcommand->name;
  }
  for (const OptionSpelling& option : EveryOptionSpelling()) {
    EXPECT_NE(help.out.find(option.spelling), std::string::npos)
        << option.subcommand << " " << option.spelling;
  }
  for (const Locality& locality : kLocalities) {
    EXPECT_NE(help.out.find(locality.name), std::string::npos) << locality.name;
  }
}

TEST(CommandLineTest, EverySpellingIsAcceptedWhereItIsListed) {
  // Each listed option reaches its subcommand's parser as an option, not as
  // an unknown one.
  for (const OptionSpelling& option : EveryOptionSpelling()) {
    std::vector<std::string> words;
    if (!option.subcommand.empty()) words.emplace_back(option.subcommand);
    words.push_back(option.spelling);
    const Outcome outcome = CommandLine(words);
    EXPECT_EQ(outcome.err.find("desconocid"), std::string::npos)
        << option.subcommand << " " << option.spelling << ": " << outcome.err;
  }
}

TEST(CommandLineTest, VersionComesFirst) {
  const Outcome version = CommandLine({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_TRUE(version.out.starts_with("horalux 1.0\n")) << version.out;
  EXPECT_EQ(version.err, "");
}

TEST(CommandLineTest, WhatIsNotKnownIsNamedOnOneLineWithStatus64) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "horalux: opción desconocida: «--bogus»; pruebe «horalux --ayuda»\n"},
      {{"-x"}, "horalux: opción desconocida: «-x»; pruebe «horalux --ayuda»\n"},
      {{"informes"}, "horalux: subcomando desconocido: «informes»; pruebe «horalux --ayuda»\n"},
      {{"-5"}, "horalux: subcomando desconocido: «-5»; pruebe «horalux --ayuda»\n"},
      {{"-"}, "horalux: subcomando desconocido: «-»; pruebe «horalux --ayuda»\n"},
      {{"informe", "1", "1", "2000", "4", "--intergeneracion", "3", "-"},
       "horalux informe: RAMA «-» en --intergeneracion no es una rama: de 1 a 12, o su nombre "
       "(Zi, Chou, Yin, Mao, Chen, Si, Wu, Wei, Shen, You, Xu, Hai)\n"},
      {{"--version", "informe"}, "horalux: argumento de más: «informe»\n"},
      {{"--version=2"}, "horalux: la opción --version no lleva valor\n"},
      {{"--"}, "horalux: falta un subcomando o una opción (horalux --ayuda)\n"},
      {{"informe", "1", "1", "2000", "4", "--bogus"},
       "horalux informe: opción desconocida: «--bogus»; pruebe «horalux informe --ayuda»\n"},
  };
  for (const auto& [words, message] : cases) {
    const Outcome outcome = CommandLine(words);
    EXPECT_EQ(outcome.code, kUsageError) << message;
    EXPECT_EQ(outcome.err, message);
    EXPECT_EQ(outcome.out, "");
  }
  // A lone "-" first among a subcommand's words is its first operand.
  const Outcome dash = CommandLine({"informe", "-", "1", "2000", "4"});
  EXPECT_EQ(dash.code, kUsageError);
  EXPECT_TRUE(dash.err.starts_with("horalux informe: DÍA «-» ")) << dash.err;
}

// Arguments quoted into messages reach the terminal: no control gets
// through, and a wrong letter is named as the whole character typed.
TEST(CommandLineTest, OutsideTextInMessagesIsQuotedSafely) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"\x1b]2;PWNED\a\x1b[31mrojo"},
       "horalux: subcomando desconocido: «?]2;PWNED??[31mrojo»; pruebe «horalux --ayuda»\n"},
      {{"--\xc2\x9b"
        "31m"},
       "horalux: opción desconocida: «--?31m»; pruebe «horalux --ayuda»\n"},
      {{"informe", "1", "1", "2000", "4", "--metodos", "RÑ"},
       "horalux informe: --metodos «RÑ»: «Ñ» no es un método (R, T, F o L)\n"},
      {{"informe", "1", "1", "2000", "4", "--metodos", "R\xc3"},
       "horalux informe: --metodos «R?»: «?» no es un método (R, T, F o L)\n"},
      {{"informe", "\r\x7f", "1", "2000", "4"},
       "horalux informe: DÍA «??» no es un número entero (signo opcional y cifras, de -32768 a "
       "32767)\n"},
  };
  for (const auto& [words, message] : cases) {
    const Outcome outcome = CommandLine(words);
    EXPECT_EQ(outcome.code, kUsageError);
    EXPECT_EQ(outcome.err, message);
  }
}

TEST(CommandLineTest, SubcommandHelpKeepsWorking) {
  for (const char* spelling : {"--ayuda", "--help", "-h"}) {
    const Outcome help = CommandLine({"informe", spelling});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(Unwrapped(help.out).starts_with("uso: " + Usage(kInforme) + "\n")) << help.out;
    EXPECT_NE(help.out.find("15 Guantanamo"), std::string::npos);
    EXPECT_EQ(help.err, "");
  }
}

TEST(CommandLineTest, HelpThatCannotBeWrittenSaysSoWithStatus74) {
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--ayuda"}, {"--version"}, {"informe", "--ayuda"}}) {
    std::ostream broken{nullptr};
    std::ostringstream err;
    std::vector<std::string> all{"horalux"};
    all.insert(all.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& word : all) argv.push_back(word.data());
    argv.push_back(nullptr);
    EXPECT_EQ(RunCommandLine(static_cast<int>(all.size()), argv.data(), broken, err), kWriteError);
    EXPECT_NE(err.str().find("no se pudo escribir"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
  }
}

}  // namespace
}  // namespace horalux::cli
