// The options several subcommands take, declared once: the name, what it
// takes and its value's words. Each subcommand gives the words of its help,
// since the option means a little else in each (the tables shown, or the
// tables searched).
#pragma once

#include <string>
#include <string_view>

#include "cli/common/arguments.h"
#include "cli/common/output_format.h"
#include "methods/method_registry.h"

namespace horalux::cli {

// --metodos RTFL: the letters from the method registry.
constexpr Option MetodosOption(std::string_view help) {
  return {
      .name = "metodos", .takes = Takes::kOneValue, .help = help, .makeValueName = MethodLetters};
}
constexpr Option MetodosOption(std::string (*makeHelp)()) {
  return {.name = "metodos",
          .takes = Takes::kOneValue,
          .makeValueName = MethodLetters,
          .makeHelp = makeHelp};
}

// "texto|json|pdf": the forms of the record.
template <typename Record>
std::string FormatValueName() {
  return FormatChoices(FormatsOf<Record>());
}

// --formato: the choices are the forms of the subcommand's record.
template <typename Record>
constexpr Option FormatoOption(std::string_view help) {
  return {.name = "formato",
          .takes = Takes::kOneValue,
          .help = help,
          .makeValueName = FormatValueName<Record>};
}
template <typename Record>
constexpr Option FormatoOption(std::string (*makeHelp)()) {
  return {.name = "formato",
          .takes = Takes::kOneValue,
          .makeValueName = FormatValueName<Record>,
          .makeHelp = makeHelp};
}

// --hora HH:MM on the place's clock, and --segunda for the second time of an
// hour the clock shows twice.
constexpr Option HoraOption(std::string_view help) {
  return {.name = "hora", .takes = Takes::kOneValue, .valueName = "HH:MM", .help = help};
}
constexpr Option SegundaOption(std::string_view help) { return {.name = "segunda", .help = help}; }

}  // namespace horalux::cli
