#include "cli/row_clock.h"

#include <cmath>
#include <cstdint>

#include "calendar/text_forms.h"
#include "methods/point_openings.h"

namespace horalux::cli {
namespace {

constexpr TabulatedSeconds kDoubleHour = 2 * 3600;

std::string SpanOn(const RowClockSpan& span, int offset) {
  return ClockText(CivilFromSeconds(span.startInstant + offset)) + "-" +
         ClockText(CivilFromSeconds(span.endInstant + offset)) + " en " + OffsetText(offset);
}

}  // namespace

std::array<RowClockSpan, 12> RowClockSpans(CalendarDate tablesDate, const Place& place,
                                           const CubanClock& clock) {
  // Tabulated time + δt is the place's standard time (UTC-5 at the
  // localities); its offset gives the instant, the clock its wall time.
  const std::int64_t toInstant = std::llround(place.correction * 60) -
                                 static_cast<std::int64_t>(place.standardOffsetSeconds);
  std::array<RowClockSpan, 12> spans;
  for (int row = 1; row <= 12; ++row) {
    RowClockSpan& span = spans[static_cast<std::size_t>(row - 1)];
    span.row = row;
    span.startInstant = DoubleHourStart(tablesDate, row) + toInstant;
    span.endInstant = span.startInstant + kDoubleHour;
    span.start = clock.At(span.startInstant);
    span.end = clock.At(span.endInstant);
    span.clockChange = span.start.offset.utcOffsetSeconds !=
                       clock.At(span.endInstant - 1).offset.utcOffsetSeconds;
    if (span.clockChange) {
      // The change by halving: the row holds one (clocks change months apart).
      UtcSeconds before = span.startInstant, after = span.endInstant - 1;
      while (after - before > 1) {
        const UtcSeconds middle = before + (after - before) / 2;
        const bool changed =
            clock.At(middle).offset.utcOffsetSeconds != span.start.offset.utcOffsetSeconds;
        (changed ? after : before) = middle;
      }
      span.changeInstant = after;
    }
  }
  return spans;
}

std::string ClockSpanText(const RowClockSpan& span) {
  return ClockText(span.start.wall) + "-" + ClockText(span.end.wall);
}

std::string BothReadingsText(const RowClockSpan& span) {
  return SpanOn(span, span.start.offset.utcOffsetSeconds) + " = " +
         SpanOn(span, span.end.offset.utcOffsetSeconds);
}

}  // namespace horalux::cli
