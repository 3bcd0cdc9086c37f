// The pictures' pages as plain data for the drawing module.
#include "cli/common/picture_sheet.h"

#include <cmath>
#include <optional>

#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "calendar/text_forms.h"
#include "cli/common/table_points.h"
#include "cli/common/text_columns.h"
#include "methods/branch_method.h"
#include "methods/intergeneration.h"
#include "methods/method_registry.h"
#include "platform/cp437.h"
#include "report/localities.h"

namespace horalux::cli {
namespace {

// A sector's line for one table: its letter and its points; none where
// the table has no point for the double hour.
std::optional<std::string> PointLine(const MethodTable& table, int row) {
  std::string line(1, table.method->letter);
  const RowPoints points = PointsOfRow(table, row);
  // "T · H 3": the alternative without a principal keeps its place.
  bool any = false;
  for (std::size_t k = 0; k < points.points.size(); ++k) {
    if (points.points[k].empty()) continue;
    // The separator goes by the position k and not by what is already written, so a lone second
    // alternative still shows as the second: points {"", "H 3"} give "T · H 3", while {"H 3", ""}
    // give "T H 3".
    line += (k == 0 ? " " : " · ") + points.points[k];
    any = true;
  }
  // A bare letter would look like a table with a point, so the caller gets nothing and leaves the
  // table out of the sector.
  if (!any) return std::nullopt;
  return line;
}

// The intergeneration on the sheet: each fifth on a line of its own with
// its minutes, its point and, with --reloj, its span on the wall clock.
drawing::TextBlock IntergenerationSheetBlock(const Block& block, const IntergenerationTable& table,
                                             const Day& day, const CubanClock& clock) {
  drawing::TextBlock sheet{block.title, {}};
  // Only the block's first line is taken over; the rows below are built again from `table`,
  // because the sheet's columns differ from the block's own.
  if (!block.lines.empty()) sheet.lines.push_back(block.lines.front());
  // The size test guards the index by branch further down. The same flag decides the column's
  // heading and its cells, so the two cannot disagree.
  const bool withClock = day.clockColumn && day.rowClocks.size() == 12;
  // The widths 10 and 17 must match those of the rows below, or the headings drift off their
  // columns. TrimRight drops the padding left when there is no clock column.
  sheet.lines.push_back(TrimRight("  " + PadRight("Minutos", 10) + PadRight("Punto", 17) +
                                  (withClock ? "Reloj en " + day.place.ClockName() : "")));
  // The interval's label and the point share the index k, so kIntergenerationIntervals needs an
  // entry for each point of the group.
  for (std::size_t k = 0; k < table.group.points.size(); ++k) {
    std::string line = "  " + PadRight(std::string(kIntergenerationIntervals[k]), 10) +
                       PadRight(Trim(Utf8FromCp437(table.group.points[k])), 17);
    if (withClock) {
      constexpr UtcSeconds kFifth = 24 * 60;  // seconds
      // Branches count from 1 and rowClocks from 0. Fifths are 1440 seconds of elapsed time from
      // the row's start: k = 2 begins 48 minutes in.
      const UtcSeconds start =
          day.rowClocks[static_cast<std::size_t>(table.branch - 1)].startInstant +
          static_cast<UtcSeconds>(k) * kFifth;
      // Both ends go through the clock separately, so a change of offset between them shows in the
      // printed hours.
      line += ClockText(clock.At(start).wall) + "-" + ClockText(clock.At(start + kFifth).wall);
    }
    sheet.lines.push_back(TrimRight(line));
  }
  return sheet;
}

// The pages after the first repeat the day's heading.
std::vector<std::string> DayHeading(const Day& day, bool continued) {
  // The result has two entries with or without "(sigue)"; FlowBlocks reserves the heading's height
  // from that count. "Localidad" is left out for a place by longitude, whose label already begins
  // with "lugar".
  return {"Hoja del día " + DateText(day.basic.date) + (continued ? " (sigue)" : ""),
          (day.place.locality != 0 ? "Localidad " : "") + day.place.Label() +
              " · δt = " + CorrectionText(day.place.correction) + " min."};
}

}  // namespace

drawing::TextBlock TextBlockOf(const Block& block) { return {block.title, block.lines}; }

std::string PageName(CalendarDate date) { return IsoDate(date); }
std::string PageName(CalendarDate date, std::size_t page) {
  // `page` counts from 0 and the suffix from 1: index 0 has no suffix and index 1 gives "-2".
  return page == 0 ? PageName(date) : PageName(date) + "-" + std::to_string(page + 1);
}

std::vector<std::string> PageNames(CalendarDate date, std::size_t pages) {
  std::vector<std::string> names;
  for (std::size_t k = 0; k < pages; ++k) names.push_back(PageName(date, k));
  return names;
}

// `row` must be 1 to 12, since it indexes the branch table as row - 1. `span` must be the span of
// that same row and date; nothing here checks that they agree.
drawing::WheelSector SectorOfDay(const Day& day, int row, const RowClockSpan& span) {
  const std::array<BranchMethodRow, 12> branches = BranchMethodRows();
  drawing::WheelSector sector;
  sector.branch = row;
  sector.branchName = std::string(BranchName(row));
  sector.meridian = Trim(Utf8FromCp437(branches[static_cast<std::size_t>(row - 1)].meridian));
  sector.clockHours = ClockSpanText(span);
  for (const MethodTable& table : day.tables) {
    // The lines keep the order of `day.tables`, which is also the order of the legend. Tables
    // without a point leave no gap.
    if (std::optional<std::string> line = PointLine(table, row)) sector.points.push_back(*line);
  }
  return sector;
}

drawing::Wheel WheelOfDay(const Day& day, const CubanClock& clock) {
  drawing::Wheel wheel;
  // The spans are worked out here instead of taken from `day.rowClocks`, which other code in this
  // module tests for twelve entries before using. The δt and the standard offset come from
  // `day.place`, so they must already be those of the date.
  const std::array<RowClockSpan, 12> spans = RowClockSpans(day.basic.date, day.place, clock);
  for (int row = 1; row <= 12; ++row) {
    wheel.sectors[static_cast<std::size_t>(row - 1)] =
        SectorOfDay(day, row, spans[static_cast<std::size_t>(row - 1)]);
  }
  wheel.centre = DateText(day.basic.date);
  wheel.legend = WheelLegend(day);
  return wheel;
}

std::string WheelLegend(const Day& day) {
  std::string legend = "Fuera: rama y horas del reloj en " + day.place.ClockName() +
                       "; anillo: meridiano; dentro, una línea por tabla con punto en esa hora.";
  // Two tables to a line, so that the legend keeps to the page's width.
  for (std::size_t k = 0; k < day.tables.size(); ++k) {
    const MethodDescriptor& method = *day.tables[k].method;
    // An even k starts a line and an odd one continues it, so five tables make lines of two, two
    // and one. The first table also gets a line break, which parts it from the sentence above.
    legend +=
        (k % 2 == 0 ? "\n" : "; ") + std::string(1, method.letter) + " " + MethodLegend(method);
  }
  return legend;
}

std::vector<drawing::Page> FlowBlocks(const std::vector<std::string>& heading,
                                      const std::vector<drawing::TextBlock>& blocks,
                                      bool landscape) {
  // Landscape turns the sheet on its side, so its height is A4's width.
  const double pageHeight = landscape ? drawing::kA4WidthPoints : drawing::kA4HeightPoints;
  const double room =
      pageHeight - 2 * drawing::kPageMargin - drawing::HeadingHeight(heading.size());
  std::vector<drawing::Page> pages;
  // Starting as if a page were full makes the first block open one. `pages.back()` below relies on
  // this, and an empty list of blocks gives no pages at all.
  double used = room;
  for (const drawing::TextBlock& block : blocks) {
    // Heights are measured at the smallest text size, so the count of pages holds for text drawn
    // at that size. The gap is counted after the last block too.
    const double height = drawing::BlockHeight(block, drawing::kMinTextSize) + drawing::kBlockGap;
    // Blocks are not split. With room for 700, blocks of 300, 350 and 100 put the first two on one
    // page (650) and the third on the next (750 would not fit). A block taller than the room gets
    // a page to itself.
    if (used + height > room) {
      drawing::Page& page = pages.emplace_back();
      page.landscape = landscape;
      page.heading = heading;
      page.columns = 1;
      used = 0;
    }
    pages.back().wideBlocks.push_back(block);
    used += height;
  }
  return pages;
}

std::vector<drawing::Page> DaySheet(const Day& day, const DayBlocks& blocks,
                                    const CubanClock& clock) {
  std::vector<drawing::Page> pages(1);
  // This reference points into `pages` and ends its life when the vector grows, so the first page
  // must be complete before the loop at the end appends the others.
  drawing::Page& first = pages.front();
  first.heading = DayHeading(day, false);
  first.wideBlocks.push_back(TextBlockOf(blocks.basicData));
  if (blocks.skyNote) first.wideBlocks.push_back(TextBlockOf(*blocks.skyNote));
  first.wheel = WheelOfDay(day, clock);

  std::vector<drawing::TextBlock> rest;
  for (const Block& block : blocks.tables) {
    // A copy, because AddClockColumn changes the block it is given and `blocks` is const.
    Block table = block;
    // The sheet gives the wall clock's hours of every row, --reloj or not.
    if (!day.clockColumn && day.rowClocks.size() == 12) AddClockColumn(table, day);
    rest.push_back(TextBlockOf(table));
  }
  if (blocks.trueSunNote) rest.push_back(TextBlockOf(*blocks.trueSunNote));
  // Block and table are paired by index, and the loop stops at the shorter of the two lists.
  for (std::size_t k = 0; k < blocks.intergeneration.size() && k < day.intergeneration.size();
       ++k) {
    rest.push_back(
        IntergenerationSheetBlock(blocks.intergeneration[k], day.intergeneration[k], day, clock));
  }
  // With nothing in `rest` FlowBlocks returns no pages, and the sheet is the first page alone.
  for (drawing::Page& page : FlowBlocks(DayHeading(day, true), rest, false)) {
    pages.push_back(std::move(page));
  }
  return pages;
}

}  // namespace horalux::cli
