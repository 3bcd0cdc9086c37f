// The printable report ("horalux informe"): the Basic Data and the chosen
// method tables of one date and locality, as UTF-8 text or JSON, computed as
// the screens compute them, without a terminal, a file or a key.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <type_traits>

#include "calendar/julian_day.h"
#include "cli/common/arguments.h"
#include "cli/common/format_writer.h"

namespace horalux {

class CubanClock;

namespace cli {
extern const Subcommand kInforme;

struct Day;
struct DayBlocks;

// One day of `informe`, alone or as day `index` (from 0) of a --hasta run.
struct InformeDay {
  const Day& day;
  const DayBlocks& blocks;
  bool inRange = false;
  std::int64_t index = 0;
  // The wall clock of the rows' spans, when the run reads it (RowClocks).
  const CubanClock* clock = nullptr;
  // The dates asked, as given: the first, and the last of a range.
  CalendarDate from{};
  CalendarDate until{};
};

// Its forms: text, JSON (JSON Lines for a range) and the day's sheet.
std::span<const Form<InformeDay>> FormsOf(std::type_identity<InformeDay>);
}  // namespace cli

// argv[1] is "informe"; the rest are its arguments. The report goes to
// `out`, a wrong argument or a failure as one line to `err`. Returns the
// exit status.
int RunInforme(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace horalux
