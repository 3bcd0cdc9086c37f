// When does a point open: the method tables read the other way round. From
// an instant in tabulated time, the day records are walked forward and the
// double hours (and, on request, the 24-minute fifths of intergeneration) in
// which a point stands in a chosen table are listed in time order.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "calendar/julian_day.h"
#include "methods/method_registry.h"
#include "methods/method_table.h"
#include "methods/point_names.h"

namespace horalux {

// The intergeneration as the search lists it, after the registry's tables:
// letter 'I', its fifths' one column. It has no table of a day.
extern const MethodDescriptor kIntergenerationOpenings;

// Tabulated time (the zone's standard time minus the locality's correction)
// as a count of seconds: the tabulated date and time of day read as if they
// were UTC (SecondsFromCivil), so days are 86400 s long.
using TabulatedSeconds = std::int64_t;

struct PointOpening {
  Point point;                               // the point that opens
  const MethodDescriptor* method = nullptr;  // one of kMethods, or kIntergenerationOpenings
  TableColumn column = TableColumn::kPrincipal;
  PointMark mark = PointMark::kPlain;
  std::string_view cell;  // the table's text that names the point, as stored (CP437)
  CalendarDate tablesDate;
  int branch = 0;  // the double hour's row, 1 (23- 1) to 12 (21-23)
  int fifth = 0;   // 1..5 for an intergeneration fifth, 0 for a whole double hour
  TabulatedSeconds start = 0;
  TabulatedSeconds end = 0;
  bool inForce = false;  // the asked-for instant lies in [start, end)
};

inline constexpr int kDefaultOpenings = 5;
inline constexpr int kMaxOpenings = 100;
inline constexpr int kSearchDays = 120;

struct OpeningQuery {
  Point point;
  MethodSet methods = kAllMethods;
  bool intergeneration = false;
  TabulatedSeconds from = 0;
  int count = kDefaultOpenings;  // intervals wanted, 1..kMaxOpenings
  int days = kSearchDays;        // how far ahead of `from` to look
  // Every point the tables name, not only `point`.
  bool everyPoint = false;
};

// The column of the opening's method that it stands in.
const PointColumn& ColumnOf(const PointOpening& opening);

struct OpeningSearch {
  // In time order; several entries share an interval when the point stands
  // in more than one table (or column) at once, and count once.
  std::vector<PointOpening> openings;
  TabulatedSeconds searchedUntil = 0;  // the end of the window looked through
  // The window was cut at the end of the last tables, those of 31 December
  // 32767 (at 23:00 of that day, tabulated).
  bool tablesEnded = false;
};

// The openings whose interval ends after `from` and begins before the end
// of the window, up to `count` distinct intervals. The ones in force at
// `from` come first. The walk starts at the date whose tables are in force
// at `from` (HourInForceAt) and stops at the end of the window or of the
// year 32767.
OpeningSearch FindOpenings(const OpeningQuery& query);

// The tabulated interval of row `branch` (1..12) of the tables of a date:
// row 1 begins at 23:00 of the evening before.
TabulatedSeconds DoubleHourStart(CalendarDate tablesDate, int branch);

}  // namespace horalux
