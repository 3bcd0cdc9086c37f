// The printable report ("horalux informe"): the Basic Data and the chosen
// method tables of one date and locality, as UTF-8 text or JSON, computed as
// the screens compute them, without a terminal, a file or a key.
#pragma once

#include <iosfwd>

#include "cli/common/arguments.h"

namespace horalux {

namespace cli {
extern const Subcommand kInforme;
}  // namespace cli

// argv[1] is "informe"; the rest are its arguments. The report goes to
// `out`, a wrong argument or a failure as one line to `err`. Returns the
// exit status.
int RunInforme(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace horalux
