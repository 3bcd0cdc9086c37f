// The one argument parser of the command line (glibc getopt_long underneath,
// with our own Spanish messages) and the table of subcommands it dispatches to.
//
// A subcommand declares its options and operands and registers itself in
// Subcommands() (subcommands.cc):
//
//   constexpr cli::Option kAhoraOptions[] = {
//       {.name = "formato", .takes = cli::Takes::kOneValue, .valueName = "texto|json",
//        .help = "la forma de la salida"},
//       {.name = "hasta", .takes = cli::Takes::kValues, .valueName = "D M A",
//        .help = "hasta ese día", .minValues = 3, .maxValues = 3},
//       {.name = "sin-efemerides", .help = "sin la nota astronómica"},
//   };
//   constexpr std::string_view kAhoraOperands[] = {"LOCALIDAD"};
//   int RunAhora(const cli::Arguments& args, cli::Output& io);  // io.Refuse("...") -> 64
//   const cli::Subcommand kAhora{.name = "ahora", .operands = kAhoraOperands,
//                                .requiredOperands = 0, .options = kAhoraOptions,
//                                .summary = "la hora en vigor", .run = RunAhora};
//
// The parser adds --ayuda, --help and -h to every subcommand, checks the count
// of operands, and hands the subcommand what was given, in order; the
// subcommand checks the values themselves and answers through `Output`.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/common/exit_codes.h"
#include "platform/quoting.h"

namespace horalux::cli {

enum class Takes {
  kNothing,   // --sin-efemerides
  kOneValue,  // --formato json, --formato=json; given twice, the last counts
  kValues,    // --intergeneracion 3 12: the arguments that follow, up to the next option
  kDate,      // --hasta 31 12 2026 or --hasta 31/12/2026, hoy...: three whole numbers, or one
};

struct Option {
  std::string_view name;  // the long name without "--"
  char shortName = 0;     // 0: none
  Takes takes = Takes::kNothing;
  std::string_view valueName = {};  // "RTFL", "RAMA...", "D M A"
  std::string_view help = {};       // one line for --help, Spanish
  // For kValues: how many values one use takes (the first may follow '=').
  std::size_t minValues = 1;
  std::size_t maxValues = std::numeric_limits<std::size_t>::max();
  // Words made from the method registry or the formats table ("RTFL",
  // "texto|json"), in place of valueName and help; made when they are shown,
  // so that no table is built before the program runs.
  std::string (*makeValueName)() = nullptr;
  std::string (*makeHelp)() = nullptr;
};

std::string ValueNameOf(const Option& option);
std::string HelpOf(const Option& option);

// One option as given, with its values.
struct OptionUse {
  const Option* option = nullptr;
  std::vector<std::string> values;
};

struct Arguments {
  std::vector<std::string> operands;  // the arguments that are not options, in order
  std::vector<OptionUse> uses;        // in the order given

  bool Has(std::string_view name) const;
  // The value of the last use of a kOneValue option.
  std::optional<std::string> Last(std::string_view name) const;
  // The values of the last use of the option (empty when not given).
  std::vector<std::string> LastValues(std::string_view name) const;
  // The values of every use of the option, in order.
  std::vector<std::string> All(std::string_view name) const;
};

// The width every answer on err keeps to.
inline constexpr std::size_t kAnswerColumns = 80;

// Where a subcommand writes, and its one-line answers to a wrong argument.
class Output {
 public:
  Output(std::ostream& out, std::ostream& err, std::string prefix);
  std::ostream& out;
  std::ostream& err;
  // "horalux informe: " + message on one line of err (a line wider than
  // kAnswerColumns goes on, indented, on the next); returns kUsageError.
  int Refuse(std::string_view message);
  // The same saying why; returns `code`.
  int Fail(std::string_view message, int code);
  // Flushes out; when that fails, says so on one line and returns
  // kWriteError (kReaderGone, silently, when out is standard output and its
  // pipe has no reader any more), else 0.
  int Finish();

 private:
  std::string prefix_;
};

struct Subcommand {
  std::string_view name;
  std::span<const std::string_view> operands = {};  // "DÍA", "MES", ...
  std::size_t requiredOperands = 0;                 // the first ones; the rest are optional
  // How many operands it takes, when more than `operands` names (the first
  // of them repeated).
  std::size_t maxOperands = 0;
  std::span<const Option> options = {};
  std::string_view summary = {};      // one line for horalux --help
  std::string_view description = {};  // lines for its own --ayuda, each ended
  // The operands as the usage line names them, when they are not simply
  // `operands` ("FECHA LOCALIDAD", FECHA being one argument or three).
  std::string_view operandsUsage = {};
  bool listsLocalities = false;  // its --ayuda lists the localities
  bool listsPointForms = false;  // its --ayuda lists the meridians' forms
  int (*run)(const Arguments& args, Output& io) = nullptr;
  // In place of summary and description, as Option's makeHelp.
  std::string (*makeSummary)() = nullptr;
  std::string (*makeDescription)() = nullptr;
};

std::string SummaryOf(const Subcommand& subcommand);
std::string DescriptionOf(const Subcommand& subcommand);

// Every subcommand, in the order --help lists them.
std::span<const Subcommand* const> Subcommands();
// The options of `horalux` itself (--ayuda, --help, -h, --version).
std::span<const Option> ProgramOptions();
// The options every subcommand accepts besides its own (--ayuda, --help, -h).
std::span<const Option> HelpOptions();

// Every spelling the parser accepts, for a subcommand ("" for the program
// itself): "--metodos", "-h", ...
struct OptionSpelling {
  std::string_view subcommand;
  std::string spelling;
};
std::vector<OptionSpelling> EveryOptionSpelling();

// "horalux informe DÍA MES AÑO LOCALIDAD [--metodos RTFL] ..."
std::string Usage(const Subcommand& subcommand);

// The result of reading a subcommand's arguments.
struct Parsed {
  Arguments args;
  bool help = false;
  std::optional<std::string> error;  // the message, without the prefix
};

// argv[0] is the subcommand's name; the rest are its arguments.
Parsed ParseArguments(const Subcommand& subcommand, int argc, char* const* argv);

// Runs a subcommand: argv[0] is its name.
int RunSubcommand(const Subcommand& subcommand, int argc, char* const* argv, std::ostream& out,
                  std::ostream& err);

// The whole command line: nothing when argv holds only the program's name
// (the interactive program starts), else the exit status of what it asked
// (--ayuda, --version, a subcommand, or 64 for what is not known).
std::optional<int> RunCommandLine(int argc, char* const* argv, std::ostream& out,
                                  std::ostream& err);

}  // namespace horalux::cli
