// The wall-clock span of each row of a date's tables.
#include "cli/common/row_clock.h"

#include <cmath>
#include <cstdint>

#include "calendar/text_forms.h"
#include "methods/point_openings.h"

namespace horalux::cli {
namespace {

constexpr TabulatedSeconds kDoubleHour = 2 * 3600;

// Both ends are written with the one offset given, whatever the clock showed at each, so the same
// span can be read before and after a change. An offset with odd seconds needs the exact form, or
// they would be lost.
std::string SpanOn(const RowClockSpan& span, int offset) {
  const auto text = [&](UtcSeconds t) {
    const CivilDateTime wall = CivilFromSeconds(t + offset);
    return offset % 60 != 0 ? ExactClockText(wall) : ClockText(wall);
  };
  return text(span.startInstant) + "-" + text(span.endInstant) + " en " + OffsetText(offset);
}

}  // namespace

std::array<RowClockSpan, 12> RowClockSpans(CalendarDate tablesDate, const Place& place,
                                           const CubanClock& clock) {
  // Tabulated time + δt is the place's standard time (UTC-5 at the
  // localities); its offset gives the instant, the clock its wall time.
  const std::int64_t toInstant =
      std::llround(place.correction * 60) - static_cast<std::int64_t>(place.standardOffsetSeconds);
  std::array<RowClockSpan, 12> spans;
  for (int row = 1; row <= 12; ++row) {
    RowClockSpan& span = spans[static_cast<std::size_t>(row - 1)];
    span.row = row;
    // In La Habana, with δt 29 and UTC-5, `toInstant` is 1740 + 18000 = 19740 seconds: tabulated
    // 7:00 is 7:29 standard time and 12:29 UTC.
    span.startInstant = DoubleHourStart(tablesDate, row) + toInstant;
    span.endInstant = span.startInstant + kDoubleHour;
    span.start = clock.At(span.startInstant);
    span.end = clock.At(span.endInstant);
    // The last second inside the row is compared, not its end, so a change exactly at the end
    // belongs to the next row. `start` and `end` may then differ in offset with `clockChange`
    // false.
    span.clockChange =
        span.start.offset.utcOffsetSeconds != clock.At(span.endInstant - 1).offset.utcOffsetSeconds;
    if (span.clockChange) {
      // The change by halving: the row holds one (clocks change months apart).
      UtcSeconds before = span.startInstant, after = span.endInstant - 1;
      // `before` always has the starting offset and `after` the changed one. When they are one
      // second apart, `after` is the first second of the new offset; 7200 seconds take about 13
      // steps.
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

std::array<RowClockSpan, 5> FifthClockSpans(const RowClockSpan& row, const CubanClock& clock) {
  constexpr UtcSeconds kFifth = 24 * 60;
  std::array<RowClockSpan, 5> fifths;
  for (std::size_t k = 0; k < fifths.size(); ++k) {
    RowClockSpan& fifth = fifths[k];
    fifth.row = row.row;
    // Five fifths of 1440 seconds fill the row's 7200 exactly, so each begins where the one before
    // it ends.
    fifth.startInstant = row.startInstant + static_cast<UtcSeconds>(k) * kFifth;
    fifth.endInstant = fifth.startInstant + kFifth;
    fifth.start = clock.At(fifth.startInstant);
    fifth.end = clock.At(fifth.endInstant);
    fifth.clockChange = fifth.start.offset.utcOffsetSeconds !=
                        clock.At(fifth.endInstant - 1).offset.utcOffsetSeconds;
    // The row holds a single change, so a fifth that sees one sees the row's, and no second search
    // is needed. `row` must therefore come with its `changeInstant` filled in, as RowClockSpans
    // leaves it.
    if (fifth.clockChange) fifth.changeInstant = row.changeInstant;
  }
  return fifths;
}

std::string WallClockText(const CubanWallTime& wall) {
  return wall.offset.utcOffsetSeconds % 60 != 0 ? ExactClockText(wall.wall) : ClockText(wall.wall);
}

bool ClockHasSeconds(const RowClockSpan& span) {
  // Both ends are tested, since a change within the row can move the clock to or from an offset
  // with odd seconds.
  return span.start.offset.utcOffsetSeconds % 60 != 0 || span.end.offset.utcOffsetSeconds % 60 != 0;
}

std::string ClockSpanText(const RowClockSpan& span) {
  // With seconds in play only the start is written, in its exact form; otherwise both ends are
  // given.
  if (ClockHasSeconds(span)) return ExactClockText(span.start.wall);
  return ClockText(span.start.wall) + "-" + ClockText(span.end.wall);
}

std::string BothReadingsText(const RowClockSpan& span) {
  // The same two instants are read twice: if the clock goes from UTC-5 to UTC-4, a span of
  // 23:29-01:29 on the first is 00:29-02:29 on the second.
  return SpanOn(span, span.start.offset.utcOffsetSeconds) + " = " +
         SpanOn(span, span.end.offset.utcOffsetSeconds);
}

}  // namespace horalux::cli
