// The pictures' pages as plain data for the drawing module.
#include "cli/picture_sheet.h"

#include <cmath>

#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "calendar/text_forms.h"
#include "cli/table_points.h"
#include "methods/branch_method.h"
#include "methods/method_registry.h"
#include "platform/cp437.h"
#include "report/localities.h"

namespace horalux::cli {
namespace {

// A sector's line for one table: its letter and its points.
std::string PointLine(const MethodTable& table, int row) {
  std::string line(1, table.method->letter);
  const RowPoints points = PointsOfRow(table, row);
  for (std::size_t k = 0; k < points.points.size(); ++k) {
    if (points.points[k].empty()) continue;
    line += (k == 0 ? " " : " · ") + points.points[k];
  }
  return line;
}

}  // namespace

drawing::TextBlock TextBlockOf(const Block& block) { return {block.title, block.lines}; }

std::string PageName(CalendarDate date) { return IsoDate(date); }

drawing::Wheel WheelOfDay(const Day& day, const CubanClock& clock) {
  drawing::Wheel wheel;
  const std::array<RowClockSpan, 12> spans = RowClockSpans(day.basic.date, day.place, clock);
  const std::array<BranchMethodRow, 12> branches = BranchMethodRows();
  for (int row = 1; row <= 12; ++row) {
    drawing::WheelSector& sector = wheel.sectors[static_cast<std::size_t>(row - 1)];
    sector.branch = row;
    sector.branchName = std::string(BranchName(row));
    sector.meridian = Trim(Utf8FromCp437(branches[static_cast<std::size_t>(row - 1)].meridian));
    sector.clockHours = ClockSpanText(spans[static_cast<std::size_t>(row - 1)]);
    for (const MethodTable& table : day.tables) sector.points.push_back(PointLine(table, row));
  }
  wheel.centre = DateText(day.basic.date);
  wheel.legend = WheelLegend(day);
  return wheel;
}

std::string WheelLegend(const Day& day) {
  std::string legend =
      "Fuera: rama y horas del reloj en " + day.place.ClockName() + "; anillo: meridiano";
  for (std::size_t k = 0; k < day.tables.size(); ++k) {
    const MethodDescriptor& method = *day.tables[k].method;
    legend += (k == 0 ? ".\n" : "; ") + std::string(1, method.letter) + " " + MethodLegend(method);
  }
  return legend;
}

drawing::Page DaySheet(const Day& day, const DayBlocks& blocks, const CubanClock& clock) {
  drawing::Page page;
  page.heading.push_back("Hoja del día " + DateText(day.basic.date));
  page.heading.push_back((day.place.locality != 0 ? "Localidad " : "") + day.place.Label() +
                         " · δt = " + CorrectionText(day.place.correction) + " min.");
  page.wideBlocks.push_back(TextBlockOf(blocks.basicData));
  if (blocks.skyNote) page.wideBlocks.push_back(TextBlockOf(*blocks.skyNote));
  if (blocks.trueSunNote) page.wideBlocks.push_back(TextBlockOf(*blocks.trueSunNote));
  page.wheel = WheelOfDay(day, clock);
  for (const Block& block : blocks.tables) page.columnBlocks.push_back(TextBlockOf(block));
  for (const Block& block : blocks.intergeneration) page.columnBlocks.push_back(TextBlockOf(block));
  return page;
}

}  // namespace horalux::cli
