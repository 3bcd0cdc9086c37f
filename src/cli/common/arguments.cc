// The command line's one argument parser and the dispatch to its subcommands.
#include "cli/common/arguments.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <new>
#include <ostream>
#include <utility>

#include "cli/common/argument_readers.h"
#include "cli/common/help_text.h"
#include "cli/common/text_columns.h"
#include "platform/fd_io.h"
#include "platform/module_loader.h"
#include "platform/out_of_memory.h"
#include "platform/quoting.h"

namespace horalux::cli {

std::string ValueNameOf(const Option& option) {
  return option.makeValueName ? option.makeValueName() : std::string(option.valueName);
}
std::string HelpOf(const Option& option) {
  return option.makeHelp ? option.makeHelp() : std::string(option.help);
}
std::string SummaryOf(const Subcommand& subcommand) {
  return subcommand.makeSummary ? subcommand.makeSummary() : std::string(subcommand.summary);
}
std::string DescriptionOf(const Subcommand& subcommand) {
  return subcommand.makeDescription ? subcommand.makeDescription()
                                    : std::string(subcommand.description);
}

namespace {

constexpr Option kHelpOptions[] = {
    {.name = "ayuda", .help = "esta ayuda"},
    {.name = "help", .shortName = 'h', .help = "lo mismo que --ayuda"},
};

constexpr Option kProgramOptions[] = {
    {.name = "ayuda", .help = "esta ayuda"},
    {.name = "help", .shortName = 'h', .help = "lo mismo que --ayuda"},
    {.name = "version", .help = "el nombre y la versión del programa"},
};

// The program itself, read by the same parser: no operands, its options.
constexpr Subcommand kProgram{.name = "", .options = kProgramOptions};

bool IsHelp(const Option& option) { return option.name == "ayuda" || option.name == "help"; }

// "-5" is a value (a day may be negative, as the date screen takes it), "-x"
// and "--x" are options, "-" alone is a value.
bool LooksLikeOption(std::string_view arg) {
  return arg.size() > 1 && arg[0] == '-' && std::isdigit(static_cast<unsigned char>(arg[1])) == 0;
}

std::string Spelled(const Option& option) { return "--" + std::string(option.name); }

// The options the parser reads for a subcommand: its own, then the help ones.
std::vector<const Option*> OptionsOf(const Subcommand& subcommand) {
  std::vector<const Option*> all;
  for (const Option& option : subcommand.options) all.push_back(&option);
  if (&subcommand != &kProgram) {
    for (const Option& option : kHelpOptions) all.push_back(&option);
  }
  return all;
}

// The long option an unknown "--name" or "--name=value" meant, when it is
// the start of several.
bool Ambiguous(const std::vector<const Option*>& options, std::string_view arg) {
  std::string_view name = arg.substr(
      2, arg.find('=') == std::string_view::npos ? std::string_view::npos : arg.find('=') - 2);
  if (name.empty()) return false;
  return std::count_if(options.begin(), options.end(),
                       [&](const Option* option) { return option->name.starts_with(name); }) > 1;
}

}  // namespace

bool Arguments::Has(std::string_view name) const {
  return std::any_of(uses.begin(), uses.end(),
                     [&](const OptionUse& use) { return use.option->name == name; });
}

std::optional<std::string> Arguments::Last(std::string_view name) const {
  for (auto use = uses.rbegin(); use != uses.rend(); ++use) {
    if (use->option->name == name && !use->values.empty()) return use->values.back();
  }
  return std::nullopt;
}

std::vector<std::string> Arguments::LastValues(std::string_view name) const {
  for (auto use = uses.rbegin(); use != uses.rend(); ++use) {
    if (use->option->name == name) return use->values;
  }
  return {};
}

std::vector<std::string> Arguments::All(std::string_view name) const {
  std::vector<std::string> values;
  for (const OptionUse& use : uses) {
    if (use.option->name == name) values.insert(values.end(), use.values.begin(), use.values.end());
  }
  return values;
}

Output::Output(std::ostream& out, std::ostream& err, std::string prefix)
    : out(out), err(err), prefix_(std::move(prefix)) {}

int Output::Refuse(std::string_view message) { return Fail(message, kUsageError); }

int Output::Fail(std::string_view message, int code) {
  // Each line of the answer within 80 columns: a longer one is broken
  // between words and goes on four blanks further in than it began.
  const std::string whole = prefix_ + std::string(message);
  std::string_view rest = whole;
  while (true) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (Utf8Columns(line) <= kAnswerColumns) {
      err << line << '\n';
    } else {
      const std::string_view lead = line.substr(0, line.find_first_not_of(' '));
      const std::string next = std::string(lead) + "    ";
      for (const std::string& part :
           WrapWords(SplitAtBlanks(line.substr(lead.size())), lead, next, kAnswerColumns)) {
        err << part << '\n';
      }
    }
    if (end == std::string_view::npos || end + 1 == rest.size()) break;
    rest.remove_prefix(end + 1);
  }
  err.flush();
  return code;
}

int Output::Finish() {
  out.flush();
  if (!out) {
    // The reader of the pipe stopped early (head, less quit): end quietly,
    // as a filter does.
    if (out.rdbuf() == std::cout.rdbuf() && ReaderGone(STDOUT_FILENO)) return kReaderGone;
    return Fail("no se pudo escribir en la salida estándar", kWriteError);
  }
  return 0;
}

std::span<const Option> ProgramOptions() { return kProgramOptions; }
std::span<const Option> HelpOptions() { return kHelpOptions; }

std::vector<OptionSpelling> EveryOptionSpelling() {
  std::vector<OptionSpelling> spellings;
  const auto add = [&](const Subcommand& subcommand) {
    for (const Option* option : OptionsOf(subcommand)) {
      spellings.push_back({subcommand.name, Spelled(*option)});
      if (option->shortName != 0) {
        spellings.push_back({subcommand.name, std::string{'-', option->shortName}});
      }
    }
  };
  add(kProgram);
  for (const Subcommand* subcommand : Subcommands()) add(*subcommand);
  return spellings;
}

std::string Usage(const Subcommand& subcommand) {
  std::string usage = "horalux " + std::string(subcommand.name);
  if (!subcommand.operandsUsage.empty()) usage += " " + std::string(subcommand.operandsUsage);
  for (std::size_t k = 0; subcommand.operandsUsage.empty() && k < subcommand.operands.size(); ++k) {
    const std::string operand(subcommand.operands[k]);
    usage += " " + (k < subcommand.requiredOperands ? operand : "[" + operand + "]");
  }
  for (const Option& option : subcommand.options) {
    usage += " [" + Spelled(option);
    if (option.takes != Takes::kNothing) usage += " " + ValueNameOf(option);
    usage += "]";
  }
  return usage;
}

namespace {

// getopt's tables: long options by index (val = kLongOption + index), short
// ones in the string. "-" keeps the arguments in their order (operands come
// back as 1), ":" tells a missing value from an unknown option.
constexpr int kLongOption = 256;

struct GetoptTables {
  std::vector<std::string> names;  // each ended where the table's view ends
  std::vector<struct option> longOptions;
  std::string shortOptions = "-:";
};

GetoptTables MakeGetoptTables(const std::vector<const Option*>& options) {
  GetoptTables tables;
  tables.names.reserve(options.size());
  for (std::size_t k = 0; k < options.size(); ++k) {
    const Option& o = *options[k];
    const int hasArg = o.takes == Takes::kOneValue  ? required_argument
                       : o.takes == Takes::kNothing ? no_argument
                                                    : optional_argument;
    tables.names.emplace_back(o.name);
    tables.longOptions.push_back(
        {tables.names.back().c_str(), hasArg, nullptr, kLongOption + static_cast<int>(k)});
    if (o.shortName != 0) {
      tables.shortOptions += o.shortName;
      if (o.takes == Takes::kOneValue) tables.shortOptions += ':';
    }
  }
  tables.longOptions.push_back({nullptr, 0, nullptr, 0});
  return tables;
}

// glibc starts afresh when optind is 0, forgetting what an earlier parse
// left (a half-read group of short options): done here on an empty line, so
// that the parse may look at argv[1] before getopt does.
void RestartGetopt(const GetoptTables& tables) {
  opterr = 0;
  optind = 0;
  char programName[] = "horalux";
  char* emptyLine[] = {programName, nullptr};
  getopt_long(1, emptyLine, tables.shortOptions.c_str(), tables.longOptions.data(), nullptr);
  optind = 1;
}

// What getopt refused ('?': unknown, ambiguous or given a value it does not
// take; ':': a value missing), said of `arg`, the argument it looked at.
std::string Refusal(int c, std::string_view arg, const std::vector<const Option*>& options,
                    const std::string& tryHelp) {
  const auto byIndex = [&](int value) {
    return options[static_cast<std::size_t>(value - kLongOption)];
  };
  if (c == '?') {
    if (optopt >= kLongOption) {
      return "la opción " + Spelled(*byIndex(optopt)) + " no lleva valor";
    }
    if (optopt != 0) {
      return "opción desconocida: " + Quoted(std::string{'-', static_cast<char>(optopt)}) + tryHelp;
    }
    if (arg.starts_with("--") && Ambiguous(options, arg)) return "opción ambigua: " + Quoted(arg);
    return "opción desconocida: " + Quoted(arg) + tryHelp;
  }
  // A value is missing: the option is the short letter or the long name.
  const Option* option = nullptr;
  for (const Option* o : options) {
    if ((optopt != 0 && o->shortName == optopt) ||
        (optopt >= kLongOption && o == byIndex(optopt))) {
      option = o;
    }
  }
  const std::string shown =
      option != nullptr ? Spelled(*option) : std::string(arg.substr(0, arg.find('=')));
  return shown + " necesita un valor" +
         (option != nullptr ? ": " + ValueNameOf(*option) : std::string());
}

// "--hasta necesita 3 valores: D M A" and its kin.
std::string TooFewValues(const Option& option) {
  std::string message = Spelled(option) + " necesita ";
  if (option.minValues == option.maxValues) {
    return message + std::to_string(option.minValues) + " valores: " + ValueNameOf(option);
  }
  if (option.minValues == 1) return message + "al menos un valor: " + ValueNameOf(option);
  return message + "al menos " + std::to_string(option.minValues) +
         " valores: " + ValueNameOf(option);
}

// The values of one use of `option` (getopt's optarg, and for a date or a
// list the arguments after it, taken by advancing optind); the message when
// they fall short.
std::optional<std::string> ReadValues(const Option& option, int argc, char* const* argv,
                                      OptionUse& use) {
  if (option.takes == Takes::kOneValue) {
    use.values.emplace_back(optarg);
  } else if (option.takes == Takes::kDate) {
    // One argument written as a date, else three (D M A) or, in words,
    // up to five (5 de enero de 2027), checked later.
    constexpr std::size_t kMostDateWords = 5;
    std::vector<std::string> words;
    if (optarg != nullptr) words.emplace_back(optarg);
    for (int k = optind; k < argc && words.size() < kMostDateWords && !LooksLikeOption(argv[k]);
         ++k) {
      words.emplace_back(argv[k]);
    }
    const std::size_t taken = DateWordCount(words);
    use.values.assign(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(taken));
    optind += static_cast<int>(taken) - (optarg != nullptr && taken > 0 ? 1 : 0);
    if (use.values.empty() || use.values.size() == 2) {
      return Spelled(option) + " necesita una fecha: " + std::string(kDateForms);
    }
  } else if (option.takes == Takes::kValues) {
    if (optarg != nullptr) use.values.emplace_back(optarg);
    while (optind < argc && use.values.size() < option.maxValues &&
           !LooksLikeOption(argv[optind])) {
      use.values.emplace_back(argv[optind++]);
    }
    if (use.values.size() < option.minValues) return TooFewValues(option);
  }
  return std::nullopt;
}

}  // namespace

Parsed ParseArguments(const Subcommand& subcommand, int argc, char* const* argv) {
  const std::vector<const Option*> options = OptionsOf(subcommand);
  const GetoptTables tables = MakeGetoptTables(options);
  Parsed parsed;
  // What it does not know points at the help that lists what it knows.
  const std::string tryHelp =
      "; pruebe «horalux " +
      (subcommand.name.empty() ? std::string() : std::string(subcommand.name) + " ") + "--ayuda»";
  const auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  // A date among the operands may be written in words, its two "de" taking
  // no operand's place (5 de enero de 2027 4).
  const bool dateOperands = !subcommand.operands.empty() && subcommand.operands.front() == "DÍA";
  std::size_t dateDes = 0;
  const auto addOperand = [&](std::string_view arg) -> bool {
    if (dateOperands && dateDes < 2 && IsDateDe(arg)) {
      ++dateDes;
    } else if (parsed.args.operands.size() - dateDes ==
               std::max(subcommand.operands.size(), subcommand.maxOperands)) {
      parsed.error = "argumento de más: " + Quoted(arg);
      return false;
    }
    parsed.args.operands.emplace_back(arg);
    return true;
  };

  RestartGetopt(tables);
  for (;;) {
    // A negative number is an operand; getopt would take it for options.
    while (optind < argc && argv[optind][0] == '-' &&
           std::isdigit(static_cast<unsigned char>(argv[optind][1])) != 0) {
      if (!addOperand(argv[optind])) return parsed;
      ++optind;
    }
    const int previous = optind;
    int index = -1;
    const int c =
        getopt_long(argc, argv, tables.shortOptions.c_str(), tables.longOptions.data(), &index);
    if (c == -1) break;
    if (c == 1) {
      if (!addOperand(optarg)) return parsed;
      continue;
    }
    // The argument getopt just looked at, for the messages.
    const std::string_view arg = argv[std::min(previous, argc - 1)];
    if (c == '?' || c == ':') return fail(Refusal(c, arg, options, tryHelp));
    const Option* option = nullptr;
    if (c >= kLongOption) {
      option = options[static_cast<std::size_t>(c - kLongOption)];
    } else {
      for (const Option* o : options) {
        if (o->shortName == c) option = o;
      }
    }
    if (option == nullptr) return fail("opción desconocida: " + Quoted(arg) + tryHelp);
    if (IsHelp(*option) && &subcommand != &kProgram) {
      parsed.help = true;
      return parsed;
    }
    OptionUse use{option, {}};
    if (std::optional<std::string> shortfall = ReadValues(*option, argc, argv, use)) {
      return fail(std::move(*shortfall));
    }
    parsed.args.uses.push_back(std::move(use));
  }
  // After "--" everything is an operand.
  for (; optind < argc; ++optind) {
    if (!addOperand(argv[optind])) return parsed;
  }
  if (parsed.args.operands.size() < subcommand.requiredOperands) {
    return fail("falta el argumento " +
                std::string(subcommand.operands[parsed.args.operands.size()]) + " (uso: horalux " +
                std::string(subcommand.name) + " --ayuda)");
  }
  return parsed;
}

int RunSubcommand(const Subcommand& subcommand, int argc, char* const* argv, std::ostream& out,
                  std::ostream& err) {
  Output io(out, err, "horalux " + std::string(subcommand.name) + ": ");
  try {
    const Parsed parsed = ParseArguments(subcommand, argc, argv);
    if (parsed.help) {
      WriteSubcommandHelp(out, subcommand);
      return io.Finish();
    }
    if (parsed.error) return io.Refuse(*parsed.error);
    return subcommand.run(parsed.args, io);
  } catch (const std::bad_alloc&) {
    return io.Fail(kNoMemory, kNoMemoryCode);
  } catch (const ModuleMissing& missing) {
    return io.Fail(missing.what(), kModuleMissingCode);
  }
}

namespace {
std::optional<int> RunProgramArguments(int argc, char* const* argv, std::ostream& out,
                                       std::ostream& err);
}  // namespace

std::optional<int> RunCommandLine(int argc, char* const* argv, std::ostream& out,
                                  std::ostream& err) {
  if (argc < 2) return std::nullopt;
  const auto noMemory = [&] {
    err << "horalux: " << kNoMemory << '\n';
    err.flush();
    return kNoMemoryCode;
  };
  try {
    const OutOfMemoryReserve reserve;
    if (!reserve.Ready()) return noMemory();
    return RunProgramArguments(argc, argv, out, err);
  } catch (const std::bad_alloc&) {
    return noMemory();
  }
}

namespace {

std::optional<int> RunProgramArguments(int argc, char* const* argv, std::ostream& out,
                                       std::ostream& err) {
  const std::string_view first = argv[1];
  Output io(out, err, "horalux: ");
  if (!LooksLikeOption(first)) {
    for (const Subcommand* subcommand : Subcommands()) {
      if (subcommand->name == first)
        return RunSubcommand(*subcommand, argc - 1, argv + 1, out, err);
    }
    return io.Refuse("subcomando desconocido: " + Quoted(first) + "; pruebe «horalux --ayuda»");
  }
  const Parsed parsed = ParseArguments(kProgram, argc, argv);
  if (parsed.error) return io.Refuse(*parsed.error);
  if (parsed.args.Has("ayuda") || parsed.args.Has("help")) {
    WriteProgramHelp(out);
    return io.Finish();
  }
  if (parsed.args.Has("version")) {
    WriteVersion(out);
    return io.Finish();
  }
  // Only "--": nothing was asked of the command line.
  return io.Refuse("falta un subcomando o una opción (horalux --ayuda)");
}

}  // namespace

}  // namespace horalux::cli
