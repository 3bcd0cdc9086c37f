// Prints what the command line's parser knows, for the checks that the
// manual, the help texts and the completion name all of it:
//   subcommand NAME
//   option SUBCOMMAND SPELLING     (SUBCOMMAND "-" for the program itself)
//   takes SUBCOMMAND --NAME WORDS  (WORDS: 0, a count, "many" up to the next option,
//                                   or "date": one word, or three when the first is a number)
//   choices SUBCOMMAND --NAME A B   (an option whose value is one of a list, "a|b" in the help)
#include <iostream>
#include <string>

#include "cli/common/arguments.h"

namespace {

std::string Words(const horalux::cli::Option& option) {
  switch (option.takes) {
    case horalux::cli::Takes::kNothing:
      return "0";
    case horalux::cli::Takes::kOneValue:
      return "1";
    case horalux::cli::Takes::kDate:
      return "date";
    case horalux::cli::Takes::kValues:
      return option.minValues == option.maxValues ? std::to_string(option.minValues) : "many";
  }
  return "?";
}

}  // namespace

int main() {
  for (const horalux::cli::Subcommand* subcommand : horalux::cli::Subcommands()) {
    std::cout << "subcommand " << subcommand->name << "\n";
    for (const horalux::cli::Option& option : subcommand->options) {
      std::cout << "takes " << subcommand->name << " --" << option.name << " " << Words(option)
                << "\n";
      std::string valueName = horalux::cli::ValueNameOf(option);
      if (valueName.find('|') == std::string::npos) continue;
      for (char& c : valueName) {
        if (c == '|') c = ' ';
      }
      std::cout << "choices " << subcommand->name << " --" << option.name << " " << valueName
                << "\n";
    }
  }
  for (const horalux::cli::OptionSpelling& option : horalux::cli::EveryOptionSpelling()) {
    std::cout << "option " << (option.subcommand.empty() ? "-" : option.subcommand) << " "
              << option.spelling << "\n";
  }
  return std::cout.good() ? 0 : 1;
}
