// The points a method table gives a double hour, as the tables print them
// (UTF-8, without padding): what the horary clock writes in each sector and
// the week's grids in each cell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/common/day_report.h"

namespace horalux::cli {

struct RowPoints {
  // In the method's columns; a column after the first is left out where the
  // table leaves it empty (the stems' alternative).
  std::vector<std::string> points;
};

// Row 1 (23- 1, Zi) to 12.
RowPoints PointsOfRow(const MethodTable& table, int row);

}  // namespace horalux::cli
