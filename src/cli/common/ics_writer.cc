// The iCalendar writer: a year's change days as all-day events (RFC 5545),
// and the openings of `cuando` as timed ones.
#include <optional>
#include <ostream>
#include <string>

#include "cli/calendario/calendario.h"
#include "cli/cuando/cuando_report.h"
#include "cli/common/format_writer.h"
#include "calendar/wall_moment.h"

namespace horalux::cli {
namespace {

class IcsFormat final : public FormatWriter {
 public:
  bool Writes(Written what) const override {
    return what == Written::kCalendar || what == Written::kCuando;
  }

  std::optional<std::string> CalendarRefusal(const YearCalendar& calendar) const override {
    return IcsRefusal(calendar);
  }
  // Stamped with the moment it is written.
  void WriteCalendar(std::ostream& out, const YearCalendar& calendar) const override {
    out << CalendarIcs(calendar, SystemNow());
  }
  void WriteCuando(std::ostream& out, const CuandoReport& report) const override {
    out << CuandoIcs(report, SystemNow());
  }
};

}  // namespace

const FormatWriter& IcsWriter() {
  static const IcsFormat writer;
  return writer;
}

}  // namespace horalux::cli
