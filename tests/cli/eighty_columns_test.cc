// Every line of the command line's help, of its text answers and of its
// refusals fits 80 columns (a sample of each subcommand's outputs).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/common/arguments.h"
#include "run_cli.h"

namespace horalux {
namespace {

using cli_testing::Outcome;

// horalux ARGS..., through the dispatcher.
cli_testing::BasicOutcome<std::optional<int>> CommandLine(std::vector<std::string> words) {
  words.insert(words.begin(), "horalux");
  return cli_testing::RunCaptured(std::move(words),
                                  [](int argc, char** argv, std::ostream& out, std::ostream& err) {
                                    return cli::RunCommandLine(argc, argv, out, err);
                                  });
}

void ExpectEightyColumns(const std::string& text, const std::string& what) {
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(Utf8Columns(line), 80u) << what << ":\n" << line;
  }
}

TEST(EightyColumns, EveryHelp) {
  std::vector<std::vector<std::string>> runs = {{"--ayuda"}, {"--version"}};
  for (const cli::Subcommand* subcommand : cli::Subcommands()) {
    runs.push_back({std::string(subcommand->name), "--ayuda"});
  }
  for (const std::vector<std::string>& words : runs) {
    const auto outcome = CommandLine(words);
    EXPECT_EQ(outcome.code, 0) << words[0];
    ExpectEightyColumns(outcome.out, words[0] + " " + words.back());
  }
}

TEST(EightyColumns, TextAnswersAndRefusals) {
  const std::vector<std::vector<std::string>> runs = {
      {"informe", "18/2/2016", "4", "--metodos", "RTFL", "--intergeneracion", "1", "3", "7"},
      {"informe", "1/1/2026", "pinar", "--hasta", "3/1/2026", "--metodos", "F"},
      {"informe", "8/3/2026", "4", "--metodos", "RTFL", "--reloj"},  // a clock change
      {"informe", "25/10/2026", "--lugar", "-3.70", "--zona", "Europe/Madrid", "--metodos", "L",
       "--reloj"},
      {"ahora", "4", "--fecha", "4/8/2026", "--hora", "14:50"},
      {"ahora", "4", "--fecha", "1/11/2026", "--hora", "00:30"},  // shown twice
      // The true Sun's own line, and a place named by its zone's principal city.
      {"ahora", "9", "--fecha", "21/6/2026", "--hora", "10:00", "--hora-solar", "verdadera"},
      {"ahora", "--zona", "Asia/Kolkata", "--fecha", "1/1/2026", "--hora", "12:00"},
      {"calendario", "2016", "4"},
      // A place named by its zone's principal city, in each heading.
      {"calendario", "2026", "--zona", "Asia/Tokyo", "--sin-efemerides"},
      {"informe", "25/12/2026", "--zona", "Asia/Tokyo", "--metodos", "R"},
      {"informe", "25/12/2026", "--zona", "Asia/Tokyo", "--metodos", "R", "--hasta", "26/12/2026"},
      {"semana", "25/12/2026", "--zona", "Asia/Tokyo", "--metodos", "R"},
      {"calendario", "1864", "guantanamo"},
      {"semana", "25/12/2026", "4"},
      // cuando: many openings with their marks, the readings of P and H, a
      // place and zone of its own, the true Sun, a clock change, the end of
      // the tables.
      {"cuando", "tw 4", "4", "--intergeneracion", "--desde", "1/3/2026", "--cantidad", "40"},
      {"cuando", "P7", "4", "--desde", "1/3/2026", "--hora", "10:00"},
      {"cuando", "H3", "pinar", "--intergeneracion", "--cantidad", "12"},
      {"cuando", "Lu7", "--lugar", "3.70O", "--zona", "Europe/Madrid", "--desde", "29/3/2026",
       "--hora", "01:30"},
      {"cuando", "Lu7", "--lugar", "58.38O", "--zona", "America/Argentina/Buenos_Aires",
       "--hora-solar", "verdadera", "--desde", "3/11/2026", "--hora", "15:20"},
      {"cuando", "Lu7", "4", "--hora-solar", "verdadera", "--desde", "3/11/2026", "--hora",
       "15:20"},
      {"cuando", "Gall 38", "15", "--metodos", "R", "--desde", "7/3/2026", "--hora", "12:00"},
      {"cuando", "Gall 38", "15", "--desde", "1/11/2026", "--hora", "00:30"},
      {"cuando", "TE10", "4", "--metodos", "T", "--desde", "1/1/2027", "--cantidad", "10"},
      // Characters are two columns wide: a long heading, a fifth's long point.
      {"cuando", "triple energizer 10", "4", "--desde", "1/1/2027", "--cantidad", "1"},
      {"cuando", "足窍阴", "4", "--desde", "1/1/2027", "--cantidad", "1"},
      {"ahora", "4", "--fecha", "1/1/2027", "--hora", "14:30"},
      {"ahora", "4", "--fecha", "1/1/2027", "--hora", "12:30", "--hora-solar", "verdadera"},
      {"cuando", "Lu7", "4", "--desde", "31/12/32767", "--hora", "12:00"},
      {"cuando", "Lu7", "4", "--desde", "31/12/32767", "--hora", "23:50"},
      // Refusals.
      {"ahora", "habana"},
      {"ahora", "santigo"},
      {"ahora", "xyzzy"},
      {"cuando", "Hegi", "4"},
      {"cuando", "IG 40", "4"},
      {"cuando", "Q7", "4"},
      {"informe", "1", "1"},
      {"informe", "31/2/2026", "4"},
      {"calendario", "2026", "4", "--formato", "xml"},
  };
  for (const std::vector<std::string>& words : runs) {
    const Outcome outcome = cli_testing::RunCli(words);
    std::string shown;
    for (const std::string& word : words) shown += word + " ";
    ExpectEightyColumns(outcome.out, shown);
    ExpectEightyColumns(outcome.shownErr, shown);
  }
}

}  // namespace
}  // namespace horalux
