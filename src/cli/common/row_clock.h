// The wall-clock span of each row of a date's tables: the tabulated double
// hour (row 1 from 23:00 of the evening before) as the place's clock shows
// it that day, summer time included, and whether the clock changes inside
// the row.
//
//   std::array<RowClockSpan, 12> spans = RowClockSpans(date, place, clock);
//   ClockSpanText(spans[0])    "00:29-02:29"
#pragma once

#include <array>
#include <string>

#include "calendar/cuban_clock.h"
#include "calendar/julian_day.h"
#include "cli/common/place.h"

namespace horalux::cli {

struct RowClockSpan {
  int row = 0;  // 1..12, also the branch
  UtcSeconds startInstant = 0;
  UtcSeconds endInstant = 0;  // the next row's start
  CubanWallTime start;
  CubanWallTime end;
  // The clock changes inside the row: the offset at its start differs from
  // the one just before its end.
  bool clockChange = false;
  // With a change: the first instant on the new offset.
  UtcSeconds changeInstant = 0;
};

std::array<RowClockSpan, 12> RowClockSpans(CalendarDate tablesDate, const Place& place,
                                           const CubanClock& clock);
// The five 24-minute fifths of a row's span (the intergeneration's), each
// with the row's number.
std::array<RowClockSpan, 5> FifthClockSpans(const RowClockSpan& row, const CubanClock& clock);

// A clock time as the clock shows it: to the minute, or to the second on a
// clock whose offset runs with seconds (the old mean times, UTC-5:29:36).
std::string WallClockText(const CubanWallTime& wall);
// Whether a span's clock runs with seconds.
bool ClockHasSeconds(const RowClockSpan& span);

// "00:29-02:29": start and end on the clock, the minute cut down; on a
// clock with seconds the start alone, to the second ("22:59:24"): the end is
// the next one's start, and the column keeps its width.
std::string ClockSpanText(const RowClockSpan& span);

// A row the clock changes in, with both readings of its span:
// "23:29-01:29 en UTC-5 = 00:29-02:29 en UTC-4".
std::string BothReadingsText(const RowClockSpan& span);

}  // namespace horalux::cli
