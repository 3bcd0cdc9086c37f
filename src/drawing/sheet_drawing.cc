// The drawing module: pages of plain data laid out and drawn with cairo
// (PDF, SVG and PNG surfaces) and Pango (the texts, in DejaVu from Debian,
// whose glyphs cairo embeds in the PDF). Black on white with grey hatching:
// nothing is told by colour alone, so the sheet reads the same printed in
// black and white.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/sheet.h"
#include "drawing/text_layout.h"
#include "drawing/week_plan_drawing.h"
#include "platform/module_loader.h"

namespace horalux::drawing {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSectorHalf = kPi / 12;  // half of a double hour's 30 degrees
constexpr const char* kMono = "DejaVu Sans Mono";
constexpr const char* kSans = "DejaVu Sans";
// The wheel's own texts, in points: the branches and their clock hours
// outside, the meridians in the ring, the centre's date, the legend.
constexpr double kBranchSize = 11;
constexpr double kClockSize = 9.5;
constexpr double kMeridianSize = 9.5;
constexpr double kCentreSize = 8;
constexpr double kLegendSize = 8;
constexpr double kMaxPointSize = 12;
constexpr double kPointLead = 1.2;  // a point line, in font sizes
constexpr double kClear = 2.5;      // points between a text and a line or another text
constexpr double kHandHead = 6;     // points: the hand's head, its length and half its width

// The bytes a surface writes, gathered in memory; a string that cannot
// grow is a lack of memory, not a failed write.
struct Sink {
  std::string bytes;
  bool outOfMemory = false;
};

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  Sink& sink = *static_cast<Sink*>(closure);
  try {
    sink.bytes.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::bad_alloc&) {
    sink.outOfMemory = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

struct Extent {
  double width = 0;
  double height = 0;
};

// Text on one cairo context through one Pango layout, with every text drawn
// kept for the SVG's description and its place kept for the page's geometry.
class Painter {
 public:
  Painter(cairo_t* cr, PageGeometry& geometry)
      : cr_(cr), layout_(UnhintedLayout(cr)), geometry_(geometry) {
    // The page's own coordinates, whatever the surface's scale.
    cairo_get_matrix(cr_, &page_);
    cairo_matrix_invert(&page_);
  }
  ~Painter() { g_object_unref(layout_); }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  cairo_t* Cr() const { return cr_; }
  PageGeometry& Geometry() { return geometry_; }

  Extent Measure(std::string_view text, const char* family, double size, bool bold) {
    Set(text, family, size, bold);
    int width = 0;
    int height = 0;
    pango_layout_get_size(layout_, &width, &height);
    return {static_cast<double>(width) / PANGO_SCALE, static_cast<double>(height) / PANGO_SCALE};
  }

  // Draws with the top left corner at (x, y) of the current transformation;
  // returns the extent.
  Extent Draw(std::string_view text, const char* family, double size, bool bold, double x, double y,
              DrawnKind kind = DrawnKind::kBlock) {
    const Extent extent = Measure(text, family, size, bold);
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout_);
    Keep(text, kind, size, x, y, extent);
    return extent;
  }

  // Centred on (x, y).
  Extent DrawCentred(std::string_view text, const char* family, double size, bool bold, double x,
                     double y, DrawnKind kind = DrawnKind::kBlock) {
    const Extent extent = Measure(text, family, size, bold);
    return Draw(text, family, size, bold, x - extent.width / 2, y - extent.height / 2, kind);
  }

  const std::string& Said() const { return said_; }
  // Text drawn by other hands on the same context, for the SVG's description.
  void Note(std::string_view text) {
    said_.append(text);
    said_ += '\n';
  }

  DrawnPoint OnPage(double x, double y) const {
    double dx = x;
    double dy = y;
    cairo_user_to_device(cr_, &dx, &dy);
    cairo_matrix_transform_point(&page_, &dx, &dy);
    return {dx, dy};
  }

 private:
  void Set(std::string_view text, const char* family, double size, bool bold) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
  }
  void Keep(std::string_view text, DrawnKind kind, double size, double x, double y,
            const Extent& extent) {
    said_.append(text);
    said_ += '\n';
    geometry_.texts.push_back(
        {std::string(text),
         kind,
         size,
         {OnPage(x, y), OnPage(x + extent.width, y), OnPage(x + extent.width, y + extent.height),
          OnPage(x, y + extent.height)}});
  }

  cairo_t* cr_;
  PangoLayout* layout_;
  PageGeometry& geometry_;
  cairo_matrix_t page_;
  std::string said_;
};

double TitleSize(double textSize) { return textSize + 1.5; }

// The largest monospaced size, within the page's bounds, at which the
// widest line of the blocks takes no more than `width`.
double SizeForWidth(Painter& painter, const std::vector<const TextBlock*>& blocks, double width,
                    double largest) {
  constexpr double kProbe = 10;
  double widest = 0;
  for (const TextBlock* block : blocks) {
    for (const std::string& line : block->lines) {
      widest = std::max(widest, painter.Measure(line, kMono, kProbe, false).width);
    }
  }
  if (widest <= 0) return largest;
  return std::clamp(kProbe * width / widest, kMinTextSize, largest);
}

// The title in bold with a rule under it, then the lines; returns the height.
double DrawBlock(Painter& painter, const TextBlock& block, double size, double x, double y,
                 double width) {
  cairo_t* cr = painter.Cr();
  painter.Draw(block.title, kSans, TitleSize(size), true, x, y);
  double at = y + TitleSize(size) * 1.3;
  cairo_set_line_width(cr, 0.6);
  cairo_move_to(cr, x, at + 0.5);
  cairo_line_to(cr, x + width, at + 0.5);
  cairo_stroke(cr);
  at += 3;
  for (const std::string& line : block.lines) {
    if (!line.empty()) painter.Draw(line, kMono, size, false, x, at);
    at += size * kLineSpacing;
  }
  return at - y;
}

// The blocks split into columns in order, each column as even in height as
// the order allows.
std::vector<std::vector<const TextBlock*>> SplitColumns(const std::vector<TextBlock>& blocks,
                                                        int columns) {
  std::vector<std::vector<const TextBlock*>> split(static_cast<std::size_t>(std::max(columns, 1)));
  double total = 0;
  for (const TextBlock& block : blocks) total += BlockHeight(block, 1) + 1;
  double done = 0;
  std::size_t column = 0;
  for (const TextBlock& block : blocks) {
    const double height = BlockHeight(block, 1) + 1;
    // Move on once this column holds its share and the block would overrun it.
    const double share =
        total * static_cast<double>(column + 1) / static_cast<double>(split.size());
    if (column + 1 < split.size() && !split[column].empty() && done + height / 2 > share) ++column;
    split[column].push_back(&block);
    done += height;
  }
  return split;
}

double ColumnHeight(const std::vector<const TextBlock*>& column, double size) {
  double height = 0;
  for (const TextBlock* block : column) height += BlockHeight(*block, size) + kBlockGap;
  return height;
}

double BlocksHeight(const std::vector<const TextBlock*>& blocks, double size) {
  return ColumnHeight(blocks, size);
}

// ---- The horary clock ----

// Where the sector of `branch` stands: clockwise from the top, Zi at the top.
double AngleOf(double branchPlace) { return (branchPlace - 1) * kPi / 6; }
double XAt(double cx, double radius, double angle) { return cx + radius * std::sin(angle); }
double YAt(double cy, double radius, double angle) { return cy - radius * std::cos(angle); }

// A box on the page, not turned.
struct Box {
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;
  bool Meets(const Box& other, double clear) const {
    return x0 < other.x1 + clear && other.x0 < x1 + clear && y0 < other.y1 + clear &&
           other.y0 < y1 + clear;
  }
};

// The nearest point of the box to (cx, cy), as a distance.
double NearestDistance(const Box& box, double cx, double cy) {
  const double dx = std::max({box.x0 - cx, 0.0, cx - box.x1});
  const double dy = std::max({box.y0 - cy, 0.0, cy - box.y1});
  return std::hypot(dx, dy);
}

// A branch's label outside the circle: its name over its clock hours.
struct OuterLabel {
  std::string name;
  std::string hours;
  Extent nameExtent;
  Extent hoursExtent;
  double angle = 0;
  double distance = 0;  // of the box's centre from the wheel's centre
  // At the top and the bottom the name and the hours share a line, so that
  // the wheel loses less of the page's height.
  bool oneLine = false;
  static constexpr double kSpace = 4;    // points between them on one line
  static constexpr double kLineGap = 1;  // points between the two lines
  Extent Size() const {
    if (oneLine) {
      return {nameExtent.width + kSpace + hoursExtent.width,
              std::max(nameExtent.height, hoursExtent.height)};
    }
    return {std::max(nameExtent.width, hoursExtent.width),
            nameExtent.height + kLineGap + hoursExtent.height};
  }
  Box At(double cx, double cy) const {
    const Extent size = Size();
    const double x = XAt(cx, distance, angle);
    const double y = YAt(cy, distance, angle);
    return {x - size.width / 2, y - size.height / 2, x + size.width / 2, y + size.height / 2};
  }
};

// Each label as close to the circle as it can stand clear of it, then
// moved out, in turn, where it would meet the label before it (or the
// first, for the last).
void PlaceLabels(std::vector<OuterLabel>& labels, double radius) {
  for (OuterLabel& label : labels) {
    double near = radius;
    double far = radius + label.Size().width + label.Size().height + 2 * kClear;
    for (int k = 0; k < 40; ++k) {
      label.distance = (near + far) / 2;
      (NearestDistance(label.At(0, 0), 0, 0) >= radius + kClear ? far : near) = label.distance;
    }
    label.distance = far;
  }
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t k = 0; k < labels.size(); ++k) {
      const OuterLabel& before = labels[(k + labels.size() - 1) % labels.size()];
      while (labels[k].At(0, 0).Meets(before.At(0, 0), kClear)) labels[k].distance += 0.5;
    }
  }
}

// What a wheel of `radius` takes around its centre, labels included.
Box LabelsBox(const std::vector<OuterLabel>& labels, double radius) {
  Box box{-radius, -radius, radius, radius};
  for (const OuterLabel& label : labels) {
    const Box at = label.At(0, 0);
    box = {std::min(box.x0, at.x0), std::min(box.y0, at.y0), std::max(box.x1, at.x1),
           std::max(box.y1, at.y1)};
  }
  return box;
}

struct WheelGeometry {
  double cx = 0;
  double cy = 0;
  double radius = 0;     // the outer circle
  double hoursRing = 0;  // the inner edge of the meridians' ring
  double inner = 0;      // the circle round the centre's date
  double pointSize = 0;
  double height = 0;  // of the wheel with its labels, from the top of its room
  std::vector<OuterLabel> labels;
};

// The largest wheel whose labels stay in the width and height given.
WheelGeometry FitWheel(Painter& painter, const Wheel& wheel, double x, double y, double width,
                       double height) {
  WheelGeometry g;
  for (const WheelSector& sector : wheel.sectors) {
    OuterLabel label;
    label.name = std::to_string(sector.branch) + " " + sector.branchName;
    label.hours = sector.clockHours;
    label.nameExtent = painter.Measure(label.name, kSans, kBranchSize, true);
    label.hoursExtent = painter.Measure(label.hours, kSans, kClockSize, false);
    label.angle = AngleOf(sector.branch);
    label.oneLine = sector.branch == 1 || sector.branch == 7;
    g.labels.push_back(std::move(label));
  }
  double small = 10;
  double large = std::max(std::min(width, height) / 2, small);
  for (int k = 0; k < 30; ++k) {
    const double r = (small + large) / 2;
    PlaceLabels(g.labels, r);
    const Box box = LabelsBox(g.labels, r);
    (box.x1 - box.x0 <= width && box.y1 - box.y0 <= height ? small : large) = r;
  }
  g.radius = small;
  PlaceLabels(g.labels, g.radius);
  const Box box = LabelsBox(g.labels, g.radius);
  g.cx = x + width / 2 - (box.x0 + box.x1) / 2;
  g.cy = y - box.y0;
  g.height = box.y1 - box.y0;
  g.hoursRing = g.radius - kMeridianSize * 2;
  const double centreWidth =
      wheel.centre.empty() ? 0 : painter.Measure(wheel.centre, kSans, kCentreSize, true).width;
  g.inner = std::max(g.radius * 0.1, centreWidth / 2 + 3);
  return g;
}

// How far along the bisector a sector's points may run: from the inner
// circle to the meridians' ring, clear of both.
double PointsOuterEnd(const WheelGeometry& g) { return g.hoursRing - kClear; }

// Whether the sector's lines fit at `size`: each line laid along the
// bisector with its outer end at the ring, the lines stacked across it,
// each inside the sector's two spokes where it comes nearest to them.
bool SectorFits(Painter& painter, const WheelSector& sector, const WheelGeometry& g, double size) {
  const double lead = size * kPointLead;
  const double outer = PointsOuterEnd(g);
  const double n = static_cast<double>(sector.points.size());
  for (std::size_t k = 0; k < sector.points.size(); ++k) {
    const double length = painter.Measure(sector.points[k], kSans, size, false).width;
    const double across = std::fabs((static_cast<double>(k) - (n - 1) / 2) * lead) + lead / 2;
    const double innerEnd = outer - length;
    if (innerEnd < g.inner + kClear) return false;
    // The spoke stands at kSectorHalf from the bisector: its distance from a
    // corner at (along, across) is along * sin - across * cos.
    if (innerEnd * std::sin(kSectorHalf) - across * std::cos(kSectorHalf) < kClear) return false;
  }
  return true;
}

// One size for every sector's points: the largest at which all fit.
double PointSize(Painter& painter, const Wheel& wheel, const WheelGeometry& g) {
  double size = kMaxPointSize;
  const auto fits = [&](double s) {
    return std::all_of(wheel.sectors.begin(), wheel.sectors.end(), [&](const WheelSector& sector) {
      return SectorFits(painter, sector, g, s);
    });
  };
  while (size > 3 && !fits(size)) size -= 0.25;
  return size;
}

// The ring sector between radii r0 and r1 around the angle, as a path.
void SectorPath(cairo_t* cr, const WheelGeometry& g, double r0, double r1, double middle) {
  const double from = middle - kSectorHalf - kPi / 2;  // cairo counts from +x, clockwise
  const double to = middle + kSectorHalf - kPi / 2;
  cairo_new_path(cr);
  cairo_arc(cr, g.cx, g.cy, r1, from, to);
  cairo_arc_negative(cr, g.cx, g.cy, r0, to, from);
  cairo_close_path(cr);
}

void Hatch(cairo_t* cr, const WheelGeometry& g) {
  cairo_save(cr);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
  cairo_set_line_width(cr, 0.6);
  const double r = g.radius;
  for (double d = -2 * r; d <= 2 * r; d += 5) {
    cairo_move_to(cr, g.cx + d - r, g.cy - r);
    cairo_line_to(cr, g.cx + d + r, g.cy + r);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Line(Painter& painter, double x0, double y0, double x1, double y1) {
  cairo_move_to(painter.Cr(), x0, y0);
  cairo_line_to(painter.Cr(), x1, y1);
  painter.Geometry().lines.push_back({painter.OnPage(x0, y0), painter.OnPage(x1, y1)});
}

// The circles, the spokes between the sectors, and the sector in force
// hatched with a heavy border.
void DrawRings(Painter& painter, const Wheel& wheel, const WheelGeometry& g) {
  cairo_t* cr = painter.Cr();
  const bool marked = wheel.inForce >= 1 && wheel.inForce <= 12;
  if (marked) {
    SectorPath(cr, g, g.inner, g.radius, AngleOf(wheel.inForce));
    Hatch(cr, g);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.2);
  for (double r : {g.radius, g.hoursRing, g.inner}) {
    cairo_new_path(cr);
    cairo_arc(cr, g.cx, g.cy, r, 0, 2 * kPi);
    cairo_stroke(cr);
    const DrawnPoint centre = painter.OnPage(g.cx, g.cy);
    const DrawnPoint edge = painter.OnPage(g.cx + r, g.cy);
    painter.Geometry().rings.push_back({centre, std::hypot(edge.x - centre.x, edge.y - centre.y)});
  }
  cairo_set_line_width(cr, 0.8);
  for (int k = 0; k < 12; ++k) {
    const double angle = AngleOf(k + 0.5);
    Line(painter, XAt(g.cx, g.inner, angle), YAt(g.cy, g.inner, angle), XAt(g.cx, g.radius, angle),
         YAt(g.cy, g.radius, angle));
  }
  cairo_stroke(cr);
  if (marked) {
    SectorPath(cr, g, g.inner, g.radius, AngleOf(wheel.inForce));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

// The hand's angle, when the wheel has one.
std::optional<double> HandAngle(const Wheel& wheel) {
  if (wheel.inForce < 1 || wheel.inForce > 12 || wheel.handFraction < 0) return std::nullopt;
  return AngleOf(wheel.inForce - 0.5 + std::clamp(wheel.handFraction, 0.0, 1.0));
}

// The meridian in the middle of its piece of the ring, or beside the hand
// where the hand would cross it.
void DrawMeridian(Painter& painter, const WheelSector& sector, const WheelGeometry& g,
                  std::optional<double> hand) {
  const double ringAt = (g.hoursRing + g.radius) / 2;
  const double width = painter.Measure(sector.meridian, kSans, kMeridianSize, true).width;
  // Clear of the hand's head too, which is kHandHead wide on each side.
  const double halfSpan = (width / 2 + kClear + kHandHead) / ringAt;  // radians
  double angle = AngleOf(sector.branch);
  if (hand && std::fabs(*hand - angle) < halfSpan) {
    // On the wider side of the hand, halfway between it and the spoke.
    const double edge = *hand >= angle ? angle - kSectorHalf : angle + kSectorHalf;
    angle = (*hand + edge) / 2;
  }
  // Along the ring, upright on its lower half: the ring's depth holds the
  // text's height at every angle.
  cairo_t* cr = painter.Cr();
  cairo_save(cr);
  cairo_translate(cr, XAt(g.cx, ringAt, angle), YAt(g.cy, ringAt, angle));
  const bool lowerHalf = std::cos(angle) < 0;
  cairo_rotate(cr, lowerHalf ? angle - kPi : angle);
  painter.DrawCentred(sector.meridian, kSans, kMeridianSize, true, 0, 0, DrawnKind::kMeridian);
  cairo_restore(cr);
}

// A sector's points along its bisector (outwards on the right half, inwards
// on the left, so that they read from left to right), stacked across it,
// each line's outer end at the ring.
void DrawPoints(Painter& painter, const WheelSector& sector, const WheelGeometry& g) {
  cairo_t* cr = painter.Cr();
  const double angle = AngleOf(sector.branch);
  const bool rightHalf = angle < kPi - 1e-9;
  const double lead = g.pointSize * kPointLead;
  const double outer = PointsOuterEnd(g);
  cairo_save(cr);
  cairo_translate(cr, g.cx, g.cy);
  cairo_rotate(cr, rightHalf ? angle - kPi / 2 : angle + kPi / 2);
  double top = -lead * static_cast<double>(sector.points.size()) / 2;
  for (const std::string& point : sector.points) {
    const Extent extent = painter.Measure(point, kSans, g.pointSize, false);
    const double x = rightHalf ? outer - extent.width : -outer;
    painter.Draw(point, kSans, g.pointSize, false, x, top + (lead - extent.height) / 2,
                 DrawnKind::kPoint);
    top += lead;
  }
  cairo_restore(cr);
}

void DrawLabel(Painter& painter, const OuterLabel& label, const WheelGeometry& g) {
  const Box box = label.At(g.cx, g.cy);
  if (label.oneLine) {
    const double y = (box.y0 + box.y1) / 2;
    painter.DrawCentred(label.name, kSans, kBranchSize, true, box.x0 + label.nameExtent.width / 2,
                        y, DrawnKind::kBranchLabel);
    painter.DrawCentred(label.hours, kSans, kClockSize, false, box.x1 - label.hoursExtent.width / 2,
                        y, DrawnKind::kClockLabel);
    return;
  }
  const double x = (box.x0 + box.x1) / 2;
  painter.DrawCentred(label.name, kSans, kBranchSize, true, x, box.y0 + label.nameExtent.height / 2,
                      DrawnKind::kBranchLabel);
  painter.DrawCentred(label.hours, kSans, kClockSize, false, x,
                      box.y1 - label.hoursExtent.height / 2, DrawnKind::kClockLabel);
}

// The hand: across the meridians' ring, with its head on the ring's inner
// circle.
void DrawHand(Painter& painter, double angle, const WheelGeometry& g) {
  cairo_t* cr = painter.Cr();
  const double head = kHandHead;
  cairo_set_line_width(cr, 2.2);
  Line(painter, XAt(g.cx, g.radius, angle), YAt(g.cy, g.radius, angle),
       XAt(g.cx, g.hoursRing, angle), YAt(g.cy, g.hoursRing, angle));
  cairo_stroke(cr);
  const double side = head / g.hoursRing;
  cairo_move_to(cr, XAt(g.cx, g.hoursRing - head, angle), YAt(g.cy, g.hoursRing - head, angle));
  cairo_line_to(cr, XAt(g.cx, g.hoursRing, angle - side), YAt(g.cy, g.hoursRing, angle - side));
  cairo_line_to(cr, XAt(g.cx, g.hoursRing, angle + side), YAt(g.cy, g.hoursRing, angle + side));
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The horary clock at the top of the room given, as large as its labels
// allow; returns the height it takes.
double DrawWheel(Painter& painter, const Wheel& wheel, double x, double y, double width,
                 double height) {
  WheelGeometry g = FitWheel(painter, wheel, x, y, width, height);
  g.pointSize = PointSize(painter, wheel, g);
  DrawRings(painter, wheel, g);
  const std::optional<double> hand = HandAngle(wheel);
  for (std::size_t k = 0; k < wheel.sectors.size(); ++k) {
    DrawLabel(painter, g.labels[k], g);
    DrawMeridian(painter, wheel.sectors[k], g, hand);
    DrawPoints(painter, wheel.sectors[k], g);
  }
  if (hand) DrawHand(painter, *hand, g);
  if (!wheel.centre.empty()) {
    painter.DrawCentred(wheel.centre, kSans, kCentreSize, true, g.cx, g.cy, DrawnKind::kCentre);
  }
  return g.height;
}

// ---- The page ----

// The legend's lines, each broken at its blanks where it is wider than the
// page (a long zone's name).
std::vector<std::string> LegendLines(Painter& painter, const std::string& legend, double width) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at <= legend.size()) {
    const std::size_t end = std::min(legend.find('\n', at), legend.size());
    std::string line;
    std::size_t word = at;
    while (word < end) {
      const std::size_t blank = std::min(legend.find(' ', word), end);
      const std::string piece = legend.substr(word, blank - word);
      const std::string longer = line.empty() ? piece : line + " " + piece;
      if (!line.empty() && painter.Measure(longer, kSans, kLegendSize, false).width > width) {
        lines.push_back(line);
        line = piece;
      } else {
        line = longer;
      }
      word = blank + 1;
    }
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// Each line at its size, or smaller where a long place's name would run
// past the margin.
double DrawHeading(Painter& painter, const Page& page, double left, double y, double width) {
  for (std::size_t k = 0; k < page.heading.size(); ++k) {
    const double largest = kHeadingSizes[k == 0 ? 0 : 1];
    const double wide = painter.Measure(page.heading[k], kSans, largest, k == 0).width;
    const double size = wide > width ? largest * width / wide : largest;
    painter.Draw(page.heading[k], kSans, size, k == 0, left, y, DrawnKind::kHeading);
    y += largest * kHeadingAdvance;
  }
  return y + kBlockGap;
}

// The one size of a list of blocks: as wide as `width` allows, within the
// page's bounds, and small enough that they take no more than `height`.
double BlocksSize(Painter& painter, const std::vector<const TextBlock*>& blocks, double width,
                  double height, double largest) {
  double size = SizeForWidth(painter, blocks, width, largest);
  while (size > kMinTextSize && BlocksHeight(blocks, size) > height) size -= 0.25;
  return std::max(size, kMinTextSize);
}

void DrawPage(Painter& painter, const Page& page, double width, double height) {
  cairo_t* cr = painter.Cr();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  const double left = kPageMargin;
  const double contentWidth = width - 2 * kPageMargin;
  const double bottom = height - kPageMargin;
  double y = DrawHeading(painter, page, left, kPageMargin, contentWidth);
  if (page.plan) {
    DrawWeekPlan(painter.Cr(), *page.plan, left, y, contentWidth, bottom - y,
                 [&](std::string_view text) { painter.Note(text); });
    return;
  }

  const int columns = std::max(page.columns, 1);
  const double gutter = 14;
  const double columnWidth = (contentWidth - gutter * (columns - 1)) / columns;
  const std::vector<std::vector<const TextBlock*>> split = SplitColumns(page.columnBlocks, columns);
  std::vector<const TextBlock*> all;
  for (const auto& column : split) all.insert(all.end(), column.begin(), column.end());
  const auto tallest = [&](double s) {
    double h = 0;
    for (const auto& column : split) h = std::max(h, ColumnHeight(column, s));
    return h;
  };
  std::vector<const TextBlock*> wide;
  for (const TextBlock& block : page.wideBlocks) wide.push_back(&block);
  const std::vector<std::string> legend =
      page.wheel ? LegendLines(painter, page.wheel->legend, contentWidth)
                 : std::vector<std::string>{};
  const double legendHeight =
      legend.empty() || legend.front().empty()
          ? 0
          : static_cast<double>(legend.size()) * kLegendSize * kHeadingAdvance + 4;
  // With a wheel the blocks keep to their smallest readable size and the
  // wheel takes the rest; without one they fill the page.
  const double room = bottom - y;
  double wideSize = 0;
  double size = 0;
  if (page.wheel) {
    wideSize = SizeForWidth(painter, wide, contentWidth, page.maxTextSize);
    size = SizeForWidth(painter, all, columnWidth, page.maxTextSize);
    // Shrunk, evenly, while the wheel would have less than the width.
    while ((wideSize > kMinTextSize || size > kMinTextSize) &&
           room - BlocksHeight(wide, wideSize) - tallest(size) - legendHeight - kBlockGap <
               contentWidth * 0.9) {
      wideSize = std::max(kMinTextSize, wideSize - 0.25);
      size = std::max(kMinTextSize, size - 0.25);
    }
  } else {
    const double wideShare = BlocksHeight(wide, 1) + tallest(1);
    const double wideRoom = wideShare > 0 ? room * BlocksHeight(wide, 1) / wideShare : 0;
    wideSize = BlocksSize(painter, wide, contentWidth, wideRoom, page.maxTextSize);
    size = SizeForWidth(painter, all, columnWidth, page.maxTextSize);
    while (size > kMinTextSize && tallest(size) > room - BlocksHeight(wide, wideSize)) size -= 0.25;
  }
  for (const TextBlock* block : wide) {
    y += DrawBlock(painter, *block, wideSize, left, y, contentWidth) + kBlockGap;
  }
  if (page.wheel) {
    y += kBlockGap;
    const double wheelHeight = std::max(bottom - y - tallest(size) - legendHeight - kBlockGap, 0.0);
    y += DrawWheel(painter, *page.wheel, left, y, contentWidth, wheelHeight) + kBlockGap;
    for (const std::string& line : legend) {
      if (!line.empty()) {
        painter.DrawCentred(line, kSans, kLegendSize, false, left + contentWidth / 2,
                            y + kLegendSize * kHeadingAdvance / 2, DrawnKind::kLegend);
      }
      y += kLegendSize * kHeadingAdvance;
    }
    y += kBlockGap;
  }
  for (std::size_t c = 0; c < split.size(); ++c) {
    const double x = left + static_cast<double>(c) * (columnWidth + gutter);
    double at = y;
    for (const TextBlock* block : split[c]) {
      at += DrawBlock(painter, *block, size, x, at, columnWidth) + kBlockGap;
    }
  }
}

Extent PageSize(const Page& page) {
  return page.landscape ? Extent{kA4HeightPoints, kA4WidthPoints}
                        : Extent{kA4WidthPoints, kA4HeightPoints};
}

std::string XmlEscaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// cairo draws the SVG's text as glyph outlines: the texts are added as the
// picture's title and description, which readers and searches can use.
void DescribeSvg(std::string& svg, const std::string& title, const std::string& said) {
  const std::size_t open = svg.find("<svg");
  if (open == std::string::npos) return;
  const std::size_t end = svg.find('>', open);
  if (end == std::string::npos) return;
  svg.insert(end + 1,
             "\n<title>" + XmlEscaped(title) + "</title>\n<desc>" + XmlEscaped(said) + "</desc>");
}

// Ends a drawing: the context's error first, else the surface's once it is
// finished (a stream surface writes its last bytes then).
cairo_status_t FinishSurface(cairo_t* cr, cairo_surface_t* surface) {
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return status;
}

}  // namespace
}  // namespace horalux::drawing

namespace horalux::drawing {

// A file under way: its format and title, where its bytes go, the PDF's
// surface once its first page is drawn, and the first failure.
struct Drawing {
  PictureFormat format = PictureFormat::kPdf;
  std::string title;
  ByteSink sink;
  cairo_surface_t* pdf = nullptr;
  cairo_t* pdfCr = nullptr;
  Drawn outcome;
  bool sinkFailed = false;
};

namespace {

// Bytes from a surface straight to the sink.
cairo_status_t ToSink(void* closure, const unsigned char* data, unsigned int length) {
  Drawing& drawing = *static_cast<Drawing*>(closure);
  if (!drawing.sink.write(drawing.sink.context, reinterpret_cast<const char*>(data), length)) {
    drawing.sinkFailed = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

void Fail(cairo_status_t status, bool outOfMemory, Drawing& drawing) {
  if (!drawing.outcome.error.empty()) return;
  drawing.outcome.error = cairo_status_to_string(status);
  drawing.outcome.outOfMemory = status == CAIRO_STATUS_NO_MEMORY || outOfMemory;
  drawing.outcome.sinkFailed = drawing.sinkFailed;
}

// One more page of the PDF; its surface is made for the first, at its size.
void DrawPdfPage(Drawing& drawing, const Page& page) {
  const Extent size = PageSize(page);
  if (drawing.pdf == nullptr) {
    drawing.pdf = cairo_pdf_surface_create_for_stream(ToSink, &drawing, size.width, size.height);
    cairo_pdf_surface_set_metadata(drawing.pdf, CAIRO_PDF_METADATA_TITLE, drawing.title.c_str());
    cairo_pdf_surface_set_metadata(drawing.pdf, CAIRO_PDF_METADATA_CREATOR, "horalux");
    drawing.pdfCr = cairo_create(drawing.pdf);
  }
  cairo_pdf_surface_set_size(drawing.pdf, size.width, size.height);
  {
    Painter painter(drawing.pdfCr, drawing.outcome.pages.emplace_back());
    DrawPage(painter, page, size.width, size.height);
  }
  cairo_show_page(drawing.pdfCr);
  if (const cairo_status_t status = cairo_status(drawing.pdfCr); status != CAIRO_STATUS_SUCCESS) {
    Fail(status, false, drawing);
  }
}

// The SVG is gathered in memory (one page) for its description, then sent.
void DrawSvgPage(Drawing& drawing, const Page& page) {
  Sink sink;
  const Extent size = PageSize(page);
  cairo_surface_t* surface =
      cairo_svg_surface_create_for_stream(Append, &sink, size.width, size.height);
  cairo_t* cr = cairo_create(surface);
  std::string said;
  {
    Painter painter(cr, drawing.outcome.pages.emplace_back());
    DrawPage(painter, page, size.width, size.height);
    said = painter.Said();
  }
  const cairo_status_t status = FinishSurface(cr, surface);
  if (status != CAIRO_STATUS_SUCCESS) return Fail(status, sink.outOfMemory, drawing);
  DescribeSvg(sink.bytes, drawing.title, said);
  if (ToSink(&drawing, reinterpret_cast<const unsigned char*>(sink.bytes.data()),
             static_cast<unsigned int>(sink.bytes.size())) != CAIRO_STATUS_SUCCESS) {
    Fail(CAIRO_STATUS_WRITE_ERROR, false, drawing);
  }
}

void DrawPngPage(Drawing& drawing, const Page& page) {
  const Extent size = PageSize(page);
  const double scale = kPngDotsPerInch / 72;
  const int width = static_cast<int>(std::lround(size.width * scale));
  const int height = static_cast<int>(std::lround(size.height * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  {
    Painter painter(cr, drawing.outcome.pages.emplace_back());
    DrawPage(painter, page, size.width, size.height);
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status == CAIRO_STATUS_SUCCESS) {
    status = cairo_surface_write_to_png_stream(surface, ToSink, &drawing);
  }
  cairo_surface_destroy(surface);
  // libpng's own allocations failing show as its error.
  if (status != CAIRO_STATUS_SUCCESS) Fail(status, status == CAIRO_STATUS_PNG_ERROR, drawing);
}

Drawing* BeginDrawing(PictureFormat format, const std::string& title, ByteSink sink) noexcept {
  try {
    Drawing* drawing = new Drawing{};
    drawing->format = format;
    drawing->title = title;
    drawing->sink = sink;
    return drawing;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void DrawOnePage(Drawing* drawing, const Page& page) noexcept {
  if (!drawing->outcome.error.empty()) return;
  try {
    switch (drawing->format) {
      case PictureFormat::kPdf:
        DrawPdfPage(*drawing, page);
        break;
      case PictureFormat::kSvg:
        DrawSvgPage(*drawing, page);
        break;
      case PictureFormat::kPng:
        DrawPngPage(*drawing, page);
        break;
    }
  } catch (const std::bad_alloc&) {
    Fail(CAIRO_STATUS_NO_MEMORY, true, *drawing);
  }
}

void EndDrawing(Drawing* drawing, Drawn& outcome) noexcept {
  if (drawing->pdf != nullptr) {
    // The PDF's last objects (fonts, the page tree, its table) go out here.
    const cairo_status_t status = FinishSurface(drawing->pdfCr, drawing->pdf);
    if (status != CAIRO_STATUS_SUCCESS) Fail(status, false, *drawing);
  }
  // A drawing that failed has no geometry worth reading.
  if (!drawing->outcome.error.empty()) drawing->outcome.pages.clear();
  outcome = std::move(drawing->outcome);
  delete drawing;
}

constexpr DrawingModule kDrawingModule{BeginDrawing, DrawOnePage, EndDrawing};

}  // namespace
}  // namespace horalux::drawing

HORALUX_MODULE(horalux_drawing_module, "horalux-drawing", horalux::drawing::kDrawingModule);
