// The week plan's grid drawn with cairo and Pango: days, hours, opening boxes.
#include "drawing/week_plan_drawing.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "drawing/text_layout.h"

namespace horalux::drawing {
namespace {

// Paints the week plan from back to front: grey and white hours, hour lines, day frames, opening
// boxes, then the legend, so each layer may cover the one before. One helper owns the Pango layout
// for the whole call, measuring text before it is placed and reporting each string it draws to the
// caller's callback. The openings are walked twice, first to settle a text size per lane count,
// then to paint, because a box's size depends on the others.
constexpr const char* kSans = "DejaVu Sans";
constexpr double kHeadHeight = 16;  // points: the days' names
constexpr double kHourColumn = 30;  // points: the hours' labels
constexpr double kLegendHeight = 12;
constexpr double kBoxPadding = 1.5;
constexpr double kMaxBoxText = 7;  // points
constexpr double kMinBoxText = 3.5;

// Keeps a reference to the callback, not a copy, so the callable must outlive this object. Copying
// is deleted because two owners would release the same layout twice.
class Text {
 public:
  Text(cairo_t* cr, const std::function<void(std::string_view)>& said)
      : cr_(cr), layout_(UnhintedLayout(cr)), said_(said) {}
  ~Text() { g_object_unref(layout_); }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  // Width and height of `text` at `size`.
  std::pair<double, double> Measure(std::string_view text, double size, bool bold) {
    Set(text, size, bold);
    int w = 0, h = 0;
    pango_layout_get_size(layout_, &w, &h);
    return {static_cast<double>(w) / PANGO_SCALE, static_cast<double>(h) / PANGO_SCALE};
  }
  void Draw(std::string_view text, double size, bool bold, double x, double y) {
    Set(text, size, bold);
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout_);
    // The whole string is reported, even where a clip hides part of it on the page.
    said_(text);
  }

 private:
  void Set(std::string_view text, double size, bool bold) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kSans);
    // An absolute size is taken in the context's own units, with no scaling by the font map's
    // resolution.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
  }

  cairo_t* cr_;
  PangoLayout* layout_;
  const std::function<void(std::string_view)>& said_;
};

std::string HourLabel(int minute) {
  // The remainder wraps past midnight: minute 1440 gives 00:00 and 1500 gives 01:00.
  const int hour = (minute / 60) % 24;
  return (hour < 10 ? "0" : "") + std::to_string(hour) + ":00";
}

}  // namespace

void DrawWeekPlan(cairo_t* cr, const WeekPlan& plan, double x, double y, double width,
                  double height, const std::function<void(std::string_view)>& said) {
  Text text(cr, said);
  const double gridLeft = x + kHourColumn;
  const double gridTop = y + kHeadHeight;
  const double gridHeight = height - kHeadHeight - (plan.legend.empty() ? 0 : kLegendHeight);
  const double dayWidth = (width - kHourColumn) / 7;
  // At least 1, so a plan whose first and last minutes coincide does not divide by zero; being a
  // double, it also keeps the divisions below fractional.
  const double span = std::max(1, plan.lastMinute - plan.firstMinute);
  // Times outside the plan's range land on the grid's edge. The clamp needs firstMinute to be no
  // later than lastMinute.
  const auto yOf = [&](int minute) {
    return gridTop +
           gridHeight * (std::clamp(minute, plan.firstMinute, plan.lastMinute) - plan.firstMinute) /
               span;
  };

  // Shut hours shaded, open ones white.
  for (int d = 0; d < 7; ++d) {
    const double left = gridLeft + d * dayWidth;
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_rectangle(cr, left, gridTop, dayWidth, gridHeight);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (const auto& [from, to] : plan.open[static_cast<std::size_t>(d)]) {
      cairo_rectangle(cr, left, yOf(from), dayWidth, yOf(to) - yOf(from));
      cairo_fill(cr);
    }
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  // The hours: a line and a label at each whole hour.
  cairo_set_line_width(cr, 0.3);
  const double labelSize = std::min(7.0, std::max(4.0, gridHeight * 60 / span * 0.5));
  // Hours are skipped until labels have 1.2 times their size between them. With a grid 60 points
  // high over 840 minutes, an hour is 4.3 points and the label size 4, needing 4.8, so the step
  // becomes 120. The loop relies on a positive grid height.
  int step = 60;
  while (gridHeight * step / span < labelSize * 1.2) step += 60;
  // Rounds up to the first whole hour: 450 starts at 480, 420 stays.
  for (int m = (plan.firstMinute + 59) / 60 * 60; m <= plan.lastMinute; m += step) {
    cairo_move_to(cr, gridLeft, yOf(m));
    cairo_line_to(cr, gridLeft + 7 * dayWidth, yOf(m));
    cairo_stroke(cr);
    const std::string label = HourLabel(m);
    const auto [w, h] = text.Measure(label, labelSize, false);
    text.Draw(label, labelSize, false, gridLeft - w - 3, yOf(m) - h / 2);
  }
  // The days: a frame and the name above.
  cairo_set_line_width(cr, 0.8);
  for (int d = 0; d < 7; ++d) {
    const double left = gridLeft + d * dayWidth;
    cairo_rectangle(cr, left, gridTop, dayWidth, gridHeight);
    cairo_stroke(cr);
    const std::string& name = plan.days[static_cast<std::size_t>(d)];
    const auto [w, h] = text.Measure(name, 8, true);
    text.Draw(name, 8, true, left + (dayWidth - w) / 2, y + (kHeadHeight - h) / 2);
  }
  // The openings: one size of text for the boxes of one width, the largest
  // at which each of them holds its lines (down to a floor; what is left
  // over is clipped to the box).
  constexpr double kLineHeight = 1.15;
  std::map<int, double> sizeForLanes;
  for (const PlanBox& box : plan.boxes) {
    const double laneWidth = dayWidth / std::max(1, box.lanes);
    // Takes off the one-point gap between lanes and the padding on both sides.
    const double room = laneWidth - 1 - 2 * kBoxPadding;
    double size = kMaxBoxText;
    for (const std::string& line : box.lines) {
      const double w = text.Measure(line, kMaxBoxText, false).first;
      if (w > room) size = std::min(size, kMaxBoxText * room / w);
    }
    // The size the height allows: 20 points with three lines gives 17 / 3.45, about 4.9.
    const double tall =
        (yOf(box.endMinute) - yOf(box.startMinute) - 2 * kBoxPadding) /
        (kLineHeight * static_cast<double>(std::max<std::size_t>(1, box.lines.size())));
    size = std::max(kMinBoxText, std::min(size, tall));
    // emplace leaves an existing entry alone, so the smallest size among boxes with the same lane
    // count wins.
    auto [at, added] = sizeForLanes.emplace(box.lanes, size);
    if (!added) at->second = std::min(at->second, size);
  }
  cairo_set_line_width(cr, 0.5);
  for (const PlanBox& box : plan.boxes) {
    const double laneWidth = dayWidth / std::max(1, box.lanes);
    const double left = gridLeft + box.day * dayWidth + box.lane * laneWidth;
    const double top = yOf(box.startMinute);
    const double bottom = yOf(box.endMinute);
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
    cairo_rectangle(cr, left + 0.5, top, laneWidth - 1, bottom - top);
    // Keeps the path, so the same rectangle is then outlined.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
    const double size = sizeForLanes[box.lanes];
    // The clip comes after the outline, which would otherwise lose its outer half, and the restore
    // lifts it before the next box.
    cairo_save(cr);
    cairo_rectangle(cr, left + 0.5, top, laneWidth - 1, bottom - top);
    cairo_clip(cr);
    double at = top + kBoxPadding;
    for (std::size_t k = 0; k < box.lines.size(); ++k) {
      text.Draw(box.lines[k], size, k == 0, left + kBoxPadding + 0.5, at);
      at += size * kLineHeight;
    }
    cairo_restore(cr);
  }
  if (!plan.legend.empty()) {
    const auto [w, h] = text.Measure(plan.legend, 7, false);
    text.Draw(plan.legend, 7, false, x + (width - w) / 2,
              gridTop + gridHeight + (kLegendHeight - h) / 2 + 2);
  }
}

}  // namespace horalux::drawing
