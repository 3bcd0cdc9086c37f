// The points a method table gives a double hour, as the tables print them.
#include "cli/common/table_points.h"

#include "cli/common/off_screen_layout.h"
#include "platform/cp437.h"

namespace horalux::cli {
namespace {

std::string Cell(std::string_view cp437) { return Trim(Utf8FromCp437(cp437)); }

}  // namespace

RowPoints PointsOfRow(const MethodTable& table, int row) {
  const TableRow& cells = table.rows.at(static_cast<std::size_t>(row - 1));
  RowPoints points;
  for (std::size_t c = 0; c < table.method->columns.size(); ++c) {
    std::string point = Cell(cells.points[c]);
    if (c > 0 && point.empty()) continue;
    points.points.push_back(std::move(point));
  }
  return points;
}

}  // namespace horalux::cli
