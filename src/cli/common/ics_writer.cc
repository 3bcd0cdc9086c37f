// The iCalendar format (RFC 5545): written as text on standard output, each
// record through its form (a year's change days, the openings of cuando).
#include "cli/common/format_writer.h"

namespace horalux::cli {
namespace {

class IcsFormat final : public FormatWriter {};

}  // namespace

const FormatWriter& IcsWriter() {
  static const IcsFormat writer;
  return writer;
}

}  // namespace horalux::cli
