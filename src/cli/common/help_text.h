// The help texts of the command line, in Spanish, made from the subcommands'
// tables so that every option they accept is listed.
#pragma once

#include <ostream>

#include "cli/common/arguments.h"

namespace horalux::cli {

// `horalux --ayuda`: the interactive program, every subcommand with its
// arguments, the localities, and where the manual is.
void WriteProgramHelp(std::ostream& out);

// `horalux informe --ayuda`: its usage, what it does, its options.
void WriteSubcommandHelp(std::ostream& out, const Subcommand& subcommand);

// `horalux --version`: "horalux 1.0" on the first line.
void WriteVersion(std::ostream& out);

}  // namespace horalux::cli
