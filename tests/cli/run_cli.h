// The subcommands run in the test's own process, their two outputs and exit
// status captured.
#pragma once

#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli/common/arguments.h"
#include "cli/informe/informe.h"
#include "platform/quoting.h"

namespace horalux::cli_testing {

// `Code` is what the run returns: the exit status, or none where the
// interactive program would start.
// `err` is the answer as one text: the lines the program broke at 80
// columns joined again (`shownErr` is as written).
template <typename Code>
struct BasicOutcome {
  Code code = -1;
  std::string out, err, shownErr;
};

// The answers on err with every line within 80 columns, and the lines a
// wider one was broken into joined: a line four blanks further in than the
// one before continues it when its first word would not have fitted there.
inline std::string JoinedAnswer(const std::string& shown) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = shown.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(shown.substr(start, end - start));
  }
  const std::string tail = shown.substr(start);
  const auto lead = [](const std::string& line) {
    const std::size_t n = line.find_first_not_of(' ');
    return n == std::string::npos ? line.size() : n;
  };
  std::string joined;
  std::size_t previousLead = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t in = lead(line);
    // Only a word wider than a line (outside text cut at 200 characters)
    // may stand alone past the 80th column.
    if (line.find(' ', in) != std::string::npos) {
      EXPECT_LE(Utf8Columns(line), 80u) << "an answer wider than 80 columns:\n" << line;
    }
    const bool continues =
        i > 0 && in == previousLead + 4 && in < line.size() &&
        Utf8Columns(lines[i - 1]) + 1 + Utf8Columns(line.substr(in, line.find(' ', in) - in)) > 80;
    if (continues) {
      joined.back() = ' ';
      joined += line.substr(in);
    } else {
      joined += line;
      previousLead = in;
    }
    joined += '\n';
  }
  return joined + tail;
}
using Outcome = BasicOutcome<int>;

// `run(argc, argv, out, err)` over `words` as the argument vector.
template <typename Run>
auto RunCaptured(std::vector<std::string> words, Run&& run) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::ostringstream out, err;
  BasicOutcome<decltype(run(0, argv.data(), out, err))> outcome;
  outcome.code = run(static_cast<int>(words.size()), argv.data(), out, err);
  outcome.out = out.str();
  outcome.shownErr = err.str();
  outcome.err = JoinedAnswer(outcome.shownErr);
  return outcome;
}

// horalux informe ARGS...
inline Outcome Informe(std::vector<std::string> args) {
  args.insert(args.begin(), {"horalux", "informe"});
  return RunCaptured(std::move(args),
                     [](int argc, char** argv, std::ostream& out, std::ostream& err) {
                       return RunInforme(argc, argv, out, err);
                     });
}

// SUBCOMMAND ARGS..., as the dispatcher hands them on.
inline Outcome Subcommand(const cli::Subcommand& subcommand, std::vector<std::string> words) {
  return RunCaptured(std::move(words),
                     [&subcommand](int argc, char** argv, std::ostream& out, std::ostream& err) {
                       return cli::RunSubcommand(subcommand, argc, argv, out, err);
                     });
}

// SUBCOMMAND ARGS..., the subcommand found by its name.
inline Outcome RunCli(std::vector<std::string> words) {
  for (const cli::Subcommand* subcommand : cli::Subcommands()) {
    if (subcommand->name == words.at(0)) return Subcommand(*subcommand, std::move(words));
  }
  ADD_FAILURE() << "no subcommand " << words[0];
  return {};
}

}  // namespace horalux::cli_testing
