// The pages of the pictures, as plain data for the drawing module: the
// day's sheet (heading, Basic Data, the astronomical note, the horary clock
// and the tables), the hour in force on the clock, and the week's grids.
#pragma once

#include <string>
#include <vector>

#include "calendar/cuban_clock.h"
#include "cli/common/day_report.h"
#include "cli/common/off_screen_layout.h"
#include "cli/common/text_writer.h"
#include "drawing/sheet.h"

namespace horalux::cli {

// The horary clock of a date's tables: each double hour with its branch,
// the branch's meridian, the hours the Cuban wall clock shows for it at the
// locality that day, and the points of each table of `day` in its sector.
drawing::Wheel WheelOfDay(const Day& day, const CubanClock& clock);
// One sector of it: row `row` of `day`'s tables, the clock of that date.
drawing::WheelSector SectorOfDay(const Day& day, int row, const RowClockSpan& span);

// The day's sheet, A4 portrait: the heading, the Basic Data and the
// astronomical note over the wheel on the first page; the tables (with
// the wall clock's column), the true Sun's note and the intergeneration on
// the pages after it, as many as they need at the smallest readable size.
std::vector<drawing::Page> DaySheet(const Day& day, const DayBlocks& blocks,
                                    const CubanClock& clock);

// Blocks in order onto pages under `heading`, each page holding what fits
// at the smallest readable size.
std::vector<drawing::Page> FlowBlocks(const std::vector<std::string>& heading,
                                      const std::vector<drawing::TextBlock>& blocks,
                                      bool landscape);

drawing::TextBlock TextBlockOf(const Block& block);

// "2026-12-25": a page's name in the files of SVG and PNG; the pages after
// the first of a day are "2026-12-25-2" and on.
std::string PageName(CalendarDate date);
std::string PageName(CalendarDate date, std::size_t page);
// The names of `pages` pages of one date: its date, then "-2", "-3", ...
std::vector<std::string> PageNames(CalendarDate date, std::size_t pages);

// The legend under the wheel, naming what each line of a sector holds.
std::string WheelLegend(const Day& day);

}  // namespace horalux::cli
