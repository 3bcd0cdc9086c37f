// When a point opens: the method tables read the other way round.
#include "methods/point_openings.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <tuple>

#include "methods/hour_in_force.h"
#include "methods/intergeneration.h"

namespace horalux {
namespace {

constexpr TabulatedSeconds kDay = 86400;
constexpr TabulatedSeconds kHour = 3600;
constexpr TabulatedSeconds kFifth = 24 * 60;
// The last year a CalendarDate holds.
constexpr std::int64_t kLastYear = std::numeric_limits<std::int16_t>::max();

constexpr PointColumn kIntergenerationColumns[] = {
    {"point", "", "", "intergeneration", TableColumn::kIntergeneration},
};

// The marks with which the cells name the point, read once per cell: the
// cells are views into the constant tables, so the same few hundred come
// back day after day.
class CellReader {
 public:
  CellReader(Point point, bool everyPoint) : point_(point), everyPoint_(everyPoint) {}

  const std::vector<PointMention>& MentionsIn(std::string_view cell) {
    const auto key = std::pair(cell.data(), cell.size());
    auto found = mentions_.find(key);
    if (found == mentions_.end()) {
      std::vector<PointMention> mentions;
      for (const PointMention& mention : PointsInText(cell)) {
        if (everyPoint_ || mention.point == point_) mentions.push_back(mention);
      }
      found = mentions_.emplace(key, std::move(mentions)).first;
    }
    return found->second;
  }

 private:
  Point point_;
  bool everyPoint_;
  std::map<std::pair<const char*, std::size_t>, std::vector<PointMention>> mentions_;
};

// Collects the openings of one date's tables.
class DayScan {
 public:
  DayScan(CellReader& reader, CalendarDate date, std::vector<PointOpening>& out)
      : reader_(reader), date_(date), out_(out) {}

  // Every mention of the point in `cell` is one entry.
  void Cell(const MethodDescriptor* method, TableColumn column, std::string_view cell, int branch,
            int fifth) {
    for (const PointMention& mention : reader_.MentionsIn(cell)) {
      PointOpening opening;
      opening.point = mention.point;
      opening.method = method;
      opening.column = column;
      opening.mark = mention.mark;
      opening.cell = cell;
      opening.tablesDate = date_;
      opening.branch = branch;
      opening.fifth = fifth;
      opening.start = DoubleHourStart(date_, branch) + (fifth == 0 ? 0 : (fifth - 1) * kFifth);
      opening.end = opening.start + (fifth == 0 ? 2 * kHour : kFifth);
      out_.push_back(opening);
    }
  }

 private:
  CellReader& reader_;
  CalendarDate date_;
  std::vector<PointOpening>& out_;
};

void ScanDate(const OpeningQuery& query, CellReader& reader, CalendarDate date,
              std::vector<PointOpening>& out) {
  DayScan scan(reader, date, out);
  for (std::size_t m = 0; m < kMethods.size(); ++m) {
    if (!query.methods[m]) continue;
    const MethodTable table = kMethods[m]->compute(date);
    const std::size_t columns = kMethods[m]->columns.size();
    for (const TableRow& row : table.rows) {
      for (std::size_t c = 0; c < columns; ++c) {
        scan.Cell(kMethods[m], kMethods[m]->columns[c].role, row.points[c], row.branch, 0);
      }
    }
  }
  if (query.intergeneration) {
    for (int branch = 1; branch <= 12; ++branch) {
      const IntergenerationGroup group =
          IntergenerationGroupOf(IntergenerationPosition(date, branch));
      for (int fifth = 1; fifth <= 5; ++fifth) {
        scan.Cell(&kIntergenerationOpenings, TableColumn::kIntergeneration,
                  group.points[static_cast<std::size_t>(fifth - 1)], branch, fifth);
      }
    }
  }
}

// Time order; a double hour before the fifths that begin with it; then the
// menu's order of the tables and the order of the columns.
bool Earlier(const PointOpening& a, const PointOpening& b) {
  return std::tuple(a.start, -a.end, MethodIndex(*a.method), a.column) <
         std::tuple(b.start, -b.end, MethodIndex(*b.method), b.column);
}

}  // namespace

const MethodDescriptor kIntergenerationOpenings{
    'I',     "Intergeneración", &kIntergenerationWindow, true, false,
    nullptr, nullptr,           kIntergenerationColumns};

const PointColumn& ColumnOf(const PointOpening& opening) {
  for (const PointColumn& column : opening.method->columns) {
    if (column.role == opening.column) return column;
  }
  throw std::logic_error("an opening in a column its method has not");
}

TabulatedSeconds DoubleHourStart(CalendarDate tablesDate, int branch) {
  // Row r runs from 2r - 3 h: row 1 from 23 h of the evening before, as
  // HourInForceAt reads it.
  return DaysFromCivil(tablesDate.year, tablesDate.month, tablesDate.day) * kDay +
         (2 * branch - 3) * kHour;
}

OpeningSearch FindOpenings(const OpeningQuery& query) {
  OpeningSearch search;
  search.searchedUntil = query.from + static_cast<TabulatedSeconds>(query.days) * kDay;
  const CivilDateTime start = CivilFromSeconds(query.from);
  // No tables after the year 32767: the last Zi row begins at 23:00 of 30
  // December, the last row ends at 23:00 of 31 December.
  const TabulatedSeconds lastTables = DaysFromCivil(kLastYear, 12, 31) * kDay + 23 * kHour;
  if (search.searchedUntil > lastTables) {
    search.searchedUntil = lastTables;
    search.tablesEnded = true;
  }
  if (query.from >= lastTables) return search;
  const CalendarDate first = HourInForceAt(start).tablesDate;
  std::int64_t day = DaysOf(first);

  int intervals = 0;
  TabulatedSeconds lastStart = 0;
  TabulatedSeconds lastEnd = 0;
  std::vector<PointOpening> found;
  CellReader reader(query.point, query.everyPoint);
  for (; intervals < query.count; ++day) {
    const CivilDateTime civil = CivilFromDays(day);
    if (civil.year > kLastYear || day * kDay - kHour >= search.searchedUntil) break;
    const CalendarDate date = CalendarDateOf(civil);
    found.clear();
    ScanDate(query, reader, date, found);
    std::stable_sort(found.begin(), found.end(), Earlier);
    for (PointOpening& opening : found) {
      if (opening.end <= query.from || opening.start >= search.searchedUntil) continue;
      const bool sameInterval =
          intervals > 0 && opening.start == lastStart && opening.end == lastEnd;
      if (!sameInterval) {
        if (intervals == query.count) break;
        ++intervals;
        lastStart = opening.start;
        lastEnd = opening.end;
      }
      opening.inForce = opening.start <= query.from && query.from < opening.end;
      search.openings.push_back(opening);
    }
  }
  return search;
}

}  // namespace horalux
