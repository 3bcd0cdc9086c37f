// The week plan's grid, drawn inside the drawing module on a page's cairo
// context: the days across, the hours down, the openings as boxes.
#pragma once

#include <cairo.h>

#include <functional>
#include <string_view>

#include "drawing/sheet.h"

namespace horalux::drawing {

// Draws `plan` in the rectangle; each text drawn is handed to `said`.
void DrawWeekPlan(cairo_t* cr, const WeekPlan& plan, double x, double y, double width,
                  double height, const std::function<void(std::string_view)>& said);

}  // namespace horalux::drawing
