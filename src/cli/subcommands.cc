// The subcommands the command line knows, in the order --ayuda lists them,
// and the records they write. A new subcommand adds its declaration here.
#include <vector>

#include "cli/ahora/ahora.h"
#include "cli/calendario/calendario.h"
#include "cli/common/arguments.h"
#include "cli/common/output_format.h"
#include "cli/cuando/cuando.h"
#include "cli/cuando/cuando_report.h"
#include "cli/informe/informe.h"
#include "cli/semana/semana.h"

namespace horalux::cli {

std::span<const Subcommand* const> Subcommands() {
  static constexpr const Subcommand* kAll[] = {&kInforme, &kAhora, &kCuando, &kCalendario,
                                               &kSemana};
  return kAll;
}

std::vector<Format> FormatsFor(Written what) {
  switch (what) {
    case Written::kDay:
      return FormatsOf<InformeDay>();
    case Written::kHour:
      return FormatsOf<AhoraReport>();
    case Written::kCuando:
      return FormatsOf<CuandoReport>();
    case Written::kCalendar:
      return FormatsOf<YearCalendar>();
    case Written::kWeek:
      return FormatsOf<Week>();
  }
  return {};
}

}  // namespace horalux::cli
