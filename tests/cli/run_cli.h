// The subcommands run in the test's own process, their two outputs and exit
// status captured.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli/arguments.h"
#include "cli/informe.h"

namespace horalux::cli_testing {

// `Code` is what the run returns: the exit status, or none where the
// interactive program would start.
template <typename Code>
struct BasicOutcome {
  Code code = -1;
  std::string out, err;
};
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
  outcome.err = err.str();
  return outcome;
}

// horalux informe ARGS...
inline Outcome Informe(std::vector<std::string> args) {
  args.insert(args.begin(), {"horalux", "informe"});
  return RunCaptured(std::move(args), [](int argc, char** argv, std::ostream& out,
                                         std::ostream& err) {
    return RunInforme(argc, argv, out, err);
  });
}

// SUBCOMMAND ARGS..., as the dispatcher hands them on.
inline Outcome Subcommand(const cli::Subcommand& subcommand, std::vector<std::string> words) {
  return RunCaptured(std::move(words), [&subcommand](int argc, char** argv, std::ostream& out,
                                                     std::ostream& err) {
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
