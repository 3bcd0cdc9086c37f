// The subcommands the command line knows, in the order --ayuda lists them.
// A new subcommand adds its declaration here.
#include "cli/ahora/ahora.h"
#include "cli/common/arguments.h"
#include "cli/calendario/calendario.h"
#include "cli/cuando/cuando.h"
#include "cli/informe/informe.h"
#include "cli/semana/semana.h"

namespace horalux::cli {

std::span<const Subcommand* const> Subcommands() {
  static constexpr const Subcommand* kAll[] = {&kInforme, &kAhora, &kCuando, &kCalendario, &kSemana};
  return kAll;
}

}  // namespace horalux::cli
