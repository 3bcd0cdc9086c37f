// The drawn form of `horalux cuando`: the plan of openings as week pages,
// a week to a page from the day searched from, the days across and the
// clinic's hours down.
#pragma once

#include <string>
#include <vector>

#include "cli/cuando/cuando_report.h"
#include "drawing/sheet.h"

namespace horalux::cli {

struct WeekPlanSheets {
  std::vector<drawing::Page> pages;
  std::vector<std::string> names;  // each page's first date, for a file per page
};

// One page per week that holds an opening (the first week always).
WeekPlanSheets WeekPlanPages(const CuandoReport& report);

}  // namespace horalux::cli
